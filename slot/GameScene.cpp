/*
 * Sets up and tears down one visit to a slot machine. The constructor readies the tuning file, the
 * asset path and the Java message handlers, then setVariables resets the state of play, restores
 * the stored statistics and chooses the starting bet. Rewards sent from Java can arrive before the
 * machine is ready, so they gather in pendingRewards until then. The destructor stores the
 * statistics, frees what the scene owns and takes back the handlers, unless s_selectorOwner shows
 * that a newer scene has registered its own.
 */
#include "slot/GameScene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/GameApplication.h"
#include "app/NDKHelper.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "bonus/GrandWheel.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "server/FileCommandsExecutioner.h"
#include "server/ServerData.h"
#include "slot/GameSceneParts.h"
#include "slot/JackPot.h"
#include "slot/MachineFolderNames.h"
#include "slot/MachineTraits.h"
#include "store/IAPHandler.h"
#include "store/InstantDealPopup.h"

using namespace game_scene_parts;

namespace {

// The scene whose handlers the "GameSelectors" group holds; a newer scene replaces them.
GameScene* s_selectorOwner = nullptr;

// The three win-coin sounds by the server's switches: '0' picks the softer variant. A missing
// character counts as '0', as an empty setting does.
std::vector<std::string> winCoinSounds() {
    std::string control = ServerData::getInstance()->getserver_win_animation_control();
    auto soft = [&control](size_t i) { return i >= control.size() || control[i] == '0'; };
    // The setting runs from the big win to the grand one, the list the other way round. With "01"
    // the big win is soft, the huge win is full, and the grand win, having no character, is soft.
    return {soft(2) ? "grandWinCoins_tone" : "grandWinCoins",
            soft(1) ? "hugeWinCoins_tone" : "hugeWinCoins",
            soft(0) ? "bigWinCoins_tone" : "bigWinCoins"};
}

// The constructor preloads this list and the destructor unloads it, so an effect added here is
// covered at both ends.
std::vector<std::string> preloadedEffects() {
    std::vector<std::string> paths = {"sounds/reel_stop.mp3"};
    char path[64];
    for (int n = 1; n <= 22; ++n) {
        std::snprintf(path, sizeof path, "sounds/reel_%d.mp3", n);
        paths.emplace_back(path);
    }
    for (const char* name : {"excitement", "paidWheelBG", "bonusWin", "big_win_sound"})
        paths.push_back(std::string("sounds/") + name + ".mp3");
    for (const std::string& name : winCoinSounds()) paths.push_back("sounds/" + name + ".mp3");
    return paths;
}

}  // namespace

// The scene may outlive the application object (at exit): it never keeps a stale one.
GameApplication* GameScene::app() const {
    return GameApplication::running();
}

const char* GameScene::machineFolderName(int code) {
    return machine_folders::nameOf(code);
}

// Nothing is put between root and folder, so the root must end in its own separator. An unknown
// code yields the root alone, and without an application the folder name stands alone.
std::string GameScene::machineAssetPath(int code) {
    GameApplication* application = GameApplication::running();
    std::string path = application ? application->machinePath : std::string();
    if (const char* folder = machineFolderName(code)) path += folder;
    return path;
}

GameScene::GameScene(int code) {
    YQUtils* utils = YQUtils::getInstance();
    // The machine constructor looks for its weights in the tuning file right after this.
    if (!utils->getHaveConfig()) utils->checkAndManageConfigFile();
    application = GameApplication::running();
    utils->setResourcePath(machineAssetPath(code));
    serverData = ServerData::getInstance();
    if (app()) app()->setChangingScene(true);

    // The handlers capture the scene that registered them, so an earlier scene's are dropped
    // before this one adds its own.
    NDKHelper::RemoveSelectorsInGroup(kSelectorGroup);
    NDKHelper::AddSelector(
        kSelectorGroup, "assignrFromObjC",
        [this](engine::Node* node, const engine::Value& value) {
            assignRewardsFromJava(node, value);
        },
        this);
    NDKHelper::AddSelector(
        kSelectorGroup, "addPlists",
        [this](engine::Node* node, const engine::Value& value) { addPlists(node, value); }, this);
    // When the next machine is built before this one is destroyed, it becomes the owner here, and
    // this scene's destructor then leaves the new handlers in place.
    s_selectorOwner = this;

    // Must follow the assignment of serverData, which setVariables uses in its last step.
    setVariables(code);
    engine::Director::getInstance()->getScheduler()->unschedule("InstantDealPopup",
                                                                InstantDealPopup::getInstance());
    for (const std::string& path : preloadedEffects()) engine::AudioEngine::preloadEffect(path);
}

GameScene::~GameScene() {
    QMUserDefault* record = QMUserDefault::getInstance();
    record->setIntegerForKey("spin_count", spinCount);
    record->setIntegerForKey("no_of_wins", noOfWins);
    record->setIntegerForKey("no_of_loose", noOfLoose);
    // The stored statistic is 32-bit: it saturates rather than wraps.
    record->setIntegerForKey("total_win_amount",
                             static_cast<int>(std::min<int64_t>(totalWinAmount, INT32_MAX)));
    // At exit the application may already be gone; the statistics above are stored all the same,
    // and only the steps that need it are skipped.
    if (app()) {
        if (traits().tournaments) app()->tournamentToBG();
        totalScore = app()->getChips();
        app()->setChips(totalScore);
    }
    unscheduleAllCallbacks();
    stopAllActions();
    removeAllChildrenWithCleanup(true);
    // The list holds a reference to each texture, which is given back here.
    for (engine::Texture2D* texture : payTableTextures) texture->release();
    payTableTextures.clear();
    delete machineJackPot;
    machineJackPot = nullptr;
    delete grandWheel;
    grandWheel = nullptr;
    // Runs after the children are removed, so that frames held only by their sprites count as
    // unused.
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    if (app()) app()->setChangingScene(false);
    for (const std::string& path : preloadedEffects()) engine::AudioEngine::unloadEffect(path);
    // The bridge holds this scene as the target of queued handlers.
    if (s_selectorOwner == this) {
        NDKHelper::RemoveSelectorsInGroup(kSelectorGroup);
        s_selectorOwner = nullptr;
    }
    if (keyboardListener) {
        // By target: a refused chips total drops every listener, this one included.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
        keyboardListener = nullptr;
    }
}

// Runs once per scene, from the constructor: it adds a draw node and allocates the grand wheel
// without removing earlier ones, so a second call would duplicate the one and leak the other.
void GameScene::setVariables(int code) {
    engine::Director* director = engine::Director::getInstance();
    spinRewardCoins = 0;
    isReviewPending = false;
    safeArea = director->getSafeAreaRect();
    lineSprites.clear();
    totalBet = 0;
    physicalReel.clear();
    reelsContainer = nullptr;
    payLineCount = 1;
    userDefault = QMUserDefault::getInstance();
    _ReelLocKCount = 0;

    // A missing count reads as -1 here, while the other statistics start at 0.
    spinCount = userDefault->getIntegerForKey("spin_count", -1);
    noOfWins = userDefault->getIntegerForKey("no_of_wins", 0);
    noOfLoose = userDefault->getIntegerForKey("no_of_loose", 0);
    totalWinAmount = userDefault->getIntegerForKey("total_win_amount", 0);

    if (diagnosticsOn()) {
        debugSpinCount = 0;
        spinCountLabel = nullptr;
    }

    // Has to be set before traits() is asked below, since the traits row is looked up by this
    // code.
    machineCode = code;
    activeScreens = -1;
    freeSpinCount = 0;
    totalSlots = 1;
    loadStep = 0;
    loadSubStep = 2;
    displayedWin = currentWin = currentWinForcast = displayedScore = 0;
    totalScore = app() ? app()->getChips() : 0;

    // Bets are addressed by their position on this ladder. The two higher bets go on at the end,
    // which keeps it ascending and leaves the first nine positions unchanged.
    betRange = {50, 100, 500, 1000, 5000, 10000, 50000, 100000, 500000};
    if (userDefault->getIntegerForKey("higher_bet_active") != 0) {
        betRange.push_back(1000000);
        betRange.push_back(5000000);
    }

    currentBet = 50;
    setInitialBet();
    // Taken after setInitialBet, which may change currentBet. With a lineBets of 3, a bet of 50
    // makes a total of 150.
    totalBet = currentBet * traits().lineBets;

    canStopSpin = true;
    // Starts level with the total, so that the shown chips have nothing to count up on arrival.
    displayedScore = totalScore;
    insideAdShown = insideAdDue = winControlled = touchHalted = false;
    isAutoSpinning = isRolling = haveReversal = wildAnimating = skipHalted = false;
    firstBetTaken = freeSpinMode = spinButtonHeld = strategyWin = false;
    // While this is true, assignRewardsFromJava holds rewards back instead of crediting them.
    isLoading = true;
    betChangeAllowed = true;
    std::fill(std::begin(slotScreens), std::end(slotScreens), nullptr);
    std::fill(resultStops, resultStops + 9, -1);
    std::fill(std::begin(lastDraw), std::end(lastDraw), -1);

    drawNode = engine::DrawNode::create(2.0f);
    drawNode->setPosition(engine::Vec2(0, 0));
    // The layer now owns the draw node; the member is a plain pointer that is valid only while the
    // node stays a child.
    addChild(drawNode, 7);

    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    resizer = ZXKResizer::getInstance();

    const char* folder = machineFolderName(machineCode);
    // The folder is null for a code outside the known machines, and a string cannot be built from
    // null, hence the empty text.
    userDefault->setStringForKey("last_played_theme", folder ? folder : "");
    setInitialEasyMode(false);
    userDefault->setIntegerForKey("current_scene_code", MACHINE_LAYER_TAG);

    std::fill(std::begin(tournamentNodes), std::end(tournamentNodes), nullptr);
    // Owned by the scene through a raw pointer and deleted in the destructor.
    grandWheel = new GrandWheel(this);

    // atof reads only the leading number: "1.2.3" becomes 1.2, and text that starts with no number
    // becomes 0.
    downloadedAppData = FileCommandsExecutioner::readFile(
        static_cast<float>(std::atof(userDefault->getStringForKey("app_version").c_str())));

    keyboardListener = nullptr;
    winCountInterval = 0.05f;
    serverData->updateActiveGameMachineOnServer("3_ReelSlots", folder ? folder : "");
}

// Empties the whole frame cache before loading, so that a frame left by another machine cannot
// stand in for one of the same name. The message's arguments are not used, which lets other code
// call this directly.
void GameScene::addPlists(engine::Node*, const engine::Value&) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->removeUnusedSpriteFrames();
    frames->removeSpriteFrames();
    const std::string folderPath = machineAssetPath(machineCode);
    char path[256];
    std::snprintf(path, sizeof path, "%s/GamePlist.plist", folderPath.c_str());
    frames->addSpriteFramesWithFile(path);
    if (const char* sheet = traits().sharedSymbolSheet) frames->addSpriteFramesWithFile(sheet);
}

void GameScene::assignRewardsFromJava(engine::Node*, const engine::Value& value) {
    // A message that is not a map, or has no "Rewards" entry, is ignored without a log line.
    if (!value.isMap()) return;
    const engine::ValueMap& params = value.asValueMap();
    auto it = params.find("Rewards");
    if (it == params.end()) return;
    // The bridge cuts integers to 32 bits: a negative amount would credit almost 2^64 coins.
    int rewards = it->second.asInt();
    if (rewards <= 0) {
        log_printf("assignrFromObjC: refused reward %d", rewards);
        return;
    }
    // The credit needs the tagged layer; one that arrives while loading waits for it.
    if (isLoading || getTag() != MACHINE_LAYER_TAG) {
        // Added up, not replaced: rewards of 500 and 200 that arrive during loading leave 700 to
        // credit.
        pendingRewards += static_cast<uint64_t>(rewards);
        return;
    }
    if (app())
        app()->assignRewards(static_cast<uint64_t>(rewards), true, BUTTON_CLICK_DEFAULT, false);
}

void GameScene::onEnter() {
    engine::Layer::onEnter();
    // A scene is entered again when one pushed over it is popped. The first listener still serves
    // then, and a second would handle each key release twice.
    if (keyboardListener) return;
    keyboardListener = engine::EventListenerKeyboard::create();
    keyboardListener->onKeyReleased = [this](engine::KeyCode keyCode, engine::Event* event) {
        onKeyReleased(static_cast<int>(keyCode), event);
    };
    // Bound to this node, which is what lets the destructor remove the listener by target; the
    // callback captures this and must not outlive the scene.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keyboardListener, this);
}

void GameScene::onExit() {
    // The purchase handler goes without cleanup: its queued steps run under the next scene.
    IAPHandler::detachFrom(this);
    engine::Layer::onExit();
}

// Numbers start at 1 and rise with each scene built, so two visits to the same machine differ and
// 0 belongs to none.
uint64_t GameScene::nextVisitId() {
    static uint64_t visits = 0;
    return ++visits;
}
