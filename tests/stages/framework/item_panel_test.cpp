/*
 * Checks the item panel in its two forms, the normal one with a picture and the warning without,
 * and what its done button does. SetUp puts a new panel into an empty scene; a test then fills it
 * through setSprite or showWarning and reads positions, colours and texts from its three layers.
 * Those layers are found by index, and the parts of the card by tag or type. Done is tested with
 * simulated touches, a counting listener and the recorded click sounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "StageFixture.h"
#include "stages/framework/StageGetItemLayer.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

namespace {

// Counts the calls instead of setting a flag, so a second notification would be noticed.
struct CountingListener : StageGetItemLayerDelegate {
    void onStageGetItemLayerDone() override { ++done; }
    int done = 0;
};

struct Rectangle {
    float x, y, width, height;
};

::testing::AssertionResult coversExactly(const pine::Node* node, Rectangle r) {
    // The box is in world coordinates, so the offsets of all parents are included; x and y are its
    // lower left corner.
    pine::Rect box = node->getWorldBoundingBox();
    auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-3f; };
    if (near(box.minX(), r.x) && near(box.minY(), r.y) && near(box.size.width, r.width) &&
        near(box.size.height, r.height)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << box.size.width << " x " << box.size.height << " at (" << box.minX()
                                         << ", " << box.minY() << "), not " << r.width << " x " << r.height
                                         << " at (" << r.x << ", " << r.y << ")";
}

}  // namespace

// The panel alone in a scene of its own, as a stage would add it.
class ItemPanelTest : public StageFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, since the lines below use the director and scene it
        // provides.
        StageFixture::SetUp();
        director()->runWithScene(pine::Scene::create());
        addPanel();
    }

    void addPanel() {
        panel = StageGetItemLayer::create();
        ASSERT_NE(panel, nullptr);
        scene()->addChild(panel, 1000);
    }

    // Dimmer, frame and card, in the order they were added.
    pine::LayerColor* part(size_t index) const {
        // An emptied or half-built panel gives null for every index, so tests assert on card()
        // before they use title(), doneButton() or pictures(), which dereference it.
        if (panel->getChildrenCount() != 3) return nullptr;
        return dynamic_cast<pine::LayerColor*>(panel->getChildren()[index]);
    }
    pine::LayerColor* card() const { return part(2); }
    pine::Label* title() const { return dynamic_cast<pine::Label*>(card()->getChildByTag(0)); }
    // Takes the first menu on the card that holds a single item, so the button is found wherever
    // the menu stands among the card's children.
    pine::MenuItemImage* doneButton() const {
        for (pine::Node* child : card()->getChildren()) {
            if (auto* menu = dynamic_cast<pine::Menu*>(child); menu && menu->getChildrenCount() == 1) {
                return dynamic_cast<pine::MenuItemImage*>(menu->getChildren()[0]);
            }
        }
        return nullptr;
    }
    std::vector<pine::Sprite*> pictures() const {
        std::vector<pine::Sprite*> found;
        for (pine::Node* child : card()->getChildren()) {
            if (auto* sprite = dynamic_cast<pine::Sprite*>(child)) found.push_back(sprite);
        }
        return found;
    }

    // addPanel points this at a new panel when a test needs more than one.
    StageGetItemLayer* panel = nullptr;
    CountingListener listener;
};

TEST_F(ItemPanelTest, WarningFormIsAShorterCardWithRedTwoLineTextAndNoPicture) {
    panel->showWarning(&listener);
    ASSERT_NE(card(), nullptr);

    pine::LayerColor* dimmer = part(0);
    EXPECT_TRUE(coversExactly(dimmer, {0, 0, 720, 1280}));
    EXPECT_EQ(dimmer->getColor(), (pine::Color3B{0, 0, 0}));
    EXPECT_EQ(dimmer->getOpacity(), 100);
    pine::LayerColor* frame = part(1);
    // The frame is centred on the 720 x 1280 screen: (720 - 440) / 2 = 140 and (1280 - 320) / 2 =
    // 480. The white card is 10 smaller both ways and starts 5 further in, which leaves a black
    // border 5 wide.
    EXPECT_TRUE(coversExactly(frame, {140, 480, 440, 320}));
    EXPECT_EQ(frame->getColor(), (pine::Color3B{0, 0, 0}));
    EXPECT_EQ(frame->getOpacity(), 255);
    EXPECT_TRUE(coversExactly(card(), {145, 485, 430, 310}));
    EXPECT_EQ(card()->getColor(), (pine::Color3B{255, 255, 255}));

    EXPECT_TRUE(pictures().empty());
    pine::Label* text = title();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), kWarningText);
    EXPECT_EQ(text->layout().lines.size(), 2u);
    EXPECT_EQ(text->getTextColor(), (pine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(text->getHorizontalAlignment(), pine::TextHAlign::Center);
    EXPECT_EQ(text->getVerticalAlignment(), pine::TextVAlign::Center);
    EXPECT_EQ(text->getAnchorPoint(), (pine::Vec2{0.5f, 0.5f}));
    // In card coordinates: 215 is half of the width 430, and the text's top edge lies 50 below the
    // card's top at 310.
    EXPECT_TRUE(isAt(text, {215, 310 - text->getContentSize().height / 2 - 50}));

    pine::MenuItemImage* done = doneButton();
    ASSERT_NE(done, nullptr);
    float height = done->getContentSize().height;
    // With its centre at half its height plus 40, the button has its lower edge 40 above the
    // bottom of the card.
    EXPECT_TRUE(isAt(done, {215, height / 2 + 40}));
    // Card-relative, so it stays at the bottom of the shorter card.
    EXPECT_NEAR(done->getWorldBoundingBox().minY(), 485 + 40, 1e-3);
}

TEST_F(ItemPanelTest, NormalFormShowsThePictureAtTheCardCentreWithTheGivenScale) {
    panel->setSprite(&listener, "images/stage/stage2/stage2_ladder.png", 0.8f);
    ASSERT_NE(card(), nullptr);

    // Centred like the warning but 200 taller, so the lower edge is at (1280 - 520) / 2 = 380.
    EXPECT_TRUE(coversExactly(part(1), {140, 380, 440, 520}));
    EXPECT_TRUE(coversExactly(card(), {145, 385, 430, 510}));
    pine::Label* text = title();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "아이템 획득");
    EXPECT_EQ(text->getTextColor(), (pine::Color4B{0, 0, 0, 255}));
    // The gap above the title is 40 here, against 50 in the warning form.
    EXPECT_TRUE(isAt(text, {215, 510 - text->getContentSize().height / 2 - 40}));

    ASSERT_EQ(pictures().size(), 1u);
    pine::Sprite* picture = pictures()[0];
    EXPECT_EQ(picture->currentImage(), "images/stage/stage2/stage2_ladder.png");
    EXPECT_TRUE(isAt(picture, {215, 255}));
    EXPECT_FLOAT_EQ(picture->getScale(), 0.8f);
}

TEST_F(ItemPanelTest, PictureLargerThanTheCardIsNeitherScaledNorClipped) {
    // 640 x 960, larger than the 430 x 510 card both ways.
    panel->setSprite(&listener, "images/stage/stage8/stage8_saw2.png", 1.0f);
    ASSERT_EQ(pictures().size(), 1u);
    pine::Sprite* picture = pictures()[0];

    EXPECT_EQ(picture->getContentSize(), (pine::Size{640, 960}));
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    // The card's centre is at 145 + 215 = 360 and 385 + 255 = 640 on the screen; half the
    // picture's size taken off gives its corner at (40, 160).
    EXPECT_TRUE(coversExactly(picture, {360 - 320, 640 - 480, 640, 960}));
    EXPECT_TRUE(coversExactly(card(), {145, 385, 430, 510}));
    // Drawn straight into the card: nothing between them could clip it.
    EXPECT_EQ(picture->getParent(), card());
}

TEST_F(ItemPanelTest, DoneNotifiesOnceAndEmptiesThePanelAtOnce) {
    struct Form {
        const char* name;
        bool warning;
    };
    const Form forms[] = {{"normal", false}, {"warning", true}};
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        // Done empties a panel, so each form needs a new one; the click log and the listener start
        // afresh too, which lets both passes expect exactly 1.
        panel->removeFromParent();
        addPanel();
        audioEvents.clear();
        CountingListener counting;
        if (form.warning) {
            panel->showWarning(&counting);
        } else {
            panel->setSprite(&counting, "images/stage/stage2/stage2_ladder.png", 1.0f);
        }
        ASSERT_NE(card(), nullptr);
        // Worked out before the touch, because the button is gone afterwards and its place is
        // tapped once more below.
        pine::Vec2 button = centreOf(doneButton());

        touchDown(button);
        touchUp(button);
        // These checks come before frames(1), so the panel has to be empty by the time the release
        // has been handled, not a frame later.
        EXPECT_EQ(counting.done, 1);
        EXPECT_EQ(panel->getChildrenCount(), 0u);
        EXPECT_EQ(effectCount("sounds/sound_btn_click.mp3"), 1u);

        frames(1);
        tap(button);  // where the button was: nothing handles it any more
        EXPECT_EQ(counting.done, 1);
        EXPECT_EQ(effectCount("sounds/sound_btn_click.mp3"), 1u);
    }
}

TEST_F(ItemPanelTest, DoneWithoutAListenerStillEmptiesThePanel) {
    // Neither setSprite nor showWarning has been called, so no listener was ever passed in; the
    // bare panel already has its card and a working button.
    ASSERT_NE(card(), nullptr);
    tap(centreOf(doneButton()));
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    EXPECT_EQ(effectCount("sounds/sound_btn_click.mp3"), 1u);
}
