#pragma once

#include <string>

#include "downloads/KZButtonImageDownDelegate.h"
#include "downloads/KZImageDownload.h"
#include "engine/Button.h"

// A button that becomes a picture downloaded from a URL, scaled to its target size
// (an axis of 0 is not scaled): a turning spinner while it downloads, a refresh button
// when that fails. Its touches go to its listener once the picture shows.
class KZButtonImageDown : public pine::Button {
public:
    // The picture is the normal and disabled image, and the pressed one when `pressedImage`.
    static KZButtonImageDown* create(const std::string& url, float contentWidth, float contentHeight,
                                     float targetWidth, float targetHeight, bool pressedImage);
    std::string className() const override { return "KZButtonImageDown"; }

    void setDelegate(KZButtonImageDownDelegate* listener) { delegate = listener; }
    void start() { download.start(); }
    void fail() { download.fail(); }
    void onImageDownLoaded(const pine::HttpResponse& response) { download.onImageDownLoaded(response); }
    void refreshBtnCallBack(pine::Ref* sender);
    void touchEvent(pine::Ref* sender, pine::TouchEventType type);
    // Users call it before they remove the node while a download may still run.
    void stopResponseCallBack() { download.stopResponseCallBack(); }

    const KZImageDownload& state() const { return download; }

private:
    KZButtonImageDown() = default;
    bool init(const std::string& url, pine::Size content, pine::Size target, bool pressedImage);
    bool showPicture(const std::string& picture);

    KZButtonImageDownDelegate* delegate = nullptr;
    bool pressedImageFlag = false;
    KZImageDownload download;
};
