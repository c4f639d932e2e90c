#include "slot/GameScene.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/JavaBridge.h"
#include "app/NDKHelper.h"
#include "app/Particle2D_On_3D.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "bonus/GrandWheel.h"
#include "engagement/DaliyChallenge.h"
#include "engagement/JXDailyChallenge.h"
#include "engagement/QMOnBoarding.h"
#include "engagement/QMOnBoardingUI.h"
#include "engagement/QMTournament.h"
#include "engagement/tournamentWin.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/ClippingNode.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemSprite.h"
#include "engine/NumberConvert.h"
#include "engine/ParticlePresets.h"
#include "engine/ProgressActions.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/RefString.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "engine/View.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "lobby/SettingPopUp.h"
#include "lobby/TopBarLayer.h"
#include "machines/reel_view/QMReelsContainer.h"
#include "server/AppConfigMiscData.h"
#include "server/FileCommandsExecutioner.h"
#include "server/ServerData.h"
#include "slot/Info.h"
#include "slot/JackPot.h"
#include "slot/JackPotManager.h"
#include "slot/MachineFolderNames.h"
#include "slot/QMElemnt.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"
#include "slot/SpinDecisions.h"
#include "slot/SpinRules.h"
#include "slot/ZXJackPot.h"
#include "store/AdvertiseHandler.h"
#include "store/BuyPages.h"
#include "store/IAPHandler.h"
#include "store/InstantDealPopup.h"
#include "store/InsufficientPop.h"
#include "store/ZXKDeal.h"

namespace {

const char* const kLoadingTips[] = {
    "Play at higher bets to win tournaments!",
    "Become a VIP member to get more rewards!",
    "Come daily to get upto 50,000 Free coins!",
    "Log in with Facebook to get Free coins!",
    "Collect bonus coins every hour!",
    "Get Bonus Coins on level up!",
    "Look out for special deals!",
};

const char* const kPayoutKeys[GameScene::kPayoutLevels] = {"payout_array_85", "payout_array_92",
                                                           "payout_array_97", "payout_array_140",
                                                           "payout_array_300"};

// Levels 0-12: the highest open bet, the level that opens the next, the max-bet ladder index.
// The opening-bet cap equals the highest open bet.
struct LevelBand {
    int highestBet;
    int nextUnlockLevel;
    int maxBetIndex;
};
const LevelBand kLevelBands[13] = {
    {100, 1, 1},    {500, 3, 2},     {500, 3, 2},     {1000, 5, 3},  {1000, 5, 3},
    {5000, 7, 4},   {5000, 7, 4},    {10000, 9, 5},   {10000, 9, 5}, {50000, 11, 6},
    {50000, 11, 6}, {100000, 13, 7}, {100000, 13, 7},
};
const int kLastBandedLevel = 12;

const int kMinStripLength = 36;
const int kFirstElementCode = 2101;
const int kLastElementCode = 2148;
const double kBuildBudgetMicros = 2000;
const int kLastBuildStep = 17;

const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kRed(255, 0, 0);

// The scene whose handlers the "GameSelectors" group holds; a newer scene replaces them.
GameScene* s_selectorOwner = nullptr;

int playerLevel() {
    return QMUserDefault::getInstance()->getIntegerForKey("level");
}

bool diagnosticsOn() {
    return ServerData::getInstance()->biasing_status != 0;
}

// The three win-coin sounds by the server's switches: '0' picks the softer variant. A missing
// character counts as '0', as an empty setting does.
std::vector<std::string> winCoinSounds() {
    std::string control = ServerData::getInstance()->getserver_win_animation_control();
    auto soft = [&control](size_t i) { return i >= control.size() || control[i] == '0'; };
    return {soft(2) ? "grandWinCoins_tone" : "grandWinCoins",
            soft(1) ? "hugeWinCoins_tone" : "hugeWinCoins",
            soft(0) ? "bigWinCoins_tone" : "bigWinCoins"};
}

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

engine::Label* yellowLabel(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, "fonts/GEORGIAB.TTF", size);
    if (label) label->setColor(kYellow);
    return label;
}

bool onBoardingForced() {
    QMOnBoarding* onBoarding = QMOnBoarding::getInstance();
    ServerData* server = ServerData::getInstance();
    return server->miscData && server->miscData->is_app_onboarding_enabled != 0 &&
           !onBoarding->isOnBoardingCompleted() && onBoarding->is_started && playerLevel() <= 10;
}

// A text of the record as a list, or why it is refused.
std::string textOf(const engine::ValueMap& record, const char* key) {
    return engine::valueAt(record, key).asString();
}

bool validLadder(const std::vector<int>& ladder) {
    if (ladder.size() < 2) return false;
    for (size_t i = 0; i < ladder.size(); ++i) {
        if (ladder[i] <= 0) return false;
        if (i > 0 && ladder[i] <= ladder[i - 1]) return false;
    }
    return true;
}

bool validStrip(const std::vector<int>& strip) {
    if (strip.size() < static_cast<size_t>(kMinStripLength)) return false;
    return std::all_of(strip.begin(), strip.end(), [](int code) {
        return code >= kFirstElementCode && code <= kLastElementCode;
    });
}

// A total of 1 would make the draw that repeats while it equals the last one loop for ever.
bool validWeights(const std::vector<int>& weights) {
    if (weights.size() < static_cast<size_t>(kMinStripLength)) return false;
    size_t kept = std::min(weights.size(), static_cast<size_t>(GameScene::kMaxStops));
    return SpinRules::soundWeights(weights.data(), kept);
}

}  // namespace

// The scene may outlive the application object (at exit): it never keeps a stale one.
GameApplication* GameScene::app() const {
    return GameApplication::running();
}

const char* GameScene::machineFolderName(int code) {
    return machine_folders::nameOf(code);
}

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
    s_selectorOwner = this;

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
    if (app()) {
        if (machineCode != 2003) app()->tournamentToBG();
        totalScore = app()->getChips();
        app()->setChips(totalScore);
    }
    unscheduleAllCallbacks();
    stopAllActions();
    removeAllChildrenWithCleanup(true);
    for (engine::Texture2D* texture : payTableTextures) texture->release();
    payTableTextures.clear();
    delete machineJackPot;
    machineJackPot = nullptr;
    delete grandWheel;
    grandWheel = nullptr;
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

    spinCount = userDefault->getIntegerForKey("spin_count", -1);
    noOfWins = userDefault->getIntegerForKey("no_of_wins", 0);
    noOfLoose = userDefault->getIntegerForKey("no_of_loose", 0);
    totalWinAmount = userDefault->getIntegerForKey("total_win_amount", 0);

    if (diagnosticsOn()) {
        debugSpinCount = 0;
        spinCountLabel = nullptr;
    }

    machineCode = code;
    activeScreens = -1;
    freeSpinCount = 0;
    totalSlots = 1;
    loadStep = 0;
    loadSubStep = 2;
    displayedWin = currentWin = currentWinForcast = displayedScore = 0;
    totalScore = app() ? app()->getChips() : 0;

    betRange = {50, 100, 500, 1000, 5000, 10000, 50000, 100000, 500000};
    if (userDefault->getIntegerForKey("higher_bet_active") != 0) {
        betRange.push_back(1000000);
        betRange.push_back(5000000);
    }

    currentBet = 50;
    setInitialBet();
    totalBet = machineCode == 2028 ? currentBet * 9 : currentBet;

    canStopSpin = true;
    displayedScore = totalScore;
    insideAdShown = insideAdDue = winControlled = touchHalted = false;
    isAutoSpinning = isRolling = haveReversal = wildAnimating = skipHalted = false;
    firstBetTaken = freeSpinMode = spinButtonHeld = strategyWin = false;
    isLoading = true;
    betChangeAllowed = true;
    std::fill(std::begin(slotScreens), std::end(slotScreens), nullptr);
    std::fill(resultStops, resultStops + 9, -1);
    std::fill(std::begin(lastDraw), std::end(lastDraw), -1);

    drawNode = engine::DrawNode::create(2.0f);
    drawNode->setPosition(engine::Vec2(0, 0));
    addChild(drawNode, 7);

    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    resizer = ZXKResizer::getInstance();

    const char* folder = machineFolderName(machineCode);
    userDefault->setStringForKey("last_played_theme", folder ? folder : "");
    setInitialEasyMode(false);
    userDefault->setIntegerForKey("current_scene_code", MACHINE_LAYER_TAG);

    std::fill(std::begin(tournamentNodes), std::end(tournamentNodes), nullptr);
    grandWheel = new GrandWheel(this);

    downloadedAppData = FileCommandsExecutioner::readFile(
        static_cast<float>(std::atof(userDefault->getStringForKey("app_version").c_str())));

    keyboardListener = nullptr;
    winCountInterval = 0.05f;
    serverData->updateActiveGameMachineOnServer("3_ReelSlots", folder ? folder : "");
}

void GameScene::addPlists(engine::Node*, const engine::Value&) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->removeUnusedSpriteFrames();
    frames->removeSpriteFrames();
    const std::string folderPath = machineAssetPath(machineCode);
    char path[256];
    std::snprintf(path, sizeof path, "%s/GamePlist.plist", folderPath.c_str());
    frames->addSpriteFramesWithFile(path);
    // Machine 2003 shows the symbol art of machine 2001.
    if (machineCode == 2001 || machineCode == 2003)
        frames->addSpriteFramesWithFile("ZXKQuintuple5x/elements.plist");
}

void GameScene::assignRewardsFromJava(engine::Node*, const engine::Value& value) {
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
        pendingRewards += static_cast<uint64_t>(rewards);
        return;
    }
    if (app())
        app()->assignRewards(static_cast<uint64_t>(rewards), true, BUTTON_CLICK_DEFAULT, false);
}

void GameScene::onEnter() {
    engine::Layer::onEnter();
    if (keyboardListener) return;
    keyboardListener = engine::EventListenerKeyboard::create();
    keyboardListener->onKeyReleased = [this](engine::KeyCode keyCode, engine::Event* event) {
        onKeyReleased(static_cast<int>(keyCode), event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keyboardListener, this);
}

void GameScene::onExit() {
    engine::Layer::onExit();
}

// ----- Staged loading -----

void GameScene::startLoadingMechanism(int) {
    engine::Director* director = engine::Director::getInstance();
    engine::LayerColor* overlay = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    addChild(overlay, 8, LOADING_OVERLAY_TAG);
    setTouchSwallowing(overlay);

    int deviceClass = app() ? app()->DeviceClassCode : 8000;
    int occasion = engine::UserDefault::getInstance()->getIntegerForKey("server_occasion", 0);
    char path[96];
    std::snprintf(path, sizeof path, "splashScreenZX/splash%d%d.png", deviceClass, occasion);
    engine::Vec2 centre(visibleOrigin.x + visibleSize.width / 2,
                        visibleOrigin.y + visibleSize.height / 2);
    if (engine::Sprite* splash = engine::Sprite::create(path)) {
        splash->setPosition(centre);
        if (deviceClass == 8001 && director->getOpenGLView()) {
            engine::Size frame = director->getOpenGLView()->getFrameSize();
            engine::Vec2 scale = resizer->getFinalScaling();
            if (scale.x != 0 && scale.y != 0)
                splash->setScale(frame.width / scale.x / 1136, frame.height / scale.y / 640);
        }
        overlay->addChild(splash);
    }
    engine::Vec2 barPoint(0.5f * visibleSize.width + visibleOrigin.x,
                          0.2f * visibleSize.height + visibleOrigin.y);
    if (engine::Sprite* barBack = engine::Sprite::create("splashScreenZX/loading_bg.png")) {
        barBack->setPosition(barPoint);
        overlay->addChild(barBack);
    }
    engine::ui::LoadingBar* bar = engine::ui::LoadingBar::create("splashScreenZX/level_fill.png");
    if (!bar) bar = engine::ui::LoadingBar::create();
    bar->setPercent(10);
    bar->setPosition(engine::Vec2(barPoint.x, barPoint.y + 5));
    addChild(bar, LOADING_OVERLAY_TAG, LOADING_BAR_TAG);

    const char* tip = kLoadingTips[engine::Random::next31() % 7];
    loadingTipLabel = engine::Label::createWithTTF(tip, "fonts/arial.ttf", 30);
    if (loadingTipLabel) {
        float barBottom = bar->getPositionY() - bar->getContentSize().height / 2;
        loadingTipLabel->setPosition(engine::Vec2(
            visibleOrigin.x + visibleSize.width / 2,
            barBottom - loadingTipLabel->getContentSize().height - 8 + visibleOrigin.y));
        overlay->addChild(loadingTipLabel);
    }

    addPlists(nullptr, engine::Value());
    schedule(schedule_selector(GameScene::updateLoadingResource));
}

void GameScene::updateLoadingResource(float) {
    if (setGameScene() != -1) return;
    unschedule(schedule_selector(GameScene::updateLoadingResource));
    loadSlotData(false);
    if (machineCode != 2003 && app()) app()->tournamentToFG();
}

int GameScene::setGameScene() {
    if (loadStep > kLastBuildStep) return -1;
    int64_t started = engine::Clock::steadyMicros();
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(getChildByTag(LOADING_BAR_TAG));
    auto advanceBar = [bar](float percent) {
        if (bar) bar->setPercent(bar->getPercent() + percent);
    };
    while (true) {
        int step = loadStep;
        bool repeat = false;
        if (step <= 3) {
            setGameBG(step);
            advanceBar(10);
        } else if (step <= 6) {
            setSlotScrns(0);
            if (machineCode == 2012) setpayLines();
            loadSubStep = loadSubStep - 1 == -1 ? 2 : loadSubStep - 1;
            repeat = machineCode == 2011 && loadSubStep == 1;
            advanceBar(10);
        } else if (step == 7) {
            setBetLabel();
            setWinLabel(false);
            if (totalSlots == 1) {
                if (bar) bar->setPercent(90);
                loadStep = kLastBuildStep - 1;
            }
            loadMachineJackpots();
        } else if (step < kLastBuildStep) {
            setSlotScrns(loadSubStep);
            loadSubStep = loadSubStep - 1 == -1 ? 2 : loadSubStep - 1;
            advanceBar(10);
        } else {
            finishLoading();
            loadStep = kLastBuildStep + 1;
            return -1;
        }
        if (!repeat) loadStep += 1;
        if (engine::Clock::steadyMicros() - started > kBuildBudgetMicros) return loadStep;
    }
}

void GameScene::setGameBG(int step) {
    const std::string folderPath = machineAssetPath(machineCode);
    char path[256];
    switch (step) {
        case 0: {
            engine::TextureCache* cache = engine::TextureCache::getInstance();
            cache->removeAllTextures();
            for (int page = 1; page <= 10; ++page) {
                std::snprintf(path, sizeof path, "%s/paytable_%d.png", folderPath.c_str(), page);
                if (!engine::FileUtils::getInstance()->isFileExist(path)) break;
                engine::Texture2D* texture = cache->addImage(path);
                if (!texture) break;
                texture->retain();
                payTableTextures.push_back(texture);
            }
            break;
        }
        case 1: {
            std::snprintf(path, sizeof path, "%s/bg.png", folderPath.c_str());
            if (!engine::FileUtils::getInstance()->isFileExist(path)) break;
            if (engine::Sprite* bg = engine::Sprite::create(path)) {
                bg->setPosition(visibleOrigin.x + visibleSize.width / 2,
                                visibleOrigin.y + visibleSize.height / 2);
                addChild(bg, machineCode >= 2020 && machineCode <= 2024 ? 2 : 0);
            }
            break;
        }
        case 2: {
            if (machineCode == 2026) {
                if (engine::Sprite* info =
                        engine::Sprite::createWithSpriteFrameName("information_display.png")) {
                    resizer->setFinalScaling(info);
                    info->setPosition(0.6f * visibleSize.width + visibleOrigin.x,
                                      visibleSize.height - 1.5f * info->getContentSize().height);
                    addChild(info, 1, 2350);
                }
            }
            bottomBar = engine::Sprite::create("GameButtons/BottomButtons/bottom_bar.png");
            if (!bottomBar) break;
            int deviceClass = app() ? app()->DeviceClassCode : 8000;
            float d = deviceClass == 8001 ? 567 : 587;
            engine::Size size = bottomBar->getContentSize();
            bottomBar->setPosition(size.width / 2 + 209,
                                   visibleSize.height - d - visibleOrigin.y - size.height / 2);
            if (safeArea.origin.x > 5) {
                bottomBar->setScale(0.95f);
                bottomBar->setPositionY(bottomBar->getPositionY() + 5);
            }
            addChild(bottomBar, 2);
            break;
        }
        default:
            break;
    }
}

void GameScene::loadMachineJackpots() {
    if (machineCode == 2020 || machineCode == 2021) {
        machineJackPot = new JackPot(machineCode - kFirstMachineCode);
        jackpotBetHint = engine::Sprite::create(currentBet >= 10000
                                                    ? "GameButtons/BottomButtons/enough.png"
                                                    : "GameButtons/BottomButtons/not_enough.png");
        if (jackpotBetHint && bottomBar) {
            engine::Rect box = bottomBar->getBoundingBox();
            jackpotBetHint->setPosition(
                bottomBar->getPositionX(),
                box.getMaxY() + jackpotBetHint->getContentSize().height / 2);
            addChild(jackpotBetHint, 2);
        }
        setJackPotLabel(nullptr);
    } else if (machineCode == 2027) {
        if (engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("Jackpot_Bg.png")) {
            engine::Size size = back->getContentSize();
            back->setPosition(0.5f * visibleSize.width + 0.125f * size.width,
                              visibleSize.height - 1.08f * size.height);
            addChild(back, 3, 2349);
        }
        if (!betJackPot) {
            betJackPot = ZXJackPot::getInstance(machineCode - kFirstMachineCode, currentBet);
            betJackPot->initVariables(machineCode - kFirstMachineCode, currentBet);
        }
        setJackPotLabel(nullptr);
    }
}

void GameScene::finishLoading() {
    setMenu();
    if (topBar) topBar->updateUserCurrentCoins(0);
    if (app() && app()->purchaseHandler) {
        IAPHandler* handler = app()->purchaseHandler;
        // The handler belongs to the app() and may still hang under the last scene.
        if (handler->getParent() != this) {
            handler->retain();
            handler->removeFromParentAndCleanup(false);
            addChild(handler);
            handler->release();
        }
    }
    if (app()) app()->jukeBox(1001, true, "sounds/", false);

    removeChildByTag(LOADING_BAR_TAG, true);
    removeChildByTag(LOADING_OVERLAY_TAG, true);
    isLoading = false;
    setTag(MACHINE_LAYER_TAG);

    PopUps::getInstance()->setLevel(static_cast<uint64_t>(std::max(0, playerLevel())),
                                    YQUtils::readDigitByDigit(customDataText("thisLevelBet")),
                                    this);

    if (diagnosticsOn()) {
        if (engine::Label* label = yellowLabel("False WinGenerated", 50)) {
            label->setPosition(visibleOrigin.x + visibleSize.width / 2,
                               visibleOrigin.y + visibleSize.height / 2);
            label->setVisible(false);
            addChild(label, 5, 2209);
        }
    }

    if (machineCode != 2003) {
        tournamentBase = engine::Sprite::create("tournament/qmt_ranking_base.png");
        if (tournamentBase) {
            tournamentBase->setPosition(
                safeArea.origin.x / 2 + tournamentBase->getContentSize().width / 2,
                0.5f * visibleSize.height + visibleOrigin.y + 25);
            addChild(tournamentBase, 2);
            if (onBoardingForced())
                tournamentBase->setVisible(false);
            else
                connectingTournament(0);
        }
        if (machineCode >= 2026)
            adjustReelsContainerPosition();
        else
            setSlotScreenPosition();
    }

    appearsSideItemsWhenMachineOpened();

    if (diagnosticsOn()) addDiagnosticLabels();

    if (pendingRewards > 0 && app()) {
        uint64_t rewards = pendingRewards;
        pendingRewards = 0;
        app()->assignRewards(rewards, true, BUTTON_CLICK_DEFAULT, false);
    }
}

void GameScene::addDiagnosticLabels() {
    const float w = visibleSize.width, h = visibleSize.height;
    const float x = visibleOrigin.x, y = visibleOrigin.y;
    char text[64];
    struct Row {
        int tag;
        std::string text;
        engine::Vec2 position;
        bool leftAnchored;
    };
    std::snprintf(text, sizeof text, "EasyMode = %d", payoutLevel);
    std::string easy = text;
    std::string bet =
        "bet = " + GameManager::getCurrencyFormatOfNumber(static_cast<uint64_t>(
                       std::max(0, userDefault->getIntegerForKey("grand_wheel_bet_amount"))));
    std::string win = "win =" + GameManager::getCurrencyFormatOfNumber(
                                    static_cast<uint64_t>(std::max<int64_t>(0, totalWinAmount)));
    std::snprintf(text, sizeof text, "PayoutArr =%d", payoutLevel);
    const Row rows[] = {
        {2100, easy, {0.8f * w + x, 0.7f * h + y}, false},
        {21011, bet, {0.4f * w + x, 0.7f * h + y}, false},
        {21012, win, {0.4f * w + x, 0.75f * h + y}, false},
        {21013, text, {x, 0.3f * h + y}, true},
        {21014, text, {x, 0.25f * h + y}, true},
    };
    for (const Row& row : rows) {
        engine::Label* label = yellowLabel(row.text, 35);
        if (!label) continue;
        if (row.leftAnchored) label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(row.position);
        addChild(label, 5, row.tag);
    }
}

std::string GameScene::customDataText(const char* key) const {
    return engine::valueAt(userDataInfo::getInstance()->custom_data, key).asString();
}

void GameScene::setSlotScreenPosition() {
    SlotScreen* grid = slotScreens[0];
    if (!grid) return;
    float reelWidth = grid->getReelDimentions().x;
    float width = grid->getContentSize().width;
    if (width <= 0) width = reelWidth * static_cast<float>(grid->getTotalReels());
    float baseWidth =
        tournamentBase ? tournamentBase->getContentSize().width * tournamentBase->getScaleX() : 0;
    auto gapNow = [&] { return (safeArea.size.width - width * grid->getScaleX() - baseWidth) / 2; };
    float gap = gapNow();
    // A grid of no width would never close the gap.
    while (width > 0 && gap > 60) {
        grid->setScale(grid->getScaleX() + 0.05f, grid->getScaleY() + 0.05f);
        gap = gapNow();
    }
    float x = safeArea.size.width + visibleOrigin.x - 0.5f * reelWidth * grid->getScaleX() - gap;
    float y = 0.5f * visibleSize.height + visibleOrigin.y + 60;
    x += safeArea.origin.x;
    if (machineCode == 2021) y -= 25;
    if (machineCode == 2020) y -= 20;
    grid->setPosition(x, y);
    if (machineCode == 2018) {
        if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("frame.png")) {
            scaleAccordingToSlotScreen(frame, true);
            frame->setPosition(
                visibleSize.width + visibleOrigin.x - frame->getContentSize().width / 2,
                0.5f * visibleSize.height + visibleOrigin.y + 54);
            addChild(frame, 1);
        }
    }
}

void GameScene::adjustReelsContainerPosition() {
    if (machineCode == 2028 || !reelsContainer) return;
    char path[256];
    std::snprintf(path, sizeof path, "%s/reel_Shadow.png", machineAssetPath(machineCode).c_str());
    engine::Sprite* shadow = engine::Sprite::create(path);
    if (!shadow) return;
    float d = machineCode == 2027 ? 25 : 55;
    engine::Vec2 point(visibleSize.width - 0.48f * shadow->getContentSize().width,
                       0.5f * visibleSize.height + visibleOrigin.y + d);
    reelsContainer->setPosition(point);
    scaleAccordingToSlotScreen(shadow, true);
    resizer->setFinalScaling(shadow);
    shadow->setPosition(point);
    shadow->setTag(2346);
    addChild(shadow, 1);
}

void GameScene::scaleAccordingToSlotScreen(engine::Node* node, bool yOnly) {
    if (!node) return;
    engine::Node* grid = slotScreenNode(0);
    if (yOnly) {
        if (grid && grid->getScale() != 1)
            node->setScaleY(grid->getScaleY());
        else if (reelsContainer)
            node->setScaleY(reelsContainer->getScaleY());
        return;
    }
    if (grid && grid->getScale() != 1)
        node->setScale(grid->getScaleX(), grid->getScaleY());
    else if (reelsContainer && reelsContainer->getScale() != 1)
        node->setScale(reelsContainer->getScaleX(), reelsContainer->getScaleY());
    resizer->setFinalScaling(node);
}

engine::Node* GameScene::slotScreenNode(int reelSet) const {
    if (reelSet < 0 || reelSet >= 4) return nullptr;
    return slotScreens[reelSet];
}

void GameScene::appearsSideItemsWhenMachineOpened() {
    setupDailyChanllengeUI();
    onBoardingMode = onBoardingForced();
    if (!onBoardingMode) return;
    onBoardingUI = QMOnBoardingUI::create(false);
    if (!onBoardingUI) return;
    onBoardingUI->machineCode = machineCode;
    onBoardingUI->setUpUIMultipliers();
    addChild(onBoardingUI, 71);
    for (const Task& task : QMOnBoarding::getInstance()->missions) {
        if (task._id != 1) continue;
        if (task.isActive && task.progress == 0 && spinButton) {
            engine::Sprite* hand = engine::Sprite::create("onBoarding/hand.png");
            if (hand) {
                engine::Size button = spinButton->getContentSize();
                hand->setPosition(0.85f * button.width, 0.1f * button.height);
                spinButton->addChild(hand, 0, 2374);
            }
            schedule(schedule_selector(GameScene::firstTimeSpinOnBoarding), 5.0f);
            manualSpinMade = false;
        }
        break;
    }
}

// ----- The machine record -----

void GameScene::loadSlotData(bool isReload) {
    // The reply may come long after: it reaches only this machine, and only while it shows.
    serverData->loadSlotData(
        machineCode, ServerData::forShowingMachine(machineCode, &GameScene::machineRecordReply),
        isReload, true);
}

void GameScene::machineRecordReply(const engine::Value& reply) {
    if (!reply.isMap()) return;
    const engine::ValueMap& outer = reply.asValueMap();
    auto found = outer.find("machine");
    if (found == outer.end() || !found->second.isMap()) return;
    engine::ValueMap record = found->second.asValueMap();
    if (record.empty()) return;
    auto id = record.find("machine_id");
    if (id == record.end() || id->second.asInt() != machineCode) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildByTag(MACHINE_LAYER_TAG) != this) return;

    if (diagnosticsOn()) checkValueClintAndServer(record);

    if (record.count("bet_range_array")) {
        std::vector<int> ladder =
            GameManager::extractIntVectorFromSring(textOf(record, "bet_range_array"));
        if (validLadder(ladder))
            betRange = ladder;
        else
            log_printf("machine record: bet_range_array refused");
    }
    bool stripChanged = false;
    struct StripKey {
        const char* key;
        std::vector<int>* strip;
    };
    const StripKey strips[] = {{"physical_reel", &physicalReel},
                               {"special_physical_reel", &specialPhysicalReel},
                               {"super_special_physical_reel", &superSpecialPhysicalReel}};
    for (const StripKey& entry : strips) {
        if (!record.count(entry.key)) continue;
        std::vector<int> strip = GameManager::extractIntVectorFromSring(textOf(record, entry.key));
        if (!validStrip(strip)) {
            log_printf("machine record: %s refused", entry.key);
            continue;
        }
        if (strip != *entry.strip) stripChanged = true;
        *entry.strip = strip;
    }
    for (int level = 0; level < kPayoutLevels; ++level) {
        if (!record.count(kPayoutKeys[level])) continue;
        std::vector<int> weights =
            GameManager::extractIntVectorFromSring(textOf(record, kPayoutKeys[level]));
        if (!validWeights(weights)) {
            log_printf("machine record: %s refused", kPayoutKeys[level]);
            continue;
        }
        // A table holds 45 stops; further values have no stop to weigh.
        size_t kept = std::min(weights.size(), static_cast<size_t>(kMaxStops));
        std::copy(weights.begin(), weights.begin() + static_cast<std::ptrdiff_t>(kept),
                  reelWeights[level]);
    }

    updateServerDataOnMachine();
    parsetMachineRelatedData(record);
    changeTotalProbabilities();
    // The reels were built from the old strip: rebuild them so the symbols shown are paid.
    if (stripChanged) rebuildReels();

    if (onBoardingForced()) {
        payoutLevel = 4;
        changeTotalProbabilities();
    }
}

void GameScene::rebuildReels() {
    // A rolling grid is mid-spin: it is rebuilt when the reels stand.
    if (isRolling) {
        if (!isScheduled("rebuildReels"))
            schedule(
                [this](float) {
                    if (isRolling) return;
                    unschedule("rebuildReels");
                    rebuildReels();
                },
                0.1f, "rebuildReels");
        return;
    }
    bool rebuilt = false;
    for (int s = 0; s < 4; ++s) {
        engine::Node* grid = slotScreenNode(s);
        if (!grid) continue;
        grid->removeFromParentAndCleanup(true);
        slotScreens[s] = nullptr;
        rebuilt = true;
    }
    if (!rebuilt) return;
    for (int s = 0; s < totalSlots && s < 4; ++s) setSlotScrns(s);
    if (machineCode != 2003 && machineCode < 2026) setSlotScreenPosition();
}

// ----- Bets -----

void GameScene::setInitialBet() {
    int level = playerLevel();
    if (level < 0) return;
    int64_t factor = serverData->getserver_bet_factor_3reel();
    if (machineCode == 2003) factor *= 4;
    if (machineCode == 2028) factor *= 9;
    uint64_t affordable = factor > 0 ? totalScore / static_cast<uint64_t>(factor) : 0;
    if (betRange.empty()) return;
    if (level <= kLastBandedLevel) {
        int cap = kLevelBands[level].highestBet;
        if (affordable > static_cast<uint64_t>(cap)) {
            currentBet = cap;
            return;
        }
    }
    int chosen = betRange.front();
    for (auto it = betRange.rbegin(); it != betRange.rend(); ++it) {
        if (static_cast<uint64_t>(*it) <= affordable) {
            chosen = *it;
            break;
        }
    }
    currentBet = std::min(chosen, betRange.back());
    if (machineCode == 2027) {
        betJackPot = ZXJackPot::getInstance(26, currentBet);
        betJackPot->initVariables(machineCode - kFirstMachineCode, currentBet);
    }
}

bool GameScene::isCheckUnlockBet(int bet) {
    nextBetUnlockLevel = 0;
    int level = playerLevel();
    if (level < 0) return false;
    if (level > kLastBandedLevel) return true;
    nextBetUnlockLevel = kLevelBands[level].nextUnlockLevel;
    return bet <= kLevelBands[level].highestBet;
}

int GameScene::getMaxBetIndexAccordToLevel() {
    int last = static_cast<int>(betRange.size()) - 1;
    int level = playerLevel();
    if (level < 0 || level > kLastBandedLevel) return std::max(last, 0);
    // A server ladder may be shorter than the band's index.
    return std::max(0, std::min(kLevelBands[level].maxBetIndex, last));
}

int GameScene::currentBetIndex() const {
    auto it = std::find(betRange.begin(), betRange.end(), currentBet);
    return it == betRange.end() ? 0 : static_cast<int>(it - betRange.begin());
}

void GameScene::setBetLabel() {
    if (!bottomBar) return;
    if (auto* value = dynamic_cast<engine::Label*>(bottomBar->getChildByTag(BET_LABEL_TAG))) {
        value->setString(
            GameManager::getCurrencyFormatOfNumber(static_cast<uint64_t>(std::max(0, currentBet))));
        return;
    }
    engine::Label* caption = engine::Label::createWithTTF("BET", "fonts/GEORGIAB.TTF", 25);
    if (!caption) return;
    caption->setColor(kYellow);
    engine::Size captionSize = caption->getContentSize();
    caption->setPosition(captionSize.width / 2, visibleOrigin.y + captionSize.height);
    bottomBar->addChild(caption, 2);

    bool sixDigits = !betRange.empty() && betRange.back() == 500000;
    float size = sixDigits ? 60 : 50;
    engine::Label* digits = engine::Label::createWithTTF(sixDigits ? "000,000" : "0,000,000",
                                                         "fonts/DS-DIGIT.TTF", size);
    if (!digits) return;
    digits->setColor(kRed);
    digits->setOpacity(50);
    digits->setAnchorPoint(engine::Vec2(0, 0.5f));
    digits->setPosition(caption->getPositionX() + captionSize.width / 2,
                        bottomBar->getContentSize().height / 2 + visibleOrigin.y);
    bottomBar->addChild(digits, 2);
    engine::Rect digitBox = digits->getBoundingBox();

    if (machineCode == 2003 || machineCode == 2028) {
        engine::Label* times = engine::Label::createWithTTF(machineCode == 2003 ? "x4" : "x9",
                                                            "fonts/GEORGIAB.TTF", 25);
        if (!times) return;
        times->setColor(kYellow);
        times->setPosition(digitBox.getMaxX() + times->getContentSize().width / 2,
                           digitBox.getMinY() + visibleOrigin.y + captionSize.height / 3);
        bottomBar->addChild(times, 2);
    }
    engine::Label* value = engine::Label::createWithTTF(
        GameManager::getCurrencyFormatOfNumber(static_cast<uint64_t>(std::max(0, currentBet))),
        "fonts/DS-DIGIT.TTF", size);
    if (!value) return;
    value->setColor(kRed);
    value->setAnchorPoint(engine::Vec2(1, 0.5f));
    value->setPosition(digitBox.getMaxX(), digits->getPositionY());
    bottomBar->addChild(value, 2, BET_LABEL_TAG);
}

void GameScene::changeBetToIndex(int index) {
    int last = static_cast<int>(betRange.size()) - 1;
    if (last < 0) return;
    index = std::max(0, std::min(index, last));
    if (machineCode == 2027) {
        changeJackpotNumberAccToBet(index);
        return;
    }
    currentBet = betRange[static_cast<size_t>(index)];
    setBetLabel();
    updateChangeBet(index);
}

void GameScene::startMachineMusicIfSilent() {
    GameApplication* application = app();
    if (!application || !userDefault->getBoolForKey("music")) return;
    if (engine::AudioEngine::isMusicPlaying()) return;
    // Machine 2022's music is a looping effect: every touch would otherwise stack a copy.
    if (machineCode == 2022) {
        const int kHalloweenMusic = 1036;
        unsigned handle = application->effectHandles[kHalloweenMusic - 1001];
        if (handle != 0 && engine::AudioEngine::isEffectPlaying(handle)) return;
        application->jukeBox(kHalloweenMusic, true, "sounds/", false);
        return;
    }
    application->jukeBox(1001, true, "sounds/", false);
}

void GameScene::addLevelUnlockPopUp(const engine::Vec2& position) {
    if (position.x <= 0 || nextBetUnlockLevel < 1) return;
    engine::Sprite* plate = engine::Sprite::create("level_unlocked_popup.png");
    if (!plate) return;
    plate->setPosition(position.x, position.y + 100);
    // Fading in needs a start at nothing.
    plate->setOpacity(0);
    addChild(plate, 50);
    engine::Size size = plate->getContentSize();
    char text[16];
    std::snprintf(text, sizeof text, "%d", nextBetUnlockLevel);
    CustomLabel* number = CustomLabel::createWithTTF(
        text, "fonts/TT0504M_.TTF", 25, engine::Size(0.2f * size.width, 0.2f * size.height), 10);
    if (number) {
        number->setTextColor(engine::Color4B(0, 0, 0, 255));
        number->setPosition(0.14f * size.width, 0.3f * size.height);
        plate->addChild(number);
    }
    plate->runAction(
        engine::Sequence::create(engine::FadeIn::create(1.0f), engine::CallFunc::create([number]() {
                                     if (number) number->removeFromParent();
                                 }),
                                 engine::FadeOut::create(0.7f), engine::RemoveSelf::create()));
}

// The spin cycle and auto-spin, taking the bet, payout level and easy mode, false win and win
// control, and win credit with its count-up and celebrations.

namespace {

// Node tags.
const int kHoldTimerTag = 2321;
const int kSpinGlowTag = 2318;
const int kCelebrationTag = 2338;
const int kMegaWinTag = 2404;
const int kEasyModeLabelTag = 2100;
const int kStrategyLabelTag = 2101;
const int kWinControlLabelTag = 2105;
const int kFalseWinLabelTag = 2209;
const int kWinLabelTag = 2306;
const int kWinPlaceholderTag = 2353;
const int kOnBoardingHandTag = 2374;

// Sound ids.
const int kMachineMusic = 1001;
const int kAnticipationSound = 1004;
const int kCoinsSound = 1010;
const int kLastCoinSound = 1019;
const int kCustomWinSound = 1089;
const int kStopAllEffects = 1090;
const int kStopMusic = 1091;
const int kFirstReelSound = 1092;
const int kReelSounds = 22;

const int kLastClassicMachine = 2025;
const int kQuadMachine = 2003;
const int kMagnetMachine = 2023;
const int kNineLineMachine = 2028;

const float kHoldToAutoSpin = 1.0f;
const float kReelStopInterval = 0.5f;
const float kQuadReelStopInterval = 0.3f;

const char kSpinImage[] = "GameButtons/BottomButtons/spin.png";
const char kSpinPressedImage[] = "GameButtons/BottomButtons/spin_pressed.png";
const char kAutoSpinImage[] = "GameButtons/BottomButtons/auto_spin.png";
const char kAutoSpinPressedImage[] = "GameButtons/BottomButtons/auto_spin_pressed.png";
const char kDiagnosticFont[] = "fonts/GEORGIAB.TTF";

const engine::Color4F kRestLineColour(0.65f, 0.65f, 0.65f, 0.4f);
const engine::Color4F kWinLineColour(11 / 255.0f, 225 / 255.0f, 1 / 255.0f, 1.0f);

QMUserDefault* record() {
    return QMUserDefault::getInstance();
}

engine::ValueMap& customData() {
    return userDataInfo::getInstance()->custom_data;
}

int customInt(const char* key) {
    return engine::valueAt(customData(), key).asInt();
}

// The level-3 budget may be negative once spent, so it is read with its sign.
int64_t customSigned64(const char* key) {
    return engine::NumberConvert::textToInt64(
        engine::valueAt(customData(), key).asString().c_str());
}

uint64_t customUnsigned64(const char* key) {
    return YQUtils::readDigitByDigit(engine::valueAt(customData(), key).asString());
}

engine::Value decimalText(int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return engine::Value(std::string(text));
}

int saturatedDifference(int value, int64_t minus) {
    int64_t result = int64_t(value) - minus;
    return int(std::max<int64_t>(INT_MIN, std::min<int64_t>(INT_MAX, result)));
}

void drawLineOverReels(engine::DrawNode* node, const std::vector<float>& points,
                       const engine::Color4F& colour) {
    if (!node) return;
    node->clear();
    for (size_t k = 0; k + 2 < points.size(); k += 3) {
        node->drawSegment(engine::Vec2(points[k], points[k + 1]),
                          engine::Vec2(points[k + 2], points[k + 1]), 2.5f, colour);
    }
}

}  // namespace

// ---- The spin cycle and auto-spin ----

void GameScene::playSound(int id, bool loop, const std::string& folder, bool customPath) {
    if (application) application->jukeBox(id, loop, folder, customPath);
}

void GameScene::stopSound(int id) {
    if (application) application->jukeBoxStop(id);
}

void GameScene::storeChips() {
    if (application) {
        application->setChips(totalScore);
    } else {
        GameManager::getInstance()->setChips(totalScore);
    }
}

bool GameScene::popupOrSceneChange() const {
    return application && (application->getChangingScene() || application->getshowingScreen());
}

bool GameScene::coinsCoverSpin() {
    totalBet = currentBet * (machineCode == kNineLineMachine ? 9 : 1);
    uint64_t needed = uint64_t(int64_t(std::max(totalBet, 0))) * uint64_t(std::max(totalSlots, 0));
    return totalScore >= needed;
}

void GameScene::advanceLevelProgress() {
    if (challengeProgress) {
        challengeProgress->setPercentage(
            JXDailyChallenge::getInstance()->getStatusOfCurrentDailyChallenge());
    }
    uint64_t progress = customUnsigned64(CustomDataKey::thisLevelBet) +
                        uint64_t(int64_t(totalBet)) * uint64_t(int64_t(totalSlots));
    int level = record()->getIntegerForKey(RecordKey::level);
    PopUps::getInstance()->setLevel(uint64_t(std::max(level, 0)), progress, this);
}

void GameScene::setReelDirections() {
    if (machineCode > kLastClassicMachine) return;
    for (SlotScreen* screen : slotScreens) {
        if (screen) screen->setReelsDirection(1);
    }
}

bool GameScene::isWinCounting() const {
    return isScheduled(schedule_selector(GameScene::updateWinCoin));
}

void GameScene::touchEvent(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    using Phase = engine::ui::Widget::TouchEventType;
    startMachineMusicIfSilent();
    if (popupOrSceneChange() || skipHalted || haveReversal || wildAnimating || freeSpinMode ||
        freeSpinCount > 0) {
        return;
    }
    switch (type) {
        case Phase::BEGAN: {
            if (touchHalted) return;
            spinButtonHeld = true;
            autoSpinByHold = false;
            if (isAutoSpinning) {
                spinButtonHeld = false;
                removeAutoSpinning();
                return;
            }
            if (isRolling || isWinCounting()) return;
            setReelDirections();
            removeChildByTag(kHoldTimerTag);
            engine::Node* timer = engine::Node::create();
            addChild(timer, 0, kHoldTimerTag);
            timer->runAction(engine::Sequence::create(
                engine::DelayTime::create(kHoldToAutoSpin),
                engine::CallFuncN::create([this](engine::Node* node) { setAutoSpin(node); })));
            return;
        }
        case Phase::MOVED:
            return;
        case Phase::ENDED:
            if (touchHalted) {
                spinButtonHeld = false;
                return;
            }
            if (autoSpinByHold) {
                // This press switched auto-spin on; its release spins nothing more.
            } else if (isRolling) {
                quickStop();
            } else if (isWinCounting()) {
                unwaitWinIncrement();
                return;
            } else {
                spinByHand();
            }
            removeChildByTag(kHoldTimerTag);
            spinButtonHeld = false;
            return;
        case Phase::CANCELED:
            // A hold timer still running then finds the button released.
            spinButtonHeld = false;
            return;
    }
}

void GameScene::quickStop() {
    if (canStopSpin) {
        for (int id = kFirstReelSound; id < kFirstReelSound + kReelSounds; ++id) {
            stopSound(id);
        }
        stopSound(kAnticipationSound);
        unschedule(schedule_selector(GameScene::reelStopper));
        quickResetAndUpdateUI();
        if (machineCode <= kLastClassicMachine) {
            // A stopper that never brings the count down must not hang the main loop.
            int reels = slotScreens[0] ? slotScreens[0]->getTotalReels() : 3;
            int bound = std::max(reels, 1) * std::max(totalSlots, 1);
            for (int call = 0; call < bound && activeScreens > 0; ++call) reelStopper(-1);
        }
    }
    quickStopRequested = true;
}

void GameScene::spinByHand() {
    if (!coinsCoverSpin()) {
        setInsufficientPage();
        return;
    }
    setReelDirections();
    freeSpinMode = false;
    freeSpinCount = 0;
    canStopSpin = false;
    scheduleOnce(schedule_selector(GameScene::canStopCB), 0.25f);
    if (jackpotBetHint) jackpotBetHint->setVisible(false);
    if (diagnosticsOn()) {
        removeChildByTag(kStrategyLabelTag);
        removeChildByTag(kWinControlLabelTag);
        if (engine::Node* label = getChildByTag(kFalseWinLabelTag)) label->setVisible(false);
    }
    checkAndApplyStrategy();
    afterSpinDelay = 0.5f;
    manualSpinMade = true;
    spin();
    storeChips();
    advanceLevelProgress();
    record()->setDoubleForKey(RecordKey::totalplayed,
                              record()->getDoubleForKey(RecordKey::totalplayed) + 1);
}

void GameScene::setSpinButtonLook(bool autoSpin) {
    if (!spinButton) return;
    const char* normal = autoSpin ? kAutoSpinImage : kSpinImage;
    const char* pressed = autoSpin ? kAutoSpinPressedImage : kSpinPressedImage;
    spinButton->loadTextures(normal, pressed, pressed);
    if (auto* glow = dynamic_cast<engine::Sprite*>(spinButton->getChildByTag(kSpinGlowTag))) {
        glow->setTexture(autoSpin ? "glow_white.png" : "glow.png");
    }
}

void GameScene::setAutoSpin(engine::Node* timer) {
    if (timer) timer->removeFromParent();
    if (!spinButtonHeld || haveReversal) return;
    if (!coinsCoverSpin()) {
        setInsufficientPage();
        return;
    }
    isAutoSpinning = true;
    autoSpinByHold = true;
    setSpinButtonLook(true);
    engine::srand(unsigned(engine::Clock::time()));
    if (jackpotBetHint) jackpotBetHint->setVisible(false);
    afterSpinDelay = 0.5f;
    spin();
    advanceLevelProgress();
}

void GameScene::autoSpinCB(float) {
    if (!isAutoSpinning || haveReversal) return;
    if (!coinsCoverSpin()) {
        storeChips();
        setInsufficientPage();
        removeAutoSpinning();
        return;
    }
    if (isWinCounting()) {
        schedule(schedule_selector(GameScene::checkUnTillWinIncrementStop), 0.15f);
        return;
    }
    spinAutomatically();
}

void GameScene::spinAutomatically() {
    record()->setDoubleForKey(RecordKey::totalplayed,
                              record()->getDoubleForKey(RecordKey::totalplayed) + 1);
    if (diagnosticsOn()) {
        if (engine::Node* label = getChildByTag(kFalseWinLabelTag)) label->setVisible(false);
    }
    afterSpinDelay = 0.5f;
    spin();
    advanceLevelProgress();
}

void GameScene::removeAutoSpinning() {
    isAutoSpinning = false;
    setSpinButtonLook(false);
    unschedule(schedule_selector(GameScene::autoSpinCB));
    // The wait for a count-up belongs to auto-spin: without this it spins after auto-spin ended.
    unschedule(schedule_selector(GameScene::checkUnTillWinIncrementStop));
}

void GameScene::canStopCB(float) {
    canStopSpin = true;
}

void GameScene::startRolling(bool respin) {
    if (diagnosticsOn()) {
        ++debugSpinCount;
        char text[48];
        if (!spinCountLabel) {
            std::snprintf(text, sizeof text, "spinCount = %d", debugSpinCount);
            spinCountLabel = engine::Label::createWithTTF(text, kDiagnosticFont, 35);
            if (spinCountLabel) {
                spinCountLabel->setColor(engine::Color3B::YELLOW);
                spinCountLabel->setPosition(0.8f * visibleSize.width + visibleOrigin.x,
                                            0.75f * visibleSize.height + visibleOrigin.y);
                addChild(spinCountLabel, 5);
            }
        } else {
            std::snprintf(text, sizeof text, "spinCount =  %d", debugSpinCount);
            spinCountLabel->setString(text);
        }
    }
    removeChildByTag(kMegaWinTag);
    removeChildByTag(kCelebrationTag);
    quickStopRequested = false;
    if (slotScreens[0] && slotScreens[0]->payLineNode) {
        for (int s = 0; s < totalSlots && s < 4; ++s) {
            if (slotScreens[s]) {
                drawLineOverReels(slotScreens[s]->payLineNode, slotScreens[s]->payLinePoints,
                                  kRestLineColour);
            }
        }
    }
    isWildGeneration = respin;
    playSound(kStopAllEffects, false, "", false);
    removeAnimations();
    for (int s = 0; s < totalSlots; ++s) {
        if (s < 4 && slotScreens[s]) {
            slotScreens[s]->startRoll(respin);
        } else if (reelsContainer) {
            reelsContainer->startRoll(respin);
        }
        // A rewind spin keeps the results already drawn.
        if (!haveReversal) generateResult(s);
    }
    activeScreens = totalSlots;
    schedule(schedule_selector(GameScene::rollUpdator));
    if (machineCode <= kLastClassicMachine) {
        schedule(schedule_selector(GameScene::reelStopper),
                 machineCode == kQuadMachine ? kQuadReelStopInterval : kReelStopInterval);
    }
    int n = int(engine::Random::next31() % kReelSounds);
    char path[32];
    std::snprintf(path, sizeof path, "sounds/reel_%d", n + 1);
    playSound(kFirstReelSound + n, false, path, true);
}

void GameScene::reelStopper(float dt) {
    int s = totalSlots - activeScreens;
    if (s < 0 || s >= 4 || !slotScreens[s]) {
        // Nothing is left to stop here.
        activeScreens = 0;
    } else if (slotScreens[s]->stopARoll(dt)) {
        activeScreens -= 1;
    }
    if (activeScreens > 0) return;
    unschedule(schedule_selector(GameScene::reelStopper));
    if (topBar) topBar->piggyPlaySequence("piggy_enable");
}

bool GameScene::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    if (touchHalted) return true;
    bool firstFinger = touch && touch->getID() == 0;
    if (getChildByTag(kCelebrationTag) && firstFinger && !skipHalted) {
        unwaitWinIncrement();
        scheduleOnce(schedule_selector(GameScene::waitAndRemoveBigWinTag), 0.3f);
    }
    if (firstFinger && !skipHalted && isWinCounting()) {
        playSound(kStopAllEffects, false, "", false);
        unschedule(schedule_selector(GameScene::updateWinCoin));
        displayedWin = currentWin;
        setWinLabel(false);
        touchHalted = false;
        skipHalted = true;
        scheduleOnce(schedule_selector(GameScene::AgainHalt), 0.15f);
    }
    return true;
}

void GameScene::AgainHalt(float) {
    skipHalted = false;
}

void GameScene::unHalt(float) {
    touchHalted = false;
}

// ---- Taking the bet ----

void GameScene::deductBet(int bet) {
    serverData = ServerData::getInstance();
    // The spin paths check the coins first; a bet that still exceeds them must not wrap.
    uint64_t amount = uint64_t(int64_t(std::max(bet, 0)));
    if (amount > totalScore) {
        log_printf("deductBet: bet %d above the chips %llu", bet,
                   static_cast<unsigned long long>(totalScore));
        amount = totalScore;
    }
    totalScore -= amount;

    userDataInfo* user = userDataInfo::getInstance();
    uint64_t piggyCoins = YQUtils::readDigitByDigit(user->getpiggy_bank_coins());
    uint64_t piggyMax = YQUtils::readDigitByDigit(user->getpiggy_bank_max_coins());
    if (piggyCoins < piggyMax && topBar) topBar->piggyPlaySequence("piggy_save");

    GameManager::getInstance()->setTotalBet(amount);
    storeChips();
    QMOnBoarding::getInstance()->updateUserOnBoardingMissionRecord(1, 1);
    JXDailyChallenge::getInstance()->updateUserDailyChallgesRecord(1, 1, bet);

    if (!onBoardingMode) takeEasyModeShare(bet);

    if (diagnosticsOn()) {
        if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kEasyModeLabelTag))) {
            char text[32];
            std::snprintf(text, sizeof text, "EasyMode = %d", payoutLevel);
            label->setString(text);
        }
    }
    if (!firstBetTaken) {
        firstBetTaken = true;
        if (application) application->currentMachineCode = machineCode;
        customData()[CustomDataKey::lastPlayMachineId] = engine::Value(machineCode);
    }
    if (grandWheel) grandWheel->updateGrandWheelData(bet);
    serverData->updateCustomDataOnServer();
    if (onBoardingForced()) setPayoutLevel(SpinRules::kLevel300, true);
}

void GameScene::takeEasyModeShare(int bet) {
    QMUserDefault* player = record();
    if (SpinDecisions::retunesBeforeBet(GameManager::getInstance()->getTotalBet(),
                                        customInt(CustomDataKey::minimum_easy_mode_bet_limit),
                                        customInt(CustomDataKey::easyModeBet_300))) {
        checkAndSetEasyModeCode();
    }
    if (customInt(CustomDataKey::easyModeBet_300) >= 1) {
        const int level =
            SpinDecisions::budgetLevel(currentBet, customInt(CustomDataKey::bet_lower_limit));
        setPayoutLevel(level, false);
        if (level == SpinRules::kLevel300) {
            int budget = customInt(CustomDataKey::easyModeBet_300);
            if (budget >= 1) {
                customData()[CustomDataKey::easyModeBet_300] =
                    decimalText(SpinDecisions::budgetAfterBet(budget, bet));
            }
            player->setIntegerForKey(
                RecordKey::easyModeBet_300,
                saturatedDifference(player->getIntegerForKey(RecordKey::easyModeBet_300), bet));
            if (customInt(CustomDataKey::easyModeBet_300) <= 0) {
                customData()[CustomDataKey::easyModeWinChips_300] = engine::Value("-1");
                player->setIntegerForKey(RecordKey::easyModeWinChips_300, -1);
                checkAndSetEasyModeCode();
            }
        }
    } else if (customInt(CustomDataKey::easyModeBet) >= 1) {
        customData()[CustomDataKey::easyModeBet] =
            decimalText(int64_t(customInt(CustomDataKey::easyModeBet)) - bet);
    }
    if (SpinDecisions::dropsRichPlayer(payoutLevel, totalScore,
                                       player->getIntegerForKey(RecordKey::machine_tunning))) {
        setPayoutLevel(SpinRules::kLevel85, false);
    }
}

// ---- Payout level and easy mode ----

void GameScene::setPayoutLevel(int level, bool always) {
    if (!always && payoutLevel == level) return;
    payoutLevel = level;
    changeTotalProbabilities();
}

void GameScene::setInitialEasyMode(bool forceNewPlayer) {
    SpinRules::Tuning tuning;
    tuning.lifetimeBet = GameManager::getInstance()->getTotalBet();
    tuning.minimumEasyModeBetLimit = customInt(CustomDataKey::minimum_easy_mode_bet_limit);
    tuning.machineTunning = record()->getIntegerForKey(RecordKey::machine_tunning);
    tuning.easyModeBet = customSigned64(CustomDataKey::easyModeBet);
    tuning.chips = totalScore;
    payoutLevel = SpinRules::initialPayoutLevel(tuning, forceNewPlayer);
}

void GameScene::checkAndSetEasyModeCode() {
    setPayoutLevel(
        SpinRules::tunedPayoutLevel(record()->getIntegerForKey(RecordKey::machine_tunning),
                                    customSigned64(CustomDataKey::easyModeBet)),
        false);
    if (onBoardingMode && onBoardingForced()) setPayoutLevel(SpinRules::kLevel300, true);
}

void GameScene::updateEasyModeData(uint64_t win) {
    QMUserDefault* player = record();
    uint64_t w = machineCode == kNineLineMachine ? win / 9 : win;
    int winBudget = player->getIntegerForKey(RecordKey::easyModeWinChips_300);
    if (winBudget >= 1) {
        int left = saturatedDifference(winBudget, int64_t(std::min<uint64_t>(w, INT64_MAX)));
        player->setIntegerForKey(RecordKey::easyModeWinChips_300, left);
        if (left <= 0) {
            player->setIntegerForKey(RecordKey::easyModeBet_300, -1);
            checkAndSetEasyModeCode();
        }
    }
    if (insideAdDue) {
        insideAdShown = true;
        AdvertiseHandler::getInstance()->showInsideAdvertisement();
        insideAdDue = false;
    }
    int best = player->getIntegerForKey(RecordKey::maximumwin);
    if (w > uint64_t(int64_t(std::max(best, 0)))) {
        player->setIntegerForKey(RecordKey::maximumwin, SpinRules::saturatedInt(w));
        const char* folder = machineFolderName(machineCode);
        player->setStringForKey(RecordKey::maximumwinmachine, folder ? folder : "");
    }
    playSound(kStopMusic, false, "", false);
    playSound(kStopAllEffects, false, "", false);
    playSound(kMachineMusic, true, "sounds/", false);
}

void GameScene::checkAndApplyStrategy() {
    QMUserDefault* player = record();
    SpinDecisions::Strategy strategy;
    strategy.assigned = player->getBoolForKey(RecordKey::strategy_assigned);
    strategy.level = player->getIntegerForKey(RecordKey::level);
    strategy.buyer = player->getBoolForKey(RecordKey::is_buyer);
    strategy.serverStrategy = ServerData::getInstance()->getserver_strategy();
    strategy.chips = totalScore;
    strategy.currentBet = currentBet;
    if (!SpinDecisions::strategyDue(strategy, [] { return engine::Random::next31(); })) return;
    strategyWin = true;
    if (diagnosticsOn()) addDiagnosticLabel("Strategy win generated", 0.85f, kStrategyLabelTag);
}

void GameScene::addDiagnosticLabel(const char* text, float heightFraction, int tag) {
    engine::Label* label = engine::Label::createWithTTF(text, kDiagnosticFont, 50);
    if (!label) return;
    label->setColor(engine::Color3B::YELLOW);
    label->setPosition(0.5f * visibleSize.width + visibleOrigin.x,
                       heightFraction * visibleSize.height + visibleOrigin.y);
    addChild(label, 50, tag);
}

void GameScene::firstTimeSpinOnBoarding(float) {
    auto removeHand = [this]() {
        if (!spinButton) return;
        if (engine::Node* hand = spinButton->getChildByTag(kOnBoardingHandTag)) {
            hand->stopAllActions();
            hand->removeFromParent();
        }
    };
    unschedule(schedule_selector(GameScene::firstTimeSpinOnBoarding));
    if (manualSpinMade) {
        removeHand();
        return;
    }
    autoSpinByHold = false;
    touchEvent(spinButton, engine::ui::Widget::TouchEventType::ENDED);
    if (manualSpinMade) {
        removeHand();
    } else {
        schedule(schedule_selector(GameScene::firstTimeSpinOnBoarding), 1.0f);
    }
}

// ---- False win and win control ----

void GameScene::checkForFalseWin() {
    winControlled = false;
    SpinDecisions::Draw draw;
    draw.next31 = [] { return engine::Random::next31(); };
    draw.forecast = [this] {
        calculatePayment(false);
        return currentWinForcast;
    };
    draw.nearMiss = [this] {
        if (machineCode == kNineLineMachine && diagnosticsOn()) {
            if (engine::Node* label = getChildByTag(kFalseWinLabelTag)) label->setVisible(true);
        }
        setFalseWin();
    };
    const SpinDecisions::FalseWin step =
        SpinDecisions::falseWin(draw, ServerData::getInstance()->getserver_false_win());
    if (machineCode != 2027 && machineCode != kNineLineMachine) {
        winningControl(step.forecastKnown);
    }
}

void GameScene::winningControl(bool paymentKnown) {
    const int64_t multiple = ServerData::getInstance()->getserver_win_control();
    SpinDecisions::Draw draw;
    draw.forecast = [this] {
        calculatePayment(false);
        return currentWinForcast;
    };
    SpinDecisions::FalseWin known;
    known.forecastKnown = paymentKnown;
    known.forecast = currentWinForcast;
    const SpinDecisions::WinControl check =
        SpinDecisions::winControl(draw, known, currentBet, multiple);
    if (!check.checked) return;
    log_printf("currentWinForcast/currentBet    %lld",
               static_cast<long long>(check.forecast / uint64_t(currentBet)));
    log_printf("currentWinForcast  server_win_control  %ld", static_cast<long>(multiple));
    if (!check.over) return;
    winControlled = true;
    if (!SpinDecisions::redrawAllowed(haveReversal, freeSpinMode, wildAnimating)) return;
    if (winControlRedrawing) {
        // Inside a redraw: the loop below draws again, so the main loop never recurses deep.
        winControlRedrawDue = true;
        return;
    }
    winControlRedrawing = true;
    // Each redraw ends in checkForFalseWin again, which marks the new draw due when it is over.
    SpinDecisions::redrawWhileOver(
        [this] {
            winControlRedrawDue = false;
            generateResult(0);
            return winControlRedrawDue;
        },
        SpinRules::kMaxWinControlRedraws);
    winControlRedrawing = false;
    winControlRedrawDue = false;
    if (diagnosticsOn() && !getChildByTag(kWinControlLabelTag)) {
        addDiagnosticLabel(" WIN CONTROLLED", 0.45f, kWinControlLabelTag);
    }
}

int GameScene::getRandomIndex(int stop, bool jitter) {
    uint32_t draw = jitter ? engine::Random::next31() : 0;
    return SpinRules::wrapStop(stop, jitter, draw);
}

// ---- Win credit, count-up and celebrations ----

int GameScene::getCoinUpdatingFactor() {
    totalBet = currentBet * (machineCode == kNineLineMachine ? 9 : 1);
    return SpinRules::saturatedInt(SpinRules::countUpStep(currentWin, totalBet));
}

bool GameScene::creditsInFreeSpins() const {
    return machineCode == 2013 || machineCode == 2015 || machineCode == 2019 ||
           machineCode == kNineLineMachine;
}

void GameScene::setCurrentWinAnimation(int screenIndex) {
    totalBet = currentBet * (machineCode == kNineLineMachine ? 9 : 1);
    if (machineCode != kQuadMachine) {
        addWin = addScore = SpinRules::countUpStep(currentWin, totalBet);
    } else if (addWin == 0) {
        return;
    }
    noOfWins += 1;
    totalWinAmount += int64_t(std::min<uint64_t>(currentWin, INT64_MAX));
    if (machineCode != kQuadMachine) updateDailyChallengesData(currentWin, totalBet);
    updateEasyModeData(currentWin);
    schedule(schedule_selector(GameScene::updateWinCoin), winCountInterval);

    uint64_t stake = uint64_t(int64_t(totalBet)) * uint64_t(std::max(totalSlots, 0));
    if (currentWin >= stake * 10) {
        record()->setIntegerForKey(RecordKey::win10x, 1);
        setWinAnimation(2403, screenIndex);
        animateWinningSymbols(screenIndex);
        checkAndAssignJackPot();
    } else {
        checkAndAssignJackPot();
        setWinAnimation(2402, screenIndex);
        animateWinningSymbols(screenIndex);
    }
    updateTournamentsData(currentWin);

    bool credits = !freeSpinMode || creditsInFreeSpins();
    if (credits) {
        totalScore += currentWin;
        storeChips();
    }
    if ((addScore != 0 && !freeSpinMode) || creditsInFreeSpins()) {
        schedule(schedule_selector(GameScene::updateCoin), winCountInterval);
    }
    drawWinLine(screenIndex);

    touchHalted = true;
    scheduleOnce(schedule_selector(GameScene::unHalt), 0.75f);
    celebrate();

    if (topBar && currentWin != 0) {
        afterSpinDelay += 0.5f;
        TopBarLayer* bar = topBar;
        uint64_t win = currentWin;
        runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::CallFunc::create([bar, win]() { bar->addSurpiseBonusCoinsLbl(win); })));
    }
}

void GameScene::animateWinningSymbols(int screenIndex) {
    if (machineCode > kLastClassicMachine || screenIndex < 0 || screenIndex >= 4) return;
    SlotScreen* screen = slotScreens[screenIndex];
    if (!screen) return;
    for (const std::vector<engine::Sprite*>& reel : screen->getResultReel()) {
        for (engine::Sprite* sprite : reel) {
            if (auto* element = dynamic_cast<QMElemnt*>(sprite)) element->animateNow();
        }
    }
}

void GameScene::drawWinLine(int screenIndex) {
    if (slotScreens[0] && slotScreens[0]->payLineNode) {
        int s = std::max(0, std::min(screenIndex, 3));
        if (slotScreens[s]) {
            drawLineOverReels(slotScreens[s]->payLineNode, slotScreens[s]->payLinePoints,
                              kWinLineColour);
        }
    } else if (machineCode != kNineLineMachine && reelsContainer && screenIndex != 10) {
        drawLineOverReels(reelsContainer->winLineNode, reelsContainer->winLinePoints,
                          kWinLineColour);
    }
}

void GameScene::celebrate() {
    const int kind = SpinRules::celebrationKind(currentWin, totalBet);
    bool shows = kind != 0 && setBigWinAnimation(kind);
    int sound = SpinRules::winSound(currentWin, totalBet, shows);
    if (sound == kCoinsSound && machineCode == kMagnetMachine && application) {
        char path[512];
        std::snprintf(path, sizeof path, "%s%s/staticWin", application->machineResourceRoot.c_str(),
                      machineFolderName(machineCode));
        playSound(kCustomWinSound, false, path, true);
    } else {
        playSound(sound, sound == kCoinsSound, "sounds/", false);
    }
}

void GameScene::updateWinCoin(float) {
    displayedWin += addWin;
    bool counting = true;
    if (displayedWin >= currentWin) {
        displayedWin = currentWin;
        unschedule(schedule_selector(GameScene::updateWinCoin));
        counting = false;
    }
    setWinLabel(counting);
}

void GameScene::updateCoin(float) {
    displayedScore += addScore;
    if (displayedScore >= totalScore) {
        displayedScore = totalScore;
        unschedule(schedule_selector(GameScene::updateCoin));
        for (int id = kCoinsSound; id <= kLastCoinSound; ++id) stopSound(id);
        if (topBar) topBar->updateUserCurrentCoins(0);
    }
    if (topBar && topBar->coinLabel) {
        topBar->coinLabel->setString(YQUtils::getNumString(displayedScore, false)->getCString());
    }
}

void GameScene::setWinLabel(bool counting) {
    std::string text = YQUtils::getNumString(displayedWin, counting)->getCString();
    if (!bottomBar) return;
    if (auto* value = dynamic_cast<engine::Label*>(bottomBar->getChildByTag(kWinLabelTag))) {
        value->setString(text);
        engine::Node* overlay = getChildByTag(kCelebrationTag);
        auto* amount = overlay
                           ? dynamic_cast<engine::Label*>(overlay->getChildByTag(kCelebrationTag))
                           : nullptr;
        if (amount) {
            amount->setString(text);
            while (amount->getScale() > 0.01f &&
                   amount->getContentSize().width * amount->getScale() > 0.9f * visibleSize.width) {
                amount->setScale(amount->getScale() - 0.01f);
            }
        }
        return;
    }
    buildWinLabel(text);
}

void GameScene::buildWinLabel(const std::string& text) {
    const engine::Size& bar = bottomBar->getContentSize();
    engine::Label* caption = engine::Label::createWithTTF("WIN", "fonts/GEORGIAB.TTF", 25);
    engine::Label* placeholder =
        engine::Label::createWithTTF("00,000,000,000", "fonts/DS-DIGIT.TTF", 60);
    engine::Label* value = engine::Label::createWithTTF(text, "fonts/DS-DIGIT.TTF", 60);
    if (!caption || !placeholder || !value) return;
    float shift = (machineCode == kQuadMachine || machineCode == kNineLineMachine) ? 20 : 0;
    const engine::Size& captionSize = caption->getContentSize();
    caption->setColor(engine::Color3B::YELLOW);
    caption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    caption->setPosition(visibleOrigin.x + bar.width / 2 - captionSize.width + shift,
                         visibleOrigin.y + captionSize.height);
    bottomBar->addChild(caption, 3);
    placeholder->setOpacity(50);
    placeholder->setAnchorPoint(engine::Vec2(0, 0.5f));
    placeholder->setPosition(caption->getPositionX() + captionSize.width,
                             visibleOrigin.y + bar.height / 2);
    bottomBar->addChild(placeholder, 3, kWinPlaceholderTag);
    value->setAnchorPoint(engine::Vec2(1, 0.5f));
    value->setPosition(placeholder->getPositionX() + placeholder->getContentSize().width,
                       visibleOrigin.y + placeholder->getPositionY());
    bottomBar->addChild(value, 3, kWinLabelTag);
}

void GameScene::setScoreLabel() {
    if (topBar) topBar->updateUserCurrentCoins(0);
}

void GameScene::unwaitWinIncrement() {
    playSound(kStopAllEffects, false, "", false);
    unschedule(schedule_selector(GameScene::updateWinCoin));
    unschedule(schedule_selector(GameScene::updateCoin));
    displayedWin = currentWin;
    displayedScore = totalScore;
    setWinLabel(false);
    if (topBar) topBar->updateUserCurrentCoins(0);
    touchHalted = false;
    skipHalted = true;
    scheduleOnce(schedule_selector(GameScene::AgainHalt), 0.1f);
}

void GameScene::waitAndRemoveBigWinTag(float) {
    removeChildByTag(kCelebrationTag);
    PopUps* popups = PopUps::getInstance();
    if (!popups->popupQueue.empty()) {
        popups->showPopUpAccToIndex(popups->popupQueue.front());
    } else if (isReviewPending) {
        char now[32];
        std::snprintf(now, sizeof now, "%lld", static_cast<long long>(engine::Clock::time()));
        customData()[CustomDataKey::bribe_rating_time] = engine::Value(std::string(now));
        ServerData::getInstance()->updateCustomDataOnServer();
        SendMessageWithParams("googleInAppReview", engine::Value());
        isReviewPending = false;
    }
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

void GameScene::checkUnTillWinIncrementStop(float) {
    if (isWinCounting()) return;
    unschedule(schedule_selector(GameScene::checkUnTillWinIncrementStop));
    // Only for a spin auto-spin still owns: the player may have stopped it, run out or opened
    // a popup while the win counted.
    if (!isAutoSpinning || haveReversal || (application && application->getshowingScreen())) {
        return;
    }
    if (!coinsCoverSpin()) {
        storeChips();
        setInsufficientPage();
        removeAutoSpinning();
        return;
    }
    spinAutomatically();
}

bool GameScene::setBigWinAnimation(int kind) {
    if (!SpinRules::celebrationEnabled(ServerData::getInstance()->getserver_win_animation_control(),
                                       kind)) {
        return false;
    }
    const float width = visibleSize.width;
    const float height = visibleSize.height;
    const engine::Vec2 origin = visibleOrigin;
    engine::LayerColor* overlay = engine::LayerColor::create(engine::Color4B(0, 0, 0, 160));
    addChild(overlay, 76, kCelebrationTag);
    setTouchSwallowing(overlay);

    const char* titleImage = kind == SpinRules::kGrandWin  ? "GameButtons/grand_win_text.png"
                             : kind == SpinRules::kMegaWin ? "GameButtons/mega_win_text.png"
                                                           : "GameButtons/big_win_text.png";
    engine::Sprite* title = engine::Sprite::create(titleImage);
    float amountX = origin.x + width / 2;
    if (Particle2D_On_3D* shower = Particle2D_On_3D::createWithTotalParticles(20)) {
        shower->setSpeed(1000);
        engine::Vec2 gravity = shower->getGravity();
        shower->setGravity(engine::Vec2(gravity.x, gravity.y * 8));
        float titleWidth = title ? title->getContentSize().width * 0.9f : 0;
        shower->setPosVar(engine::Vec2(titleWidth / 2, 0));
        shower->setAutoRemoveOnFinish(true);
        shower->setPosition(amountX, origin.y - 100);
        overlay->addChild(shower);
    }
    if (title) {
        title->setPosition(origin.x + width / 2, origin.y + 0.6f * height);
        title->setScale(0);
        title->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(0.03f, engine::Vec2(3, 0)),
                                     engine::MoveBy::create(0.03f, engine::Vec2(-3, 0)))));
        if (kind == SpinRules::kGrandWin) {
            title->runAction(engine::Sequence::create(
                engine::ScaleTo::create(0.5f, 0.9f),
                engine::CallFunc::create([this, overlay]() { fireGrandWinBullets(overlay); })));
        } else {
            title->runAction(engine::ScaleTo::create(0.5f, 0.9f));
        }
        overlay->addChild(title);
    }
    engine::Label* amount = engine::Label::createWithBMFont("fonts/font_new2-export.fnt", "0");
    if (amount) {
        float y = kind == SpinRules::kGrandWin ? 0.25f : 0.35f;
        amount->setPosition(amountX, origin.y + y * height);
        amount->setScale(0);
        amount->runAction(engine::ScaleTo::create(0.5f, 0.7f));
        overlay->addChild(amount, 0, kCelebrationTag);
    }
    return true;
}

void GameScene::fireGrandWinBullets(engine::Node* overlay) {
    const float width = visibleSize.width;
    const float x0 = visibleOrigin.x;
    const float y = visibleOrigin.y + visibleSize.height / 2;
    for (int side = 0; side < 2; ++side) {
        engine::Sprite* bullet = engine::Sprite::create("GameButtons/bullet.png");
        if (!bullet) continue;
        bool left = side == 0;
        float half = bullet->getContentSize().width / 2;
        if (left) bullet->setFlippedX(true);
        bullet->setPosition(left ? x0 - half : x0 + width + half, y);
        float stop = left ? 0.24f : 0.74f;
        float creep = left ? 0.25f : 0.75f;
        bullet->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.375f, engine::Vec2(x0 + stop * width, y)),
            engine::CallFuncN::create([left, half](engine::Node* node) {
                engine::ParticleSystemQuad* burst =
                    engine::ParticleSystemQuad::create("GameButtons/particle_texture.plist");
                if (!burst) return;
                // At the inner tip: the left bullet's right end, the right one's left end.
                burst->setPosition(node->getContentSize().width / 2 + (left ? half : -half),
                                   node->getContentSize().height / 2);
                node->addChild(burst);
            }),
            engine::MoveTo::create(0.5f, engine::Vec2(x0 + creep * width, y))));
        overlay->addChild(bullet);
    }
}

void GameScene::setWinAnimation(int kind, int /*screenIndex*/) {
    removeAnimations();
    if (machineCode > kLastClassicMachine || !slotScreens[0]) return;
    SlotScreen* screen = slotScreens[0];
    std::vector<Reel*> reels = screen->getBlurReels();
    const engine::Vec2 dimensions = screen->getReelDimentions();
    const float screenScale = screen->getScale();
    ZXKResizer* scaler = ZXKResizer::getInstance();
    for (size_t i = 0; i < reels.size(); ++i) {
        engine::Node* window = reels[i] ? reels[i]->getParent() : nullptr;
        if (!window) continue;
        engine::Vec2 centre(window->getPositionX() + screen->getPositionX() -
                                (2.0f - float(i)) * (screenScale - 1) * dimensions.x,
                            window->getPositionY() + screen->getPositionY());
        engine::Size size(dimensions.x * screenScale, dimensions.y * screenScale);
        if (kind == 2402) {
            addWinSparks(centre, size, scaler);
        } else if (kind == 2403) {
            addWinGlow(centre, screen, scaler);
        }
    }
}

namespace {

// How the sparks of an ordinary win look on each machine that keeps the base highlight.
struct SparkLook {
    int machineCode;
    bool star;  // "star.png", else the emitter's own texture
    bool ownStart;
    engine::Color4F start;
    bool ownEnd;
    engine::Color4F end;
    float scale;
};

engine::Color4F rgb(int r, int g, int b) {
    return engine::Color4F(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

const SparkLook kSparkLooks[] = {
    {2001, true, false, rgb(6, 204, 206), false, rgb(103, 39, 64), 1.0f},
    {2004, false, false, rgb(0, 255, 0), true, {}, 0.5f},
    {2005, false, false, rgb(0, 255, 0), true, {}, 0.5f},
    {2006, true, false, rgb(255, 255, 0), false, rgb(255, 0, 0), 0.5f},
    {2007, true, false, rgb(0, 255, 0), true, {}, 1.0f},
    {2008, true, true, {}, true, {}, 1.0f},
    {2009, true, false, rgb(249, 94, 254), true, {}, 1.0f},
    {2025, false, true, {}, true, {}, 0.5f},
};

const SparkLook* sparkLookOf(int machineCode) {
    for (const SparkLook& look : kSparkLooks) {
        if (look.machineCode == machineCode) return &look;
    }
    return nullptr;
}

const char* glowImageOf(int machineCode) {
    switch (machineCode) {
        case 2001:
        case 2025:
            return "Glows/glowYellow.png";
        case 2004:
        case 2008:
        case 2009:
            return "Glows/glowPurple.png";
        case 2005:
        case 2007:
            return "Glows/glowOrange.png";
        case 2006:
            return "Glows/glowGreen.png";
        default:
            return nullptr;
    }
}

}  // namespace

void GameScene::addWinSparks(const engine::Vec2& centre, const engine::Size& size,
                             ZXKResizer* scaler) {
    const SparkLook* look = sparkLookOf(machineCode);
    const float left = centre.x - size.width / 2;
    const float right = centre.x + size.width / 2;
    const float bottom = centre.y - size.height / 2;
    const float top = centre.y + size.height / 2;
    // Corner and slide of each emitter: round the window's edge.
    const engine::Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    const engine::Vec2 slides[4] = {
        {size.width, 0}, {0, size.height}, {-size.width, 0}, {0, -size.height}};
    for (int k = 0; k < 4; ++k) {
        engine::ParticleSun* sparks = engine::ParticleSun::create();
        if (!sparks) continue;
        if (look && look->star) {
            sparks->setTexture(
                engine::Director::getInstance()->getTextureCache()->addImage("star.png"));
        }
        if (look && !look->ownStart) sparks->setStartColor(look->start);
        if (look && !look->ownEnd) sparks->setEndColor(look->end);
        addChild(sparks);
        if (scaler) scaler->setFinalScaling(sparks);
        sparks->setScale(sparks->getScale() * (look ? look->scale : 1.0f));
        sparks->setPosition(corners[k]);
        engine::MoveBy* slide = engine::MoveBy::create(0.3f, slides[k]);
        sparks->runAction(engine::RepeatForever::create(
            engine::Sequence::create(slide, engine::MoveBy::create(0.3f, slides[k] * -1.0f))));
        animNodeVec.push_back(sparks);
    }
}

void GameScene::addWinGlow(const engine::Vec2& centre, SlotScreen* screen, ZXKResizer* scaler) {
    const char* image = glowImageOf(machineCode);
    engine::Sprite* glow = image ? engine::Sprite::create(image) : nullptr;
    if (!glow) return;
    addChild(glow);
    if (scaler) scaler->setFinalScaling(glow);
    if (screen->getScale() != 1) {
        glow->setScale(screen->getScale());
    } else if (reelsContainer && reelsContainer->getScale() != 1) {
        glow->setScale(reelsContainer->getScale());
    }
    glow->setPosition(centre);
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(0.3f, 100), engine::FadeTo::create(0.3f, 255))));
    animNodeVec.push_back(glow);
}

void GameScene::removeAnimations() {
    std::vector<engine::Node*> nodes;
    nodes.swap(animNodeVec);
    for (engine::Node* node : nodes) {
        if (node) node->removeFromParent();
    }
}

void GameScene::removeMegaWinAnimation() {
    removeChildByTag(kMegaWinTag);
}

// After the spin: popups, the spin report and its reply, the level-up notice and the spin-ads
// button; the daily-challenge gauge; the jackpot display and its win overlay.

namespace {

const int kChallengeButtonTag = 2602;
const int kChallengePopupTag = 2616;
const int kMenuChallengeItemTag = 2231;
const int kChallengeBadgeTag = 2258;
const int kGiftAnimationTag = 5;
const int kOutOfCoinsTag = 2614;
const int kVipPopupTag = 2319;
const int kBuyPageTag = 2618;
const int kSpinAdsLabelTag = 101;
const int kJackpotLabelTag = 2336;
const int kJackpotOverlayTag = 2354;
const int kJackpotCollectTag = 2202;
const int kPopupZ = 75;
const int kChallengePopupZ = 400;
const int kDeviceClassTablet = 8001;
const float kJackpotTick = 0.05f;
const uint64_t kSecondsPerDay = 86400;
const int64_t kReviewWaitSeconds = 259200;
const uint64_t kJackpotMinimumBet = 10000;

const char* const kGiftAnimation = "dailyChallenges/dc_gift_anim/dc_gift_anim.gaf";
const char* const kChallengeIcon = "dailyChallenges/dc_bg_icon.png";

engine::Vec2 scaledSizeOf(engine::Node* node) {
    engine::Size size = node->getContentSize();
    return engine::Vec2(size.width * node->getScaleX(), size.height * node->getScaleY());
}

// An amount of the piggy reply: a JSON number or a text of digits, nothing else.
bool piggyAmount(const engine::ValueMap& bank, const char* key, std::string* text) {
    auto it = bank.find(key);
    if (it == bank.end()) return false;
    const engine::Value& value = it->second;
    if (value.getType() == engine::Value::Type::INTEGER) {
        if (value.asInt() < 0) return false;
        *text = std::to_string(value.asInt());
        return true;
    }
    if (value.getType() != engine::Value::Type::STRING) return false;
    const std::string& digits = value.asString();
    if (digits.empty() || digits.size() > 19) return false;
    if (!std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return false;
    *text = digits;
    return true;
}

int64_t asAmount(uint64_t win) {
    return static_cast<int64_t>(std::min<uint64_t>(win, INT64_MAX));
}

std::string dollarText(uint64_t value) {
    return "$" + GameManager::getCurrencyFormatOfNumber(value);
}

engine::GAFObject* playGaf(const std::string& file, const std::string& sequence, bool looped) {
    engine::GAFAsset* asset = engine::GAFAsset::create(file);
    if (!asset) return nullptr;
    engine::GAFObject* object = asset->createObject();
    if (!object) return nullptr;
    object->playSequence(sequence, looped);
    object->start();
    return object;
}

}  // namespace

uint64_t GameScene::nextVisitId() {
    static uint64_t visits = 0;
    return ++visits;
}

// ----- Daily challenges -----

void GameScene::setupDailyChanllengeUI() {
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    int deviceClass = app() ? app()->DeviceClassCode : 0;
    bool tablet = deviceClass == kDeviceClassTablet;

    challengeButton = engine::ui::Button::create(kChallengeIcon, kChallengeIcon);
    if (!challengeButton) return;
    resizer->setFinalScaling(challengeButton);
    engine::Vec2 size = scaledSizeOf(challengeButton);
    float y = H - (tablet ? 1.1f : 0.8f) * size.y;
    float x = W + size.x / 2;
    float slide = size.x / 2;
    float slideTime = 0.5f;
    if (!tablet && (machineCode == 2026 || machineCode == 2027)) {
        y -= (machineCode == 2026 ? 0.75f : 0.9f) * size.y;
        slide = 0.42f * size.x;
    }
    if (machineCode == 2028) {
        y = H - 2.15f * size.y;
        if (!tablet) {
            y = H - 2 * size.y;
            slide = 0.4f * size.x;
            slideTime = 0.6f;
        }
    }
    challengeButton->setPosition(x, y);
    addChild(challengeButton, 5, kChallengeButtonTag);
    challengeButton->runAction(engine::MoveTo::create(slideTime, engine::Vec2(W - slide, y)));

    engine::Size inside = challengeButton->getContentSize();
    engine::Vec2 centre(inside.width / 2, inside.height / 2);
    if (engine::Sprite* back = engine::Sprite::create(kChallengeIcon)) {
        back->setPosition(centre);
        challengeButton->addChild(back);
    }
    JXDailyChallenge* challenges = JXDailyChallenge::getInstance();
    challengeProgress =
        engine::ProgressTimer::create(engine::Sprite::create("dailyChallenges/dc_fill_icon.png"));
    if (challengeProgress) {
        challengeProgress->setType(engine::ProgressTimer::Type::RADIAL);
        challengeProgress->setMidpoint(engine::Vec2(0.5f, 0.5f));
        challengeProgress->setPosition(centre);
        challengeButton->addChild(challengeProgress);
        float status = challenges->getStatusOfCurrentDailyChallenge();
        challengeProgress->setPercentage(status);
        challengeProgress->runAction(engine::ProgressFromTo::create(0.5f, 0, status));
    }
    if (engine::GAFObject* gift =
            playGaf(kGiftAnimation, challenges->isMileStoneAchived() ? "fast" : "normal", true)) {
        gift->setPosition(0, inside.height);
        challengeButton->addChild(gift, 1, kGiftAnimationTag);
    }
    challengeButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            challengeGaugeTouched(sender, type);
        });

    challengeResultBar = engine::Sprite::create("dailyChallenges/dc_result_bar.png");
    if (challengeResultBar) {
        engine::Size bar = challengeResultBar->getContentSize();
        engine::DrawNode* stencil = engine::DrawNode::create();
        stencil->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(bar.width, bar.height),
                               engine::Color4F(1, 1, 1, 1));
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        clip->setContentSize(bar);
        clip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        clip->setPosition(inside.width / 2 - bar.width / 2, 0.6f * bar.height);
        challengeButton->addChild(clip, -1);
        challengeResultBar->setPosition(1.5f * bar.width, bar.height / 2);
        clip->addChild(challengeResultBar);
        challengeHeading =
            CustomLabel::createWithTTF("daily challenge task heading", "fonts/TT0504M_.TTF", 26,
                                       engine::Size(0.85f * bar.width, 0.85f * bar.height), 10);
        if (challengeHeading) {
            challengeHeading->setAnchorPoint(engine::Vec2(0, 0.5f));
            challengeHeading->setPosition(0.05f * bar.width, bar.height / 2);
            challengeResultBar->addChild(challengeHeading, 2);
        }
    }
    if (!tablet) challengeButton->setScale(0.7f);
}

void GameScene::challengeGaugeTouched(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    if (app() && app()->getshowingScreen()) return;
    if (DaliyChallenge* popup = DaliyChallenge::create())
        addChild(popup, kChallengePopupZ, kChallengePopupTag);
    playSound(1005, false, "", false);
    if (challengeButton) {
        if (auto* gift = dynamic_cast<engine::GAFObject*>(
                challengeButton->getChildByTag(kGiftAnimationTag))) {
            gift->playSequence("normal", true);
            gift->start();
        }
    }
    if (challengeProgress && challengeProgress->getPercentage() >= 100)
        challengeProgress->setPercentage(0);
}

void GameScene::restartGiftAnimation() {
    if (!challengeButton) return;
    auto* gift =
        dynamic_cast<engine::GAFObject*>(challengeButton->getChildByTag(kGiftAnimationTag));
    if (!gift) return;
    gift->stop();
    gift->playSequence(JXDailyChallenge::getInstance()->isMileStoneAchived() ? "fast" : "normal",
                       true);
    gift->start();
}

void GameScene::updateDailyChallengesData(uint64_t win, int bet) {
    if (win == 0) return;
    JXDailyChallenge* challenges = JXDailyChallenge::getInstance();
    // The amount tasks count what the caller paid: machines that pay per screen or per round
    // pass their own amount, which need not be currentWin.
    challenges->updateUserDailyChallgesRecord(DAILY_TASK_SMALL_WIN_AMOUNT, asAmount(win), 0);
    challenges->updateUserDailyChallgesRecord(DAILY_TASK_WIN_AMOUNT, asAmount(win), 0);
    challenges->updateUserDailyChallgesRecord(DAILY_TASK_WINS, 1, bet);
    int64_t stake = bet;
    if (asAmount(win) >= 25 * stake) {
        challenges->updateUserDailyChallgesRecord(DAILY_TASK_BIG_WINS, 1, bet);
        challenges->updateUserDailyChallgesRecord(DAILY_TASK_TEN_TIMES_WINS, 1, bet);
    } else if (asAmount(win) >= 10 * stake) {
        challenges->updateUserDailyChallgesRecord(DAILY_TASK_TEN_TIMES_WINS, 1, bet);
    }
}

void GameScene::showDailyTaskCompleteBarStatus(const std::string& heading) {
    if (challengeHeading) challengeHeading->setString(heading);
    if (challengeResultBar) {
        float width = challengeResultBar->getContentSize().width;
        float y = challengeResultBar->getPositionY();
        challengeResultBar->stopAllActions();
        challengeResultBar->setPositionX(1.5f * width);
        challengeResultBar->runAction(
            engine::Sequence::create(engine::MoveTo::create(0.5f, engine::Vec2(width / 2, y)),
                                     engine::DelayTime::create(2.0f),
                                     engine::MoveTo::create(0.5f, engine::Vec2(1.5f * width, y))));
    }
    restartGiftAnimation();
    if (challengeProgress) {
        challengeProgress->runAction(
            engine::ProgressFromTo::create(0.5f, challengeProgress->getPercentage(), 100));
    }
}

void GameScene::completedDcTask() {
    engine::Node* item = getChildByTag(kMenuChallengeItemTag);
    if (!item || item->getChildByTag(kChallengeBadgeTag)) return;
    engine::Sprite* badge = engine::Sprite::create("lobby/BottomBar/badge_icon.png");
    if (!badge) return;
    engine::Size size = item->getContentSize();
    badge->setPosition(0.35f * size.width, 0.87f * size.height);
    item->addChild(badge, 1, kChallengeBadgeTag);
    float scale = badge->getScale();
    badge->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.1f * scale), engine::ScaleTo::create(0.2f, scale))));
}

// ----- After every result -----

void GameScene::checkAndSetAPopUp() {
    log_printf("checkAndSetAPopUp");
    PopUps* popups = PopUps::getInstance();
    if (popups->isLevelUp) {
        popups->isLevelUp = false;
        setLevelUpNotification();
    } else {
        checkTaskComplition();
    }

    const uint64_t stake = static_cast<uint64_t>(std::max(totalBet, 0)) *
                           static_cast<uint64_t>(std::max(totalSlots, 0));
    float popupDelay = 0.6f;
    if (currentWin != 0) {
        int views = userDefault->getIntegerForKey("showSaleViewCount");
        isReviewPending = false;
        bool offers = !isAutoSpinning && !haveReversal && !freeSpinMode && !wildAnimating &&
                      currentWin >= stake * 10;
        if (offers) {
            engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
            engine::Value& rating = custom["bribe_rating_time"];
            if (rating.asString().empty()) rating = engine::Value(std::string("0"));
            int64_t since = engine::NumberConvert::textToInt64(rating.asString().c_str());
            int64_t elapsed = engine::Clock::time() - since;
            log_printf("review isMeetDaysDiff  %d", elapsed > kReviewWaitSeconds - 1 ? 1 : 0);
            int level = playerLevel();
            if (level >= serverData->getserver_after_xgames_show_bribepopup() &&
                elapsed >= kReviewWaitSeconds)
                isReviewPending = true;

            if (views < serverData->getserver_salepopup_frequency()) {
                uint32_t draw = engine::Random::next31();
                if (draw % 5 == 0 && level >= 5) {
                    isReviewPending = false;
                    popups->addPopUpIndex(POPUP_SPECIAL_OFFER);
                    userDefault->setIntegerForKey("showSaleViewCount", views + 1);
                }
            }
            AdvertiseHandler* ads = AdvertiseHandler::getInstance();
            if (ads->checkGameRewardAdsAvailability(currentWin)) {
                isReviewPending = false;
                popups->rewardVideoWin = currentWin;
                ads->bigWinVideoPending = true;
                popups->addPopUpIndex(POPUP_REWARD_VIDEO);
                popupDelay = 1.3f;
            }
        }
    } else {
        noOfLoose += 1;
    }
    spinCount += 1;

    // The report may be parked offline: its reply finds this very visit, or does nothing.
    const int code = machineCode;
    const uint64_t visit = visitId;
    serverData->updateReelSpin(
        currentWin, payoutLevel, ServerData::tenTimesWinFlag(currentWin, totalBet),
        [code, visit](const engine::Value& reply) {
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            if (!scene) return;
            auto* machine = dynamic_cast<GameScene*>(scene->getChildByTag(MACHINE_LAYER_TAG));
            if (!machine || machine->machineCode != code || machine->visitId != visit) return;
            machine->retain();
            machine->spinReportReply(reply);
            machine->release();
        },
        totalBet, 0);

    // Wins of 25 times and more show the queue when their celebration closes.
    if (!popups->popupQueue.empty() && currentWin >= stake * 10 && currentWin < stake * 25) {
        if (app()) app()->setshowingScreen(true);
        runAction(engine::Sequence::create(
            engine::DelayTime::create(popupDelay), engine::CallFunc::create([]() {
                log_printf("Show listOfPopUps 1");
                PopUps* queue = PopUps::getInstance();
                if (!queue->popupQueue.empty())
                    queue->showPopUpAccToIndex(queue->popupQueue.front());
            })));
    }
    log_printf("End checkAndSetAPopUp");
    if (!userDefault->getBoolForKey("is_buyer")) setupMachineSpinAdsButton();
}

void GameScene::spinReportReply(const engine::Value& reply) {
    if (!reply.isMap()) return;
    const engine::ValueMap& answer = reply.asValueMap();
    auto result = answer.find("result");
    if (result == answer.end() || result->second.asInt() != 1) return;
    auto tuning = answer.find("machine_tuning");
    userDefault->setIntegerForKey("machine_tunning",
                                  tuning == answer.end() ? 0 : tuning->second.asInt());

    auto piggy = answer.find("piggy_bank");
    if (piggy == answer.end() || !piggy->second.isMap() || piggy->second.asValueMap().empty())
        return;
    const engine::ValueMap& bank = piggy->second.asValueMap();
    userDataInfo* info = userDataInfo::getInstance();
    auto id = bank.find("product_id");
    if (id != bank.end()) info->setpiggy_bank_id(id->second.asString());
    // A missing or malformed amount keeps the stored one, and is never taken as 0.
    std::string coins, most;
    bool haveCoins = piggyAmount(bank, "coins", &coins);
    bool haveMost = piggyAmount(bank, "max_coins", &most);
    if (haveCoins) info->setpiggy_bank_coins(coins);
    if (haveMost) info->setpiggy_bank_max_coins(most);
    if (haveCoins && haveMost && topBar &&
        engine::NumberConvert::textToUInt64(coins.c_str()) >=
            engine::NumberConvert::textToUInt64(most.c_str()))
        topBar->piggyPlaySequence("piggy_full");
}

// ----- Level-up notice and on-boarding -----

void GameScene::setLevelUpNotification() {
    PopUps* popups = PopUps::getInstance();
    if (onBoardingUI) {
        int64_t gained = int64_t(popups->levelAfterUpdate) - int64_t(popups->levelBeforeUpdate);
        QMOnBoarding* onBoarding = QMOnBoarding::getInstance();
        for (int64_t i = 0; i < gained; ++i) {
            onBoarding->updateUserOnBoardingMissionRecord(2, 1);
            onBoarding->updateUserOnBoardingMissionRecord(3, 1);
        }
        checkTaskComplition();
    }
    uint64_t reward = popups->levelUpCoins;
    totalScore += reward;
    storeChips();
    if (!isScheduled(schedule_selector(GameScene::updateCoin))) {
        displayedScore = totalScore;
        if (topBar) topBar->updateUserCurrentCoins(0);
    }
    if (reward != 0 && topBar) {
        TopBarLayer* bar = topBar;
        runAction(engine::Sequence::create(
            engine::DelayTime::create(afterSpinDelay),
            engine::CallFunc::create([bar, reward]() { bar->addSurpiseBonusCoinsLbl(reward); })));
    }
    addLevelUpBanner(popups->levelUpVipPoints, popups->levelUpCoins);
}

void GameScene::addLevelUpBanner(uint64_t vipPoints, uint64_t coins) {
    engine::Sprite* banner = engine::Sprite::create("levelUp.png");
    if (!banner) return;
    float height = banner->getContentSize().height;
    banner->setPosition(0.75f * visibleSize.width, visibleSize.height + height / 2);
    addChild(banner, 2);
    struct Figure {
        uint64_t value;
        float width;
        float x;
    };
    for (const Figure& figure : {Figure{vipPoints, 85, 225}, Figure{coins, 117.5f, 97.5f}}) {
        char text[32];
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(figure.value));
        CustomLabel* label = CustomLabel::createWithTTF(text, "fonts/arial_black.ttf", 22.5f,
                                                        engine::Size(figure.width, 22.5f), 10);
        if (!label) continue;
        label->setPosition(figure.x, 22.5f);
        banner->addChild(label);
    }
    banner->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.25f, engine::Vec2(0, -height)), engine::DelayTime::create(0.75f),
        engine::MoveBy::create(0.25f, engine::Vec2(0, height)), engine::RemoveSelf::create()));
}

void GameScene::checkTaskComplition() {
    if (onBoardingUI && QMOnBoarding::getInstance()->isCurrentTaskAchived())
        onBoardingUI->updateToNextTask();
}

void GameScene::checkandSetOnBoardingData() {
    checkTaskComplition();
}

void GameScene::probabilitiesAccToOnBoarding() {
    if (!onBoardingForced()) return;
    payoutLevel = 4;
    changeTotalProbabilities();
}

// ----- Spin-ads button -----

void GameScene::setupMachineSpinAdsButton() {
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    auto refreshReward = [this, ads]() {
        spinRewardCoins =
            static_cast<uint64_t>(std::max(0, ads->getDynamicRewardValueForSpinButton()));
        return GameManager::getCurrencyFormatOfNumber(spinRewardCoins);
    };
    if (spinAdsButton) {
        std::string text = refreshReward();
        if (auto* label =
                dynamic_cast<engine::Label*>(spinAdsButton->getChildByTag(kSpinAdsLabelTag)))
            label->setString(text);
        return;
    }
    if (currentWin != 0 || !QMOnBoarding::getInstance()->isOnBoardingCompleted() ||
        !ads->isSpinButtonRewardVideoAvailable())
        return;
    const char* image = "lobby/AdsCustomPop/spinAdsIcon.png";
    engine::ui::Button* button = engine::ui::Button::create(image, image, image);
    if (!button) return;
    engine::Size size = button->getContentSize();
    float top = bottomBar ? bottomBar->getBoundingBox().getMaxY() : 0;
    button->setPosition(getContentSize().width - 0.45f * size.width, top + 0.425f * size.height);
    addChild(button, 10);
    spinAdsButton = button;

    if (engine::GAFObject* glow =
            playGaf("lobby/AdsCustomPop/spin_ads_anim/spin_ads_anim.gaf", "appear", false)) {
        glow->setPosition(0, size.height);
        // Called again at the end of every loop: only the first play hands over.
        glow->setAnimationFinishedPlayCallback([](engine::GAFObject* object) {
            if (object->getCurrentSequenceName() != "appear") return;
            object->playSequence("loop", true);
            object->start();
        });
        button->addChild(glow);
    }
    engine::Label* reward =
        engine::Label::createWithTTF(refreshReward(), "fonts/arial_black.ttf", 20);
    if (reward) {
        reward->setColor(engine::Color3B(255, 255, 0));
        reward->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        reward->setPosition(0.5f * size.width, 0.235f * size.height);
        reward->setVisible(false);
        button->addChild(reward, 2, kSpinAdsLabelTag);
        reward->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.3f), engine::Show::create()));
    }
    resizer->setFinalScaling(button);
    button->addClickEventListener([this](engine::Ref*) { spinAdsClicked(); });
}

void GameScene::spinAdsClicked() {
    if (isAutoSpinning || haveReversal || freeSpinMode || wildRollActive) return;
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    ads->spinButtonVideoPending = true;
    PopUps::getInstance()->rewardVideoCoins = spinRewardCoins;
    ads->showMachineSpinRewardVideoAdvertisement();
}

void GameScene::resetSpinRewards() {
    if (!spinAdsButton) return;
    spinAdsButton->removeAllChildrenWithCleanup(true);
    spinAdsButton->removeFromParentAndCleanup(true);
    spinAdsButton = nullptr;
}

// ----- Store popups over the machine -----

int GameScene::insufficientPageFor(int64_t buyPage, bool buyer) {
    switch (buyPage) {
        case 4:
            return 153;
        case 3:
            return 152;
        case 2:
            return buyer ? 151 : 152;
        default:
            return 151;
    }
}

void GameScene::setInsufficientPage() {
    if (getChildByTag(kVipPopupTag) || getChildByTag(kOutOfCoinsTag)) return;
    int page = insufficientPageFor(serverData->getserver_buy_page(),
                                   userDefault->getBoolForKey("is_buyer"));
    InsufficientPop* popup = InsufficientPop::create(page);
    if (!popup) return;
    popup->setPosition(0, 0);
    popup->openedInMachine = true;
    addChild(popup, kPopupZ, kOutOfCoinsTag);
    setTouchSwallowing(popup);
    // The popup's own back key takes over while it shows.
    if (keyboardListener) keyboardListener->setEnabled(false);
}

void GameScene::setBuyPages(int pageId) {
    BuyPages* page = BuyPages::create(pageId);
    if (!page) return;
    page->setPosition(0, 0);
    addChild(page, kPopupZ, kBuyPageTag);
    setTouchSwallowing(page);
}

void GameScene::showDealPopUp() {
    ZXKDeal* deal = ZXKDeal::getInstance();
    // The deal outlives scenes: it may still hang under the last one, or already under this.
    if (deal->getParent() != this) {
        deal->retain();
        deal->removeFromParentAndCleanup(false);
        deal->setTag(POPUP_DEAL);
        addChild(deal, kPopupZ);
        deal->release();
        setTouchSwallowing(deal);
    }
    if (keyboardListener) keyboardListener->setEnabled(false);
    if (app()) app()->setDealShownInSession(true);
}

void GameScene::updateDeal(float) {
    updateDealButton();
}

void GameScene::updateDealButton() {
    for (engine::Node* slot : dealButtons) {
        auto* button = dynamic_cast<engine::ui::Button*>(slot);
        if (!button) continue;
        std::string status = ZXKDeal::getInstance()->getDealStatus();
        if (status.empty()) {
            ZXKDeal::getInstance()->resetDealData();
            return;
        }
        button->setTitleText(status);
    }
}

// ----- Jackpot display -----

void GameScene::runJackpotTick(engine::Node* label, float interval) {
    label->stopAllActions();
    label->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(interval),
        engine::CallFunc::create([this, label]() { setJackPotLabel(label); }))));
}

void GameScene::setJackPotLabel(engine::Node* node) {
    uint64_t value = 0;
    if (machineJackPot)
        value = machineJackPot->updateJackPot(node);
    else if (betJackPot)
        value = betJackPot->updateJackPot(node);
    else
        return;
    std::string text = dollarText(value);
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kJackpotLabelTag))) {
        label->setString(text);
        return;
    }
    bool xtreme = machineCode == 2027;
    engine::Label* label = engine::Label::createWithBMFont(
        xtreme ? "fonts/font2-exportXtreme.fnt" : "fonts/font2-export.fnt", text);
    if (!label) return;
    label->setScale(xtreme ? 0.28f : 0.25f);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(visibleSize.width * (xtreme ? 0.46f : 0.45f) + visibleOrigin.x,
                       visibleSize.height * (xtreme ? 0.88f : 0.9f) + visibleOrigin.y);
    addChild(label, 3, kJackpotLabelTag);
    if (xtreme)
        zXjackpotLabelIncrementHandling();
    else
        runJackpotTick(label, kJackpotTick);
}

void GameScene::zXjackpotLabelIncrementHandling() {
    engine::Node* label = getChildByTag(kJackpotLabelTag);
    if (!label) return;
    label->stopAllActions();
    int bet = currentBet;
    float f = 0.43f;
    if (bet >= 50 && bet <= 500)
        f = 0.5f;
    else if (bet < 50 || bet <= 5000)
        f = 0.48f;
    else if (bet <= 1000000)
        f = 0.46f;
    label->setPosition(visibleSize.width * f + visibleOrigin.x,
                       visibleSize.height * 0.88f + visibleOrigin.y);
    runJackpotTick(label, YQUtils::getInstance()->getTimeByCurrentBet(bet));
}

void GameScene::changeJackpotNumberAccToBet(int index) {
    auto* label = dynamic_cast<engine::Label*>(getChildByTag(kJackpotLabelTag));
    if (!label || betRange.empty()) return;
    label->stopAllActions();
    index = std::max(0, std::min(index, static_cast<int>(betRange.size()) - 1));
    currentBet = betRange[static_cast<size_t>(index)];
    setBetLabel();
    int machineIndex = machineCode - kFirstMachineCode;
    if (!betJackPot) betJackPot = ZXJackPot::getInstance(machineIndex, currentBet);
    betJackPot->setmachineCode(machineIndex);
    betJackPot->setcurrentBet(currentBet);
    betJackPot->initVariables(machineIndex, currentBet);
    label->setString(dollarText(betJackPot->value));
    zXjackpotLabelIncrementHandling();
}

void GameScene::checkAndAssignJackPot() {
    if (machineCode == 2027 || !getChildByTag(kJackpotLabelTag)) return;
    uint32_t draw = engine::Random::next31();
    uint64_t days =
        static_cast<uint64_t>(std::max(0, userDataInfo::getInstance()->progressive_jackpot));
    uint64_t last = YQUtils::getInstance()->getUnSignedLongLong("jackpot_last_winning");
    uint64_t now = static_cast<uint64_t>(std::max<int64_t>(0, engine::Clock::time()));
    bool rested = last == 0 || (now >= last && now - last >= days * kSecondsPerDay);
    if (userDefault->getBoolForKey("is_buyer") && days != 0 && rested && (draw & 1u) != 0 &&
        currentBet >= static_cast<int>(kJackpotMinimumBet))
        createJackPotView(0);
}

void GameScene::checkAndAssignedXtremeJackPot() {
    if (getChildByTag(kJackpotLabelTag)) createJackPotView(0);
}

void GameScene::createJackPotView(uint64_t amount) {
    removeAutoSpinning();
    jackPotWinAmount = amount;
    auto* label = dynamic_cast<engine::Label*>(getChildByTag(kJackpotLabelTag));
    if (amount == 0 && label) label->stopAllActions();
    if (machineCode != 2027 && machineCode != 2028) {
        YQUtils::getInstance()->setUnSignedLongLong(
            "jackpot_last_winning",
            static_cast<uint64_t>(std::max<int64_t>(0, engine::Clock::time())));
    }
    userDefault->setIntegerForKey("jackpot_win_count",
                                  userDefault->getIntegerForKey("jackpot_win_count") + 1);
    serverData->updateData("jackpot_win_count", "1", "", "singleincrement");

    engine::DrawNode* overlay = engine::DrawNode::create();
    overlay->setPosition(0, 0);
    addChild(overlay, 10, kJackpotOverlayTag);
    setTouchSwallowing(overlay);
    // A translucent white veil: the components 255 and 100 read as bytes.
    overlay->drawSolidRect(engine::Vec2(0, 0),
                           engine::Vec2(1.5f * visibleSize.width, 1.25f * visibleSize.height),
                           engine::Color4F(1, 1, 1, 100 / 255.0f));
    engine::Vec2 centre(visibleSize.width / 2 + visibleOrigin.x,
                        visibleSize.height / 2 + visibleOrigin.y);
    addJackpotRays(overlay, centre);

    // The overlay swallows every touch: without its picture the panel must still hold the
    // collect button, or the machine could never be played again.
    engine::Node* panel = engine::Sprite::create("jackpot/jackpot_winning_bg.png");
    if (!panel) panel = engine::Node::create();
    panel->setPosition(centre);
    overlay->addChild(panel);
    std::string text;
    if (amount != 0) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(asAmount(amount)));
        text = digits;
    } else if (label) {
        text = label->getString();
    }
    if (engine::Label* won = engine::Label::createWithBMFont("fonts/font2-export.fnt", text)) {
        won->setPosition(visibleSize.width * 0.5f + visibleOrigin.x,
                         visibleSize.height * 0.52f + visibleOrigin.y);
        won->setScale(0.45f);
        panel->addChild(won);
    }
    resizer->setFinalScaling(panel);

    const char* button = "jackpot/tournament_collect_button.png";
    engine::MenuItemImage* collect = engine::MenuItemImage::create(
        button, button, [this](engine::Ref* sender) { jackpotMenuCB(sender); });
    if (collect) {
        if (engine::Node* pressed = collect->getSelectedImage())
            pressed->setColor(engine::Color3B(128, 128, 128));
        collect->setPosition(visibleSize.width * 0.5f + visibleOrigin.x,
                             visibleSize.height * 0.304f + visibleOrigin.y);
        collect->setTag(kJackpotCollectTag);
        engine::Menu* menu = engine::Menu::create(collect);
        menu->setPosition(0, 0);
        panel->addChild(menu);
    }
    playSound(1034, false, "", false);
    addJackpotSuns(overlay, panel);
}

void GameScene::addJackpotRays(engine::Node* overlay, const engine::Vec2& centre) {
    const float firstAngles[] = {0, 90, 180, 270};
    const float secondAngles[] = {45, 135, 225, 315};
    const float* angles[] = {firstAngles, secondAngles};
    for (int n = 0; n < 2; ++n) {
        engine::Node* rays = engine::Node::create();
        rays->setPosition(centre);
        overlay->addChild(rays);
        for (int i = 0; i < 4; ++i) {
            if (engine::Sprite* ray = engine::Sprite::create("jackpot/effect_line.png")) {
                ray->setRotation(angles[n][i]);
                rays->addChild(ray);
            }
        }
        rays->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(5.0f, n == 0 ? 360 : -360)));
    }
}

void GameScene::addJackpotSuns(engine::Node* overlay, engine::Node* panel) {
    engine::Rect box = panel->getBoundingBox();
    struct Sun {
        float x;
        const char* texture;
        float wait;
        engine::Vec2 target;
    };
    const Sun suns[] = {
        {0.25f, "tournament/qmt_purpleShine.png", 0,
         engine::Vec2(box.getMinX() - 50, box.getMaxY() - 100)},
        {0.75f, "tournament/qmt_yellowShine.png", 0.7f,
         engine::Vec2(box.getMaxX() + 50, box.getMaxY() - 100)},
    };
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const Sun& sun : suns) {
        engine::ParticleSun* particles = engine::ParticleSun::create();
        if (!particles) continue;
        engine::Texture2D* texture = textures->addImage(sun.texture);
        particles->setTexture(texture);
        particles->setPosition(visibleSize.width * sun.x + visibleOrigin.x,
                               visibleSize.height * 0.2f + visibleOrigin.y);
        overlay->addChild(particles);
        if (sun.wait > 0) particles->setVisible(false);
        particles->runAction(engine::Sequence::create(
            engine::DelayTime::create(sun.wait), engine::Show::create(),
            engine::MoveTo::create(0.5f, sun.target),
            engine::CallFunc::create([particles, overlay, texture]() {
                if (engine::ParticleExplosion* burst = engine::ParticleExplosion::create()) {
                    burst->setTexture(texture);
                    burst->setPosition(particles->getPosition());
                    overlay->addChild(burst);
                }
            }),
            engine::RemoveSelf::create()));
    }
}

void GameScene::jackpotMenuCB(engine::Ref* sender) {
    if (machineCode == 2027) {
        zXjackpotMenuCB(sender);
        return;
    }
    serverData->setprogressive_jackpot_winning_count(
        serverData->getprogressive_jackpot_winning_count() + 1);
    if (machineCode == 2028) {
        if (bottomBar) {
            if (auto* win = dynamic_cast<engine::Label*>(bottomBar->getChildByTag(kWinLabelTag)))
                win->setString(GameManager::getCurrencyFormatOfNumber(jackPotWinAmount));
        }
        if (app()) app()->assignRewards(jackPotWinAmount, true, BUTTON_CLICK_DEFAULT, false);
        removeChildByTag(kJackpotOverlayTag, true);
        return;
    }
    if (machineJackPot) {
        if (app())
            app()->assignRewards(machineJackPot->getJackPotInitialValue(), true,
                                 BUTTON_CLICK_DEFAULT, false);
        int machineIndex = machineCode - kFirstMachineCode;
        JackPotManager::getInstance()->setJackPotWithMachineCode(machineIndex);
        machineJackPot->initVariables(machineIndex);
    }
    if (engine::Node* label = getChildByTag(kJackpotLabelTag)) runJackpotTick(label, kJackpotTick);
    removeChildByTag(kJackpotOverlayTag, true);
}

void GameScene::zXjackpotMenuCB(engine::Ref*) {
    if (!betJackPot) {
        removeChildByTag(kJackpotOverlayTag, true);
        return;
    }
    uint64_t amount = betJackPot->value;
    if (bottomBar) {
        if (auto* win = dynamic_cast<engine::Label*>(bottomBar->getChildByTag(kWinLabelTag)))
            win->setString(GameManager::getCurrencyFormatOfNumber(amount));
    }
    serverData->setprogressive_jackpot_winning_count(
        serverData->getprogressive_jackpot_winning_count() + 1);
    freeSpinMode = false;
    if (app()) app()->assignRewards(amount, true, BUTTON_CLICK_DEFAULT, false);
    int machineIndex = machineCode - kFirstMachineCode;
    betJackPot->resetAllJackpot();
    betJackPot->setmachineCode(machineIndex);
    betJackPot->setcurrentBet(currentBet);
    betJackPot->initVariables(machineIndex, currentBet);
    zXjackpotLabelIncrementHandling();
    removeChildByTag(kJackpotOverlayTag, true);
}

// The machine menu, the back key, leaving for the lobby, and the tournament panel.

namespace {

// Menu buttons.
const int kPayTableButtonTag = 2201;
const int kCloseButtonTag = 2202;
const int kBuyButtonTag = 2205;
const int kSpinButtonTag = 2214;
const int kDailyChallengeButtonTag = 2231;
// Popups on the machine.
const int kPayTableTag = 2623;
const int kCoinStoreTag = 2618;
const int kGrandWheelStatusTag = 2624;
const int kInMachineWheelTag = 501;
const int kPopUpsPageTag = 2325;
// On the scene holding the machine.
const int kBusyOverlayTag = 2324;
const int kBetJackpotLabelTag = 2336;

const int kBackKey = 6;
const int kClickSound = 1005;
const int kDeviceClassWide = 8001;

const char kGlowWhite[] = "glow_white.png";
const char kGlow[] = "glow.png";
const char kArialBlack[] = "fonts/arial_black.ttf";

engine::Size scaledSize(const engine::Node* node) {
    return node->getBoundingBox().size;
}

// A uniform fraction in [0, 1) from the game's shared generator.
float randomFraction() {
    return static_cast<float>(engine::Random::next31() / 2147483648.0);
}

engine::Action* pulseForever() {
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(1.0f, 0.0f), engine::ScaleTo::create(1.0f, 1.0f)));
}

// The coin-store page of the buy button by the server's buy-page strategy.
int storePage(int64_t buyPage, bool buyer) {
    switch (buyPage) {
        case 2:
            return buyer ? 154 : 156;
        case 3:
            return 157;
        case 4:
            return 155;
        default:
            return 154;
    }
}

bool tournamentsExist(const GameApplication* app) {
    return app && app->tournamentRunning && app->tournaments[0];
}

int shownTier(const bool (&activeTier)[3]) {
    for (int i = 0; i < 3; ++i) {
        if (activeTier[i]) return i;
    }
    return 0;
}

// Ranks take their suffix by the last digit only, so 11 reads "11st".
std::string rankText(int rank) {
    const char* format = "%dth";
    switch (rank % 10) {
        case 1:
            format = "%dst";
            break;
        case 2:
            format = "%dnd";
            break;
        case 3:
            format = "%drd";
            break;
        default:
            break;
    }
    char text[24];
    std::snprintf(text, sizeof text, format, rank);
    return text;
}

// Empty above rank 50: no verdict is shown.
std::string verdictText(int rank) {
    if (rank >= 1 && rank <= 3) return "Incredible!";
    if (rank >= 4 && rank <= 10) return "Excellent!";
    if (rank >= 11 && rank <= 30) return "Very Good!";
    if (rank >= 31 && rank <= 50) return "Good!";
    return std::string();
}

// The prize of the top three ranks: 60, 25 and 15 % of the pool, the fraction dropped.
uint64_t prizeOfRank(int rank, int64_t pool) {
    if (pool <= 0) return 0;
    const uint64_t shares[] = {60, 25, 15};
    if (rank < 1 || rank > 3) return 0;
    return static_cast<uint64_t>(pool) / 100 * shares[rank - 1] +
           static_cast<uint64_t>(pool) % 100 * shares[rank - 1] / 100;
}

float bottomOf(const engine::Node* node) {
    return node->getBoundingBox().getMinY();
}

void removePopup(engine::Node* parent, int tag) {
    if (engine::Node* popup = parent ? parent->getChildByTag(tag) : nullptr)
        popup->removeFromParentAndCleanup(true);
}

}  // namespace

// ----- The menu -----

void GameScene::setMenu() {
    QMUserDefault* record = QMUserDefault::getInstance();
    if (serverData->getserver_inner_wheel_control() == 0 &&
        record->getIntegerForKey(RecordKey::grand_wheel_spin_count) == 0) {
        record->deleteValueForKey(RecordKey::grand_wheel_spin_count);
        engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
        custom[RecordKey::grand_wheel_spin_to_make] =
            engine::Value(record->getIntegerForKey(RecordKey::grand_wheel_spin_to_make));
        custom[RecordKey::grand_wheel_spin_count] =
            engine::Value(record->getIntegerForKey(RecordKey::grand_wheel_spin_count));
        serverData->updateCustomDataOnServer();
    }

    int z = machineCode == 2018 || (machineCode >= 2020 && machineCode <= 2024) ? 2 : 1;
    topBar = TopBarLayer::create(false);
    if (topBar) {
        addChild(topBar, z);
        topBar->removeUpdator();
    }

    if (engine::Sprite* back = engine::Sprite::create("GameButtons/BottomButtons/btns_bg.png")) {
        back->setPosition(visibleSize.width / 2, back->getContentSize().height / 2);
        addChild(back, z);
    }

    bool wide = app() && app()->DeviceClassCode == kDeviceClassWide;
    float margin = wide ? 30 : 15;
    auto makeItem = [this](const char* name, int tag) -> engine::MenuItem* {
        std::string normal = std::string("GameButtons/BottomButtons/") + name + ".png";
        std::string pressed = std::string("GameButtons/BottomButtons/") + name + "_pressed.png";
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            normal, pressed, [this](engine::Ref* sender) { menuCB(sender); });
        if (!item) return nullptr;
        item->setTag(tag);
        resizer->setFinalScalingAccToheight(item);
        return item;
    };
    engine::MenuItem* payTable = makeItem("paytable", kPayTableButtonTag);
    engine::MenuItem* betDown = makeItem("betDown", BET_DOWN_BUTTON_TAG);
    engine::MenuItem* betUp = makeItem("betUp", BET_UP_BUTTON_TAG);
    engine::MenuItem* buy = makeItem("buy_credits", kBuyButtonTag);
    engine::MenuItem* maxBet = makeItem("bet_max", MAX_BET_BUTTON_TAG);
    if (!payTable || !betDown || !betUp || !buy || !maxBet) return;

    float payWidth = scaledSize(payTable).width;
    float y = visibleOrigin.y + 0.75f * scaledSize(payTable).height;
    payTable->setPosition(visibleOrigin.x + payWidth / 2 + margin, y);
    betDown->setPosition(payTable->getPositionX() + payWidth * (wide ? 0.87f : 0.9f), y);
    betUp->setPosition(betDown->getPositionX() + payWidth * (wide ? 0.87f : 0.9f), y);
    buy->setPosition(betUp->getPositionX() + scaledSize(buy).width * (wide ? 0.72f : 0.78f), y + 5);
    maxBet->setPosition(buy->getPositionX() + scaledSize(buy).width * (wide ? 0.73f : 0.8f), y);
    for (engine::MenuItem* item : {payTable, betDown, betUp, maxBet}) setGlow(item);

    if (engine::Sprite* glow = engine::Sprite::create(kGlow)) {
        glow->setPosition(buy->getContentSize().width / 2, buy->getContentSize().height / 2);
        glow->setOpacity(191);
        glow->runAction(pulseForever());
        buy->addChild(glow);
    }

    spinButton = engine::ui::Button::create("GameButtons/BottomButtons/spin.png",
                                            "GameButtons/BottomButtons/spin_pressed.png",
                                            "GameButtons/BottomButtons/spin_pressed.png");
    if (spinButton) {
        resizer->setFinalScalingAccToheight(spinButton);
        spinButton->setPosition(engine::Vec2(
            maxBet->getPositionX() + scaledSize(maxBet).width * (wide ? 1.09f : 1.15f), y));
        spinButton->setTag(kSpinButtonTag);
        spinButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
                touchEvent(sender, type);
            });
        if (engine::Sprite* glow = engine::Sprite::create(kGlow)) {
            engine::Size size = spinButton->getContentSize();
            glow->setPosition(size.width / 2, size.height / 2);
            glow->runAction(pulseForever());
            spinButton->addChild(glow, 1, kSpinGlowTag);
        }
        addChild(spinButton, z);
    }

    engine::Menu* menu = engine::Menu::create({payTable, betDown, betUp, buy, maxBet});
    menu->setPosition(engine::Vec2(0, 0));
    addChild(menu, z);
}

void GameScene::setGlow(engine::MenuItem* item) {
    engine::Sprite* glow = item ? engine::Sprite::create(kGlowWhite) : nullptr;
    if (!glow) return;
    glow->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
    glow->setOpacity(191);
    float period = 1.0f + randomFraction();
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(period, 0.0f), engine::ScaleTo::create(period, 0.6f, 2.0f))));
    item->addChild(glow);
}

void GameScene::menuCB(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    startMachineMusicIfSilent();
    if (popupOrSceneChange()) return;
    if (isLoading || haveReversal || wildAnimating || freeSpinMode || isRolling) return;
    if (!spinButtonHeld) removeAutoSpinning();

    int index = currentBetIndex();
    int last = static_cast<int>(betRange.size()) - 1;
    int tag = item->getTag();
    switch (tag) {
        case kPayTableButtonTag:
            if (Info* info = Info::create(machineCode)) {
                setTouchSwallowing(info);
                addChild(info, 100, kPayTableTag);
            }
            break;
        case kCloseButtonTag:
            if (!getParent() || !getParent()->getChildByTag(kBusyOverlayTag)) {
                drawNode->clear();
                removePopup(this, kVipPopupTag);
            }
            break;
        case LOBBY_BUTTON_TAG:
            moveBackToLobby();
            break;
        case kBuyButtonTag: {
            storeChips();
            QMUserDefault* record = QMUserDefault::getInstance();
            int page = storePage(serverData->getserver_buy_page(),
                                 record->getBoolForKey(RecordKey::is_buyer));
            setBuyPages(page);
            record->setIntegerForKey(RecordKey::buybuttonclickcount,
                                     record->getIntegerForKey(RecordKey::buybuttonclickcount) + 1);
            break;
        }
        case BET_UP_BUTTON_TAG:
            if (betChangeAllowed && index < last) {
                if (isCheckUnlockBet(betRange[static_cast<size_t>(index + 1)]))
                    changeBetToIndex(index + 1);
                else
                    addLevelUnlockPopUp(item->getPosition());
            }
            break;
        case BET_DOWN_BUTTON_TAG:
            if (betChangeAllowed && index > 0 &&
                isCheckUnlockBet(betRange[static_cast<size_t>(index - 1)]))
                changeBetToIndex(index - 1);
            break;
        case MAX_BET_BUTTON_TAG: {
            if (!betChangeAllowed || last < 0) break;
            if (isScheduled(schedule_selector(GameScene::updateWinCoin))) break;
            int max = getMaxBetIndexAccordToLevel();
            int bet = betRange[static_cast<size_t>(max)];
            if (!isCheckUnlockBet(bet)) {
                addLevelUnlockPopUp(item->getPosition());
            } else {
                if (bet == currentBet) addLevelUnlockPopUp(item->getPosition());
                changeBetToIndex(max);
            }
            break;
        }
        case kDailyChallengeButtonTag:
            if (DaliyChallenge* challenges = DaliyChallenge::create()) {
                addChild(challenges, 400, DaliyChallenge::kTag);
                setTouchSwallowing(challenges);
            }
            break;
        case GRAND_WHEEL_BUTTON_TAG:
            if (grandWheel) grandWheel->checkAndSetGrandWheelOnParent();
            break;
        default:
            break;
    }
    bool betButton =
        tag == BET_UP_BUTTON_TAG || tag == BET_DOWN_BUTTON_TAG || tag == MAX_BET_BUTTON_TAG;
    if (betChangeAllowed && betButton) {
        setCurrentTournament();
        if (jackpotBetHint) {
            jackpotBetHint->setVisible(true);
            jackpotBetHint->setTexture(currentBet >= 10000
                                           ? "GameButtons/BottomButtons/enough.png"
                                           : "GameButtons/BottomButtons/not_enough.png");
        }
    }
    playSound(kClickSound, false, "sounds/", false);
}

void GameScene::setTouchSwallowing(engine::Node* popup) {
    if (!popup) return;
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchesBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, popup);
}

// ----- The back key -----

void GameScene::onKeyReleased(int keyCode, engine::Event*) {
    bool changing = app() && app()->getChangingScene();
    if (keyCode != kBackKey || changing) return;
    if (isLoading || haveReversal || wildAnimating || freeSpinMode || isRolling) return;

    engine::Node* holder = getParent();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    auto onRunning = [running](int tag) { return running ? running->getChildByTag(tag) : nullptr; };
    // A popup of the queue gone: input and the back key come back with it.
    auto popupClosed = [this]() {
        if (app()) app()->setshowingScreen(false);
        if (keyboardListener) keyboardListener->setEnabled(true);
    };

    if (holder && holder->getChildByTag(kBusyOverlayTag)) return;
    if (getChildByTag(kPopUpsPageTag)) return;
    if (engine::Node* failure = onRunning(POPUP_OFFER_FAILURE)) {
        failure->removeFromParentAndCleanup(true);
        popupClosed();
        PopUps::getInstance()->removePopUPIndex(POPUP_OFFER_FAILURE);
    } else if (engine::Node* video = onRunning(POPUP_REWARD_VIDEO)) {
        video->removeFromParentAndCleanup(true);
        popupClosed();
    } else if (engine::Node* success = onRunning(POPUP_OFFER_SUCCESS)) {
        success->removeFromParentAndCleanup(true);
        serverData->lastOfferId.clear();
        popupClosed();
        PopUps::getInstance()->removePopUPIndex(POPUP_OFFER_SUCCESS);
    } else if (engine::Node* payTable = getChildByTag(kPayTableTag)) {
        payTable->removeFromParentAndCleanup(true);
    } else if (engine::Node* wheelStatus = getChildByTag(kGrandWheelStatusTag)) {
        wheelStatus->removeFromParentAndCleanup(true);
    } else if (engine::Node* store = getChildByTag(kCoinStoreTag)) {
        store->removeAllChildrenWithCleanup(true);
        store->removeFromParentAndCleanup(true);
        popupClosed();
    } else if (engine::Node* settings = getChildByTag(SETTING_POPUP_TAG)) {
        settings->removeAllChildrenWithCleanup(true);
        settings->removeFromParentAndCleanup(true);
        popupClosed();
    } else if (getChildByTag(POPUP_DEAL)) {
        if (app()) app()->dealHiding(false);
    } else if (getChildByTag(LOADING_OVERLAY_TAG) || getChildByTag(kVipPopupTag) ||
               getChildByTag(kInMachineWheelTag) || getChildByTag(DaliyChallenge::kTag)) {
        return;
    } else {
        moveBackToLobby();
    }
}

// ----- Leaving the machine -----

void GameScene::moveBackToLobby() {
    removeAnimations();
    AdvertiseHandler::getInstance()->bigWinVideoPending = false;
    if (betJackPot) {
        if (engine::Node* label = getChildByTag(kBetJackpotLabelTag)) label->stopAllActions();
    }
    playSound(kStopAllEffects, false, "", false);

    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->removeEventListenersForTarget(this, engine::EventListener::Type::TOUCH_ONE_BY_ONE,
                                          true);
    events->removeEventListenersForTarget(this, engine::EventListener::Type::KEYBOARD, true);
    // The dispatcher held the listener: the destructor must not remove it a second time.
    keyboardListener = nullptr;

    for (engine::Texture2D* texture : payTableTextures) texture->release();
    payTableTextures.clear();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    NDKHelper::RemoveSelectorsInGroup(kSelectorGroup);

    if (topBar) {
        topBar->unscheduleAllCallbacks();
        topBar->removeAllChildrenWithCleanup(true);
        topBar->removeFromParentAndCleanup(true);
        topBar = nullptr;
    }
    unscheduleAllCallbacks();

    storeChips();
    engine::Director* director = engine::Director::getInstance();
    director->purgeCachedData();
    director->replaceScene(Lobby::createScene(machineCode - kFirstMachineCode));
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void GameScene::resetGrandWheel() {
    QMUserDefault* record = QMUserDefault::getInstance();
    record->deleteValueForKey(RecordKey::grand_wheel_bet_amount);
    record->deleteValueForKey(RecordKey::grand_wheel_spin_count);
    if (grandWheel) grandWheel->setGrandWheelActive(false);
    if (topBar) topBar->resetGrandWheel();
}

// ----- Tournaments -----

void GameScene::setCurrentTournament() {
    if (!tournamentsExist(app())) return;
    int shown;
    if (currentBet >= 50 && currentBet <= 500) {
        shown = 0;
    } else if (currentBet >= 501 && currentBet <= 10000) {
        shown = 1;
    } else if (currentBet >= 50000) {
        shown = 2;
    } else {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        activeTier[i] = i == shown;
        if (QMTournament* tournament = app()->tournaments[i]) tournament->setVisible(i == shown);
    }
}

void GameScene::updateTournamentsData(uint64_t win) {
    if (!app()) return;
    uint64_t points = machineCode == 2028 ? win / 9 : win;
    for (QMTournament* tournament : app()->tournaments) {
        if (tournament && tournament->isVisible()) {
            tournament->updateMyPts(static_cast<long>(points));
            return;
        }
    }
}

void GameScene::connectingTournament(float) {
    if (retryButton) {
        // The button sits in a menu on the plate.
        engine::Node* plate =
            retryButton->getParent() ? retryButton->getParent()->getParent() : nullptr;
        if (plate) plate->removeFromParentAndCleanup(true);
        retryButton = nullptr;
    }
    if (!tournamentBase) return;
    engine::Size panel = tournamentBase->getContentSize();
    if (!tournamentRays[0]) {
        for (int i = 0; i < 2; ++i) {
            tournamentRays[i] = engine::Sprite::create("tournament/qmt_tournament_ray.png");
            if (!tournamentRays[i]) return;
            tournamentRays[i]->setPosition(visibleOrigin.x + panel.width / 2,
                                           visibleOrigin.y + panel.height / 2);
            tournamentBase->addChild(tournamentRays[i]);
        }
        tournamentRays[1]->setScaleY(4);
        tournamentRays[1]->setOpacity(120);
    } else {
        for (engine::Sprite* ray : tournamentRays) ray->setVisible(true);
    }

    auto say = [this](const char* text) {
        return engine::CallFunc::create([this, text] {
            if (tournamentStatusLabel) tournamentStatusLabel->setString(text);
        });
    };
    unsigned turns = 2 + engine::Random::next31() % 3;
    tournamentRays[0]->stopAllActions();
    tournamentRays[0]->runAction(engine::Spawn::create(
        engine::Repeat::create(engine::RotateBy::create(1.5f, 360), turns),
        engine::Sequence::create(
            {say("INITIALIZING."), engine::DelayTime::create(0.7f), say("CONNECTING."),
             engine::DelayTime::create(0.7f), say("CONNECTING.."), engine::DelayTime::create(0.7f),
             say("CONNECTING..."), engine::DelayTime::create(0.7f), say("CONNECTING."),
             engine::CallFunc::create([this] { showTournament(0); })})));

    if (tournamentStatusLabel) {
        tournamentStatusLabel->setString("CONNECTING...");
        tournamentStatusLabel->setVisible(true);
        return;
    }
    tournamentStatusLabel = engine::Label::createWithTTF("INITIALIZING...", kArialBlack, 19.5f);
    if (!tournamentStatusLabel) return;
    tournamentStatusLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    tournamentStatusLabel->setPosition(
        tournamentBase->getBoundingBox().getMinX() + 15 - safeArea.origin.x / 2,
        visibleOrigin.y + panel.height / 2);
    tournamentBase->addChild(tournamentStatusLabel);
}

void GameScene::showTournament(float) {
    insideAdShown = false;
    for (engine::Sprite* ray : tournamentRays) {
        if (ray) ray->setVisible(false);
    }
    if (tournamentStatusLabel) tournamentStatusLabel->setVisible(false);
    if (!tournamentBase) return;
    engine::Size panel = tournamentBase->getContentSize();

    if (serverData->isInternetAvailable()) {
        if (app() && app()->tournamentRoundOver) app()->initiateTournament(0);
        if (!tournamentsExist(app())) return;
        for (QMTournament* tournament : app()->tournaments) {
            if (!tournament) continue;
            // A reconnect shows the same round again: the nodes are added once.
            if (tournament->getParent() != tournamentBase) {
                tournament->removeFromParentAndCleanup(false);
                tournamentBase->addChild(tournament);
            }
            tournament->setSch();
        }
        setCurrentTournament();
        return;
    }

    if (retryButton) return;
    engine::Sprite* plate = engine::Sprite::create("tournament/conection_lost.png");
    if (!plate) return;
    plate->setPosition(visibleOrigin.x + panel.width / 2, visibleOrigin.y + panel.height / 2);
    tournamentBase->addChild(plate);
    engine::Sprite* normal = engine::Sprite::create("tournament/retry_btn.png");
    engine::Sprite* pressed = engine::Sprite::create("tournament/retry_btn.png");
    if (!normal || !pressed) return;
    normal->setColor(engine::Color3B(128, 128, 128));
    engine::MenuItemSprite* retry = engine::MenuItemSprite::create(
        normal, pressed, [this](engine::Ref* sender) { reConnectMenuCB(sender); });
    retry->setTag(kCloseButtonTag);
    retry->setPosition(0.5f * panel.width, 0.2f * panel.height);
    engine::Menu* menu = engine::Menu::create({retry});
    menu->setPosition(engine::Vec2(0, 0));
    plate->addChild(menu);
    retryButton = retry;
}

void GameScene::reConnectMenuCB(engine::Ref*) {
    connectingTournament(0);
}

void GameScene::setTournamentOver() {
    if (!tournamentsExist(app())) return;
    // The tournament calls from its own timer: releasing it now would free the node whose
    // callback runs. Several ending in one tick make one end.
    scheduleOnce(schedule_selector(GameScene::finishTournament), 0);
}

void GameScene::finishTournament(float) {
    if (!tournamentsExist(app())) return;
    QMTournament* tournament = app()->tournaments[shownTier(activeTier)];
    if (!tournament) return;
    finalRank = tournament->userRank;
    tournamentPrize = prizeOfRank(finalRank, tournament->finalPrizePool);
    showPlayerResults();
    app()->releaseTournament();
    scheduleOnce(schedule_selector(GameScene::freshTournament), 30);
    scheduleOnce(schedule_selector(GameScene::connectingTournament), 30);
}

void GameScene::showPlayerResults() {
    if (finalRank >= 1 && finalRank <= 3) {
        removeAutoSpinning();
        QMUserDefault* record = QMUserDefault::getInstance();
        record->setIntegerForKey(RecordKey::wintournament, 1);
        record->setIntegerForKey(RecordKey::wintournamentCount,
                                 record->getIntegerForKey(RecordKey::wintournamentCount) + 1);
        serverData->updateData("win_tournament", "1", "", "singleincrement");
        drawNode->drawSolidRect(
            visibleOrigin,
            engine::Vec2(visibleOrigin.x + visibleSize.width, visibleOrigin.y + visibleSize.height),
            engine::Color4F(0, 0, 0, 0.8f));
        if (tournamentWin* popup = tournamentWin::create()) {
            addChild(popup, 9);
            if (engine::MenuItem* button = popup->collectButton) {
                engine::Label* prize = engine::Label::createWithTTF(
                    GameManager::getCurrencyFormatOfNumber(tournamentPrize), "fonts/CarterOne.ttf",
                    45);
                if (prize) {
                    prize->enableOutline(engine::Color4B(189, 103, 2, 255), 2);
                    prize->setColor(engine::Color3B(255, 222, 0));
                    // The button sits in the popup's menu: its place is taken in the popup.
                    engine::Rect box = button->getBoundingBox();
                    engine::Vec2 top =
                        popup->convertToNodeSpace(button->getParent()->convertToWorldSpace(
                            engine::Vec2(box.getMidX(), box.getMaxY())));
                    prize->setPosition(top.x, top.y + prize->getContentSize().height / 4);
                    popup->addChild(prize);
                }
            }
            if (engine::Node* background = popup->background) {
                engine::Label* place =
                    engine::Label::createWithTTF(rankText(finalRank), "fonts/arial.ttf", 40);
                if (place) {
                    place->enableOutline(engine::Color4B(143, 82, 4, 255), 2);
                    place->setColor(engine::Color3B(164, 93, 3));
                    place->setPosition(
                        background->getPositionX(),
                        background->getPositionY() + 1.5f * place->getContentSize().height - 8);
                    popup->addChild(place);
                }
            }
            popup->setCallBack2(this, [this] { updateScoreTWin(nullptr); });
        }
    }

    restartedAfterPause = false;
    nextTournamentSeconds = 30;
    schedule(schedule_selector(GameScene::tTimer), 1.0f);
    if (!tournamentBase) return;

    float x = visibleOrigin.x + tournamentBase->getContentSize().width / 2;
    float panelHeight = tournamentBase->getContentSize().height;
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%d", nextTournamentSeconds);
    std::string verdict = verdictText(finalRank);
    if (!nextInLabel) {
        nextInLabel = engine::Label::createWithTTF("Next In:", kArialBlack, 25);
        countdownLabel = engine::Label::createWithTTF(seconds, kArialBlack, 40);
        verdictLabel = engine::Label::createWithTTF(verdict, kArialBlack, 30);
        finalRankTitleLabel = engine::Label::createWithTTF("FINAL RANK", kArialBlack, 20);
        rankLabel = engine::Label::createWithTTF(rankText(finalRank), kArialBlack, 60);
        if (!nextInLabel || !countdownLabel || !verdictLabel || !finalRankTitleLabel ||
            !rankLabel) {
            nextInLabel = nullptr;
            return;
        }
        nextInLabel->setPosition(x, visibleOrigin.y + 0.77f * panelHeight);
        countdownLabel->setColor(engine::Color3B(0, 255, 0));
        countdownLabel->setAlignment(engine::TextHAlignment::CENTER);
        countdownLabel->enableGlow(engine::Color4B(0, 255, 0, 255));
        countdownLabel->setPosition(
            x, bottomOf(nextInLabel) - 0.3f * countdownLabel->getContentSize().height);
        verdictLabel->setColor(engine::Color3B(255, 165, 0));
        verdictLabel->enableOutline(engine::Color4B(0, 0, 0, 255));
        verdictLabel->setPosition(
            x, bottomOf(countdownLabel) - 0.3f * verdictLabel->getContentSize().height);
        finalRankTitleLabel->setPosition(
            x, bottomOf(verdictLabel) - 0.2f * finalRankTitleLabel->getContentSize().height);
        rankLabel->setColor(engine::Color3B(255, 255, 0));
        rankLabel->setAlignment(engine::TextHAlignment::CENTER);
        rankLabel->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2, -2));
        rankLabel->setPosition(
            x, bottomOf(finalRankTitleLabel) - 0.3f * rankLabel->getContentSize().height);
        for (engine::Label* label :
             {nextInLabel, countdownLabel, verdictLabel, finalRankTitleLabel, rankLabel})
            tournamentBase->addChild(label);
    } else {
        countdownLabel->setString(seconds);
        verdictLabel->setString(verdict);
        rankLabel->setString(rankText(finalRank));
    }
    for (engine::Label* label : {nextInLabel, countdownLabel, finalRankTitleLabel, rankLabel})
        label->setVisible(true);
    verdictLabel->setVisible(!verdict.empty());

    if (tournamentRays[0]) {
        for (engine::Sprite* ray : tournamentRays) ray->setVisible(true);
        tournamentRays[0]->stopAllActions();
        tournamentRays[0]->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(1.2f, 360)));
    }
}

void GameScene::updateScoreTWin(engine::Ref*) {
    drawNode->clear();
    uint64_t prize = tournamentPrize / (tournamentPrizeDivisor > 0 ? tournamentPrizeDivisor : 1);
    if (app() && prize > 0) app()->assignRewards(prize, true, BUTTON_CLICK_DEFAULT, false);
}

void GameScene::tTimer(float) {
    bool buyer = QMUserDefault::getInstance()->getBoolForKey(RecordKey::is_buyer);
    if (finalRank >= 4 && !insideAdShown && !isAutoSpinning && !wildRollActive && !haveReversal &&
        insideAdCount < AdvertiseHandler::getInstance()->getserver_inside_ads_frequency() &&
        !buyer) {
        insideAdDue = true;
    }
    nextTournamentSeconds -= 1;
    if (nextTournamentSeconds > 0) {
        if (countdownLabel) {
            char seconds[16];
            std::snprintf(seconds, sizeof seconds, "%d", nextTournamentSeconds);
            countdownLabel->setString(seconds);
        }
        return;
    }
    hideWaitingTournament();
}

void GameScene::hideWaitingTournament() {
    insideAdDue = false;
    unschedule(schedule_selector(GameScene::tTimer));
    if (restartedAfterPause && isScheduled(schedule_selector(GameScene::freshTournament))) {
        unschedule(schedule_selector(GameScene::freshTournament));
        unschedule(schedule_selector(GameScene::connectingTournament));
    }
    if (!nextInLabel) return;
    for (engine::Sprite* ray : tournamentRays) {
        if (ray) ray->setVisible(false);
    }
    for (engine::Label* label :
         {nextInLabel, countdownLabel, verdictLabel, finalRankTitleLabel, rankLabel})
        label->setVisible(false);
}

void GameScene::freshTournament(float) {
    if (app()) app()->initiateTournament(0);
}

void GameScene::updateStartTournamment() {
    if (machineCode != 2003 && tournamentBase) {
        engine::Vec2 home = tournamentBase->getPosition();
        tournamentBase->setPositionX(home.x - tournamentBase->getContentSize().width);
        tournamentBase->setVisible(true);
        tournamentBase->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.8f), engine::MoveTo::create(1.0f, home),
            engine::CallFunc::create([this] { connectingTournament(0); })));
    }
    onBoardingMode = false;
    engine::TextureCache::getInstance()->removeUnusedTextures();
}
