/*
 * Runs the popup offered when a machine's player is out of coins: packs to buy, a video to watch
 * for players who are not buyers, and a choice of what follows when it goes. init() builds the
 * page, and the taps of its buttons all pass through menuCB(), which starts the video or hands the
 * tap to the shared store code. The popup can leave by close(), which picks a deal, a video offer
 * or the machine, or by the BACK key, which tries to put a deal in its place first. The machine's
 * own key listener has to be switched back on whenever nothing else takes the screen.
 */
#include "store/InsufficientPop.h"

#include <cstdio>

#include "app/GameApplication.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Value.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "lobby/LayerTags.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "store/AdvertiseHandler.h"
#include "store/BuyPages.h"
#include "store/ZXKDeal.h"

namespace {

const int kCountdownPage = 153;
const float kBackKeyDelay = 0.2f;
const int kWideDevice = 8001;
const int kNarrowDevice = 8000;

bool isBuyer() {
    return QMUserDefault::getInstance()->getBoolForKey("is_buyer");
}

engine::Node* freeVideoImage() {
    engine::GAFAsset* asset = engine::GAFAsset::create("freevideo/freevideo.gaf");
    engine::Node* image = asset ? asset->createObject() : nullptr;
    // An empty node stands in for a missing animation, so the menu item still gets its image;
    // playLooped() and stopAnimation() pass over it because their casts fail.
    return image ? image : engine::Node::create();
}

void playLooped(engine::Node* image, const char* sequence) {
    if (auto* animation = dynamic_cast<engine::GAFObject*>(image))
        animation->playSequence(sequence, true);
}

void stopAnimation(engine::Node* image) {
    if (auto* animation = dynamic_cast<engine::GAFObject*>(image)) animation->stop();
}

// Null when no scene runs or the scene has no machine layer, as in the lobby, so callers test the
// result.
GameScene* runningMachine() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(MACHINE_LAYER_TAG)) : nullptr;
}

}  // namespace

InsufficientPop::FollowUp InsufficientPop::closeFollowUp(bool dealShown, bool videoAvailable) {
    // A shown deal wins even when a video is available, so the two are not opened on top of each
    // other.
    if (dealShown) return FollowUp::Deal;
    return videoAvailable ? FollowUp::VideoOffer : FollowUp::Machine;
}

InsufficientPop* InsufficientPop::create(int pageId) {
    return engine::createAndInit<InsufficientPop>(pageId);
}

InsufficientPop::~InsufficientPop() {
    unscheduleAllCallbacks();
    // The children go first, since textures they still hold would not count as unused in the next
    // step.
    removeAllChildrenWithCleanup(true);
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool InsufficientPop::init(int pageId) {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 220))) return false;
    _pageId = pageId;
    engine::Size size = getContentSize();
    char file[80];
    // Pages 151 to 153 use bg_1.png to bg_3.png.
    _background =
        BuyPages::addBackground(this, "lobby/buyPages/outofcreditpopup/bg_%d.png", pageId - 150);
    if (!isBuyer()) {
        if (engine::Sprite* text = engine::Sprite::create("lobby/buyPages/purchasetext.png")) {
            text->setPosition(0.5f * size.width, 2 * text->getContentSize().height);
            _background->addChild(text, 1);
        }
    }
    _menu = engine::Menu::create();
    _menu->setPosition(0, 0);
    _background->addChild(_menu);
    // Only this page creates the label and asks for frame updates; on the others _countdown stays
    // null.
    if (pageId == kCountdownPage) {
        _countdown = engine::Label::createWithTTF("00:00:00", "fonts/CarterOne.ttf", 28);
        _countdown->setPosition(0.5f * size.width - 0.25f * _countdown->getContentSize().width,
                                0.43f * size.height);
        _background->addChild(_countdown, 2);
        BuyPages::showWeekendCountdown(_countdown);
        scheduleUpdate();
    }
    auto tap = [this](engine::Ref* sender) { menuCB(sender); };
    // The picture number also sets the button's tag: 2, 4 and 6 give 103, 105 and 107. The packs
    // are stacked upwards, with lower edges at 56, 153 and 250.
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
    if (engine::Sprite* cap = BuyPages::addOccasionCap(_background)) {
        cap->setPosition(0.15f * cap->getContentSize().width,
                         0.83f * _background->getContentSize().height);
        cap->setScale(0.85f);
    }
    ZXKResizer::getInstance()->setFinalScaling(_background);
    // Comes last because the button is placed by _background's size and joins _menu, so both must
    // exist.
    if (!isBuyer()) addWatchVideoButton();
    return true;
}

void InsufficientPop::addWatchVideoButton() {
    // Three separate nodes, one for each state, because a node can have only one parent and each
    // state plays its own sequence.
    _watchVideo =
        engine::MenuItemSprite::create(freeVideoImage(), freeVideoImage(), freeVideoImage(),
                                       [this](engine::Ref* sender) { menuCB(sender); });
    if (!_watchVideo) return;
    _watchVideo->setTag(kWatchVideoTag);
    GameApplication* app = GameApplication::running();
    int device = app ? app->DeviceClassCode : 0;
    // A safe area that starts more than 5 units from the left counts as notched; on the wide class
    // the button then sits a little nearer the background.
    bool notched = engine::Director::getInstance()->getSafeAreaRect().getMinX() > 5;
    float k = device == kWideDevice && notched ? 0.22f : 0.27f;
    engine::Size bg = _background->getContentSize();
    // The position lies beyond the background's right edge: a button 200 wide with k 0.27 is
    // placed 54 units past it.
    _watchVideo->setPosition(bg.width + k * _watchVideo->getContentSize().width, 0.3f * bg.height);
    ZXKResizer::getInstance()->setFinalScaling(_watchVideo);
    _menu->addChild(_watchVideo, 10);
    // Set after the resizer has run, so that this scale is the one that holds on the narrow class.
    if (device == kNarrowDevice) _watchVideo->setScale(0.8f);
    engine::Value none;
    if (AdvertiseHandler::getInstance()->checkGameRewardOutOfCreditAdsAvailability()) {
        enablewatchVideo(nullptr, none);
    } else {
        disablewatchVideo(nullptr, none);
    }
}

void InsufficientPop::enablewatchVideo(engine::Node*, const engine::Value& value) {
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    // A ready video is not enough: the server's pattern for this placement must also leave
    // something to show, or the button turns to its disabled look.
    if (ads->checkAdsPatternAccToServer(ads->getserver_reward_videos_outofcredits()).empty()) {
        disablewatchVideo(nullptr, value);
        return;
    }
    if (!_watchVideo) return;
    _watchVideo->setEnabled(true);
    playLooped(_watchVideo->getSelectedImage(), "freevideo_enable");
    playLooped(_watchVideo->getNormalImage(), "freevideo_enable");
    // Only the images of the current state keep running; the hidden one is stopped.
    stopAnimation(_watchVideo->getDisabledImage());
}

void InsufficientPop::disablewatchVideo(engine::Node*, const engine::Value&) {
    if (!_watchVideo) return;
    _watchVideo->setEnabled(false);
    stopAnimation(_watchVideo->getNormalImage());
    stopAnimation(_watchVideo->getSelectedImage());
    playLooped(_watchVideo->getDisabledImage(), "freevideo_disable");
}

void InsufficientPop::removeWatchAndEarn() {
    if (!_watchVideo) return;
    _watchVideo->setVisible(false);
    _watchVideo->removeFromParent();
    // Removal may free the button, so the pointer is cleared; the other methods test it before
    // use.
    _watchVideo = nullptr;
}

void InsufficientPop::watchVideo() {
    // The player may have become a buyer while the popup was open. The button then disappears
    // instead of starting a video.
    if (isBuyer()) {
        removeWatchAndEarn();
        return;
    }
    // With the reward popup already open on this layer, another tap does nothing.
    if (getChildByTag(POPUP_REWARD_VIDEO)) return;
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    // The value 1 starts the video directly; any other value opens the custom popup first.
    if (ads->getserver_rewarded_premodal() == 1) {
        ads->showRewardVideoOutOfCreditAdvertisement();
    } else {
        PopUps::getInstance()->isLobbyRewardPopup = false;
        PopUps::getInstance()->setUpAdsCustomPop();
    }
}

void InsufficientPop::update(float) {
    if (_countdown) BuyPages::showWeekendCountdown(_countdown);
}

void InsufficientPop::onEnter() {
    LayerColor::onEnter();
    // A node can enter the scene more than once, and the flag keeps a second key listener from
    // being added, which would handle each key twice.
    if (_listening) return;
    _listening = true;
    BuyPages::listenToKeys(this, [this](engine::KeyCode key) { onKeyReleased(key, nullptr); });
}

void InsufficientPop::menuCB(engine::Ref* sender) {
    if (static_cast<engine::Node*>(sender)->getTag() == kWatchVideoTag) {
        watchVideo();
        if (GameApplication* app = GameApplication::running())
            app->jukeBox(1005, false, "sounds/", false);
        return;
    }
    // The store code gets close() as a callback, so it decides when a tap ends the popup.
    BuyPages::storeButton(sender, _pageId, [this] { close(); });
}

void InsufficientPop::close() {
    GameApplication* app = GameApplication::running();
    if (app) app->setshowingScreen(false);
    ZXKDeal* deal = ZXKDeal::getInstance();
    // The deal is prepared before its state is read below.
    deal->setDealData(5);
    GameScene* machine = runningMachine();
    // The tests stop at the first failure, so flushDeal() runs only if no deal was shown in this
    // session and one can be set. A true result also proves app is not null, which the Deal case
    // relies on.
    bool dealShown =
        app && !app->getDealShownInSession() && deal->getCanSetDeal() && deal->flushDeal(true);
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    // Leaving the parent may drop the last reference; this one keeps the popup alive until
    // release() at the end.
    retain();
    removeFromParentAndCleanup(true);
    switch (closeFollowUp(dealShown, ads->checkGameRewardOutOfCreditAdsAvailability())) {
        case FollowUp::Deal:
            app->setshowingScreen(true);
            deal->offerVideoOnClose = !isBuyer();
            if (machine) machine->showDealPopUp();
            // Marks the session, so a later close() skips the deal and goes on to the video or the
            // machine.
            app->setDealShownInSession(true);
            break;
        case FollowUp::VideoOffer:
            PopUps::getInstance()->isLobbyRewardPopup = false;
            // Set before the rewards popup opens, so that it is already in place when that code
            // runs.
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

bool InsufficientPop::replaceByDeal(bool updateMachine) {
    ZXKDeal* deal = ZXKDeal::getInstance();
    // On failure the popup is still in place and the caller has to remove it.
    if (!deal->getCanSetDeal() || !deal->flushDeal(false)) return false;
    GameScene* machine = runningMachine();
    // Read before the popup is removed, and used without a test: the caller must make sure there
    // is a parent.
    engine::Node* parent = getParent();
    if (machine && machine->keyboardListener) machine->keyboardListener->setEnabled(false);
    retain();
    // The deal may hang on its old parent's reference alone. This extra one carries it over to the
    // new parent, which takes its own.
    deal->retain();
    // Without cleanup the deal keeps its running actions and callbacks through the move, whereas
    // the popup below is removed with cleanup.
    deal->removeFromParentAndCleanup(false);
    deal->setTag(POPUP_DEAL);
    parent->addChild(deal, getLocalZOrder());
    deal->release();
    if (machine) {
        machine->setTouchSwallowing(deal);
        if (updateMachine) machine->schedule(schedule_selector(GameScene::updateDeal), 0);
    }
    removeFromParentAndCleanup(true);
    release();
    return true;
}

void InsufficientPop::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || !getParent()) return;
    // A deal that may run now, or one prepared just now for a non-buyer the server offers
    // deals to, takes the popup's place.
    ZXKDeal* deal = ZXKDeal::getInstance();
    // Read before setDealData(), which may change the answer. It later tells replaceByDeal()
    // whether to start the machine's deal updates.
    const bool prepared = !deal->getCanSetDeal();
    if (prepared && !isBuyer() && ServerData::getInstance()->getserver_deal_nonbuyer_flag())
        deal->setDealData(1);
    // On success the popup may already be destroyed, so nothing of it may be touched after this.
    if (replaceByDeal(prepared)) return;
    GameScene* machine = runningMachine();
    retain();
    removeFromParentAndCleanup(true);
    // The delay runs on the machine, since the popup's own callbacks end with its removal.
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
