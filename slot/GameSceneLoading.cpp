// The machine scene's staged loading and the machine record the game server sends.

#include "slot/GameScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/LoadingTips.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engagement/QMOnBoarding.h"
#include "engagement/QMOnBoardingUI.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "lobby/TopBarLayer.h"
#include "machines/reel_view/QMReelsContainer.h"
#include "server/ServerData.h"
#include "slot/GameSceneParts.h"
#include "slot/JackPot.h"
#include "slot/MachineTraits.h"
#include "slot/SlotScreen.h"
#include "slot/SpinRules.h"
#include "slot/ZXJackPot.h"
#include "store/IAPHandler.h"

using namespace game_scene_parts;

namespace {

// The position in this list is the payout level, and machineRecordReply uses it as the index into
// reelWeights. Changing the order would load weights into the wrong level.
const char* const kPayoutKeys[GameScene::kPayoutLevels] = {"payout_array_85", "payout_array_92",
                                                           "payout_array_97", "payout_array_140",
                                                           "payout_array_300"};

// The least number of stops that a strip or a weight list from the server may have; a shorter one
// is refused whole.
const int kMinStripLength = 36;
// First and last symbol code allowed on a strip, both included, which makes 48 codes.
const int kFirstElementCode = 2101;
const int kLastElementCode = 2148;
// Two milliseconds. setGameScene starts no further step in the same frame once this is used up.
const double kBuildBudgetMicros = 2000;
// The step that finishes the loading. loadStep stands one above it when all is done.
const int kLastBuildStep = 17;

engine::Label* yellowLabel(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, "fonts/GEORGIAB.TTF", size);
    if (label) label->setColor(kYellow);
    return label;
}

// A text of the record as a list, or why it is refused.
std::string textOf(const engine::ValueMap& record, const char* key) {
    return engine::valueAt(record, key).asString();
}

// A bet ladder needs at least two rungs, all above 0 and each higher than the one before. So 100,
// 200, 500 passes, while 100, 200, 200 is refused for its repeat.
bool validLadder(const std::vector<int>& ladder) {
    if (ladder.size() < 2) return false;
    for (size_t i = 0; i < ladder.size(); ++i) {
        if (ladder[i] <= 0) return false;
        if (i > 0 && ladder[i] <= ladder[i - 1]) return false;
    }
    return true;
}

// One code outside the range refuses the whole strip, so a strip is never taken over in part.
bool validStrip(const std::vector<int>& strip) {
    if (strip.size() < static_cast<size_t>(kMinStripLength)) return false;
    return std::all_of(strip.begin(), strip.end(), [](int code) {
        return code >= kFirstElementCode && code <= kLastElementCode;
    });
}

// A total of 1 would make the draw that repeats while it equals the last one loop for ever.
bool validWeights(const std::vector<int>& weights) {
    // Only the stops that will be kept are judged. Of 60 values the first 45 are checked, the same
    // cut machineRecordReply makes when it copies them.
    if (weights.size() < static_cast<size_t>(kMinStripLength)) return false;
    size_t kept = std::min(weights.size(), static_cast<size_t>(GameScene::kMaxStops));
    return SpinRules::soundWeights(weights.data(), kept);
}

}  // namespace

// ----- Staged loading -----

void GameScene::startLoadingMechanism(int) {
    // Covers the scene with a splash and hands the building to a callback that runs every frame,
    // so the bar can move between steps. The int argument is not used.
    engine::Director* director = engine::Director::getInstance();
    engine::LayerColor* overlay = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    addChild(overlay, 8, LOADING_OVERLAY_TAG);
    // Until finishLoading removes the overlay, touches cannot reach the half-built machine beneath
    // it.
    setTouchSwallowing(overlay);

    int deviceClass = app() ? app()->DeviceClassCode : 8000;
    int occasion = engine::UserDefault::getInstance()->getIntegerForKey("server_occasion", 0);
    char path[96];
    // Device class and occasion are written side by side: 8001 and 0 give splash80010.png. A
    // missing picture leaves the black overlay alone.
    std::snprintf(path, sizeof path, "splashScreenZX/splash%d%d.png", deviceClass, occasion);
    engine::Vec2 centre(visibleOrigin.x + visibleSize.width / 2,
                        visibleOrigin.y + visibleSize.height / 2);
    if (engine::Sprite* splash = engine::Sprite::create(path)) {
        splash->setPosition(centre);
        if (deviceClass == 8001 && director->getOpenGLView()) {
            engine::Size frame = director->getOpenGLView()->getFrameSize();
            engine::Vec2 scale = resizer->getFinalScaling();
            // The splash is fitted to the real frame against a 1136 by 640 base, with the
            // resizer's factor taken out. A frame 2272 wide with a factor of 2 gives 2272 / 2 /
            // 1136 = 1. The test above prevents a division by 0.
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
    // Without its picture a plain bar is made, because the lines below use the bar unchecked.
    if (!bar) bar = engine::ui::LoadingBar::create();
    bar->setPercent(10);
    bar->setPosition(engine::Vec2(barPoint.x, barPoint.y + 5));
    addChild(bar, LOADING_OVERLAY_TAG, LOADING_BAR_TAG);

    // The remainder is 0 to 6, so the list must hold at least seven tips, and tips added after the
    // seventh would not be drawn until this number grows.
    const char* tip = kLoadingTips[engine::Random::next31() % 7];
    loadingTipLabel = engine::Label::createWithTTF(tip, "fonts/arial.ttf", 30);
    if (loadingTipLabel) {
        // The tip hangs from the bar's lower edge with a gap of 8, so it follows the bar if that
        // moves.
        float barBottom = bar->getPositionY() - bar->getContentSize().height / 2;
        loadingTipLabel->setPosition(engine::Vec2(
            visibleOrigin.x + visibleSize.width / 2,
            barBottom - loadingTipLabel->getContentSize().height - 8 + visibleOrigin.y));
        overlay->addChild(loadingTipLabel);
    }

    addPlists(nullptr, engine::Value());
    schedule(schedule_selector(GameScene::updateLoadingResource));
}

// Runs each frame until setGameScene answers -1. Only then is the server asked for the machine
// record, since its reply may rebuild reels that have to exist.
void GameScene::updateLoadingResource(float) {
    if (setGameScene() != -1) return;
    unschedule(schedule_selector(GameScene::updateLoadingResource));
    loadSlotData(false);
    if (traits().tournaments && app()) app()->tournamentToFG();
}

// Runs as many loading steps as fit the frame's time budget. It returns the next step to run, or
// -1 when loading has ended. Steps 0 to 3 build the background, 4 to 6 the first grid, 7 the
// labels and jackpots, 8 to 16 further grids, and 17 finishes.
int GameScene::setGameScene() {
    if (loadStep > kLastBuildStep) return -1;
    // A steady clock, so a change of the system time during loading cannot distort the budget.
    int64_t started = engine::Clock::steadyMicros();
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(getChildByTag(LOADING_BAR_TAG));
    auto advanceBar = [bar](float percent) {
        // The bar is looked up anew on each call and may be absent, in which case the steps still
        // run.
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
            if (traits().setsPayLinesWhileLoading) setpayLines();
            // Counts 2, 1, 0 and then 2 again, where -1 would come next. The later steps pass this
            // number to setSlotScrns as the grid to build.
            loadSubStep = loadSubStep - 1 == -1 ? 2 : loadSubStep - 1;
            // When the countdown has just reached 1 on such machines, loadStep stays where it is
            // and the stage runs once more. That run brings the countdown to 0, so the repeat
            // cannot go on.
            repeat = traits().repeatsSecondGridStep && loadSubStep == 1;
            advanceBar(10);
        } else if (step == 7) {
            setBetLabel();
            setWinLabel(false);
            if (totalSlots == 1) {
                if (bar) bar->setPercent(90);
                // With a single grid, steps 8 to 16 have nothing to build. Setting 16 here lets
                // the increment below make it 17, so finishLoading comes next.
                loadStep = kLastBuildStep - 1;
            }
            loadMachineJackpots();
        } else if (step < kLastBuildStep) {
            setSlotScrns(loadSubStep);
            loadSubStep = loadSubStep - 1 == -1 ? 2 : loadSubStep - 1;
            advanceBar(10);
        } else {
            finishLoading();
            // Set past the last step so that a further call returns at the top and finishLoading
            // does not run twice.
            loadStep = kLastBuildStep + 1;
            return -1;
        }
        if (!repeat) loadStep += 1;
        // Tested after a step and not before, so each call makes progress even when one step alone
        // uses more than the budget.
        if (engine::Clock::steadyMicros() - started > kBuildBudgetMicros) return loadStep;
    }
}

// Does one of the first loading steps. Step 3 has no case and only moves the bar. Missing pictures
// are skipped, so a machine without them still loads.
void GameScene::setGameBG(int step) {
    const std::string folderPath = machineAssetPath(machineCode);
    char path[256];
    switch (step) {
        case 0: {
            engine::TextureCache* cache = engine::TextureCache::getInstance();
            // Must stay in the first step: emptying the cache later would also drop the pictures
            // loaded for this machine.
            cache->removeAllTextures();
            for (int page = 1; page <= 10; ++page) {
                std::snprintf(path, sizeof path, "%s/paytable_%d.png", folderPath.c_str(), page);
                // Pages are expected without gaps. If pages 1, 2 and 4 exist, the search stops at
                // 3 and page 4 is not loaded.
                if (!engine::FileUtils::getInstance()->isFileExist(path)) break;
                engine::Texture2D* texture = cache->addImage(path);
                if (!texture) break;
                // The scene takes its own reference, so a page outlives a later clearing of the
                // cache. Each entry of payTableTextures therefore owes one release.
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
                addChild(bg, traits().backgroundZ);
            }
            break;
        }
        case 2: {
            if (traits().informationDisplay) {
                if (engine::Sprite* info =
                        engine::Sprite::createWithSpriteFrameName("information_display.png")) {
                    resizer->setFinalScaling(info);
                    info->setPosition(0.6f * visibleSize.width + visibleOrigin.x,
                                      visibleSize.height - 1.5f * info->getContentSize().height);
                    addChild(info, 1, 2350);
                }
            }
            bottomBar = engine::Sprite::create("GameButtons/BottomButtons/bottom_bar.png");
            // Later code tests bottomBar before use, because it stays null when this picture
            // cannot be loaded.
            if (!bottomBar) break;
            int deviceClass = app() ? app()->DeviceClassCode : 8000;
            // The bar's top edge lies this far below the top of the visible area, and half its
            // height is then taken off to reach its centre.
            float d = deviceClass == 8001 ? 567 : 587;
            engine::Size size = bottomBar->getContentSize();
            bottomBar->setPosition(size.width / 2 + 209,
                                   visibleSize.height - d - visibleOrigin.y - size.height / 2);
            // When the safe area starts more than 5 units in from the left, the bar is made
            // slightly smaller and raised by 5.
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
    // A machine gets one kind of jackpot at most; if both traits were set, this one would win. The
    // order matches the test in setJackPotLabel.
    if (traits().machineJackpot) {
        machineJackPot = new JackPot(machineCode - kFirstMachineCode);
        // The same limit of 10,000 that checkAndAssignJackPot asks of the bet, so the picture
        // tells the player whether the jackpot can fall.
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
        // Null because no label exists yet: this first call creates it and starts the ticker. The
        // jackpot object has to be set before it, or the call returns with nothing shown.
        setJackPotLabel(nullptr);
    } else if (traits().betJackpot) {
        if (engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("Jackpot_Bg.png")) {
            engine::Size size = back->getContentSize();
            back->setPosition(0.5f * visibleSize.width + 0.125f * size.width,
                              visibleSize.height - 1.08f * size.height);
            addChild(back, 3, 2349);
        }
        if (!betJackPot) {
            betJackPot = ZXJackPot::getInstance(machineCode - kFirstMachineCode, currentBet);
            // The variables are worked out before the first label is drawn, which reads the value
            // from them.
            betJackPot->initVariables(machineCode - kFirstMachineCode, currentBet);
        }
        setJackPotLabel(nullptr);
    }
}

// The last loading step: adds the controls, uncovers the scene and lays out what depends on the
// finished parts. The server's record is requested only after it returns.
void GameScene::finishLoading() {
    setMenu();
    if (topBar) topBar->updateUserCurrentCoins(0);
    // The handler belongs to the app() and may still hang under the last scene.
    if (app() && app()->purchaseHandler) app()->purchaseHandler->attachTo(this);
    if (app()) app()->jukeBox(1001, true, "sounds/", false);

    removeChildByTag(LOADING_BAR_TAG, true);
    removeChildByTag(LOADING_OVERLAY_TAG, true);
    isLoading = false;
    // machineRecordReply looks for the scene by this tag, so a reply would be dropped if the tag
    // were not set before it arrived.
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

    if (traits().tournaments) {
        tournamentBase = engine::Sprite::create("tournament/qmt_ranking_base.png");
        if (tournamentBase) {
            tournamentBase->setPosition(
                safeArea.origin.x / 2 + tournamentBase->getContentSize().width / 2,
                0.5f * visibleSize.height + visibleOrigin.y + 25);
            addChild(tournamentBase, 2);
            // During onboarding the ranking panel is built but hidden, and no tournament
            // connection is made. Its width still counts in the grid's placing.
            if (onBoardingForced())
                tournamentBase->setVisible(false);
            else
                connectingTournament(0);
        }
    }
    // Placed after the tournament panel on purpose, since setSlotScreenPosition subtracts that
    // panel's width from the free space.
    if (!traits().placesOwnGrids) {
        if (!traits().classicReels)
            adjustReelsContainerPosition();
        else
            setSlotScreenPosition();
    }

    appearsSideItemsWhenMachineOpened();

    if (diagnosticsOn()) addDiagnosticLabels();

    if (pendingRewards > 0 && app()) {
        uint64_t rewards = pendingRewards;
        // The sum is cleared before it is paid, so if the payment leads back here the same rewards
        // are not given a second time.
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
    // Copied out because the same buffer is written again for the payout text below.
    std::string easy = text;
    // Negative amounts are raised to 0 before the cast, which would otherwise show them as
    // enormous numbers.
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

// Reads one entry of the user's custom data as text; finishLoading turns such a text into the bet
// total of the level.
std::string GameScene::customDataText(const char* key) const {
    return engine::valueAt(userDataInfo::getInstance()->custom_data, key).asString();
}

// Enlarges the first grid to fill the space beside the ranking panel, then places it from the
// right. Only grid 0 is handled, and without it nothing happens.
void GameScene::setSlotScreenPosition() {
    SlotScreen* grid = slotScreens[0];
    if (!grid) return;
    float reelWidth = grid->getReelDimentions().x;
    float width = grid->getContentSize().width;
    // A grid that reports no width is measured by its reels: five reels of 140 give 700.
    if (width <= 0) width = reelWidth * static_cast<float>(grid->getTotalReels());
    float baseWidth =
        tournamentBase ? tournamentBase->getContentSize().width * tournamentBase->getScaleX() : 0;
    // Half of what remains after the scaled grid and the panel, in other words the margin on each
    // side. It reads the current scale, so it must be called again after each change.
    auto gapNow = [&] { return (safeArea.size.width - width * grid->getScaleX() - baseWidth) / 2; };
    float gap = gapNow();
    // A grid of no width would never close the gap.
    while (width > 0 && gap > 60) {
        // For a safe width of 1100, a grid of 700 and a panel of 200, the gap is 100 at scale 1.
        // It falls to 82.5, 65 and 47.5, so growth stops at 1.15. A gap of 60 or less leaves the
        // scale alone.
        grid->setScale(grid->getScaleX() + 0.05f, grid->getScaleY() + 0.05f);
        gap = gapNow();
    }
    // Measured leftwards from the right edge: the gap, then half a scaled reel. In the example
    // above that is 1100 - 47.5 - 80.5 = 972, before the safe area's own offset is added.
    float x = safeArea.size.width + visibleOrigin.x - 0.5f * reelWidth * grid->getScaleX() - gap;
    float y = 0.5f * visibleSize.height + visibleOrigin.y + 60;
    x += safeArea.origin.x;
    y += traits().gridYOffset;
    grid->setPosition(x, y);
    if (traits().gridFrame) {
        if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("frame.png")) {
            // Follows the growing loop because it copies the height scale the grid has ended up
            // with.
            scaleAccordingToSlotScreen(frame, true);
            frame->setPosition(
                visibleSize.width + visibleOrigin.x - frame->getContentSize().width / 2,
                0.5f * visibleSize.height + visibleOrigin.y + 54);
            addChild(frame, 1);
        }
    }
}

// The counterpart of setSlotScreenPosition for machines without classic reels. It acts only where
// a shadow picture is wanted, and the reels container and the shadow share one point so that they
// stay aligned.
void GameScene::adjustReelsContainerPosition() {
    if (!traits().reelShadow || !reelsContainer) return;
    char path[256];
    std::snprintf(path, sizeof path, "%s/reel_Shadow.png", machineAssetPath(machineCode).c_str());
    engine::Sprite* shadow = engine::Sprite::create(path);
    if (!shadow) return;
    float d = traits().shadowRise;
    engine::Vec2 point(visibleSize.width - 0.48f * shadow->getContentSize().width,
                       0.5f * visibleSize.height + visibleOrigin.y + d);
    reelsContainer->setPosition(point);
    scaleAccordingToSlotScreen(shadow, true);
    resizer->setFinalScaling(shadow);
    shadow->setPosition(point);
    // The shadow's tag, together with the light's tag of 1 below it, is how other code can reach
    // the hidden animation.
    shadow->setTag(2346);
    // The win highlight shows and resumes this animation; until then it waits hidden.
    char anim[256];
    std::snprintf(anim, sizeof anim, "%s/reel_anim/reel_anim.gaf",
                  machineAssetPath(machineCode).c_str());
    if (engine::GAFAsset* asset = engine::GAFAsset::create(anim)) {
        if (engine::GAFObject* light = asset->createObjectAndRun(true)) {
            light->setPosition(0, shadow->getContentSize().height);
            light->setVisible(false);
            light->pauseAnimation();
            shadow->addChild(light, 0, 1);
        }
    }
    addChild(shadow, 1);
}

// Copies the scale of the first grid, or of the reels container when the grid is absent or still
// at 1. With yOnly the width is left alone and the resizer is not applied, so a caller that wants
// it must apply it itself.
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

// Any index outside 0 to 3 gives null, as does a grid that was never built, so callers need a
// single null test.
engine::Node* GameScene::slotScreenNode(int reelSet) const {
    if (reelSet < 0 || reelSet >= 4) return nullptr;
    return slotScreens[reelSet];
}

void GameScene::appearsSideItemsWhenMachineOpened() {
    setupDailyChanllengeUI();
    // Stored once here, so the rest of the scene can ask the member whether this visit is an
    // onboarding one.
    onBoardingMode = onBoardingForced();
    if (!onBoardingMode) return;
    onBoardingUI = QMOnBoardingUI::create(false);
    if (!onBoardingUI) return;
    // Set before the multipliers are laid out, so the panel already knows which machine it belongs
    // to.
    onBoardingUI->machineCode = machineCode;
    onBoardingUI->setUpUIMultipliers();
    addChild(onBoardingUI, 71);
    for (const Task& task : QMOnBoarding::getInstance()->missions) {
        if (task._id != 1) continue;
        // The pointing hand and the reminder are for a player who has not begun the first mission;
        // with progress above 0 neither appears.
        if (task.isActive && task.progress == 0 && spinButton) {
            engine::Sprite* hand = engine::Sprite::create("onBoarding/hand.png");
            if (hand) {
                engine::Size button = spinButton->getContentSize();
                hand->setPosition(0.85f * button.width, 0.1f * button.height);
                // As a child of the spin button the hand moves and scales with it, and its place
                // is given in the button's own size.
                spinButton->addChild(hand, 0, 2374);
            }
            // Calls the reminder every five seconds, not once, until it is unscheduled.
            schedule(schedule_selector(GameScene::firstTimeSpinOnBoarding), 5.0f);
            manualSpinMade = false;
        }
        // Only the first mission numbered 1 is looked at; a second with the same number would be
        // ignored.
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

// Takes over the bets, strips and weights the server sent. Each field is checked by itself: one
// that is missing or refused keeps its present value and does not hold up the others.
void GameScene::machineRecordReply(const engine::Value& reply) {
    if (!reply.isMap()) return;
    const engine::ValueMap& outer = reply.asValueMap();
    auto found = outer.find("machine");
    if (found == outer.end() || !found->second.isMap()) return;
    engine::ValueMap record = found->second.asValueMap();
    if (record.empty()) return;
    auto id = record.find("machine_id");
    // A record for another machine is dropped, since its strips and weights would not fit the
    // reels on show.
    if (id == record.end() || id->second.asInt() != machineCode) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The scene must be the running scene's child under the machine tag, or the reply has come too
    // early or too late to use.
    if (!scene || scene->getChildByTag(MACHINE_LAYER_TAG) != this) return;

    // Called before anything is taken over, while the members still hold the old values to compare
    // with.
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
    // Pairs each key with the member it fills, so the three strips go through the same checks.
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
        // Compared before the new strip is stored, as afterwards the two would always be equal. An
        // identical strip causes no rebuild.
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
        // Copying at most kMaxStops values keeps a long server list from writing past the level's
        // row.
        std::copy(weights.begin(), weights.begin() + static_cast<std::ptrdiff_t>(kept),
                  reelWeights[level]);
    }

    updateServerDataOnMachine();
    parsetMachineRelatedData(record);
    // The totals are sums of the weights, so they have to be made again after the copies above.
    changeTotalProbabilities();
    // The reels were built from the old strip: rebuild them so the symbols shown are paid.
    if (stripChanged) rebuildReels();

    if (onBoardingForced()) {
        // Onboarding plays on the last payout level, whatever was chosen before. The totals are
        // then made once more, now for that level.
        payoutLevel = 4;
        changeTotalProbabilities();
    }
}

// Replaces every grid that exists with a new one made from the current strips, at once or as soon
// as the reels stand still.
void GameScene::rebuildReels() {
    // A rolling grid is mid-spin: it is rebuilt when the reels stand.
    if (isRolling) {
        // The named check keeps one waiting poll however many records arrive during a spin. The
        // poll looks every 0.1 seconds, and by then the strips hold the latest values.
        if (!isScheduled("rebuildReels"))
            schedule(
                [this](float) {
                    if (isRolling) return;
                    // The poll ends itself before the rebuild, so the grids are not rebuilt again
                    // a tenth of a second later.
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
        // Removal can destroy the grid, so its pointer is cleared in the same pass and nothing can
        // find the old one.
        slotScreens[s] = nullptr;
        rebuilt = true;
    }
    // If no grid had been built, there is nothing to replace, and building one here would give the
    // machine a grid it did not have.
    if (!rebuilt) return;
    for (int s = 0; s < totalSlots && s < 4; ++s) setSlotScrns(s);
    // The new grid has neither the scale nor the place of the old one, so the layout is repeated
    // under the same conditions as in finishLoading.
    if (!traits().placesOwnGrids && traits().classicReels) setSlotScreenPosition();
}
