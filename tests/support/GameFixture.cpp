/*
 * Extends the engine fixture with what the game needs from its host: every registered method logs
 * its name and arguments and gives a fixed answer, and audio events are logged as well. Tests
 * script the random numbers, start the stage, tap nodes and then query those logs. The free
 * functions flatten a node tree into a list, on which the overlay search and the stage's room
 * lookup are built.
 */
#include "GameFixture.h"

#include <algorithm>

#include "common/KZUtils.h"
#include "env/KZRunState.h"
#include "common/KZLayerTags.h"
#include "stages/Stage1.h"
#include "stages/framework/StageClearLayer.h"
#include "engine/Director.h"
#include "engine/Menu.h"

namespace {

// Every static method of the host activity, with its JNI signature.
const char* const kVoidMethods[][2] = {
    {"JniAndroid_M_Authority", "()V"},
    {"JniShowAlertDialog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
    {"JniShowAndroidMarket", "(Ljava/lang/String;)V"},
    {"JniShowAndroidMarketLinkUrl", "(Ljava/lang/String;)V"},
    {"JniShowAdBanner", "(Z)V"},
    {"JniAdmobInterstitialLoad", "()V"},
    {"JniShowFullBanner", "()V"},
    {"JniAppExit", "()V"},
    {"JniShowOffer", "(I)V"},
    {"JniShowFaceBookShare", "()V"},
    {"JniOfferWallPointCheck", "()V"},
};

// Puts a node before its children and follows the child list, so parents come ahead of their
// descendants in the result.
void collect(pine::Node* node, std::vector<pine::Node*>& out) {
    out.push_back(node);
    for (pine::Node* child : node->getChildren()) collect(child, out);
}

}  // namespace

void GameFixture::SetUp() {
    // The base setup must come first, because it creates the host table and the director used
    // below.
    EngineFixture::SetUp();
    // Run state and random source are global and outlive a fixture, so both are reset here and
    // again in the teardown.
    KZRunState::get().reset();
    KZUtils::setRandomSource(nullptr);

    auto record = [this](const char* method, pine::JavaValue answer) {
        // Name and answer are copied into the handler, which runs long after `record` has
        // returned.
        return [this, name = std::string(method), answer](const std::vector<pine::JavaValue>& args) {
            hostLog.push_back({name, args});
            return answer;
        };
    };
    for (const auto& m : kVoidMethods) host->registerMethod(m[0], m[1], record(m[0], std::monostate{}));
    host->registerMethod("JniAndroidInit", "()Z", record("JniAndroidInit", true));
    const char* textSignature = "()Ljava/lang/String;";
    host->registerMethod("JniGetMemberID", textSignature, record("JniGetMemberID", std::string("member-1")));
    host->registerMethod("JniGetVersion", textSignature, record("JniGetVersion", std::string("1")));
    host->registerMethod("JniGetPackageName", textSignature,
                         record("JniGetPackageName", std::string("org.quindle.game")));

    director()->audio().onEvent = [this](const pine::AudioEvent& e) { audioEvents.push_back(e); };
}

void GameFixture::TearDown() {
    EngineFixture::TearDown();
    KZRunState::get().reset();
    KZUtils::setRandomSource(nullptr);
}

void GameFixture::setDraws(std::vector<uint32_t> draws) {
    draws_ = std::move(draws);
    nextDraw_ = 0;
    // Draws beyond the list give 0: after setDraws({5, 2}) the game gets 5, 2, 0, 0 and so on.
    // Setting a new list starts again at its first value.
    KZUtils::setRandomSource([this] { return nextDraw_ < draws_.size() ? draws_[nextDraw_++] : 0u; });
}

Stage1* GameFixture::startStage1() {
    pine::Scene* stageScene = Stage1::createScene();
    if (!stageScene) return nullptr;
    if (scene()) {
        director()->replaceScene(stageScene);
        // One frame is stepped so that the replacement has taken effect before the stage is looked
        // up in the running scene.
        frames(1);
    } else {
        director()->runWithScene(stageScene);
    }
    return runningStage1();
}

Stage1* GameFixture::runningStage1() {
    if (!scene()) return nullptr;
    // Gives null when the layer is absent or the node with that tag is of another type.
    return dynamic_cast<Stage1*>(scene()->getChildByTag(KZLayerTag::ofStage(1)));
}

void GameFixture::tapNode(pine::Node* node) {
    ASSERT_NE(node, nullptr);
    pine::Rect box = node->getWorldBoundingBox();
    tap({box.midX(), box.midY()});
}

int GameFixture::countHostCalls(const std::string& method) const {
    // Counts in `hostLog`, which the registered handlers fill, not in the base fixture's
    // `hostCalls`.
    return static_cast<int>(
        std::count_if(hostLog.begin(), hostLog.end(), [&](const HostCall& c) { return c.method == method; }));
}

std::vector<std::string> GameFixture::effectsPlayed() const {
    std::vector<std::string> names;
    for (const pine::AudioEvent& e : audioEvents) {
        // Names stay in playing order with repeats kept, which countEffect relies on.
        if (e.kind == pine::AudioEventKind::EffectPlay) names.push_back(e.name);
    }
    return names;
}

int GameFixture::countEffect(const std::string& name) const {
    auto played = effectsPlayed();
    return static_cast<int>(std::count(played.begin(), played.end(), name));
}

std::vector<pine::AudioEvent> GameFixture::musicEvents() const {
    using K = pine::AudioEventKind;
    std::vector<pine::AudioEvent> music;
    for (const pine::AudioEvent& e : audioEvents) {
        if (e.kind == K::MusicPlay || e.kind == K::MusicStop || e.kind == K::MusicPause || e.kind == K::MusicResume)
            music.push_back(e);
    }
    return music;
}

std::vector<pine::Node*> allNodes(pine::Node* root) {
    std::vector<pine::Node*> nodes;
    // A null root yields an empty list, so callers can pass the running scene even when there is
    // none.
    if (root) collect(root, nodes);
    return nodes;
}

std::vector<pine::Node*> nodesWhere(pine::Node* root, const std::function<bool(pine::Node*)>& pick) {
    std::vector<pine::Node*> picked;
    for (pine::Node* n : allNodes(root)) {
        if (pick(n)) picked.push_back(n);
    }
    return picked;
}

std::vector<StageClearLayer*> GameFixture::clearOverlays() {
    std::vector<StageClearLayer*> overlays;
    for (pine::Node* n : allNodes(scene())) {
        if (auto* overlay = dynamic_cast<StageClearLayer*>(n)) overlays.push_back(overlay);
    }
    return overlays;
}

// Finds the room's parts from the sofa: its image identifies it, its siblings include the menu,
// and the menu holds the items. Each step that finds nothing returns early, so the fields after it
// are left unassigned.
Stage1Room::Stage1Room(pine::Node* stage) {
    for (pine::Node* n : allNodes(stage)) {
        // Wrapping the literal in std::string makes this compare the text and not two pointers.
        if (n->kind() == std::string("Sprite") && n->currentImage() == "images/stage/stage1/stage1_sofa.png") {
            sofa = n;
            break;
        }
    }
    if (!sofa || !sofa->getParent()) return;
    for (pine::Node* n : sofa->getParent()->getChildren()) {
        // There is no break, so with several menus beside the sofa the last one in the child list
        // is taken.
        if (dynamic_cast<pine::Menu*>(n)) menu = n;
    }
    if (!menu) return;
    std::vector<pine::MenuItemImage*> items;
    for (pine::Node* n : menu->getChildren()) {
        if (auto* item = dynamic_cast<pine::MenuItemImage*>(n)) items.push_back(item);
    }
    // Items are told apart by position alone, so any count but seven assigns none of them.
    if (items.size() != 7) return;
    // Sorting by arrival makes the mapping independent of the child list's order: the third item
    // to arrive is `drawerOpen1`, the fourth `phone`. Adding items to the stage in another order
    // would change what these fields point to.
    std::sort(items.begin(), items.end(),
              [](pine::Node* a, pine::Node* b) { return a->getArrivalOrder() < b->getArrivalOrder(); });
    drawer1 = items[0];
    drawer2 = items[1];
    drawerOpen1 = items[2];
    phone = items[3];
    drawerOpen2 = items[4];
    cushion1 = items[5];
    cushion2 = items[6];
}
