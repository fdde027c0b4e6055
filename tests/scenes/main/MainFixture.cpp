/*
 * Fills the static holders the title screen reads, as if the intro had already run, and serves the
 * pictures they point to. Tests call the list functions first and startMain() after, so that the
 * new screen finds the holders filled. nextRun() starts the engine over while the holders, the
 * server and the writable folder stay.
 */
#include "MainFixture.h"

#include "common/KZLayerTags.h"
#include "env/KZRunState.h"
#include "net/holders/AppsADSInfo.h"
#include "net/holders/AppsInfo.h"
#include "net/holders/StartInfo.h"
#include "engine/Director.h"

namespace {

std::string picture(int width, int height) { return pngBytes(width, height, {200, 200, 200, 255}); }

pine::RefPtr<AppsADSInfoItem> promoted(const std::string& package) {
    AppsADSInfoItem* item = AppsADSInfoItem::create();
    item->PackageName = package;
    item->LinkUrl = "market://details?id=" + package;
    item->Title = package + " title";
    item->Content = package + " content";
    // Returned as a RefPtr, which holds the new item once the raw pointer from create() is gone.
    return item;
}

}  // namespace

void MainFixture::SetUp() { ServedGameFixture::SetUp(); }

void MainFixture::listApps(int count) {
    AppsInfo::AppsList.clear();
    for (int i = 0; i < count; ++i) {
        AppsInfoItem* app = AppsInfoItem::create();
        app->PackageName = "app" + std::to_string(i);
        app->AppName = "앱 " + std::to_string(i);
        app->AppIconUrl = url("icons/app" + std::to_string(i) + ".png");
        server.answer("/icons/app" + std::to_string(i) + ".png", 200, picture(64, 64));
        AppsInfo::AppsList.emplace_back(app);
    }
    // Set to match the list; a test that needs a mismatch changes AppsNum after this call, not
    // before.
    AppsInfo::AppsNum = count;
}

void MainFixture::serveItems(const std::vector<pine::RefPtr<AppsADSInfoItem>>& items) {
    for (const auto& item : items) {
        // The items are shared with the holder's list through RefPtr, so what is set here is what
        // the screen will read.
        item->ImageUrl = url("notices/" + item->PackageName + ".png");
        item->IconUrl = url("popups/" + item->PackageName + ".png");
        server.answer("/notices/" + item->PackageName + ".png", 200, picture(36, 60));
        server.answer("/popups/" + item->PackageName + ".png", 200, picture(54, 54));
    }
}

void MainFixture::listNotices(const std::vector<std::string>& packages) {
    AppsADSInfo::ADSList.clear();
    for (const std::string& p : packages) AppsADSInfo::ADSList.push_back(promoted(p));
    serveItems(AppsADSInfo::ADSList);
    StartInfo::IsShow = true;
}

void MainFixture::listPopups(const std::vector<std::string>& packages) {
    AppsADSInfo::ADSDialogList.clear();
    for (const std::string& p : packages) AppsADSInfo::ADSDialogList.push_back(promoted(p));
    serveItems(AppsADSInfo::ADSDialogList);
    StartInfo::IsMTShow = true;
}

MainScene* MainFixture::startMain() {
    pine::Scene* fresh = MainScene::createScene();
    if (!fresh) return nullptr;
    // A director that already runs a scene gets a replacement, which takes effect on the next
    // frame; without that frame mainLayer() would still find the old screen. A first scene runs at
    // once.
    if (scene()) {
        director()->replaceScene(fresh);
        frames(1);
    } else {
        director()->runWithScene(fresh);
    }
    return mainLayer();
}

MainScene* MainFixture::mainLayer() const {
    pine::Scene* running = pine::Director::getInstance()->getRunningScene();
    return running ? dynamic_cast<MainScene*>(running->getChildByTag(KZLayerTag::Main)) : nullptr;
}

void MainFixture::nextRun() {
    pine::Director::destroyInstance();
    // The new director knows nothing of the old one's setup, so folders, resolution, host and
    // sound log are all set again before a scene starts.
    director()->files().setResourceRoot(QUINDLE_TEST_ASSET_DIR);
    director()->files().setWritableFolder(writable);
    director()->setDesignResolutionSize(720, 1280, pine::ResolutionPolicy::ShowAll);
    director()->setJavaBridge(host);
    director()->audio().onEvent = [this](const pine::AudioEvent& e) { audioEvents.push_back(e); };
    // This state lives outside the director and would survive its destruction.
    KZRunState::get().startPopupsShown = false;
    KZRunState::get().curSceneScreen = KZScreen::Main;
}

pine::Node* MainFixture::listChild(int tag) const {
    return mainLayer()->getAppList()->getInnerContainer()->getChildByTag(tag);
}

std::string MainFixture::stored(const char* key) const {
    return pine::Director::getInstance()->settings().getText(key, "");
}

int MainFixture::storedCount(const char* key) const {
    // The default of -1 tells a key that was never stored from a stored 0.
    return pine::Director::getInstance()->settings().getInteger(key, -1);
}
