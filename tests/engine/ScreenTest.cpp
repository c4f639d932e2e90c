/*
 * Checks the Screen helpers that read and drive what is on show: the text dump, the finders, and
 * simulated taps, drags and key presses. Each test builds a small node tree under a running scene,
 * then compares what Screen reports, or what the listeners heard, with fixed expectations. Two
 * tests also hang a second tree on the director as its notification node, which the dump and the
 * text finder cover besides the scene. The expected boxes and points follow from the positions
 * given in each test, so moving a node means working them out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Touch.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using ScreenTest = testing_support::EngineTest;

// Shows a fixed content description, as labels and sprites do.
struct Shows : Node {
    std::string content;
    static Shows* make(const std::string& content) {
        auto* node = new Shows();
        node->content = content;
        node->autorelease();
        return node;
    }
    // The dump starts a node's line with this word and ends it with describeContent().
    const char* getKind() const override { return "Shows"; }
    std::string describeContent() const override { return content; }
};

// A node that never finishes, to count as a running action.
struct Forever : ActionInterval {
    // The huge duration keeps the action running while the dump counts it, which gives actions=1
    // on the label's line.
    Forever() { initWithDuration(1e9f); }
    Forever* clone() const override { return new Forever(); }
};

// Adds a plain node whose x and y are its lower left corner, as the tap test relies on: a 100x40
// box at (300,0) has its centre at (350,20). The parent must exist first, and z decides the
// drawing order among its children.
Node* boxAt(Node* parent, float x, float y, float w, float h, int tag, int z = 0) {
    Node* node = Node::create();
    node->setPosition(x, y);
    node->setContentSize(Size(w, h));
    parent->addChild(node, z, tag);
    return node;
}

TEST_F(ScreenTest, DumpListsTheSceneThenTheNotificationNodeInDrawingOrder) {
    Scene* scene = runScene();
    Node* panel = boxAt(scene, 100, 50, 200, 100, 1);
    // A quarter turn clockwise about the corner at (100,50) sends the 200 width downwards and the
    // 100 height to the right, so the world box is (100,-150 100x200).
    panel->setRotation(90);
    Shows* label = Shows::make("text=\"Spin\"");
    label->setName("spinLabel");
    panel->addChild(label, 2, 7);
    // Added after the label but with z -1, so it is listed before it. Its box shows the panel's
    // turn too: 10 units down from y=50 gives (100,40 10x10).
    Node* behind = boxAt(panel, 0, 0, 10, 10, 3, -1);
    behind->setVisible(false);
    behind->setRotation3D(Vec3(0, 45, 0));
    LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, 128), 20, 10);
    // Opacity passes down to the child but colour does not: dim shows 128 * 128 / 255, cut to 64,
    // and stays white under the tinted veil.
    veil->setCascadeOpacityEnabled(true);
    veil->setColor(Color3B(10, 20, 30));
    Node* dim = boxAt(veil, 0, 0, 1, 1, 5);
    dim->setOpacity(128);
    director()->setNotificationNode(veil);
    auto* forever = new Forever();
    forever->autorelease();
    label->runAction(forever);

    EXPECT_EQ(
        Screen::lines(),
        (std::vector<std::string>{
            "Scene tag=-1 z=0 box=(0,0 1024x768) shown opacity=255 color=(255,255,255) actions=0",
            "  Node tag=1 z=0 box=(100,-150 100x200) shown opacity=255 "
            "color=(255,255,255) actions=0 rotation=90",
            "    Node tag=3 z=-1 box=(100,40 10x10) hidden opacity=255 "
            "color=(255,255,255) actions=0 rotation3D=(0,45,0)",
            "    Shows tag=7 z=2 box=(100,50 0x0) shown opacity=255 color=(255,255,255) "
            "actions=1 name=\"spinLabel\" text=\"Spin\"",
            "LayerColor tag=-1 z=0 box=(0,0 20x10) shown opacity=128 color=(10,20,30) "
            "actions=0 fill=(10,20,30,128)",
            "  Node tag=5 z=0 box=(0,0 1x1) shown opacity=64 color=(255,255,255) actions=0",
        }));
    // Entries come in the same order as the lines, so index 3 is the label, two levels below the
    // scene. A dump of the panel alone holds the panel and its two children.
    std::vector<ScreenEntry> entries = Screen::dump();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[3].node, label);
    EXPECT_EQ(entries[3].depth, 2);
    EXPECT_EQ(Screen::dump(panel).size(), 3u);
}

TEST_F(ScreenTest, FindersFollowTagsAndContentFields) {
    Scene* scene = runScene();
    Node* a = boxAt(scene, 0, 0, 1, 1, 10);
    Node* firstB = boxAt(a, 0, 0, 1, 1, 20);
    boxAt(a, 0, 0, 1, 1, 20);
    Node* c = boxAt(firstB, 0, 0, 1, 1, 30);
    // The text alttext="OK" contains text="OK", so the finder has to match the whole field name to
    // tell this node from the next one.
    Shows* alt = Shows::make("alttext=\"OK\"");
    a->addChild(alt);
    // Here text is the second field, so a field must be found wherever it stands in the content.
    Shows* ok = Shows::make("image=\"ok.png\" text=\"OK\"");
    c->addChild(ok);
    Node* note = Node::create();
    note->addChild(Shows::make("text=\"Popup\""));
    director()->setNotificationNode(note);

    struct PathCase {
        std::vector<int> path;
        Node* expected;
    };
    // Each tag in a path is looked up among the direct children of the node before it. With two
    // children tagged 20 the first one wins, an empty path gives the scene itself, and {10, 30}
    // fails because 30 lies one level deeper.
    const PathCase paths[] = {
        {{10, 20, 30}, c}, {{10, 20}, firstB}, {{}, scene}, {{10, 30}, nullptr}, {{99}, nullptr},
    };
    for (const PathCase& p : paths) EXPECT_EQ(Screen::find(p.path), p.expected);
    EXPECT_EQ(Screen::find(a, {20, 30}), c);

    EXPECT_EQ(Screen::findByText("OK"), ok);
    EXPECT_EQ(Screen::findByImage("ok.png"), ok);
    // Only the whole value matches, so part of "OK" finds nothing.
    EXPECT_EQ(Screen::findByText("O"), nullptr);
    EXPECT_NE(Screen::findByText("Popup"), nullptr);
    EXPECT_EQ(Screen::findAll([](Node* n) { return n->getTag() == 20; }).size(), 2u);
    EXPECT_EQ(Screen::findIf([](Node* n) { return n->getTag() == 30; }), c);
}

TEST_F(ScreenTest, TapOnANodeHitsItsListenerAndDragMovesThrough) {
    Scene* scene = runScene();
    std::vector<std::string> heard;
    for (const Vec2& at : {Vec2(0, 0), Vec2(300, 0)}) {
        // The x position doubles as the tag, so find({300}) gives the right-hand button and each
        // heard line names its button.
        Node* button = boxAt(scene, at.x, at.y, 100, 40, int(at.x));
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        // The answer decides whether this listener claims the touch; moves and the end are
        // reported just to a listener that claimed it. The button is captured by value because the
        // loop variable changes, while heard is shared by reference.
        l->onTouchBegan = [button](Touch* t, Event*) {
            return button->getWorldBoundingBox().containsPoint(t->getLocation());
        };
        l->onTouchMoved = [&heard, button](Touch* t, Event*) {
            heard.push_back(std::to_string(button->getTag()) + " moved " +
                            std::to_string(int(t->getLocation().x)));
        };
        l->onTouchEnded = [&heard, button](Touch* t, Event*) {
            heard.push_back(std::to_string(button->getTag()) + " ended " +
                            std::to_string(int(t->getLocation().x)));
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, button);
    }
    EXPECT_EQ(Screen::centreOf(Screen::find({300})), Vec2(350, 20));
    EXPECT_TRUE(Screen::tapNode(Screen::find({300})));
    // x=200 lies in the gap between the buttons, which cover 0 to 100 and 300 to 400, so no
    // listener claims the tap.
    EXPECT_FALSE(Screen::tap(Vec2(200, 20)));
    // The first point begins the touch, each later point is a move, and the last one is also where
    // the touch ends, hence two moves and then an end at 70.
    Screen::drag({Vec2(10, 10), Vec2(40, 10), Vec2(70, 10)});
    EXPECT_EQ(heard, (std::vector<std::string>{"300 ended 350", "0 moved 40", "0 moved 70",
                                               "0 ended 70"}));
}

TEST_F(ScreenTest, PressKeyReleasesTheKey) {
    Scene* scene = runScene();
    std::vector<int> codes;
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [&](KeyCode key, Event*) { codes.push_back(int(key)); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    Screen::pressKey(KeyCode::KEY_BACK);
    // The literal 6 pins the numeric value of KEY_BACK, so renumbering the enum fails here. A
    // single entry also shows that one press gives one release.
    EXPECT_EQ(codes, std::vector<int>{6});
}

}  // namespace
