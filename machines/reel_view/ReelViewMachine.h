#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/Director.h"
#include "machines/reel_view/ReelViewRules.h"
#include "slot/GameScene.h"

class QMCAppHelper;
class QMCElementMatrix;
class QMElementView;
class QMReelView;

namespace engine {
class GAFAsset;
class Scene;
}  // namespace engine

// The common shape of the machines on the second reel system (2026-2028): a result matrix
// instead of the classic reel grid, three clipping reel views in a framed container, reels
// stopped by timed actions with anticipation, the payment after the last one. A machine hands
// it its layout and rules and overrides the steps where it departs.
class ReelViewMachine : public GameScene {
  public:
    static constexpr int kExcitementTag = 2417;
    static constexpr int kReelShadowTag = 2346;
    static constexpr int kReelStopSound = 1003;
    static constexpr int kExcitementSound = 1004;

    // What one machine brings to the template.
    struct Layout {
        int code = 0;
        int capacity = 0;
        int windowSize = 0;
        int columns = 3;
        int rows = 3;
        int lineIndex[3] = {};  // window indices of the line
        const int32_t* strip = nullptr;
        const int32_t (*weights)[ReelViewRules::kStops] = nullptr;
        const int* codes = nullptr;  // the machine's own symbols
        int codeCount = 0;
        float excitementDelay = 4.8f;  // added to the third stop's 1.2 s when exciting
        bool winControl = true;
        float curve[3] = {65, 0, -65};
        float xScale[3] = {0.46f, 0.5f, 0.55f};
    };

    // The engine switched to its 2D projection, then a scene holding a new machine.
    template <class Machine>
    static engine::Scene* createReelViewScene(int code);

    explicit ReelViewMachine(const Layout& layout);
    ~ReelViewMachine() override;
    bool init() override;

    void generateResult(int reelSet) override;
    void checkValueClintAndServer(engine::ValueMap record) override;
    void changeTotalProbabilities() override;
    void checkExcitement() override;
    void checkFadeInOut(int reelStopped) override;
    void quickResetAndUpdateUI() override;
    void updateServerDataOnMachine() override;
    void rollUpdator(float dt) override;
    std::vector<engine::Sprite*> setResult(int stop, int reel, int reelSet) override;
    void spin() override;
    void setSlotScrns(int reelSet) override;

    // The template's own steps.
    void dataInitialization();
    void constructReelsContainer();
    virtual engine::Node* constructBlurReel(QMReelView* reelView) = 0;
    // Points every result view at its window element and shows it.
    void preStopSetup();
    void scheduleReelStop();
    // 0 with an empty window, 1 normal, 2 exciting.
    virtual int checkForExcitingElements() = 0;
    void stopReelSpin(QMReelView* reelView, bool fast);
    virtual void slotDidStop(float dt);
    void queueReels(QMReelView* reelView);
    void setReelOpacity(uint8_t opacity);
    virtual void addElementGafAnim() = 0;
    void removeReelViewsGaf();

    // The line's codes of the last draw, reel order.
    void lineCodes(int* codes) const;
    const Layout& getLayout() const { return layout; }
    // The machine's asset folder under the current machine root.
    std::string assetPath() const { return machineAssetPath(machineCode); }
    // 2 when animations are loaded.
    static int assetMode();

    QMCElementMatrix* matrix = nullptr;  // owned
    QMCAppHelper* helper = nullptr;
    std::vector<QMReelView*> reelViews;
    std::map<int, engine::GAFAsset*> gafAssets;  // retained
    int reelsBuilt = 0;
    engine::Sprite* reelBackground = nullptr;
    // The payment of this spin has run: a second stop of the last reel pays nothing more.
    bool stopHandled = false;

  protected:
    // Where the machine departs from the template.
    virtual bool quickStopAllowed() const { return !freeSpinMode; }
    // Runs the false-win step of this draw.
    virtual bool decidesDraw() const { return true; }
    // The y of row j about the reel view's mid height, and whether it takes its resting tilt.
    virtual float rowOffset(int row, float symbolWidth, float symbolHeight) const = 0;
    virtual bool restingTilt(int row) const = 0;
    virtual int startCode(int reel, int row) const = 0;
    virtual float rowShiftX(int /*reel*/, int /*row*/) const { return 0; }
    // Per-symbol effect after a result view's landing move of the given seconds; a machine may
    // lengthen the moves of the views after it, and the wait before the payment with them.
    virtual void afterLanding(QMElementView* /*view*/, float& /*seconds*/) {}
    // Feature nodes hidden and effects undone as a spin starts.
    virtual void resetForSpin() {}
    // The spin's flags and win cleared and the reels set rolling: the end of every spin.
    void startSpinRolling();
    virtual void placeReelBackground(engine::Sprite* /*background*/) {}
    // Loads the machine's animations (asset mode 2).
    virtual void loadAnimations() {}
    void loadAnimation(int key, const char* format);
    void playEffect(int id, bool loop = false);
    // The excitement animation of a reel, running, at the reel's top.
    void addExcitement(QMReelView* reelView, int number, bool mirrored, bool looped);
    void removeExcitement();
    // A strip of count blurred views one height of the frame apart about the reel's middle,
    // codeOf(i) the code of view i; the wrap bound lies heightFactor frame heights away.
    engine::Node* blurStrip(QMReelView* reelView, const char* frame, int count, float heightFactor,
                            const std::function<int(int)>& codeOf);
    // The window rebuilt around these line stops (a near miss).
    void showLineStops(const int* lineStops);
    // The reel shadow's animation shown and resumed: an ordinary win's highlight.
    void showShadowAnimation();

    Layout layout;

  private:
    int drawDepth = 0;
};

template <class Machine>
engine::Scene* ReelViewMachine::createReelViewScene(int code) {
    engine::Director::getInstance()->setProjection2D();
    return createSceneOf<Machine>(code);
}
