#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/EventTouch.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Listeners that write what they hear into a journal.
class Listening {
  protected:
    EventDispatcher* events() const { return Director::getInstance()->getEventDispatcher(); }

    EventListenerTouchOneByOne* touchListener(const std::string& name, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            journal.push_back("began " + name);
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { journal.push_back("moved " + name); };
        l->onTouchEnded = [this, name](Touch*, Event*) { journal.push_back("ended " + name); };
        l->onTouchCancelled = [this, name](Touch*, Event*) {
            journal.push_back("cancelled " + name);
        };
        return l;
    }
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims = false,
                                       bool swallows = false) {
        auto* l = touchListener(name, claims, swallows);
        events()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    EventListenerKeyboard* listenKeys(Node* node, const std::string& name) {
        auto* l = EventListenerKeyboard::create();
        l->onKeyReleased = [this, name](KeyCode key, Event*) {
            journal.push_back(name + " " + std::to_string(int(key)));
        };
        events()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    static Node* child(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    Journal journal;
};

class EventDispatcherTest : public testing_support::EngineTest, protected Listening {};

// Which listeners claim and swallow, which node is hidden, and what each phase reaches.
struct OrderCase {
    const char* name;
    std::set<std::string> claims;
    std::set<std::string> swallows;
    std::string hidden;
    Journal began;
    Journal claimers;  // what hears the moves and the end
};

void PrintTo(const OrderCase& row, std::ostream* os) {
    *os << row.name;
}

class EventDispatcherOrder : public testing_support::EngineTest,
                             protected Listening,
                             public ::testing::WithParamInterface<OrderCase> {};

// notification
//   note
// scene
//   top (z 5, first to arrive), back (z 0), front (z 0, after back)
//   back has backBelow (z -1) and backAbove (z 0)
TEST_P(EventDispatcherOrder, TouchGoesTopmostFirstUntilASwallowingClaimer) {
    const OrderCase& row = GetParam();
    Scene* scene = runScene();
    Node* notification = Node::create();
    director()->setNotificationNode(notification);
    std::map<std::string, Node*> nodes;
    nodes["note"] = child(notification, 0);
    nodes["top"] = child(scene, 5);
    nodes["back"] = child(scene, 0);
    nodes["front"] = child(scene, 0);
    nodes["backBelow"] = child(nodes["back"], -1);
    nodes["backAbove"] = child(nodes["back"], 0);
    // Registered in an order unrelated to the drawing order.
    for (const char* name : {"backBelow", "front", "note", "back", "top", "backAbove"})
        listen(nodes[name], name, row.claims.count(name) > 0, row.swallows.count(name) > 0);
    if (!row.hidden.empty()) nodes[row.hidden]->setVisible(false);

    bool claimed = events()->dispatchTouchBegan(0, Vec2(1, 1));
    EXPECT_EQ(journal, row.began);
    EXPECT_EQ(claimed, !row.claims.empty());
    journal.clear();
    events()->dispatchTouchMoved(0, Vec2(2, 2));
    events()->dispatchTouchEnded(0, Vec2(2, 2));
    Journal after;
    for (const char* phase : {"moved ", "ended "})
        for (const std::string& name : row.claimers) after.push_back(std::string(phase) + name);
    EXPECT_EQ(journal, after);
}

const Journal kEveryone = {"began note",      "began top",  "began front",
                           "began backAbove", "began back", "began backBelow"};

INSTANTIATE_TEST_SUITE_P(
    Cases, EventDispatcherOrder,  // claims, swallows, hidden node, began and later phases
    ::testing::Values(
        OrderCase{"NobodyClaims", {}, {}, "", kEveryone, {}},
        OrderCase{"SwallowerStopsTheRest",
                  {"front"},
                  {"front"},
                  "",
                  {"began note", "began top", "began front"},
                  {"front"}},
        OrderCase{
            "ClaimersThatLetThrough", {"front", "back"}, {}, "", kEveryone, {"front", "back"}},
        OrderCase{"NotificationNodeFirst", {"note"}, {"note"}, "", {"began note"}, {"note"}},
        OrderCase{
            "HiddenSwallowerBlocks", {"top"}, {"top"}, "top", {"began note", "began top"}, {"top"}},
        OrderCase{"HiddenParentsChildBlocks",
                  {"backAbove"},
                  {"backAbove"},
                  "back",
                  {"began note", "began top", "began front", "began backAbove"},
                  {"backAbove"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(EventDispatcherTest, OnlyListenersOfRunningNodesThatAreEnabledHear) {
    Scene* scene = runScene();
    Node* loose = Node::create();
    listen(loose, "loose", true);
    EventListenerTouchOneByOne* off = listen(child(scene, 0), "off", true);
    off->setEnabled(false);
    EXPECT_FALSE(events()->dispatchTouchBegan(0, Vec2()));
    scene->addChild(loose);
    off->setEnabled(true);
    events()->dispatchTouchBegan(0, Vec2());
    loose->retain();
    loose->removeFromParent();
    events()->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(journal, (Journal{"began loose", "began off", "began off"}));
    loose->release();
}

TEST_F(EventDispatcherTest, TouchCarriesItsIdAndLocations) {
    Scene* scene = runScene();
    std::vector<std::string> seen;
    auto* l = EventListenerTouchOneByOne::create();
    auto note = [&](Touch* t, Event* e) {
        char text[256];
        std::snprintf(text, sizeof text, "%d %d (%g,%g) from (%g,%g) start (%g,%g) %s",
                      int(static_cast<EventTouch*>(e)->getEventCode()), t->getID(),
                      t->getLocation().x, t->getLocation().y, t->getPreviousLocation().x,
                      t->getPreviousLocation().y, t->getStartLocation().x, t->getStartLocation().y,
                      e->getCurrentTarget() == scene ? "scene" : "?");
        seen.push_back(text);
    };
    l->onTouchBegan = [&](Touch* t, Event* e) {
        note(t, e);
        return true;
    };
    l->onTouchMoved = note;
    l->onTouchEnded = note;
    events()->addEventListenerWithSceneGraphPriority(l, scene);
    events()->dispatchTouchBegan(3, Vec2(10, 20));
    events()->dispatchTouchMoved(3, Vec2(15, 25));
    events()->dispatchTouchMoved(7, Vec2(99, 99));  // nobody holds finger 7
    events()->dispatchTouchEnded(3, Vec2(18, 30));
    events()->dispatchTouchEnded(3, Vec2(0, 0));  // already up
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "0 3 (10,20) from (10,20) start (10,20) scene",
                        "1 3 (15,25) from (10,20) start (10,20) scene",
                        "2 3 (18,30) from (15,25) start (10,20) scene",
                    }));
}

TEST_F(EventDispatcherTest, ClaimerThatIsRemovedOrLeavesHearsNoMore) {
    struct Case {
        const char* how;
        void (*leave)(EventDispatcher*, EventListener*, Node*);
        bool othersHearTheRest;
    };
    const Case cases[] = {
        {"listener removed",
         [](EventDispatcher* d, EventListener* l, Node*) { d->removeEventListener(l); }, true},
        {"node removed", [](EventDispatcher*, EventListener*, Node* n) { n->removeFromParent(); },
         true},
        {"all removed",
         [](EventDispatcher* d, EventListener*, Node*) { d->removeAllEventListeners(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        journal.clear();
        Scene* scene = runScene();
        Node* node = child(scene, 0);
        node->retain();  // so that leaving the tree is all that happens to it
        EventListenerTouchOneByOne* l = listen(node, "gone", true);
        listen(scene, "stays", true);
        events()->dispatchTouchBegan(0, Vec2());
        c.leave(events(), l, node);
        events()->dispatchTouchMoved(0, Vec2());
        events()->dispatchTouchEnded(0, Vec2());
        Journal expected = {"began gone", "began stays"};
        if (c.othersHearTheRest) {
            expected.push_back("moved stays");
            expected.push_back("ended stays");
        }
        EXPECT_EQ(journal, expected);
        node->release();
    }
}

TEST_F(EventDispatcherTest, HandlersMayRemoveAndAddListenersMidTouch) {
    Scene* scene = runScene();
    Node* upper = child(scene, 2);
    Node* middle = child(scene, 1);
    EventListenerTouchOneByOne* lower = listen(child(scene, 0), "lower");
    EventListenerTouchOneByOne* added = touchListener("added", false, false);
    EventListenerTouchOneByOne* self = nullptr;
    self = listen(upper, "upper");
    self->onTouchBegan = [&](Touch*, Event*) {
        journal.push_back("began upper");
        events()->removeEventListener(self);
        events()->removeEventListener(lower);
        events()->addEventListenerWithSceneGraphPriority(added, scene);
        upper->removeFromParent();  // destroys the node whose handler runs
        return false;
    };
    listen(middle, "middle");
    events()->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(journal, (Journal{"began upper", "began middle"}));
    journal.clear();
    events()->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(journal, (Journal{"began middle", "began added"}));
}

TEST_F(EventDispatcherTest, RemovalByNodeReachesDescendantsAndKindsAsAsked) {
    using Type = EventListener::Type;
    struct Case {
        const char* how;
        bool recursive;
        bool byKind;
        Type kind;
        std::vector<bool> registered;  // parent touch, parent key, child touch, child key
    };
    const Case cases[] = {
        {"node only", false, false, Type::TOUCH_ONE_BY_ONE, {false, false, true, true}},
        {"with descendants", true, false, Type::TOUCH_ONE_BY_ONE, {false, false, false, false}},
        {"touch with descendants", true, true, Type::TOUCH_ONE_BY_ONE, {false, true, false, true}},
        {"keys of node only", false, true, Type::KEYBOARD, {true, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Scene* scene = runScene();
        Node* parent = child(scene, 0);
        Node* kid = child(parent, 0);
        std::vector<EventListener*> listeners = {listen(parent, "p"), listenKeys(parent, "p"),
                                                 listen(kid, "c"), listenKeys(kid, "c")};
        if (c.byKind) {
            events()->removeEventListenersForTarget(parent, c.kind, c.recursive);
        } else {
            events()->removeEventListenersForTarget(parent, c.recursive);
        }
        std::vector<bool> registered;
        for (EventListener* l : listeners) registered.push_back(l->isRegistered());
        EXPECT_EQ(registered, c.registered);
        events()->removeAllEventListeners();
    }
}

TEST_F(EventDispatcherTest, DestroyingANodeUnregistersItsListeners) {
    EventListenerTouchOneByOne* l = listen(Node::create(), "n");
    l->retain();
    EXPECT_EQ(events()->getListenerCount(), 1u);
    frame();  // the release pool destroys the node
    EXPECT_FALSE(l->isRegistered());
    EXPECT_EQ(l->getAssociatedNode(), nullptr);
    EXPECT_EQ(events()->getListenerCount(), 0u);
    l->release();
}

TEST_F(EventDispatcherTest, InputStopsAfterRemoveAllButNewListenersWork) {
    Scene* scene = runScene();
    listen(scene, "old", true);
    listenKeys(scene, "old");
    events()->removeAllEventListeners();
    EXPECT_FALSE(events()->dispatchTouchBegan(0, Vec2()));
    events()->dispatchKeyReleased(KeyCode::KEY_BACK);
    EXPECT_TRUE(journal.empty());
    listen(scene, "new", true);
    listenKeys(scene, "new");
    EXPECT_TRUE(events()->dispatchTouchBegan(0, Vec2()));
    events()->dispatchTouchEnded(0, Vec2());
    events()->dispatchKeyReleased(KeyCode::KEY_BACK);
    EXPECT_EQ(journal, (Journal{"began new", "ended new", "new 6"}));
}

TEST_F(EventDispatcherTest, KeysReachEveryEnabledListenerOfARunningNode) {
    Scene* scene = runScene();
    listenKeys(child(scene, 0), "under");
    listenKeys(child(scene, 1), "over");
    listenKeys(child(scene, 2), "off")->setEnabled(false);
    listenKeys(Node::create(), "loose");
    auto* pressOnly = EventListenerKeyboard::create();
    pressOnly->onKeyPressed = [&](KeyCode, Event*) { journal.push_back("pressed"); };
    events()->addEventListenerWithSceneGraphPriority(pressOnly, scene);
    events()->dispatchKeyReleased(KeyCode::KEY_BACK);
    events()->dispatchKeyReleased(KeyCode::KEY_MENU);
    EXPECT_EQ(journal, (Journal{"over 6", "under 6", "over 11", "under 11"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesBracketTheSceneGraph) {
    Scene* scene = runScene();
    listen(scene, "graph");
    for (int priority : {5, -1, -9}) {
        events()->addEventListenerWithFixedPriority(
            touchListener(std::to_string(priority), false, false), priority);
    }
    events()->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(journal, (Journal{"began -9", "began -1", "began graph", "began 5"}));
}

TEST_F(EventDispatcherTest, ListenerRegistersOnceAndNeedsAHandler) {
    Scene* scene = runScene();
    EventListenerTouchOneByOne* l = listen(scene, "once");
    events()->addEventListenerWithSceneGraphPriority(l, child(scene, 0));
    events()->addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), scene);
    events()->addEventListenerWithSceneGraphPriority(EventListenerKeyboard::create(), scene);
    EXPECT_EQ(events()->getListenerCount(), 1u);
    events()->addEventListenerWithSceneGraphPriority(l->clone(), scene);
    events()->dispatchTouchBegan(0, Vec2());
    EXPECT_EQ(journal, (Journal{"began once", "began once"}));
}

}  // namespace
