/*
 * Puts a game application around the popups and lets tests find and press what the popups show. A
 * test first runs a lobby or a machine layer, then looks nodes up by tag or picture and fires
 * them. The searches give null when nothing matches, and the press helpers turn that null into
 * false, so a missing button shows up as a failed assertion and not as a crash.
 */
#pragma once

#include <functional>
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/AssetCatalog.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "lobby/LayerTags.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"
#include "store/InstantDealPopup.h"
#include "store/PromotionalHandler.h"
#include "store/ZXKDeal.h"
#include "tests/support/AdMessages.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PopUpTestLobby.h"

namespace testing_support {

// The application with its art standing in, a test lobby or a bare machine layer on the
// running scene, and the singletons the popups touch made afresh.
class PopUpsTestBase : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AssetCatalog::getInstance()->setActive(false);
        app = new GameApplication();
        adMessages.install();
    }
    void TearDown() override {
        // The scene goes first, while the singletons its nodes may still call on exist. The
        // application is deleted after them, and the engine's own teardown comes last.
        director()->reset();
        PopUps::destroyInstance();
        ZXKDeal::destroyInstance();
        InstantDealPopup::destroyInstance();
        PromotionalHandler::destroyInstance();
        AdvertiseHandler::destroyInstance();
        ServerData::destroyInstance();
        GameManager::destroyInstance();
        QMUserDefault::destroyInstance();
        userDataInfo::destroyInstance();
        delete app;
        EngineTest::TearDown();
    }

    PopUps* popUps() { return PopUps::getInstance(); }
    PopUpTestLobby* runLobby() { return PopUpTestLobby::run(); }
    // A plain Layer under the machine tag: code that looks for the tag finds it, but a
    // dynamic_cast to GameScene gives null.
    engine::Layer* runMachine() {
        engine::Scene* scene = runScene();
        engine::Layer* machine = engine::Layer::create();
        scene->addChild(machine, 0, MACHINE_LAYER_TAG);
        return machine;
    }
    engine::Scene* scene() const { return director()->getRunningScene(); }
    // Looks only at the scene's direct children; findTag reaches deeper ones.
    engine::Node* onScene(int tag) const { return scene() ? scene()->getChildByTag(tag) : nullptr; }

    // The first node under the tag anywhere below the node.
    static engine::Node* findTag(engine::Node* node, int tag) {
        if (!node) return nullptr;
        // Depth first: a child's whole subtree is searched before its next sibling, so with
        // duplicate tags a deep node under the first child wins over a direct second child. The
        // starting node itself is not tested.
        for (engine::Node* child : node->getChildren()) {
            if (child->getTag() == tag) return child;
            if (engine::Node* found = findTag(child, tag)) return found;
        }
        return nullptr;
    }
    // The widget button showing the picture, anywhere below the node.
    static engine::ui::Button* findButton(engine::Node* node, const std::string& image) {
        if (!node) return nullptr;
        for (engine::Node* child : node->getChildren()) {
            auto* button = dynamic_cast<engine::ui::Button*>(child);
            // The picture must match by its full path; a button with another picture is still
            // searched below.
            if (button && button->getNormalImage() == image) return button;
            if (engine::ui::Button* found = findButton(child, image)) return found;
        }
        return nullptr;
    }
    // A finger lifted on the button.
    static bool tap(engine::ui::Button* button) {
        if (!button) return false;
        // Only the ENDED phase is sent, so a handler that acts on BEGAN does not react.
        button->dispatchTouchEvent(engine::ui::Widget::TouchEventType::ENDED);
        return true;
    }
    static engine::MenuItem* findItem(engine::Node* node, int tag) {
        return engine::MenuItem::findBelow(node, tag);
    }
    // A press of that item.
    static bool press(engine::Node* node, int tag) {
        engine::MenuItem* item = findItem(node, tag);
        if (!item) return false;
        item->activate();
        // True means that the item was found, whatever its callback did.
        return true;
    }

    GameApplication* app = nullptr;
    AdMessages adMessages;
};

}  // namespace testing_support
