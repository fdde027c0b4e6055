#pragma once

#include <string>

#include "downloads/KZButtonImageDown.h"
#include "downloads/KZButtonImageDownDelegate.h"
#include "downloads/KZSpriteImageDown.h"
#include "env/KZEnvironmentAlertDelegate.h"
#include "net/holders/AppsADSInfoItem.h"
#include "scenes/main/StartDelegate.h"
#include "engine/Layer.h"

// The start popups the title screen opens once a run: the text notice and the update
// prompt as host dialogs, then a full-window image notice of one of the maker's apps
// (screen 5001), then a two-button popup of another (5002). Which app each shows turns
// from run to run through counters in the settings store. When the last popup closes
// the layer takes itself away and tells the title screen.
class Start : public pine::Layer, public KZEnvironmentAlertDelegate, public KZButtonImageDownDelegate {
public:
    // The host dialogs' tags.
    static constexpr int kNoticeDialog = -1;
    static constexpr int kUpdateDialog = 0;

    static Start* create();
    std::string className() const override { return "Start"; }

    void setDelegate(StartDelegate* listener) { delegate = listener; }
    void start();
    void noticePopup();
    void isUpdate();
    void noticeImagePopup();
    void isMTPopup();
    void close();

    void closeBtnCallBack(pine::Ref* sender);
    void leftBtnCallBack(pine::Ref* sender);
    void rightBtnCallBack(pine::Ref* sender);
    void onKZButtonImageDownTouchEvent(pine::Ref* sender, pine::TouchEventType type) override;
    void onKZEnvironmentAlertDone(int tag) override;
    void onKZEnvironmentAlertCancel(int tag) override;

    AppsADSInfoItem* getNoticeItem() const { return noticeItem.get(); }
    AppsADSInfoItem* getPopupItem() const { return popupItem.get(); }

    Start() = default;

private:
    void buildNotice(AppsADSInfoItem* item);
    void buildPopup(AppsADSInfoItem* item);

    pine::LayerColor* noticeBackdrop = nullptr;
    pine::LayerColor* popupBackdrop = nullptr;
    pine::RefPtr<AppsADSInfoItem> noticeItem;
    pine::RefPtr<AppsADSInfoItem> popupItem;
    KZButtonImageDown* noticePicture = nullptr;  // on the notice backdrop
    KZSpriteImageDown* popupIcon = nullptr;       // on the popup's panel
    StartDelegate* delegate = nullptr;
};
