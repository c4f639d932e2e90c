#include "store/InsufficientPop.h"

#include <cstdio>

#include "app/GameApplication.h"
#include "app/QMUserDefault.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "lobby/LayerTags.h"
#include "lobby/PopUps.h"
#include "slot/GameScene.h"
#include "store/AdvertiseHandler.h"
#include "store/BuyPages.h"
#include "store/ZXKDeal.h"

namespace {

const int kCountdownPage = 153;
const float kBackKeyDelay = 0.2f;

GameScene* runningMachine() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(MACHINE_LAYER_TAG)) : nullptr;
}

}  // namespace

InsufficientPop::FollowUp InsufficientPop::closeFollowUp(bool dealShown, bool videoAvailable) {
    if (dealShown) return FollowUp::Deal;
    return videoAvailable ? FollowUp::VideoOffer : FollowUp::Machine;
}

InsufficientPop* InsufficientPop::create(int pageId) {
    return engine::createAndInit<InsufficientPop>(pageId);
}

InsufficientPop::~InsufficientPop() {
    unscheduleAllCallbacks();
    removeAllChildrenWithCleanup(true);
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool InsufficientPop::init(int pageId) {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 220))) return false;
    _pageId = pageId;
    engine::Size size = getContentSize();
    char file[80];
    _background =
        BuyPages::addBackground(this, "lobby/buyPages/outofcreditpopup/bg_%d.png", pageId - 150);
    if (!QMUserDefault::getInstance()->getBoolForKey("is_buyer")) {
        if (engine::Sprite* text = engine::Sprite::create("lobby/buyPages/purchasetext.png")) {
            text->setPosition(0.5f * size.width, 2 * text->getContentSize().height);
            _background->addChild(text, 1);
        }
    }
    _menu = engine::Menu::create();
    _menu->setPosition(0, 0);
    _background->addChild(_menu);
    if (pageId == kCountdownPage) {
        _countdown = engine::Label::createWithTTF("00:00:00", "fonts/CarterOne.ttf", 28);
        _countdown->setPosition(0.5f * size.width - 0.25f * _countdown->getContentSize().width,
                                0.43f * size.height);
        _background->addChild(_countdown, 2);
        BuyPages::showWeekendCountdown(_countdown);
        scheduleUpdate();
    }
    auto tap = [this](engine::Ref* sender) { menuCB(sender); };
    const int images[] = {2, 4, 6};
    for (int k = 0; k < 3; ++k) {
        std::snprintf(file, sizeof file, "lobby/buyPages/%d.png", images[k]);
        engine::MenuItem* pack = BuyPages::imageButton(file, 101 + images[k], tap);
        pack->setPosition(0.75f * size.width, 56 + 97 * k + 0.5f * pack->getContentSize().height);
        _menu->addChild(pack);
    }
    engine::MenuItem* close = BuyPages::imageButton("lobby/buyPages/close_btn.png", kCloseTag, tap);
    close->setPosition(0.86f * size.width, 0.45f * size.height);
    _menu->addChild(close, 1);
    return true;
}

void InsufficientPop::update(float) {
    if (_countdown) BuyPages::showWeekendCountdown(_countdown);
}

void InsufficientPop::onEnter() {
    LayerColor::onEnter();
    if (_listening) return;
    _listening = true;
    BuyPages::listenToKeys(this, [this](engine::KeyCode key) { onKeyReleased(key, nullptr); });
}

void InsufficientPop::menuCB(engine::Ref* sender) {
    BuyPages::storeButton(sender, _pageId, [this] { close(); });
}

void InsufficientPop::close() {
    GameApplication* app = GameApplication::running();
    if (app) app->setshowingScreen(false);
    ZXKDeal* deal = ZXKDeal::getInstance();
    deal->setDealData(5);
    GameScene* machine = runningMachine();
    bool dealShown =
        app && !app->getDealShownInSession() && deal->getCanSetDeal() && deal->flushDeal(true);
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    retain();
    removeFromParentAndCleanup(true);
    switch (closeFollowUp(dealShown, ads->checkGameRewardOutOfCreditAdsAvailability())) {
        case FollowUp::Deal:
            app->setshowingScreen(true);
            if (machine) machine->showDealPopUp();
            app->setDealShownInSession(true);
            break;
        case FollowUp::VideoOffer:
            PopUps::getInstance()->isLobbyRewardPopup = false;
            ads->outOfCreditVideoPending = true;
            PopUps::getInstance()->setupRewardsPopUp(false, false);
            break;
        case FollowUp::Machine:
            // Nothing else takes the screen: the machine's own BACK key works again.
            if (machine && machine->keyboardListener) machine->keyboardListener->setEnabled(true);
            break;
    }
    release();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void InsufficientPop::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || !getParent()) return;
    GameScene* machine = runningMachine();
    retain();
    removeFromParentAndCleanup(true);
    if (machine) {
        // The key that closed the popup must not reach the machine as well.
        machine->scheduleOnce(
            [machine](float) {
                if (machine->keyboardListener) machine->keyboardListener->setEnabled(true);
            },
            kBackKeyDelay, "out_of_coins_back_key");
    }
    release();
}
