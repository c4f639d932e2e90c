#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ChipsFollower.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Types.h"
#include "engine/Value.h"
#include "engine/ui/Widget.h"
#include "slot/MachineTraits.h"

class CustomLabel;
class GameApplication;
class GrandWheel;
class JackPot;
class QMOnBoardingUI;
class QMReelsContainer;
class QMTournament;
class QMUserDefault;
class Reel;
class ServerData;
class SlotScreen;
class TopBarLayer;
class ZXJackPot;
class ZXKResizer;
struct DownloadedAppData;

namespace engine {
class DrawNode;
class Event;
class EventListenerKeyboard;
class Label;
class MenuItem;
class ProgressTimer;
class Sprite;
class Texture2D;
class Touch;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// Node tags of the machine scene that other subsystems look for.
const int LOADING_OVERLAY_TAG = 2309;
const int LOADING_BAR_TAG = 2308;
const int BET_LABEL_TAG = 2303;
const int BET_UP_BUTTON_TAG = 2211;
const int BET_DOWN_BUTTON_TAG = 2212;
const int MAX_BET_BUTTON_TAG = 2213;

// The abstract base of every machine scene: one visit to one machine, with its loading, bets,
// spin cycle, payout level, win credit and celebrations. What differs per machine is reached
// only through the virtual operations below, which form the machine interface. The operations
// live in one source file per job (GameSceneLoading.cpp, GameSceneSpin.cpp, ...).
class GameScene : public engine::Layer {
  public:
    static constexpr int kFirstMachineCode = 2001;
    static constexpr int kMachineCount = 28;
    static constexpr int kMaxStops = 45;
    static constexpr int kPayoutLevels = 5;
    // The group holding the machine scene's Java message handlers.
    static constexpr const char* kSelectorGroup = "GameSelectors";

    // Asset folder of a machine code (also its class name but for 2026); null outside 2001-2028.
    static const char* machineFolderName(int machineCode);
    // The current machine root followed by the machine's folder name.
    static std::string machineAssetPath(int machineCode);
    // What sets this machine apart from the base behaviour. Asked many times a spin, so the
    // row is kept and looked up again only when the code changes.
    const MachineTraits& traits() const {
        if (!cachedTraits || cachedTraitsCode != machineCode) {
            cachedTraits = &MachineTraits::of(machineCode);
            cachedTraitsCode = machineCode;
        }
        return *cachedTraits;
    }

    // An empty scene holding a new machine of the class, for the machine factory.
    template <class Machine>
    static engine::Scene* createSceneOf(int machineCode) {
        engine::Scene* scene = engine::Scene::create();
        auto* machine = engine::createAndInit<Machine>(engine::ctor(machineCode));
        if (!machine) return nullptr;
        scene->addChild(machine);
        return scene;
    }

    explicit GameScene(int machineCode);
    ~GameScene() override;

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(int keyCode, engine::Event* event) override;

    // The machine interface, in its fixed order.
    virtual GrandWheel* getGrandWheel() const { return grandWheel; }
    virtual void setGrandWheel(GrandWheel* wheel) { grandWheel = wheel; }
    virtual void generateResult(int reelSet) = 0;
    virtual uint64_t getAddScore() const { return addScore; }
    virtual void setAddScore(uint64_t value) { addScore = value; }
    virtual uint64_t getAddWin() const { return addWin; }
    virtual void setAddWin(uint64_t value) { addWin = value; }
    virtual uint64_t getCurrentWin() const { return currentWin; }
    virtual void setCurrentWin(uint64_t value) { currentWin = value; }
    virtual uint64_t getCurrentWinForcast() const { return currentWinForcast; }
    virtual void setCurrentWinForcast(uint64_t value) { currentWinForcast = value; }
    virtual uint64_t getDisplayedScore() const { return displayedScore; }
    virtual void setDisplayedScore(uint64_t value) { displayedScore = value; }
    virtual uint64_t getTotalScore() const { return totalScore; }
    virtual void setTotalScore(uint64_t value) { totalScore = value; }
    virtual bool getIsAutoSpinning() const { return isAutoSpinning; }
    virtual void setIsAutoSpinning(bool value) { isAutoSpinning = value; }
    virtual bool getIsRolling() const { return isRolling; }
    virtual void setIsRolling(bool value) { isRolling = value; }
    virtual bool getExcitementChecked() const { return excitementChecked; }
    virtual void setExcitementChecked(bool value) { excitementChecked = value; }
    virtual bool getFadeInOutChked() const { return fadeInOutChked; }
    virtual void setFadeInOutChked(bool value) { fadeInOutChked = value; }
    virtual bool getHaveReversal() const { return haveReversal; }
    virtual void setHaveReversal(bool value) { haveReversal = value; }
    virtual bool getIsWildGeneration() const { return isWildGeneration; }
    virtual void setIsWildGeneration(bool value) { isWildGeneration = value; }
    virtual bool getWildAnimating() const { return wildAnimating; }
    virtual void setWildAnimating(bool value) { wildAnimating = value; }
    virtual std::vector<engine::Node*> getAnimNodeVec() const { return animNodeVec; }
    virtual void setAnimNodeVec(std::vector<engine::Node*> nodes) { animNodeVec = nodes; }
    virtual int getActiveScreens() const { return activeScreens; }
    virtual void setActiveScreens(int value) { activeScreens = value; }
    virtual int64_t getPrevLevel() const { return prevLevel; }
    virtual void setPrevLevel(int64_t value) { prevLevel = value; }
    virtual int get_ReelLocKCount() const { return _ReelLocKCount; }
    virtual void set_ReelLocKCount(int value) { _ReelLocKCount = value; }
    virtual int getPrevLevelPercent() const { return prevLevelPercent; }
    virtual void setPrevLevelPercent(int value) { prevLevelPercent = value; }
    virtual float getPercentAddFector() const { return percentAddFector; }
    virtual void setPercentAddFector(float value) { percentAddFector = value; }
    virtual int getCurrentBet() const { return currentBet; }
    virtual void setCurrentBet(int value) { currentBet = value; }
    virtual int getTotalBet() const { return totalBet; }
    virtual void setTotalBet(int value) { totalBet = value; }
    virtual int getTotalSlots() const { return totalSlots; }
    virtual void setTotalSlots(int value) { totalSlots = value; }
    virtual void parsetMachineRelatedData(engine::ValueMap /*record*/) {}
    virtual void checkValueClintAndServer(engine::ValueMap /*record*/) {}
    virtual void changeTotalProbabilities() = 0;
    virtual void calculatePayment(bool final) = 0;
    virtual void checkExcitement() = 0;
    virtual void checkFadeInOut(int reelStopped) = 0;
    virtual void quickResetAndUpdateUI() = 0;
    virtual void updateServerDataOnMachine() = 0;
    virtual void rollUpdator(float dt) = 0;
    virtual void reelStopper(float dt);
    virtual void setBetLabel();
    virtual void setFalseWin() = 0;
    virtual void setGameBG(int step);
    virtual void updateChangeBet(int /*ladderIndex*/) {}
    virtual void setpayLines() {}
    virtual std::vector<engine::Sprite*> setResult(int stop, int reel, int reelSet) = 0;
    // setResult into a row the caller hands over; a machine that fills it in place reuses its
    // room.
    virtual void placeResultIn(std::vector<engine::Sprite*>& row, int stop, int reel, int reelSet) {
        row = setResult(stop, reel, reelSet);
    }
    virtual void setWinAnimation(int kind, int screenIndex);
    virtual void spin() = 0;
    virtual void setSlotScrns(int reelSet) = 0;
    virtual bool isReelHeld(int /*reel*/) const { return false; }
    // False while isReelHeld is the one above: the reels' pass asks no reel of such a machine.
    // A machine whose isReelHeld may hold a reel says so once, when it is made.
    bool mayHoldReels() const { return reelsHoldable; }
    void setReelsHoldable() {
        reelsHoldable = true;
        ++holdersMade;
    }
    // Bumped by every setReelsHoldable: what the reels' pass kept of its holders holds no more.
    static inline unsigned holdersMade = 0;
    // A rolling wild: the reel whose wild column rolls (-1 none), and one frame of its roll.
    virtual int rollingWildReel() const { return -1; }
    virtual void advanceWildRoll(Reel& /*column*/, float /*dt*/) {}
    // The codes a multiplier column is rebuilt from at each spin; null keeps its own.
    virtual const int* multiplierColumnCodes() const { return nullptr; }

    // Set-up and the Java messages of the machine scene.
    void setVariables(int machineCode);
    // Handler of the Java message "addPlists"; also run when loading starts and on resume.
    void addPlists(engine::Node* node, const engine::Value& value);
    // Handler of the Java message "assignrFromObjC": credits its "Rewards".
    void assignRewardsFromJava(engine::Node* node, const engine::Value& value);

    // Staged loading and the machine record.
    void startLoadingMechanism(int machineCode);
    void updateLoadingResource(float dt);
    // Runs build steps for about 2 ms; -1 once the last step has run.
    int setGameScene();
    void setSlotScreenPosition();
    void adjustReelsContainerPosition();
    void appearsSideItemsWhenMachineOpened();
    void scaleAccordingToSlotScreen(engine::Node* node, bool yOnly);
    void loadSlotData(bool isReload);
    // The game server's replies to this machine: its record and a spin report's answer.
    virtual void machineRecordReply(const engine::Value& reply);
    virtual void spinReportReply(const engine::Value& reply);

    // Bets.
    void setInitialBet();
    bool isCheckUnlockBet(int bet);
    int getMaxBetIndexAccordToLevel();
    // The ladder position of the current bet, 0 when it is not on the ladder.
    int currentBetIndex() const;
    void addLevelUnlockPopUp(const engine::Vec2& position);
    // Restarts the machine music when the player wants music and none plays; never a second
    // copy of a music that plays as an effect.
    void startMachineMusicIfSilent();

    // The spin cycle and auto-spin.
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void setAutoSpin(engine::Node* timer);
    void autoSpinCB(float dt);
    void removeAutoSpinning();
    void canStopCB(float dt);
    void startRolling(bool respin);
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    void AgainHalt(float dt);
    void unHalt(float dt);

    // Taking the bet, payout level, false win and win control.
    void deductBet(int bet);
    void setInitialEasyMode(bool forceNewPlayer);
    void checkAndSetEasyModeCode();
    void updateEasyModeData(uint64_t win);
    void checkAndApplyStrategy();
    void firstTimeSpinOnBoarding(float dt);
    void checkForFalseWin();
    void winningControl(bool paymentKnown);
    int getRandomIndex(int stop, bool jitter);

    // Win credit, count-up and celebrations.
    void setCurrentWinAnimation(int screenIndex);
    int getCoinUpdatingFactor();
    void updateWinCoin(float dt);
    void updateCoin(float dt);
    void setWinLabel(bool counting);
    void setScoreLabel();
    void unwaitWinIncrement();
    void waitAndRemoveBigWinTag(float dt);
    void checkUnTillWinIncrementStop(float dt);
    bool setBigWinAnimation(int kind);
    void removeAnimations();
    void removeMegaWinAnimation();

    // Daily challenges, after the spin, menu, tournaments and jackpots.
    void setupDailyChanllengeUI();
    void updateDailyChallengesData(uint64_t win, int bet);
    virtual void showDailyTaskCompleteBarStatus(const std::string& heading);
    virtual void completedDcTask();
    void checkAndSetAPopUp();
    void setInsufficientPage();
    void setMenu();
    void menuCB(engine::Ref* sender);
    void setTouchSwallowing(engine::Node* popup);
    void moveBackToLobby();
    void resetGrandWheel();
    void setCurrentTournament();
    void updateTournamentsData(uint64_t win);
    void connectingTournament(float dt);
    void hideWaitingTournament();
    void setTournamentOver();
    void setJackPotLabel(engine::Node* node);
    void checkAndAssignJackPot();
    // Machine 2027 changes its bet with its jackpot.
    void changeJackpotNumberAccToBet(int ladderIndex);

  private:
    GameApplication* app() const;
    void loadMachineJackpots();
    void finishLoading();
    void addDiagnosticLabels();
    // Drops the reel grids and builds them again from the machine's strips.
    void rebuildReels();
    void changeBetToIndex(int ladderIndex);
    std::string customDataText(const char* key) const;
    engine::Node* slotScreenNode(int reelSet) const;

  public:
    // The spin cycle's own steps and state.
    // The chips cover the bet of every reel set of the coming spin; sets totalBet.
    bool coinsCoverSpin();
    // Machines 2013, 2015, 2019 and 2028 credit their free-spin wins at once.
    bool creditsInFreeSpins() const;
    bool isWinCounting() const;

  private:
    void playSound(int id, bool loop, const std::string& folder, bool customPath);
    void stopSound(int id);
    void storeChips();
    // The machine's figure of the chips changes only through the account.
    void storeChips(uint64_t total, ChipsSource source);
    bool popupOrSceneChange() const;
    void setReelDirections();
    void quickStop();
    void spinByHand();
    void spinAutomatically();
    void advanceLevelProgress();
    void setSpinButtonLook(bool autoSpin);
    void takeEasyModeShare(int bet);
    void setPayoutLevel(int level, bool always);
    void addDiagnosticLabel(const char* text, float heightFraction, int tag);
    void animateWinningSymbols(int screenIndex);
    void drawWinLine(int screenIndex);
    void celebrate();
    void buildWinLabel(const std::string& text);
    void fireGrandWinBullets(engine::Node* overlay);
    void addWinSparks(const engine::Vec2& centre, const engine::Size& size, ZXKResizer* scaler);
    void addWinGlow(const engine::Vec2& centre, SlotScreen* screen, ZXKResizer* scaler);

    // After the spin, daily challenges and the jackpot display.
  public:
    void setLevelUpNotification();
    void setupMachineSpinAdsButton();
    void resetSpinRewards();
    void showDealPopUp();
    void updateDeal(float dt);
    void updateDealButton();
    void setBuyPages(int pageId);
    // The on-boarding panel moves on once its current mission is done.
    void checkTaskComplition();
    void checkandSetOnBoardingData();
    // While on-boarding forces it, the machine plays on payout level 4.
    void probabilitiesAccToOnBoarding();
    void zXjackpotLabelIncrementHandling();
    // 0 pays the jackpot the label shows.
    void createJackPotView(uint64_t amount);
    void checkAndAssignedXtremeJackPot();
    void jackpotMenuCB(engine::Ref* sender);
    void zXjackpotMenuCB(engine::Ref* sender);
    // The out-of-coins page for the server's buy page and the kind of player.
    static int insufficientPageFor(int64_t buyPage, bool buyer);

  private:
    static uint64_t nextVisitId();
    void challengeGaugeTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void restartGiftAnimation();
    void spinAdsClicked();
    void addLevelUpBanner(uint64_t vipPoints, uint64_t coins);
    void addJackpotRays(engine::Node* overlay, const engine::Vec2& centre);
    void addJackpotSuns(engine::Node* overlay, engine::Node* panel);
    // Ticks the jackpot label for ever at that interval, replacing any running tick.
    void runJackpotTick(engine::Node* label, float interval);

  public:
    // The machine menu, the back key and the tournament panel.
    void setGlow(engine::MenuItem* item);
    void showTournament(float dt);
    void reConnectMenuCB(engine::Ref* sender);
    void showPlayerResults();
    void updateScoreTWin(engine::Ref* sender);
    void tTimer(float dt);
    void freshTournament(float dt);
    void updateStartTournamment();
    // The end of a round, one frame after its tournament reported it from its own timer.
    void finishTournament(float dt);

    // ---- The data of one visit to the machine, by job ----

    // The visit and the services it uses.
    // Tells this visit from a later one of the same machine, for replies that come late.
    const uint64_t visitId = nextVisitId();
    int machineCode = 0;
    mutable const MachineTraits* cachedTraits = nullptr;  // the row of cachedTraitsCode
    mutable int cachedTraitsCode = 0;
    GameApplication* application = nullptr;
    ServerData* serverData = nullptr;
    QMUserDefault* userDefault = nullptr;
    ZXKResizer* resizer = nullptr;
    DownloadedAppData* downloadedAppData = nullptr;
    engine::EventListenerKeyboard* keyboardListener = nullptr;
    engine::Rect safeArea;
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;

    // Staged loading.
    bool isLoading = true;
    int loadStep = 0;
    int loadSubStep = 2;
    engine::Label* loadingTipLabel = nullptr;
    std::vector<engine::Texture2D*> payTableTextures;  // retained
    // A reward that arrived while loading; credited once the layer is tagged.
    uint64_t pendingRewards = 0;

    // The machine record: strips and weights.
    std::vector<int> physicalReel;
    std::vector<int> specialPhysicalReel;
    std::vector<int> superSpecialPhysicalReel;
    int reelWeights[kPayoutLevels][kMaxStops] = {};
    int totalWeight = 0;
    int secondTotalWeight = 0;  // of the separately weighted reel of 2011, 2012 and 2020

    // The reels, the pay lines and the frame around them.
    SlotScreen* slotScreens[4] = {};
    QMReelsContainer* reelsContainer = nullptr;
    std::vector<float> rowY;  // resting heights of a reel-view machine's rows
    int activeScreens = -1;
    int totalSlots = 1;
    int _ReelLocKCount = 0;
    // Four entries: machine 2011's multiplier reel draws too.
    int lastDraw[4] = {-1, -1, -1, -1};
    // Stop of reel r of reel set s at s x 3 + r.
    int resultStops[12] = {};
    // Per pay line, the symbol sprites on it.
    std::vector<std::vector<engine::Sprite*>> lineSprites;
    uint64_t payLineCount = 1;
    engine::DrawNode* drawNode = nullptr;
    TopBarLayer* topBar = nullptr;
    engine::Sprite* bottomBar = nullptr;

    // Bets.
    std::vector<int> betRange;
    int currentBet = 50;
    int totalBet = 0;
    int nextBetUnlockLevel = 0;
    bool betChangeAllowed = true;
    bool firstBetTaken = false;

    // The spin cycle and auto-spin.
    engine::ui::Button* spinButton = nullptr;
    bool isAutoSpinning = false;
    bool autoSpinByHold = false;
    bool spinButtonHeld = false;
    bool manualSpinMade = false;
    bool isRolling = false;
    bool canStopSpin = true;
    bool quickStopRequested = false;
    bool touchHalted = false;
    bool skipHalted = false;
    float afterSpinDelay = 0.5f;
    bool excitementChecked = false;
    bool fadeInOutChked = false;
    bool haveReversal = false;
    bool isWildGeneration = false;
    bool wildAnimating = false;
    bool wildRollActive = false;  // machine 2009's rolling wild runs
    bool freeSpinMode = false;
    int freeSpinCount = 0;
    // The spin statistics of the record.
    int spinCount = 0;
    int noOfWins = 0;
    int noOfLoose = 0;
    // 64-bit: one large win passes the 32 bits of the stored statistic.
    int64_t totalWinAmount = 0;
    int debugSpinCount = 0;
    engine::Label* spinCountLabel = nullptr;  // diagnostic

    // Payout level, easy mode, false win and win control.
    int payoutLevel = 2;
    bool winControlled = false;
    bool strategyWin = false;

    // Win credit, count-up and celebrations.
    uint64_t addScore = 0;
    uint64_t addWin = 0;
    uint64_t currentWin = 0;
    uint64_t currentWinForcast = 0;
    uint64_t displayedWin = 0;
    uint64_t displayedScore = 0;
    // The chips as the machine holds them: they follow the chips account.
    uint64_t totalScore = 0;
    ChipsFollower chipsFollower{totalScore};
    float winCountInterval = 0.05f;
    std::vector<engine::Node*> animNodeVec;
    int64_t prevLevel = 0;
    int prevLevelPercent = 0;
    float percentAddFector = 0;

    // Daily challenges.
    engine::ProgressTimer* challengeProgress = nullptr;
    CustomLabel* challengeHeading = nullptr;
    engine::Sprite* challengeResultBar = nullptr;
    engine::ui::Button* challengeButton = nullptr;
    bool popUpClosed = false;  // set by the daily-challenge popup

    // After the spin: on-boarding, the spin-ads button and the store popups.
    bool onBoardingMode = false;
    QMOnBoardingUI* onBoardingUI = nullptr;
    bool insideAdShown = false;
    bool insideAdDue = false;
    bool isReviewPending = false;
    engine::Node* spinAdsButton = nullptr;
    uint64_t spinRewardCoins = 0;
    engine::Node* dealButtons[3] = {};  // never filled
    bool inputAllowed = true;           // cleared by the piggy bank while it shows

    // Jackpots and the grand wheel.
    JackPot* machineJackPot = nullptr;  // owned
    ZXJackPot* betJackPot = nullptr;
    engine::Sprite* jackpotBetHint = nullptr;
    uint64_t jackPotWinAmount = 0;
    GrandWheel* grandWheel = nullptr;  // owned

    // Tournaments.
    QMTournament* tournamentNodes[3] = {};
    engine::Sprite* tournamentBase = nullptr;
    bool activeTier[3] = {true, false, false};
    engine::Label* tournamentStatusLabel = nullptr;
    engine::MenuItem* retryButton = nullptr;
    int finalRank = 0;
    uint64_t tournamentPrize = 0;
    int nextTournamentSeconds = 30;
    bool restartedAfterPause = false;
    uint64_t tournamentPrizeDivisor = 1;
    engine::Sprite* tournamentRays[2] = {};
    engine::Label* nextInLabel = nullptr;
    engine::Label* countdownLabel = nullptr;
    engine::Label* verdictLabel = nullptr;
    engine::Label* finalRankTitleLabel = nullptr;
    engine::Label* rankLabel = nullptr;

  private:
    // A win-control redraw runs; a draw inside it that is over the limit asks for another.
    bool winControlRedrawing = false;
    bool winControlRedrawDue = false;
    bool reelsHoldable = false;
};
