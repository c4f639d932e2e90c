#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "machines/reel_view/ReelViewMachine.h"
#include "machines/reel_view/ZXKPowerRespinRules.h"

class JackpotHandler;
class QMCElement;

namespace engine {
class GAFObject;
class Sprite;
}  // namespace engine

// Machine 2028: nine lines over a 3 x 3 grid of a reel-view window, coins, free-spin coins and
// tier icons. Three power elements start the Power Respin round, whose sticky icons are then
// collected one by one (tier popups, prize flights, counting labels), credited, and may start
// free spins. The math is ZXKPowerRespinRules; the jobs live in ZXKPowerRespin*.cpp: the base
// game here, the round, the collection, the free spins and the scene in files of their own.
class ZXKPowerRespin : public ReelViewMachine {
  public:
    static constexpr int kForegroundTag = 2346;
    static constexpr int kOuterAnimationTag = 10;
    static constexpr int kActivationTag = 2315;
    static constexpr int kRoundCounterTag = 121;
    static constexpr int kRoundCounterLabelTag = 122;
    static constexpr int kFreeSpinCounterTag = 125;
    static constexpr int kFreeSpinCounterLabelTag = 126;
    static constexpr int kFreeSpinNumberTag = 122;
    static constexpr int kCountingLabelTag = 2311;
    static constexpr int kBigWinLayerTag = 2309;
    static constexpr int kCollectButtonTag = 3500001;
    static constexpr int kPopupAnimationTag = 1228;
    static constexpr int kJackpotWinViewTag = 2354;
    static constexpr int kBigWinLabelTag = 2338;

    static ZXKPowerRespin* create(int code);
    static engine::Scene* createScene(int code);

    explicit ZXKPowerRespin(int code);
    ~ZXKPowerRespin() override;

    // The machine interface.
    void generateResult(int reelSet) override;
    void calculatePayment(bool credit) override;
    void setFalseWin() override;
    void updateChangeBet(int ladderIndex) override;
    void setWinAnimation(int kind, int screenIndex) override;
    void spin() override;
    void setSlotScrns(int reelSet) override;
    void slotDidStop(float dt) override;
    engine::Node* constructBlurReel(QMReelView* reelView) override;
    int checkForExcitingElements() override;
    void addElementGafAnim() override {}

    virtual uint64_t getAddJackScore() const { return addJackScore; }
    virtual void setAddJackScore(uint64_t value) { addJackScore = value; }
    virtual uint64_t getAddJackWin() const { return addJackWin; }
    virtual void setAddJackWin(uint64_t value) { addJackWin = value; }
    virtual uint64_t getDisplayedJackScore() const { return displayedJackScore; }
    virtual void setDisplayedJackScore(uint64_t value) { displayedJackScore = value; }
    virtual uint64_t getTotalFreeSpinScore() const { return totalFreeSpinScore; }
    virtual void setTotalFreeSpinScore(uint64_t value) { totalFreeSpinScore = value; }
    virtual uint64_t getDisplayedFreeSpinScore() const { return displayedFreeSpinScore; }
    virtual void setDisplayedFreeSpinScore(uint64_t value) { displayedFreeSpinScore = value; }
    virtual uint64_t getTotalJackScore() const { return totalJackScore; }
    virtual void setTotalJackScore(uint64_t value) { totalJackScore = value; }

    // The base game.
    void setResultPayLines();
    void startPayLineAnim();
    void payLineAnimCB(engine::Node* sprite);
    void showPayLineEntry(size_t entry);
    int64_t getBonusNos();
    int getFreeSpinNos();
    void preSpinSetup();
    void reLayoutSlotViewElements();
    void schedulePowerReelStop();
    void postStop();
    void sliceAlljackpotCenterIcons();
    void jackpotIconAnimCB(engine::Node* icon);
    // The window's 15 codes.
    std::vector<int> windowCodes() const;
    int64_t totalBetOf() const { return int64_t(ZXKPowerRespinRules::kLines) * currentBet; }

    // The round.
    bool isCheckActivatePowerRespinRound();
    bool getPostStopPowerRespinRotating();
    void addPowerElementViewOnReel(int unused);
    void finishPowerRespinRound();

    // The collection and awards.
    void checkRomovePopUp(float dt);
    void collectAmounttOnFinishPowerRespin(float dt);
    void animateReelViewFunction(QMReelView* reelView, const std::function<void()>& next);
    void animateElementViewFunction(QMElementView* view, const std::function<void()>& next);
    void setPowerElementWinningAnim(QMElementView* view, int unused,
                                    const std::function<void()>& next);
    void animatePopUpGafAnim(QMElementView* view, const std::string& kind, int mode,
                             uint64_t value, const std::function<void()>& callback);
    void popupShown(const std::string& kind, int mode, float level);
    void collectClicked(QMElementView* view, const std::string& kind, int mode,
                        const std::function<void()>& callback);
    void updateJackCoin(float dt);
    void updateJackWinLabelCoin(float dt);
    void stopJackWinLabelCoin(float dt);
    void updateFreeSpinCoin(float dt);
    void bigWinPresentation();
    void StopJackWinSpinAmt(float dt);
    void creditpowerSpinAmt(float dt);
    void checkAndStartFreeSpinOnFinish(float dt);
    void prizeArrived(QMElementView* view);
    // A counting step of an amount: at least 1, one more on a multiple of 10.
    uint64_t countingStep(uint64_t amount) const;

    // The free spins.
    void setFreeSpinView();
    void startFreeSpins();
    void freeSpinStep(float delay);
    void freeSpinStartAction(engine::Node* node);

    // The scene.
    void dataInitialization2028();
    void buildPowerRespinScene();
    void setPaylines();
    void layoutTiers();

    // Whose tier view gives the shown value; 0 without a panel.
    uint64_t tierValue(int tier) const;
        engine::Node* winLabel() const;

    int lineCodes2028[ZXKPowerRespinRules::kLines][3] = {};
    std::vector<int> visibleRows = {1, 2, 3};
    engine::GAFObject* popupAnimation = nullptr;
    engine::GAFObject* bigWinAnimation = nullptr;
    bool powerRespinActive = false;
    bool powerRespinPending = false;
    bool popupShowing = false;
    int respinsLeft = 0;
    int stickyCount = 0;
    int collectReelIndex = 0;
    int collectIconIndex = 0;
    uint64_t addJackScore = 0;
    uint64_t addJackWin = 0;
    uint64_t displayedJackScore = 0;
    uint64_t totalFreeSpinScore = 0;
    uint64_t displayedFreeSpinScore = 0;
    uint64_t totalJackScore = 0;
    std::vector<engine::Sprite*> payLineSprites;
    std::vector<std::vector<QMElementView*>> winningLines;
    int winningLineNumbers[ZXKPowerRespinRules::kLines] = {};
    std::vector<engine::Sprite*> centreIcons;
    int payLineAnimIndex = 0;
    int centreIconIndex = 0;
    std::vector<std::vector<QMElementView*>> lineViews;
    std::vector<int> initialWindow;
    uint64_t roundWin = 0;
    uint64_t grandValue = 0;
    std::function<void()> continuation;
    engine::Sprite* counterPanelSprite = nullptr;
    engine::Node* popupLayer = nullptr;
    engine::Node* foreground = nullptr;
    JackpotHandler* jackpotHandler = nullptr;
    // The post-stop wait of the last reel: its bounce with the landing power elements.
    float lastStopWait = 0;
    // Set at the trigger and cleared by the credit step (or the destructor).
    bool showingScreenSet = false;
    // The round as the rules keep it, beside the sticky lists the views read.
    ZXKPowerRespinRules::Round round;
    // Counted wins of this visit: line wins, round wins, free-spin wins (for the tools).
    int64_t roundsPlayed = 0;
    int64_t lastRoundWin = 0;
    int lastRoundIcons = 0;
    int lastRoundFreeSpins = 0;
    // Every coin credited by the lines, the rounds and the free spins of this visit, and the
    // figure as the last spin outside the round began.
    uint64_t creditedTotal = 0;
    uint64_t creditedAtSpin = 0;
    // The last spin outside the round started one; its prizes as paid, for the tools' lines.
    bool spinStartedRound = false;
    std::string roundPrizeText;
    // The tiers paid, and what their final values would have paid.
    double tierPaid = 0;
    double tierFinalPaid = 0;

  protected:
    float rowOffset(int row, float symbolWidth, float symbolHeight) const override;
    bool restingTilt(int row) const override { return row != 2; }
    int startCode(int reel, int row) const override;
    float rowShiftX(int reel, int row) const override;
    void loadAnimations() override;
    void afterLanding(QMElementView* view, float& bounce) override;
    bool quickStopAllowed() const override {
        return !freeSpinMode && !powerRespinPending && !powerRespinActive;
    }

  private:
    void applyGafAnimation(QMElementView* view, int code);
    void removeAuxiliary(engine::Node* node);
    void setSpinButtonTextures(bool autoSpin);
    engine::Node* runAfter(float seconds, const std::function<void()>& step);
    void tintResult(QMElementView* view, bool dark, float seconds);
};
