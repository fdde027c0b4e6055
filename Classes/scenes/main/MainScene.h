#pragma once

#include "common/KZBaseLayer.h"
#include "scenes/main/Start.h"
#include "scenes/main/StartDelegate.h"
#include "engine/Button.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

// The title screen: the game's title, the son and the mother, the start button into
// stage select, and along the bottom a scrolling list of the maker's other apps with
// their downloaded icons, each opening its store page. The first title screen of a run
// opens the start popups over itself.
class MainScene : public KZBaseLayer, public StartDelegate {
public:
    // Entry i sits at x = 88 + 159 i; the list is as wide as the last entry's x + 88.
    static constexpr float kFirstEntryX = 88;
    static constexpr float kEntryStep = 159;
    static constexpr float kEntryY = 97;
    // A finger that moves farther than this from where it touched an entry takes its highlight away.
    static constexpr float kHighlightSlack = 30;
    // Tags in the list: the entry's button has tag i, its icon 1000 + i, its highlight 2000 + i.
    static constexpr int kIconTag = 1000;
    static constexpr int kHighlightTag = 2000;

    static pine::Scene* createScene();
    static MainScene* create();
    std::string className() const override { return "MainScene"; }
    bool init() override;
    void onEnter() override;

    void buttonEnable() override;
    void buttonDisable() override;
    void startBtnCallBack(pine::Ref* sender);
    void touchEvent(pine::Ref* sender, pine::TouchEventType type);
    void onStartClose() override;
    void onStartFullADSClose() override;

    // The popups while they are open (the back key closes the image notice through them).
    Start* getStartPopups() const { return startPopups; }
    pine::ScrollView* getAppList() const { return appList; }

    MainScene();

private:
    bool buildAppList();
    // The number of entries: AppsNum, never more than the apps listed.
    int entryCount() const;

    Start* startPopups = nullptr;
    pine::Menu* startMenu = nullptr;
    pine::ScrollView* appList = nullptr;
};
