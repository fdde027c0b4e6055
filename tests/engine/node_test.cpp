/*
 * Checks the node tree: where nodes lie, how opacity and visibility pass down, and in what order
 * children are drawn and searched. Most tests build a small tree by hand, change one thing and
 * read the result back at once, with no frame run; the fade test is the one that needs a running
 * scene and frames. The y axis points up and positive rotation is clockwise, which the expected
 * boxes rely on. Two sprite tests load real pictures, one of them through folders named relative
 * to the working folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/NodeSearch.h"
#include "engine/Sprite.h"

using pine::Node;
using pine::Rect;
using pine::Size;
using pine::Vec2;

namespace {

// A float near 1280 moves in steps of about 0.00012, so sines and chained transforms can be a few
// steps off without being wrong.
constexpr float kTolerance = 1e-3f;

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), kTolerance);
    EXPECT_NEAR(actual.minY(), expected.minY(), kTolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, kTolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, kTolerance);
}

// The position is where the anchor point lands in the parent, not the lower left corner, unless
// the anchor is (0, 0).
Node* sizedNode(Size size, Vec2 anchor, Vec2 position) {
    Node* node = Node::create();
    node->setContentSize(size);
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    return node;
}

// Lists the children as the parent holds them. Nodes made in a loop have no other mark, so the
// tags are what tells a test how the parent sorted them.
std::vector<int> tagsInOrder(const Node* parent) {
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

}  // namespace

class NodeTest : public EngineFixture {};

// --- bounding boxes

struct BoxCase {
    const char* name;
    Size content;
    // A fraction of the content size: (0.5, 0.5) of 100 x 50 is the point (50, 25), so position
    // (10, 20) puts the lower left corner at (-40, -5).
    Vec2 anchor;
    Vec2 position;
    float scaleX, scaleY;
    // In degrees, clockwise when positive.
    float rotation;
    float rotationX3D;
    // Left, bottom, width and height of the upright box around the turned and scaled node, in the
    // parent's space.
    Rect expected;
};

// Scale and turn both work about the anchor. A clockwise quarter turn takes (x, y) to (y, -x), so
// the far corner (100, 50) lands on (50, -100) and the box is (0, -100, 50, 100). At 45 degrees a
// 100 x 100 square reaches half its diagonal, 70.7107, to each side. A turn of 60 degrees about x
// halves the height, since the cosine of 60 is 0.5: 50 becomes 25, from -12.5 up.
TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    const BoxCase cases[] = {
        {"plain, anchor at the corner", {100, 50}, {0, 0}, {10, 20}, 1, 1, 0, 0, {10, 20, 100, 50}},
        {"anchor at the centre", {100, 50}, {0.5f, 0.5f}, {10, 20}, 1, 1, 0, 0, {-40, -5, 100, 50}},
        {"anchor at the top right", {100, 50}, {1, 1}, {0, 0}, 1, 1, 0, 0, {-100, -50, 100, 50}},
        {"uniform scale about the centre", {100, 50}, {0.5f, 0.5f}, {100, 100}, 2, 2, 0, 0, {0, 50, 200, 100}},
        {"uneven scale about a corner", {100, 50}, {1, 1}, {0, 0}, 2, 0.5f, 0, 0, {-200, -25, 200, 25}},
        {"90 degrees swaps width and height", {100, 50}, {0.5f, 0.5f}, {200, 300}, 1, 1, 90, 0, {175, 250, 50, 100}},
        // Clockwise on screen: the right edge swings down below the anchor.
        {"90 degrees about the corner turns clockwise", {100, 50}, {0, 0}, {0, 0}, 1, 1, 90, 0, {0, -100, 50, 100}},
        {"-90 degrees about the corner", {100, 50}, {0, 0}, {0, 0}, 1, 1, -90, 0, {-50, 0, 50, 100}},
        {"180 degrees", {100, 50}, {0, 0}, {0, 0}, 1, 1, 180, 0, {-100, -50, 100, 50}},
        {"45 degrees grows the box", {100, 100}, {0.5f, 0.5f}, {0, 0}, 1, 1, 45, 0,
         {-70.7107f, -70.7107f, 141.4214f, 141.4214f}},
        {"scale and rotation together", {100, 50}, {0.5f, 0.5f}, {0, 0}, 2, 2, 90, 0, {-50, -100, 100, 200}},
        {"x-axis turn foreshortens the height", {100, 50}, {0.5f, 0.5f}, {0, 0}, 1, 1, 0, 60, {-50, -12.5f, 100, 25}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = sizedNode(c.content, c.anchor, c.position);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setRotationX3D(c.rotationX3D);
        expectRect(node->getBoundingBox(), c.expected);
        // Alone, the world box is the same box.
        expectRect(node->getWorldBoundingBox(), c.expected);
    }
}

// The transform is kept between changes: every change of geometry must show in it.
TEST_F(NodeTest, TheTransformFollowsEveryChangeOfGeometry) {
    struct Change {
        const char* what;
        std::function<void(Node*)> apply;
    };
    // One row for each way of changing the geometry. A new setter that affects the transform needs
    // a row too, or a stale transform after it goes unnoticed.
    const Change changes[] = {
        {"position", [](Node* n) { n->setPosition(30, -12); }},
        {"position as a point", [](Node* n) { n->setPosition(Vec2{7, 9}); }},
        {"x", [](Node* n) { n->setPositionX(44); }},
        {"y", [](Node* n) { n->setPositionY(-3); }},
        {"anchor", [](Node* n) { n->setAnchorPoint({0.25f, 1}); }},
        {"content size", [](Node* n) { n->setContentSize({80, 20}); }},
        {"scale", [](Node* n) { n->setScale(1.5f); }},
        {"both scales", [](Node* n) { n->setScale(2, 0.5f); }},
        {"x scale", [](Node* n) { n->setScaleX(-1); }},
        {"y scale", [](Node* n) { n->setScaleY(3); }},
        {"rotation", [](Node* n) { n->setRotation(33); }},
        {"turn about x", [](Node* n) { n->setRotationX3D(60); }},
    };
    // The centred anchor and the small turn make each change visible. With the anchor at (0, 0),
    // for example, a new content size would leave the transform as it was and the row would prove
    // nothing.
    auto start = [] {
        Node* n = sizedNode({40, 30}, {0.5f, 0.5f}, {100, 200});
        n->setRotation(10);
        return n;
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Node* kept = start();
        kept->nodeToParentTransform();  // worked out before the change
        c.apply(kept);
        // The reference node gets the same change before its transform is first asked for, so it
        // has no earlier result that could be stale.
        Node* fresh = start();
        c.apply(fresh);
        const pine::Affine &a = kept->nodeToParentTransform(), &b = fresh->nodeToParentTransform();
        // Compared exactly, without a tolerance: both nodes end with the same settings, so the
        // same arithmetic must give the same floats.
        EXPECT_EQ(std::vector<float>({a.a, a.b, a.c, a.d, a.tx, a.ty}), std::vector<float>({b.a, b.b, b.c, b.d, b.tx, b.ty}));
    }
}

TEST_F(NodeTest, WorldBoundingBoxComposesEveryAncestor) {
    struct Case {
        const char* name;
        float parentScale;
        float parentRotation;
        Vec2 parentAnchor;
        Rect expected;
    };
    // Parent 200x100 at (100, 200); child 10x20 at (5, 5) with anchor (0, 0) in it.
    const Case cases[] = {
        {"moved parent", 1, 0, {0, 0}, {105, 205, 10, 20}},
        {"scaled parent", 2, 0, {0, 0}, {110, 210, 20, 40}},
        {"parent anchored at its centre", 1, 0, {0.5f, 0.5f}, {5, 155, 10, 20}},
        {"parent turned 90 degrees", 1, 90, {0, 0}, {105, 185, 20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A child corner at (5, 5) lands on (105, 205) when the parent is only moved, and on (110,
        // 210) at scale 2. Anchoring the parent at its centre moves its corner to (0, 150), which
        // gives (5, 155). Turned by 90, the child's x range 5 to 15 becomes y -15 to -5 below the
        // parent, so its box starts at (105, 185) and is 20 x 10.
        Node* parent = sizedNode({200, 100}, c.parentAnchor, {100, 200});
        parent->setScale(c.parentScale);
        parent->setRotation(c.parentRotation);
        Node* child = sizedNode({10, 20}, {0, 0}, {5, 5});
        parent->addChild(child);
        // The plain box is in the parent's space, so nothing done to the parent may show in it.
        expectRect(child->getBoundingBox(), {5, 5, 10, 20});
        expectRect(child->getWorldBoundingBox(), c.expected);
    }
}

TEST_F(NodeTest, ConvertingBetweenSpacesRoundTrips) {
    Node* root = sizedNode({720, 1280}, {0, 0}, {0, 0});
    Node* parent = sizedNode({200, 100}, {0.5f, 0.5f}, {360, 640});
    // Uneven scale above a turned child slants the child's axes. Undoing that takes the inverse of
    // the whole chain; subtracting angles and dividing by scales would not bring the points back.
    parent->setScale(1.5f, 0.75f);
    parent->setRotation(30);
    Node* child = sizedNode({40, 40}, {0.25f, 0.75f}, {20, -10});
    child->setScale(2);
    child->setRotation(-75);
    root->addChild(parent);
    parent->addChild(child);

    // Several of these points lie outside the child, since converting a point does not depend on
    // hitting the node.
    const Vec2 points[] = {{0, 0}, {360, 640}, {-50, 25}, {719, 1279}, {123.5f, 456.25f}};
    for (Vec2 world : points) {
        Vec2 local = child->convertToNodeSpace(world);
        Vec2 back = child->convertToWorldSpace(local);
        EXPECT_NEAR(back.x, world.x, kTolerance);
        EXPECT_NEAR(back.y, world.y, kTolerance);
    }
    // The anchor point of a node lands on its position in the parent's space.
    Vec2 anchorInWorld = child->convertToWorldSpace({10, 30});
    // The child's anchor (0.25, 0.75) of 40 x 40 is the local point (10, 30) used above, so both
    // routes must end at the same place in the world.
    Vec2 expected = parent->convertToWorldSpace(child->getPosition());
    EXPECT_NEAR(anchorInWorld.x, expected.x, kTolerance);
    EXPECT_NEAR(anchorInWorld.y, expected.y, kTolerance);
}

TEST_F(NodeTest, ConvertToNodeSpaceUndoesPositionScaleAndTurn) {
    Node* parent = sizedNode({100, 100}, {0, 0}, {100, 200});
    parent->setScale(2);
    // Position comes off first, then scale: (150 - 100) / 2 is 25 and (260 - 200) / 2 is 30.
    Vec2 local = parent->convertToNodeSpace({150, 260});
    EXPECT_NEAR(local.x, 25, kTolerance);
    EXPECT_NEAR(local.y, 30, kTolerance);

    parent->setScale(1);
    parent->setRotation(90);
    // Turned clockwise, the node's x axis points down the screen.
    Vec2 world = parent->convertToWorldSpace({10, 0});
    // The quarter turn takes (10, 0) to (0, -10), and the position (100, 200) is added to that.
    EXPECT_NEAR(world.x, 100, kTolerance);
    EXPECT_NEAR(world.y, 190, kTolerance);
}

TEST_F(NodeTest, SpriteTakesThePictureSizeAndCentreAnchor) {
    pine::Sprite* sofa = pine::Sprite::create("images/stage/stage1/stage1_sofa.png");
    ASSERT_NE(sofa, nullptr);
    EXPECT_EQ(sofa->getContentSize(), Size(320, 240));
    EXPECT_EQ(sofa->getAnchorPoint(), Vec2(0.5f, 0.5f));
    sofa->setPosition(360, 640);
    // Half of 320 x 240 is taken off the position: 360 - 160 is 200 and 640 - 120 is 520.
    expectRect(sofa->getBoundingBox(), {200, 520, 320, 240});

    ASSERT_TRUE(sofa->setTexture("images/progress_img.png"));
    EXPECT_EQ(sofa->currentImage(), "images/progress_img.png");
    EXPECT_EQ(sofa->getContentSize(), Size(80, 80));
    // The new picture changes the size but not the position, so the sprite shrinks about its
    // centre: 360 - 40 and 640 - 40.
    expectRect(sofa->getBoundingBox(), {320, 600, 80, 80});

    // A missing picture keeps the old one.
    EXPECT_FALSE(sofa->setTexture("images/no_such_picture.png"));
    EXPECT_EQ(sofa->currentImage(), "images/progress_img.png");
    EXPECT_EQ(pine::Sprite::create("images/no_such_picture.png"), nullptr);
}

// Folders as a command line names them: relative to the working folder.
TEST_F(NodeTest, SpritesLoadFromFoldersNamedRelativeToTheWorkingFolder) {
    namespace fs = std::filesystem;
    // The working folder belongs to the whole process. The destructor puts it back even when an
    // ASSERT leaves the test early, so later tests still find their files.
    struct WorkingFolder {
        fs::path before = fs::current_path();
        ~WorkingFolder() { fs::current_path(before); }
    } restore;
    // Made absolute before the working folder changes, as a relative path would mean another place
    // afterwards.
    fs::path assets = fs::absolute(QUINDLE_TEST_ASSET_DIR);
    std::string error;
    ASSERT_TRUE(pine::savePng(pine::Image{2, 3, std::vector<uint8_t>(2 * 3 * 4, 200)}, writable / "kept.png", &error))
        << error;

    // Steps into the folder above the assets, so that the bare folder name given next is enough to
    // find them.
    fs::current_path(assets.parent_path());
    director()->files().setResourceRoot(assets.filename());
    pine::Sprite* sofa = pine::Sprite::create("images/stage/stage1/stage1_sofa.png");
    ASSERT_NE(sofa, nullptr) << "a resource under " << assets.filename();
    EXPECT_EQ(sofa->getContentSize(), Size(320, 240));
    EXPECT_NE(sofa->getTexture()->pixels(), nullptr) << "decoded from where it was found";

    fs::current_path(writable.parent_path());
    director()->files().setWritableFolder(writable.filename());
    pine::Sprite* kept = pine::Sprite::create("kept.png");
    ASSERT_NE(kept, nullptr) << "a picture in the writable folder " << writable.filename();
    // The size tells this picture from the others: it is the 2 x 3 one saved above, four bytes to
    // a pixel.
    EXPECT_EQ(kept->getContentSize(), Size(2, 3));
    EXPECT_NE(kept->getTexture()->pixels(), nullptr);
}

// --- cascading opacity

TEST_F(NodeTest, DisplayedOpacityFollowsOnlyACascadingParent) {
    struct Case {
        const char* name;
        bool cascade;
        uint8_t parentOpacity;
        uint8_t childOpacity;
        uint8_t expectedChild;
    };
    // The displayed value is the child's own times the parent's, over 255: 128 * 128 / 255 is
    // 64.25, shown as 64. Without cascading the parent's value does not enter into it.
    const Case cases[] = {
        {"cascading, half", true, 128, 255, 128},
        {"cascading, both half", true, 128, 128, 64},
        {"cascading, hidden by zero", true, 0, 255, 0},
        {"cascading, opaque", true, 255, 200, 200},
        {"not cascading", false, 128, 255, 255},
        {"not cascading, own opacity stays", false, 0, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        parent->setCascadeOpacityEnabled(c.cascade);
        Node* child = Node::create();
        child->setOpacity(c.childOpacity);
        parent->addChild(child);
        // Set after the child has joined, so the change has to travel down to a child that is
        // already there.
        parent->setOpacity(c.parentOpacity);
        EXPECT_EQ(parent->getDisplayedOpacity(), c.parentOpacity);
        EXPECT_EQ(child->getOpacity(), c.childOpacity);
        EXPECT_EQ(child->getDisplayedOpacity(), c.expectedChild);
    }
}

TEST_F(NodeTest, CascadingOpacityUpdatesWhenTheTreeChanges) {
    Node* room = Node::create();
    room->setCascadeOpacityEnabled(true);
    room->setOpacity(0);

    // A child added to a faded parent is faded at once.
    Node* sofa = Node::create();
    room->addChild(sofa);
    EXPECT_EQ(sofa->getDisplayedOpacity(), 0);

    // A grandchild below a cascading child follows both.
    Node* cushion = Node::create();
    cushion->setCascadeOpacityEnabled(true);
    sofa->addChild(cushion);
    Node* stitch = Node::create();
    cushion->addChild(stitch);
    // Cascading is turned on here only after the cushion and the stitch are in place, so the
    // switch itself has to pass the room's 0 down to them.
    sofa->setCascadeOpacityEnabled(true);
    EXPECT_EQ(stitch->getDisplayedOpacity(), 0);

    room->setOpacity(255);
    EXPECT_EQ(sofa->getDisplayedOpacity(), 255);
    EXPECT_EQ(stitch->getDisplayedOpacity(), 255);
    room->setOpacity(51);
    EXPECT_EQ(sofa->getDisplayedOpacity(), 51);
    EXPECT_EQ(stitch->getDisplayedOpacity(), 51);

    // A non-cascading link in the chain shields what lies below it.
    sofa->setCascadeOpacityEnabled(false);
    // The switch governs what a node hands to its children, not what it takes from its parent. The
    // sofa therefore still shows the room's 51, while the cushion and the stitch go back to 255.
    EXPECT_EQ(sofa->getDisplayedOpacity(), 51);
    EXPECT_EQ(cushion->getDisplayedOpacity(), 255);
    EXPECT_EQ(stitch->getDisplayedOpacity(), 255);

    // Turning cascading off on the root gives the children their own opacity back.
    room->setCascadeOpacityEnabled(false);
    EXPECT_EQ(sofa->getDisplayedOpacity(), 255);

    // Moving a child from a faded cascading parent to a plain one restores it.
    room->setCascadeOpacityEnabled(true);
    EXPECT_EQ(sofa->getDisplayedOpacity(), 51);
    Node* plain = Node::create();
    // Leaving the parent can drop the last reference. This one keeps the sofa alive until the new
    // parent holds it, and is given back only after that.
    sofa->retain();
    sofa->removeFromParent();
    plain->addChild(sofa);
    sofa->release();
    EXPECT_EQ(sofa->getDisplayedOpacity(), 255);
}

TEST_F(NodeTest, FadingACascadingLayerFadesItsChildren) {
    // The room has to be in the running scene, or its action would not advance.
    pine::Scene* s = runEmptyScene();
    pine::Layer* room = pine::Layer::create();
    room->setCascadeOpacityEnabled(true);
    room->setOpacity(0);
    s->addChild(room);
    pine::LayerColor* rug = pine::LayerColor::create({10, 20, 30, 200}, 50, 50);
    room->addChild(rug);
    EXPECT_EQ(rug->getOpacity(), 200);
    EXPECT_EQ(rug->getDisplayedOpacity(), 0);

    room->runAction(pine::FadeIn::create(0.2f));
    // The fade of 0.2 s takes 12 frames of 1/60 s, so six frames are half of it: 127.5 of 255 for
    // the room. The rug's own 200 scales along to about 100, and at the end it shows 200, not 255.
    frames(6);
    EXPECT_NEAR(room->getDisplayedOpacity(), 128, 1);
    EXPECT_NEAR(rug->getDisplayedOpacity(), 100, 1);
    frames(6);
    EXPECT_EQ(room->getDisplayedOpacity(), 255);
    EXPECT_EQ(rug->getDisplayedOpacity(), 200);
}

// --- visibility

TEST_F(NodeTest, VisibleInTreeNeedsEveryAncestorVisible) {
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    EXPECT_TRUE(leaf->isVisibleInTree());
    root->setVisible(false);
    // Hiding an ancestor leaves the node's own flag alone, so the leaf comes back by itself when
    // the root is shown again.
    EXPECT_TRUE(leaf->isVisible());
    EXPECT_FALSE(leaf->isVisibleInTree());
    root->setVisible(true);
    middle->setVisible(false);
    EXPECT_FALSE(leaf->isVisibleInTree());
    EXPECT_TRUE(root->isVisibleInTree());
}

// --- z-order

TEST_F(NodeTest, ChildrenAreDrawnByZOrderThenArrival) {
    struct Add {
        int tag;
        int z;
    };
    struct Case {
        const char* name;
        std::vector<Add> adds;
        std::vector<int> expected;
    };
    // In the row with ties, z 0 holds 2 and 4 and z 1 holds 1 and 3, each pair in the order it was
    // added, which gives 2, 4, 1, 3.
    const Case cases[] = {
        {"equal z in order of arrival", {{1, 0}, {2, 0}, {3, 0}}, {1, 2, 3}},
        {"higher z on top", {{1, 5}, {2, 0}, {3, -1}}, {3, 2, 1}},
        {"ties keep arrival among different z", {{1, 1}, {2, 0}, {3, 1}, {4, 0}}, {2, 4, 1, 3}},
        {"overlay orders of a stage", {{9000, 9000}, {999, 999}, {2000, 2000}, {1000, 1000}, {0, 0}},
         {0, 999, 1000, 2000, 9000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        for (const Add& a : c.adds) parent->addChild(Node::create(), a.z, a.tag);
        EXPECT_EQ(tagsInOrder(parent), c.expected);
    }
}

TEST_F(NodeTest, ChangingZOrderResortsAndReaddingArrivesAnew) {
    Node* parent = Node::create();
    for (int tag = 1; tag <= 3; ++tag) parent->addChild(Node::create(), 0, tag);
    // Nodes 2 and 3 keep their order at z 0 while 1 moves above them.
    parent->getChildByTag(1)->setLocalZOrder(2);
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{2, 3, 1}));
    parent->getChildByTag(3)->setLocalZOrder(-1);
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{3, 2, 1}));
    parent->getChildByTag(1)->setLocalZOrder(0);
    // Back to z 0: it is still the first to have arrived at that z.
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{3, 1, 2}));

    Node* first = parent->getChildByTag(1);
    first->retain();
    first->removeFromParent();
    // Unlike a change of z, leaving and coming back counts as a new arrival. Node 1 is now the
    // later one at z 0 and is drawn after 2.
    parent->addChild(first, 0);
    first->release();
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{3, 2, 1}));
}

TEST_F(NodeTest, TreeIsWalkedInDrawingOrderBothWays) {
    // root (tag 0) with children at z -2, -1, 0, 3; the child at -1 has its own
    // children at -1 and 1.
    Node* root = Node::create();
    root->setTag(0);
    // Children are added out of order on purpose, while their tags rise with z, so a walk that
    // follows insertion shows at once.
    root->addChild(Node::create(), 3, 4);
    root->addChild(Node::create(), 0, 3);
    Node* under = Node::create();
    root->addChild(under, -1, 2);
    root->addChild(Node::create(), -2, 1);
    under->addChild(Node::create(), 1, 22);
    under->addChild(Node::create(), -1, 21);

    std::vector<int> drawn;
    pine::visitInDrawingOrder(root, [&](Node* n) { drawn.push_back(n->getTag()); });
    // A node comes after its children below z 0 and before the others, and the rule holds again
    // inside each child: 21, 2, 22 stay together at the place of the node tagged 2, and the root's
    // 0 follows both negative branches.
    EXPECT_EQ(drawn, (std::vector<int>{1, 21, 2, 22, 0, 3, 4}));

    std::vector<int> topFirst;
    pine::visitTopFirst(root, [&](Node* n) {
        topFirst.push_back(n->getTag());
        // False means no answer, so the walk goes on through the whole tree.
        return false;
    });
    EXPECT_EQ(topFirst, (std::vector<int>{4, 3, 0, 22, 2, 21, 1}));

    // The search stops at the first node that answers.
    std::vector<int> untilRoot;
    EXPECT_TRUE(pine::visitTopFirst(root, [&](Node* n) {
        untilRoot.push_back(n->getTag());
        return n == root;
    }));
    // The two branches below z 0 lie under the root, so a search that ends at the root never gets
    // to them.
    EXPECT_EQ(untilRoot, (std::vector<int>{4, 3, 0}));
}

TEST_F(NodeTest, ChildrenAreFoundByTagAndNameAndRemovedByTag) {
    Node* parent = Node::create();
    Node* a = Node::create();
    a->setName("drawer");
    parent->addChild(a, 0, 3001);
    parent->addChild(Node::create(), 0, 3002);
    EXPECT_EQ(parent->getChildByTag(3001), a);
    EXPECT_EQ(parent->getChildByName("drawer"), a);
    EXPECT_EQ(parent->getChildByTag(42), nullptr);
    EXPECT_EQ(a->getParent(), parent);
    parent->removeChildByTag(3001);
    EXPECT_EQ(parent->getChildByTag(3001), nullptr);
    // Only the child with the asked tag goes; 3002 is still there and is used next.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    // A node has one parent: a second addChild is refused.
    Node* other = Node::create();
    Node* kept = parent->getChildByTag(3002);
    other->addChild(kept);
    // The refused call must leave both sides untouched: the child stays where it was and the other
    // node stays empty.
    EXPECT_EQ(kept->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
}
