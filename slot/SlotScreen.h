#pragma once

#include <vector>

#include "engine/Node.h"
#include "slot/MachineTraits.h"

namespace engine {
class Action;
class ActionManager;
class DrawNode;
class Sprite;
class Texture2D;
}  // namespace engine

class GameScene;
class Reel;

// The reel grid of one reel set of a classic machine: per reel its art, a clipping window and
// the strips that scroll in it. It starts a spin, scrolls, stops the reels one at a time on the
// machine's drawn stops, keeps each stopped reel's result sprites and darkens reels on request.
class SlotScreen : public engine::Node {
  public:
    // Tag of a darkening overlay, removed at the next spin.
    static constexpr int kDarkOverlayTag = 2313;
    // Tag of the settling bounce the machine runs on a stopped reel's sprites.
    static constexpr int kBounceActionTag = 2414;

    static SlotScreen* create(const int* strip, int machineCode, int layoutVariant,
                              const int* wildData);
    // Lays out the reels of the variant and builds their strips.
    using engine::Node::init;
    bool init(const int* strip, int layoutVariant, const int* wildData);

    virtual engine::Vec2 getReelDimentions() const { return ReelDimentions; }
    virtual void setReelDimentions(const engine::Vec2& value) { ReelDimentions = value; }
    virtual int getTotalReels() const { return TotalReels; }
    virtual void setTotalReels(int value) {
        TotalReels = value;
        noteWait();
    }
    virtual bool getIsForceStop() const { return IsForceStop; }
    virtual void setIsForceStop(bool value) { IsForceStop = value; }
    virtual std::vector<std::vector<engine::Sprite*>> getResultReel() const { return ResultReel; }
    // The same without a copy, for the win's passes over the shown sprites.
    const std::vector<std::vector<engine::Sprite*>>& resultReel() const { return ResultReel; }
    virtual void setResultReel(const std::vector<std::vector<engine::Sprite*>>& list);
    virtual std::vector<std::vector<engine::Sprite*>> getResultReelAncient() const {
        return ResultReelAncient;
    }
    virtual void setResultReelAncient(const std::vector<std::vector<engine::Sprite*>>& list);
    virtual std::vector<Reel*> getDisplayedReels() const { return DisplayedReels; }
    virtual void setDisplayedReels(const std::vector<Reel*>& list);
    virtual std::vector<Reel*> getPhysicalReels() const { return PhysicalReels; }
    virtual void setPhysicalReels(const std::vector<Reel*>& list);
    // The physical reel of a lane, or null: what a stop places its result on, with no copy.
    Reel* physicalReel(int lane) const {
        return lane >= 0 && lane < static_cast<int>(PhysicalReels.size())
                   ? PhysicalReels[static_cast<size_t>(lane)]
                   : nullptr;
    }
    virtual std::vector<Reel*> getBlurReels() const { return BlurReels; }
    virtual void setBlurReels(const std::vector<Reel*>& list);
    virtual std::vector<Reel*> getBlurReelsWild() const { return BlurReelsWild; }
    virtual void setBlurReelsWild(const std::vector<Reel*>& list);
    virtual std::vector<Reel*>& getWildReel() { return WildReel; }
    virtual void setWildReel(const std::vector<Reel*>& list);

    // The spin of this grid.
    void startRoll(bool respin);
    // Stops the next rolling reel; t of -1 is a quick stop. True when it was the last one.
    bool stopARoll(float t);
    void updateSlot(float dt);
    // The last pass over a machine's grids, all under it and none able to hold a reel: while
    // the pass's stamp (Reel::passStamp) and the holders made stand and the machine keeps its
    // grids (it forgets the pass as it removes a child), the next frame rolls its driver alone.
    struct KeptPass {
        uint64_t stamp = 0;  // 0: none kept
        unsigned holders = 0;
        int count = 0;
        Reel* driver = nullptr;
        void forget() { stamp = 0; }
    };
    // updateSlot of each of the first count grids (null ones skipped), in one pass, kept for
    // the machine they are under where it may be.
    static void updateSlots(SlotScreen* const* grids, int count, float dt,
                            const engine::Node* machine, KeptPass& kept);
    // updateSlot of a machine's only grid, kept as updateSlots keeps its pass.
    void updateSlot(float dt, const engine::Node* machine, KeptPass& kept);
    // True while a reel rolls or a stopped reel still settles; runs the anticipation hooks.
    bool isSlotRunning() {
        // What the last stop, start or check left known, with no sums each frame.
        if (_parent == runsUnder) return true;
        if (_parent == cachedParent) {
            if (wait == Wait::Finished) {
                if (!cachedAnimations->empty()) removeMachineAnimations();
                return false;
            }
            // The bounce waited on is still the action manager's (it lets go as it ends or is
            // stopped): nothing else the full answer reads has moved.
            if (wait == Wait::Bounces && bounce->getReferenceCount() > 1) return true;
            if (wait >= Wait::Settles) return runningOnceStopped();
        }
        return runningAsked();
    }
    // What a machine's grids answered together in a frame where none had anything to run but
    // answer and none has since noted another wait: the frames after it answer alike while the
    // bounces waited on run and no grid that is done finds the machine's animations to remove.
    struct JoinedWaits {
        uint64_t noted = 0;  // notes at the join (0: none)
        int count = 0;
        bool running = false;
        const std::vector<engine::Node*>* animations = nullptr;  // a grid is done: to watch
        int bounceCount = 0;
        const engine::Ref* bounces[4] = {};
        // The grids changed parents: joined anew.
        void forget() { noted = 0; }
    };
    // isSlotRunning of each of the first count grids (null ones skipped), in order, true when
    // one runs; what `joined` keeps, while it holds, without asking them.
    static bool areSlotsRunning(SlotScreen* const* grids, int count, JoinedWaits& joined) {
        if (joined.noted == notes && joined.count == count && joinedHolds(joined))
            return joined.running;
        return askSlots(grids, count, joined);
    }
    // On (the default), areSlotsRunning keeps the grids' joined answer; off, each frame asks
    // every grid.
    static void setWaitsJoined(bool joined);
    static bool areWaitsJoined();
    void updateSlotWild(float dt);
    // Darkens reels from to to - 1.
    void lightsOff(int from, int to);
    // On (the default), a start stops what the results and dark overlays run in one pass of
    // the action manager each; off, one sprite after the other (the reference of the batched).
    static void setStartBatched(bool batched);
    static bool isStartBatched();
    // On (the default), a stopped reel found settled is not asked again until the grid's next
    // stop or start (only a stop starts a settling bounce); off, every frame asks every one.
    static void setSettledKept(bool kept);
    static bool isSettledKept();
    // On (the default), the dark overlays a start removes are kept and shown again by the next
    // lightsOff, set as a new one; off, each is made anew.
    static void setOverlaysKept(bool kept);
    static bool areOverlaysKept();
    // On (the default), a grid whose stopped reels have no check due answers that it runs
    // without asking again until its next stop or start; off, every frame asks in full.
    static void setWaitsKept(bool kept);
    static bool areWaitsKept();
    // On (the default), the reels' pass asks nothing of a machine that holds no reel
    // (GameScene::mayHoldReels); off, it asks the machine of every reel (the reference).
    static void setUnheldSkipped(bool skipped);
    static bool areUnheldSkipped();
    // On (the default), a pass over the grids, lists and holders of the last one, none of
    // which may hold a reel, rolls its driver in one test; off, each pass looks at every grid.
    static void setPassKept(bool kept);
    static bool isPassKept();
    // On (the default), what a grid's wait is known to answer is noted where it changes and
    // read in one test; off, each frame works it out from the stops.
    static void setWaitsNoted(bool noted);
    static bool areWaitsNoted();
    // On (the default), a grid found waiting on a settling bounce asks only that bounce each
    // frame until it ends; off, each frame asks in full.
    static void setBouncesWatched(bool watched);
    static bool areBouncesWatched();
    // What the starts of these grids do first in removing their dark overlays: their actions
    // stopped, in one pass of the action manager for all (each start's own pass then finds none).
    static void stopDarkOverlayActions(SlotScreen* const* grids, int count);
    // On (the default), a start of several grids stops their overlays' actions together; off,
    // each grid's start stops its own.
    static void setOverlayStopsJoined(bool joined);
    static bool areOverlayStopsJoined();
    // On (the default), a start keeps the rows of its results' sprites and the next stops fill
    // them in place; off, each stop's row is a new one (the reference of the kept).
    static void setResultRowsKept(bool kept);
    static bool areResultRowsKept();
    // 1 scrolls down, -1 up.
    void setReelsDirection(int direction);

    ~SlotScreen() override;

    explicit SlotScreen(int machineCode);

  private:
    void build(const int* strip, int layoutVariant, const int* wildData);
    bool isHeld(int reel, bool starting) const;
    void removeDarkOverlays(engine::ActionManager& actions);
    // The dark overlays among the children, added to `into`.
    void collectDarkOverlays(std::vector<engine::Node*>& into) const;
    // True when isSlotRunning has a check to run once the bounces end, stopped reels stopped.
    bool stopCheckDue(const GameScene& scene, size_t stopped) const;
    // What a grid's wait answers with nothing to run; Settles: none of runningAsked's quick
    // answers holds; Bounces: Settles, with `bounce` found running; Ask: not known.
    enum class Wait : unsigned char { Ask, Runs, Finished, Settles, Bounces };
    // The wait of the stops, checks and settles as they now stand.
    void noteWait() const;
    // isSlotRunning worked out from the stops.
    bool runningAsked();
    // What isSlotRunning answers once a reel has stopped, asked in full.
    [[gnu::noinline]] bool runningOnceStopped();
    // The machine's removeAnimations, for a grid found stopped and settled.
    void removeMachineAnimations();
    // The bounce of a stopped reel found running, or null.
    [[gnu::noinline]] engine::Action* resultsSettling();
    // The held bounce given back.
    void letGoBounce() const;
    static bool joinedHolds(const JoinedWaits& joined) {
        for (int b = 0; b < joined.bounceCount; ++b)
            if (joined.bounces[b]->getReferenceCount() <= 1) return false;
        return !joined.animations || joined.animations->empty();
    }
    // areSlotsRunning asking every grid, then joining what they answer.
    [[gnu::noinline]] static bool askSlots(SlotScreen* const* grids, int count,
                                           JoinedWaits& joined);
    // What the grids' waits now answer without a call, kept in joined where all of them do.
    static void join(SlotScreen* const* grids, int count, JoinedWaits& joined);
    // Bumped by every grid's change of what it notes: a joined answer older holds no more.
    static inline uint64_t notes = 1;
    // After a stop, a start or new results: the bounces are to be asked again.
    void forgetSettled();
    // ResultReel emptied, its rows kept for the next stops while the switch is on.
    void clearResults();
    GameScene* machine() const;
    // machine() for a new parent.
    [[gnu::noinline]] GameScene* machineOfParent() const;
    // What holds the reels while they scroll: the machine, or null where none may be held.
    [[gnu::always_inline]] inline GameScene* reelsHolder() const;
    // The pass just rolled over count grids kept where its driver rolls every reel, all grids
    // are under the machine and none of them could hold a reel.
    static void keep(SlotScreen* const* grids, int count, const engine::Node* machine, Reel* driver,
                     KeptPass& kept);
    // updateSlot, inline in the grids' pass.
    [[gnu::always_inline]] inline void rollReels(float dt);
    // A removed dark overlay to show again while it shows the cached image, or null.
    engine::Sprite* keptOverlay(const engine::Texture2D* image);

    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    engine::Rect safeArea;
    engine::Vec2 ReelDimentions;  // scaled width and height of one reel background
    int TotalReels;
    int machineCode;
    // The row of machineCode, looked up once: the reels ask it every frame.
    const MachineTraits& traits;
    bool IsForceStop = false;
    std::vector<std::vector<engine::Sprite*>> ResultReel;  // per stopped reel, stop order
    std::vector<std::vector<engine::Sprite*>>
        ResultReelAncient;  // sticky wilds: kept over free spins
    std::vector<Reel*> DisplayedReels;
    std::vector<Reel*> PhysicalReels;
    std::vector<Reel*> BlurReels;
    std::vector<Reel*> BlurReelsWild;
    std::vector<Reel*> WildReel;

  public:
    // Per reel: left x, middle y and right x of its background; the machine redraws the line.
    std::vector<float> payLinePoints;
    engine::DrawNode* payLineNode = nullptr;
    std::vector<engine::Sprite*> wildMirajSprites;

  private:
    std::vector<int> resultReelIndex;                     // the reel of each entry of ResultReel
    std::vector<std::vector<engine::Sprite*>> spareRows;  // ResultReel's rows a start emptied
    bool respinStarted = false;                           // a respin may leave reel 1 standing
    size_t settledResults = 0;      // leading entries of ResultReel whose bounce has ended
    bool finished = false;          // every reel stopped and settled, with a machine
    size_t waitingStops = 0;        // stops after which no check was due (0: none known)
    mutable Wait wait = Wait::Ask;  // what isSlotRunning answers, noted where it changes
    // The parent under which the wait is Runs, or this (no node's parent): one test a frame.
    mutable const engine::Node* runsUnder = this;
    // The first settling bounce found running, held while the wait is Bounces.
    mutable engine::Ref* bounce = nullptr;
    // The dark overlays a start removes, kept for its room.
    std::vector<engine::Node*> overlays;
    // The overlays above, collected and stopped with every grid's by stopDarkOverlayActions.
    bool overlaysStopped = false;
    // Removed dark overlays, held for the next lightsOff.
    std::vector<engine::Sprite*> spareOverlays;
    mutable engine::Node* cachedParent = nullptr;
    mutable GameScene* cachedMachine = nullptr;
    // The machine's animations, what its removeAnimations removes (null: no machine).
    mutable const std::vector<engine::Node*>* cachedAnimations = nullptr;
};
