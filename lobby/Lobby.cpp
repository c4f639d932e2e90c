// The lobby's creation and destruction, its Java messages and its ticker.

#include "lobby/Lobby.h"

#include <algorithm>

#include "app/BonusTimer.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/JavaNativeCalls.h"
#include "app/NDKHelper.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/gaf/GAFObject.h"
#include "lobby/CustomButton.h"
#include "lobby/LayerTags.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "store/IAPHandler.h"

namespace {

constexpr float kTickerSeconds = 1.0f;
constexpr int kLobbyMusic = 1002;
// The largest credit a Java reward message may bring; the chips account refuses totals from
// a trillion on anyway.
constexpr int64_t kMostRewardCoins = 1000000000000LL;

// The lobby whose handlers the bridge holds; a later lobby takes the group over.
Lobby* s_selectorOwner = nullptr;

}  // namespace

engine::Scene* Lobby::createScene(int entryIndex) {
    engine::Scene* scene = engine::Scene::create();
    if (Lobby* lobby = Lobby::create(entryIndex)) scene->addChild(lobby, 0, LOBBY_LAYER_TAG);
    return scene;
}

Lobby* Lobby::create(int entryIndex) {
    return engine::createAndInit<Lobby>(entryIndex);
}

engine::SEL_SCHEDULE Lobby::loaderTick() {
    return schedule_selector(Lobby::updateLoadingResource);
}

bool Lobby::init(int index) {
    if (!engine::Layer::init()) return false;
    application = GameApplication::running();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    keyboardListener = engine::EventListenerKeyboard::create();
    // The lobby holds its own reference, so the listener lives on while it is not registered; the
    // destructor gives it back.
    keyboardListener->retain();
    record = QMUserDefault::getInstance();
    resizer = ZXKResizer::getInstance();
    if (application) application->setChangingScene(true);

    engine::Director* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    safeArea = director->getSafeAreaRect();
    // A left inset of up to 5 counts as none: 4 becomes 0, 44 stays 44.
    if (safeArea.origin.x <= 5) safeArea.origin.x = 0;

    if (application) {
        int64_t happyEnd = application->getTime("happy_hours");
        _haveHappyHours = happyEnd != -1 && happyEnd > engine::Clock::time();
        // Only the first lobby of a launch asks the device; later ones use what the application
        // holds.
        if (application->firstLobbyOfLaunch) {
            application->DeviceClassCode = JavaNativeCalls::getDeviceType();
            application->largeScreen = false;
            if (application->DeviceClassCode == 8001)
                application->largeScreen = JavaNativeCalls::getdeviceSize();
        }
    }
    // waitsForGates reads 0 as a build not yet begun, so this is set before the loading starts.
    buildStep = 0;
    startLoadingMechanism(index);

    // The group is emptied first, so handlers of an earlier lobby don't stay beside these. Naming
    // this lobby the owner then covers the overlap of two: if B is created while A still lives,
    // A's destructor finds B as the owner and leaves B's handlers in place.
    NDKHelper::RemoveSelectorsInGroup(kSelectorGroup);
    NDKHelper::AddSelector(kSelectorGroup, "assignrFromObjC", &Lobby::assignrFromObjC, this);
    NDKHelper::AddSelector(kSelectorGroup, "addPlists", &Lobby::addPlists, this);
    s_selectorOwner = this;

    machineOrder.clear();
    record->setIntegerForKey("current_scene_code", LOBBY_LAYER_TAG);
    setTag(LOBBY_LAYER_TAG);
    return true;
}

Lobby::~Lobby() {
    // Callbacks and actions stop first, so that none runs on a lobby half taken apart.
    unscheduleAllCallbacks();
    stopAllActions();
    // The buttons go with the children; the list must not point at them meanwhile.
    machineButtons.clear();
    // Done here and not left to the base class, whose destructor runs when the members of this
    // class are already gone.
    removeAllChildrenWithCleanup(true);
    if (keyboardListener) {
        // The listener leaves the dispatcher before the lobby's reference goes, since its callback
        // captured this lobby.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            keyboardListener);
        keyboardListener->release();
    }
    for (engine::Texture2D* texture : retainedTextures) texture->release();
    retainedTextures.clear();
    // The bridge holds this lobby as the target of queued handlers.
    if (s_selectorOwner == this) {
        NDKHelper::RemoveSelectorsInGroup(kSelectorGroup);
        s_selectorOwner = nullptr;
    }
    if (auto* app = GameApplication::running()) app->setChangingScene(false);
}

// The purchase handler goes without cleanup: its queued steps run under the next scene.
void Lobby::onExit() {
    IAPHandler::detachFrom(this);
    engine::Layer::onExit();
}

void Lobby::onEnter() {
    engine::Layer::onEnter();
    keyboardListener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Removing first lets the lobby enter repeatedly with the listener registered once.
    dispatcher->removeEventListener(keyboardListener);
    dispatcher->addEventListenerWithSceneGraphPriority(keyboardListener, this);
    // A resetting login's reply may come before this lobby replaced the old one: it then
    // reached the old lobby, and this one runs the gates itself.
    if (ServerData::getInstance()->isLoggedIn && waitsForGates())
        setupLobbyUIsenceAccToServerResponse();
}

// Only a positive amount is a reward: a negative one would wrap round as coins.
void Lobby::assignrFromObjC(engine::Node*, engine::Value value) {
    if (!value.isMap()) return;
    const engine::ValueMap& map = value.asValueMap();
    auto it = map.find("Rewards");
    if (it == map.end()) return;
    double coins = it->second.asDouble();
    // Written as a negated test so that NaN is turned away along with 0 and -5. Both bounds come
    // before the cast, which drops the fraction: 250.9 credits 250, and casting a value beyond the
    // range of uint64_t would be undefined.
    if (!(coins > 0) || coins > double(kMostRewardCoins)) return;
    if (auto* app = GameApplication::running())
        app->assignRewards(uint64_t(coins), true, BUTTON_CLICK_DEFAULT, false, ChipsSource::Reward);
}

void Lobby::addPlists(engine::Node*, engine::Value) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
}

void Lobby::startUpdator() {
    // Unscheduling first keeps a second call from running two tickers, and the direct call fills
    // the label without a second's wait.
    unschedule(schedule_selector(Lobby::updator));
    updator(0);
    schedule(schedule_selector(Lobby::updator), kTickerSeconds);
}

void Lobby::updator(float) {
    GameApplication* app = GameApplication::running();
    // Checked on each tick, so music switched on or stopped while the ticker runs is asked for
    // again within about a second.
    if (app && record->getBoolForKey("music") && !engine::AudioEngine::isMusicPlaying() &&
        !app->getshowingScreen())
        app->jukeBox(kLobbyMusic, true, "sounds/", false);
    BonusTimer* timer = BonusTimer::getInstance();
    std::string countdown = timer->updateTimeForHourlyBonus();
    if (timer->getHaveHourBonus()) {
        // The gift is ready, so the countdown ends. The music check above ends with it, as both
        // hang on this ticker, until startUpdator runs again.
        unschedule(schedule_selector(Lobby::updator));
        if (hourlyLabel) {
            hourlyLabel->setTag(HOURLY_READY_TAG);
            hourlyLabel->setVisible(false);
        }
        if (hourlyButton) {
            hourlyButton->setVisible(true);
            // The cast gives null when the child is absent or of another type, and the button then
            // shows without its animation being restarted.
            if (auto* animation = dynamic_cast<engine::GAFObject*>(
                    hourlyButton->getChildByTag(HOURLY_BUTTON_TAG))) {
                animation->stop();
                animation->playSequence("normal_anim", true);
                animation->start();
            }
        }
        return;
    }
    if (hourlyLabel) hourlyLabel->setString(countdown);
}

void Lobby::updatePiggySequence(const std::string& name) {
    // The lobby's own item wins; the top bar's button is used only without it, and with neither
    // the call does nothing.
    if (piggyItem) {
        TopBarLayer::playPiggySequence(piggyItem, name);
    } else if (topBar) {
        TopBarLayer::playPiggySequence(topBar->piggyButton, name);
    }
}
