/*
 * Drives a stage through a hint purchase for the tests: it starts the stage, taps the button,
 * answers the alert and scripts what the server says to the spend. AnswerGate links two threads:
 * the server's thread stops in holdHere() while the test's thread waits for its arrival, acts, and
 * then opens the gate. The finders return null when a node is not there, so tests can also check
 * that nothing appeared.
 */
#include "HintFixture.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

#include "env/KZEnvironment.h"
#include "app/KZNatives.h"
#include "app/KZSceneRouter.h"
#include "net/holders/MemberInfo.h"
#include "net/NetManager.h"
#include "engine/Menu.h"

namespace {
// hintView() knows the view by this z-order alone, so it must equal the one the stage gives it.
constexpr int kHintViewZ = 99999;
// 1.5 + 0.2 = 1.7, which leaves 0.1 s to spare.
constexpr double kPastBanner = 1.8;  // 1.5 s banner, 0.2 s fade-in
}  // namespace

// Waiting releases the mutex, so open() can take it. Neither flag is ever reset: once the gate is
// open, later requests pass straight through.
void AnswerGate::holdHere() {
    std::unique_lock lock(mutex_);
    arrived_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
}

// Returns at once if the request came before the call, since the flag is checked before any
// waiting.
bool AnswerGate::waitArrived(double seconds) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return arrived_; });
}

void AnswerGate::open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
}

void HintFixture::SetUp() {
    NetFixture::SetUp();
    NetManager::setBaseUrl(server.baseUrl());
    // The balance is shared by the whole process, so what an earlier test left is overwritten.
    MemberInfo::Coin = 100;
}

void HintFixture::TearDown() {
    // A held answer must not keep the server's thread when the server stops.
    gate->open();
    NetFixture::TearDown();
}

KZStageLayer* HintFixture::startStage(int n) {
    KZRunState::get().playingStage = n;
    pine::Scene* stageScene = KZSceneRouter::createStageScene(n);
    if (!stageScene) {
        ADD_FAILURE() << "stage " << n << " could not be set up";
        return nullptr;
    }
    director()->runWithScene(stageScene);
    advance(kPastBanner);
    stage_ = dynamic_cast<KZStageLayer*>(scene()->getChildByTag(3000 + n));
    if (!stage_) ADD_FAILURE() << "no stage layer tagged " << 3000 + n;
    return stage_;
}

void HintFixture::answerSpends(int status, const std::string& body) { server.answer(kSpendPath, status, body); }

void HintFixture::holdSpends(const std::string& body) {
    // The handler holds its own reference to the gate, which therefore lives as long as the
    // handler may wait on it.
    server.handle(kSpendPath, [gate = gate, body](const httplib::Request&, httplib::Response& response) {
        gate->holdHere();
        response.status = 200;
        response.set_content(body, "application/json");
    });
}

int HintFixture::spendsReceived() const {
    auto all = server.received();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [](const ScriptedServer::Received& r) { return r.path == kSpendPath; }));
}

void HintFixture::tapHint() { tapNode(hintButton()); }

// A null node fails the test and ends only this helper; the calling test goes on.
void HintFixture::tapNode(const pine::Node* node) {
    ASSERT_NE(node, nullptr);
    pine::Rect box = node->getWorldBoundingBox();
    tap({box.midX(), box.midY()});
}

void HintFixture::confirm() { KZNatives::alertDialogDone(0); }
void HintFixture::cancel() { KZNatives::alertDialogCancel(0); }

// Both amounts come as finished text, such as "1,234" and "1,224"; nothing is calculated here.
NetFixture::Dialog HintFixture::hintAlert(const std::string& now, const std::string& after) {
    std::string message = "현재코인 : " + now + "\n힌트보기 : 10\n\n" + now + " - 10 = " + after;
    return {"힌트보기", message + "\n\n힌트를 보시겠습니까?", "보기", "취소", 0};
}

pine::MenuItemImage* HintFixture::hintButton() {
    return dynamic_cast<pine::MenuItemImage*>(findByImage("images/stage/game_hint_btn_n.png", false));
}

pine::LayerColor* HintFixture::hintView() const {
    if (!stage_) return nullptr;
    for (pine::Node* child : stage_->getChildren()) {
        if (child->getLocalZOrder() == kHintViewZ) return dynamic_cast<pine::LayerColor*>(child);
    }
    return nullptr;
}

// Takes the first child of the first menu that has any; menus without items are passed over.
pine::MenuItemImage* HintFixture::doneButton() const {
    pine::LayerColor* veil = hintView();
    if (!veil) return nullptr;
    for (pine::Node* child : veil->getChildren()) {
        if (!dynamic_cast<pine::Menu*>(child) || child->getChildren().empty()) continue;
        return dynamic_cast<pine::MenuItemImage*>(child->getChildren().front());
    }
    return nullptr;
}

int HintFixture::screen() const { return KZEnvironment::getInstance()->getCurSceneScreen(); }

// The deadline is on the steady clock, so frames advanced by a test do not use it up.
bool HintFixture::waitForTransfers(double seconds) {
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    return director()->http().waitForTransfers(deadline);
}

void HintFixture::expectBackIgnored(const char* phase) {
    // Puts the phase into failure messages, since one test may call this several times.
    SCOPED_TRACE(phase);
    pine::Scene* before = scene();
    pressBack();
    KZNatives::onBackPressed();
    frames(1);
    EXPECT_EQ(scene(), before);
    EXPECT_FALSE(director()->hasPendingScene());
    EXPECT_EQ(screen(), KZScreen::Busy);
}
