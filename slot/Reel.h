#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "slot/MachineTraits.h"
#include "slot/ReelStrip.h"

namespace engine {
class Sprite;
}

class GameScene;

// One vertical strip of sprites in a reel window of the reel grid: the physical reel (2501)
// with one symbol per strip stop, the blur reel (2502) that scrolls while spinning, and the
// wild reels (2503, 2504) of the machines with wild strips.
class Reel : public engine::Node, private engine::DeferredPositions {
  public:
    static constexpr int kPhysical = 2501;
    static constexpr int kBlur = 2502;
    static constexpr int kWild = 2503;
    static constexpr int kWildBlur = 2504;

    static Reel* create(int machineCode, int lane, int reelType, const int* strip);
    // Builds the strip of its type, fitted to the screen.
    using engine::Node::init;
    bool init(int machineCode, int lane, int reelType, const int* strip);

    virtual bool getHaveWild() const { return HaveWild; }
    virtual void setHaveWild(bool value) { HaveWild = value; }
    virtual bool getRolling() const { return Rolling; }
    virtual void setRolling(bool value) { Rolling = value; }
    virtual int getDirectn() const { return Directn; }
    virtual void setDirectn(int value) {
        leaveShare();
        Directn = value;
        unbound();
    }
    virtual int getLaneCode() const { return LaneCode; }
    virtual void setLaneCode(int value) { LaneCode = value; }
    virtual float getSpeed() const { return followed ? followed->driver->Speed : Speed; }
    virtual void setSpeed(float value) {
        leaveShare();
        Speed = value;
        quickFrame = kNoFrame;
    }
    // The lists as they are: the sprites' places settled first, as a caller may move them.
    virtual std::vector<engine::Sprite*>& getElementsVec() {
        settlePositions();
        return ElementsVec.sprites();
    }
    virtual void setElementsVec(const std::vector<engine::Sprite*>& list);
    virtual std::vector<engine::Sprite*> getDispElementsVec() const { return DispElementsVec; }
    virtual void setDispElementsVec(const std::vector<engine::Sprite*>& list);
    virtual std::vector<float>& getElementsPosVec() {
        settlePositions();
        return ElementsVec.places();
    }
    virtual void setElementsPosVec(const std::vector<float>& list);

    // Building the strip by type.
    void setReel(int machineCode, int lane, int reelType, const int* strip);
    void setPhysicalReel(const int* strip);
    void setBlurReel();
    void setWildReel(const int* wildStrip);
    void setWildBlurReel(const int* wildStrip);
    void clearWildReel();

    // One frame of scroll while rolling, of this reel alone; the machine's rolling wild.
    void updateRoll(float dt) {
        leaveShare();
        roll(dt);
    }
    // updateRoll of each reel of a grid the holder does not hold (null: none is held); inline in
    // the grid's pass, where the holder's type is known. Reels of the grid that roll alike to the
    // bit share one roll: the last of them rolls, the others follow it unrolled. The list keeps
    // the order its reels share in: a reel is started or set anew (and leaves) before its list
    // is laid out otherwise.
    template <typename Holder>
    [[gnu::always_inline]] static inline void updateRolls(const std::vector<Reel*>& reels, float dt,
                                                          const Holder* holder) {
        Reel* const* each = reels.data();
        const size_t count = reels.size();
        if (count == 0) return;
        // A list whose reels all follow its last, none held, rolls that one alone.
        if (Reel* driver = listDriver(reels); driver && !holds(holder, count)) {
            driver->roll(dt);
        } else {
            rollList(each, count, dt, holder);
        }
        if (joinsDue != 0) {
            const Lane lane = {each, count};
            joinShares(&lane, 1);
        }
    }
    // One grid of a pass over several: its reels and what holds them (null: none).
    template <typename Holder>
    struct PassGrid {
        const std::vector<Reel*>* reels;
        const Holder* holder;
    };
    static constexpr size_t kPassGrids = 4;
    // The last reel of a grid's list where every other follows it (null: none).
    static Reel* listDriver(const std::vector<Reel*>& reels) {
        const size_t count = reels.size();
        if (count == 0) return nullptr;
        Reel* driver = reels[count - 1];
        const RollShare& share = driver->room;
        const bool all = driver->driving && share.pass == 0 && share.list == reels.data() &&
                         share.count == count && share.last == count - 1 &&
                         share.followers.size() + 1 == count && sharesLive;
        return all ? driver : nullptr;
    }
    // updateRolls of each of count grids in turn, gridAt(g) giving the g-th (its reels null:
    // none). While on, alike reels of all the grids share one roll, the last of them in the pass
    // rolling; a pass whose reels all follow it, none held, rolls it alone. More than
    // kPassGrids grids roll each on its own.
    template <typename Holder, typename GridAt>
    static void updatePass(size_t count, GridAt gridAt, float dt) {
        if (!gridsShared || count > kPassGrids) {
            // No later pass keeps the lists laid out before.
            passCount = 0;
            ++passChanges;
            rollEach<Holder>(count, gridAt, dt);
            return;
        }
        // The lists laid out in passLists, with no branch a grid: nonzero changed bits tell a
        // list other than the last pass's, nonzero mixed bits a holder other than the first's.
        Lane* lane = passLists;
        uintptr_t changed = 0;
        uintptr_t mixed = 0;
        const Holder* holder = nullptr;
        for (size_t g = 0; g < count; ++g) {
            const PassGrid<Holder> grid = gridAt(g);
            if (!grid.reels) continue;
            Reel* const* reels = grid.reels->data();
            const size_t size = grid.reels->size();
            changed |=
                (reinterpret_cast<uintptr_t>(reels) ^ reinterpret_cast<uintptr_t>(lane->reels)) |
                (size ^ lane->count);
            lane->reels = reels;
            lane->count = size;
            holder = lane == passLists ? grid.holder : holder;
            mixed |= reinterpret_cast<uintptr_t>(grid.holder) ^ reinterpret_cast<uintptr_t>(holder);
            ++lane;
        }
        const size_t rolled = static_cast<size_t>(lane - passLists);
        const bool oneHolder = mixed == 0;
        if (rolled == 0) return;
        // The lists laid out as the last pass's keep its number, and the shares across them.
        if (changed != 0 || rolled != passCount) layPass(rolled);
        passOn = passNumber;
        if (Reel* driver = passDriver();
            driver && !(oneHolder ? holds(holder, passWidest) : anyHeld<Holder>(count, gridAt))) {
            driver->roll(dt);
            if (joinsDue != 0) joinShares(passLists, rolled);
            passOn = 0;
            return;
        }
        passGrid = 0;
        for (size_t g = 0; g < count; ++g) {
            const PassGrid<Holder> grid = gridAt(g);
            if (!grid.reels) continue;
            rollList(grid.reels->data(), grid.reels->size(), dt, grid.holder);
            ++passGrid;
        }
        if (joinsDue != 0) joinShares(passLists, rolled);
        passOn = 0;
    }
    // Bumped by every change of what a pass lays out or shares (lists, shares, switches): a
    // pass kept from before holds while it stands.
    static uint64_t passStamp() { return passChanges; }
    // A change the pass reads elsewhere (a grid's list, what may hold it).
    static void notePassChange() { ++passChanges; }
    // The driver every reel of the pass laid out last follows, none held (null: none).
    static Reel* laidDriver() { return passCount != 0 && gridsShared ? passDriver() : nullptr; }
    // The frame of the pass laid out last, passStamp unchanged since laidDriver gave its
    // driver, none of its reels held: the driver's roll alone.
    static void rollLaidPass(Reel& driver, float dt) {
        driver.roll(dt);
        if (joinsDue != 0) {
            passOn = passNumber;
            joinShares(passLists, passCount);
            passOn = 0;
        }
    }
    // The same for a grid's list and its listDriver.
    static void rollDrivenList(Reel& driver, float dt) {
        driver.roll(dt);
        if (joinsDue != 0) {
            const Lane lane = {driver.room.list, driver.room.count};
            joinShares(&lane, 1);
        }
    }
    // On (the default), updatePass shares rolls across its grids; off, each grid's reels share
    // among themselves alone (the reference of the shared across grids).
    static void setGridsShared(bool shared);
    static bool areGridsShared();
    // On (the default), reels of a grid whose rolls are alike to the bit roll once for all; off,
    // each rolls its own (the reference of the shared).
    static void setRollsShared(bool shared);
    static bool areRollsShared();
    // True while the reel's roll is shared with others.
    bool isRollShared() const { return followed || driving; }
    // True while this reel and other take one roll.
    bool sharesRollWith(const Reel& other) const {
        const Reel* mine = driverOfShare();
        return mine && mine == other.driverOfShare();
    }
    // On (the default), a frame as long as the last steps by the last one's step, worked out
    // once; off, every frame works out its speed and step (the reference of the quick frames).
    // Takes hold for the frames after a reel's next one.
    static void setFramesQuick(bool quick);
    static bool areFramesQuick();
    void updateWildRoll(float dt);
    // Moves every sprite from its recorded place and recycles the first one once it has left
    // the window; true when it did. A machine's rolling wild moves its column by it. While
    // scrolling is deferred (the default) the sprites keep the recorded places and the reel
    // the one offset of them all, written into the sprites when anything reads or moves one.
    bool moveAndRecycle(float distance, int direction);
    // Off: every frame writes every sprite's place (the reference the deferred scroll matches).
    static void setScrollDeferred(bool deferred);
    static bool isScrollDeferred();

    void stopRolling(bool fast);
    void setFadeOut(bool fast);
    void setFadeIn();
    // Element scale back on every sprite; win animations paused and hidden.
    void setParentScale();
    // On (the default), setParentScale leaves a sprite that has the element scale already, and
    // a win animation hidden and not running, as they are; off, it sets them again (the
    // reference of the skipped).
    static void setUnchangedSkipped(bool skipped);
    static bool areUnchangedSkipped();
    // Lays the strip out again for a direction (the rewind machines).
    void resetPosition(int direction);
    void startRolling();
    void reSetElements();
    // The machine's asset folder, ending in "/".
    std::string getMString() const;

    ~Reel() override;
    void onExit() override;

    Reel() = default;

  private:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // A frame length no frame has.
    static constexpr float kNoFrame = std::numeric_limits<float>::quiet_NaN();

    // A grid's list as a pass rolls it.
    struct Lane {
        Reel* const* reels;
        size_t count;
    };
    // Reels that roll alike: the driver (the last of them in the pass, at slot last of its
    // grid's list) rolls, the others follow its roll and take it when they leave. A share of
    // pass 0 lives in the driver's list alone; another spans the grids of the passes laid out
    // as the one numbered so, the driver's list the pass's grid-th.
    struct RollShare {
        Reel* driver = nullptr;
        Reel* const* list = nullptr;  // the driver's list
        size_t count = 0;
        size_t last = 0;
        unsigned pass = 0;
        size_t grid = 0;
        std::vector<Reel*> followers;
        // A follower at slot i of the list at hand stands: the driver rolls later in this pass.
        bool stands(Reel* const* each, size_t size, size_t i) const {
            if (pass == 0)
                return each == list && i < last && last < size && each[last] == driver &&
                       sharesLive;
            // The pass laid out as this one's, the driver's list is at hand.
            return pass != 0 && pass == passOn &&
                   (passGrid < grid || (passGrid == grid && i < last)) && list[last] == driver &&
                   sharesLive;
        }
        // The driver's roll carries its followers in the pass numbered on (0: a lone list).
        bool drivesIn(unsigned on) const { return pass == 0 || pass == on; }
    };

    // One frame of this reel's own scroll.
    [[gnu::always_inline]] inline void roll(float dt) {
        // A frame as long as the last, the speed not set since and no reel to hold: the step is
        // the last one's.
        if (dt == quickFrame) {
            // The distance adds up frame by frame, so a change of speed does not make the strip
            // jump.
            travelled += quickStep;
            // Short of the bound the check cannot fire: the frame only moves the offset on.
            if (travelled < rollBound) {
                pendingShift = travelled * rollSign;
                return;
            }
            rollPast();
            return;
        }
        rollAnew(dt);
    }
    // A start's hiding of the win animation a sprite carries (few do: kept out of the loop).
    [[gnu::noinline]] void hideOverlay(engine::Sprite* sprite, bool skip);
    // Out of its share with the roll as it stands (none: nothing to do).
    void leaveShare() {
        if (followed || driving) quitShare();
    }
    // Drives a share of the pass numbered so like share (its followers) from slot of lane, the
    // grid-th list of the pass.
    void drive(const RollShare& share, const Lane& lane, size_t grid, size_t slot, unsigned pass);
    [[gnu::noinline]] void quitShare();
    // updateRolls' frame of each reel of the list in turn.
    template <typename Holder>
    [[gnu::always_inline]] static inline void rollList(Reel* const* each, size_t count, float dt,
                                                       const Holder* holder) {
        for (size_t i = 0; i < count; ++i) {
            Reel* reel = each[i];
            if (holder && holder->isReelHeld(static_cast<int>(i))) {
                if (reel->followed || reel->driving) reel->heldFromShare(dt);
                continue;
            }
            if (RollShare* share = reel->followed) {
                if (share->stands(each, count, i)) continue;
                reel->leaveShare();
            } else if (reel->crossPass != 0 && reel->crossPass != passOn) {
                // Its followers of other grids are not rolled in this pass.
                reel->dissolveShare();
            }
            reel->roll(dt);
        }
    }
    // The driver that every reel of the pass laid out last follows (null: none).
    static Reel* passDriver() {
        const Lane& back = passLists[passCount - 1];
        if (back.count == 0 || !sharesLive) return nullptr;
        Reel* driver = back.reels[back.count - 1];
        const RollShare& share = driver->room;
        const bool all = driver->crossPass == passNumber &&
                         share.followers.size() + 1 == passTotal && share.grid == passCount - 1 &&
                         share.last == back.count - 1;
        return all ? driver : nullptr;
    }
    // A driver's followers take its roll as it stands and leave.
    [[gnu::noinline]] void dissolveShare();
    // The driver of the share the reel is in (null: none).
    const Reel* driverOfShare() const {
        if (followed) return followed->driver;
        return driving ? this : nullptr;
    }
    void stopDriving() {
        driving = false;
        crossPass = 0;
        ++passChanges;
    }
    // updatePass's grids each rolled on its own, sharing within its list.
    template <typename Holder, typename GridAt>
    static void rollEach(size_t count, GridAt gridAt, float dt) {
        for (size_t g = 0; g < count; ++g) {
            const PassGrid<Holder> grid = gridAt(g);
            if (grid.reels) updateRolls<Holder>(*grid.reels, dt, grid.holder);
        }
    }
    // True when the holder (null: none) holds one of the first count slots of a grid.
    template <typename Holder>
    static bool holds(const Holder* holder, size_t count) {
        if (!holder) return false;
        for (size_t i = 0; i < count; ++i)
            if (holder->isReelHeld(static_cast<int>(i))) return true;
        return false;
    }
    // True when the holder of one of the pass's grids holds one of its reels.
    template <typename Holder, typename GridAt>
    static bool anyHeld(size_t count, GridAt gridAt) {
        for (size_t g = 0; g < count; ++g) {
            const PassGrid<Holder> grid = gridAt(g);
            if (grid.reels && holds(grid.holder, grid.reels->size())) return true;
        }
        return false;
    }
    // A new number for the pass's first count lists, and their reels counted.
    static void layPass(size_t count);
    // A member held in the pass: a follower takes the roll, not yet rolled this frame; a
    // driver's followers, rolled past already, take it and roll this frame on their own.
    [[gnu::noinline]] void heldFromShare(float dt);
    // The reels of the pass's count lists whose slow frame has just been rolled join a share or
    // make one with a reel that rolls alike, the pass's last of them driving.
    [[gnu::noinline]] static void formShares(const Lane* lanes, size_t count);
    // formShares, where a share may form.
    static void joinShares(const Lane* lanes, size_t count) { formShares(lanes, count); }
    // This reel, at slot i of the g-th of the count lanes, joins a share of a reel that rolls
    // alike or makes one with it.
    void joinAlike(const Lane* lanes, size_t count, size_t g, size_t i);
    // True when this reel, at slot i of lane g, joined the reel at slot j of lane h.
    bool joins(const Lane* lanes, size_t g, size_t i, size_t h, size_t j);
    // True when this reel's roll is other's to the bit and may be shared.
    bool rollsAlike(const Reel& other) const;
    // The roll of the driver, taken by a follower.
    void takeRollOf(const Reel& driver);

    // The sprites' places as the scroll would have stored them; the reel holds them again.
    void settlePositions() override;
    void deferredBoxChanging() override {
        leaveShare();
        forgetBoxes();
    }
    void forgetBoxes() {
        boxesKnown = false;
        unbound();
    }
    void unbound() {
        rollBound = -kInfinity;
        rollFire = kInfinity;
    }
    void deferScroll(float shift) {
        pendingShift = shift;
        if (!deferred) deferAll();
    }
    void deferAll();
    // updateRoll's frame with its speed worked out.
    [[gnu::noinline]] void rollAnew(float dt);
    // True (and not rolling) while the machine holds this reel.
    [[gnu::noinline]] bool heldStill();
    // speedOfFrame for frames of dt.
    [[gnu::noinline]] void paceFor(float dt);
    // A roll's frame at or past rollBound.
    [[gnu::noinline]] void rollPast();
    // rollPast's frame short of rollFire: the check itself.
    [[gnu::noinline]] void rollChecked();
    // moveAndRecycle, inline in the frame's scroll.
    bool scroll(float distance, int direction);
    // Every sprite's place written from the recorded ones, then the first one's checked.
    [[gnu::noinline]] bool writeScroll(float shift, int direction);
    // Recycles the first sprite once it has left the window; true when it did.
    bool leaves(float shift, int direction);
    // Every sprite's box kept in the strip (deferred only: the sprites tell of changes then).
    void keepBoxes();
    // The bounds for the first sprite and Directn, where its box is kept and plain.
    void boundRoll();
    // The roll's frame past rollFire: the first sprite goes behind the last unchecked.
    template <bool Down>
    void passFirst();
    // Where the first sprite goes behind the last.
    float placeBehind(float shift, int direction) const;
    // Moves the first sprite, gone from the window, behind the last.
    void recycleFirst(float shift, int direction);
    void addSprite(engine::Sprite* sprite, float y);
    void addWildSprites(float spacing);
    GameScene* owner() const;

    int machineCode = 0;
    // The row of machineCode, looked up once: the scroll asks it every frame.
    const MachineTraits* traits = &MachineTraits::of(0);
    int reelType = 0;
    float elementScale = 1;  // the machine's symbol scale
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    bool HaveWild = false;
    bool Rolling = false;
    int Directn = 1;  // 1 moves the sprites down, -1 up
    int LaneCode = 0;
    float Speed = 15000;
    // The sprites from the first, each with its recorded place: the base of the scroll.
    ReelStrip ElementsVec;
    std::vector<engine::Sprite*> DispElementsVec;

    float travelled = 0;  // points scrolled since the positions were recorded
    // travelled below which the first sprite cannot have left the window, so that a roll's
    // frame short of it only moves the offset on, and above which it surely has: the real
    // crossing less and plus a margin far wider than the rounding of the check's float chain.
    float rollBound = -kInfinity;
    float rollFire = kInfinity;
    float rollSign = 1;  // Directn as the bound was worked out for
    bool boxesKnown = false;
    float speedFrame = 0;       // the frame length speedOfFrame is for
    float speedOfFrame = 4000;  // the scroll speed at that frame
    // The frame length whose step is quickStep, Speed times it (kNoFrame: none).
    float quickFrame = kNoFrame;
    float quickStep = 0;
    // While deferred, every sprite stands at its recorded place - pendingShift.
    bool deferred = false;
    float pendingShift = 0;
    std::vector<int> wildCodes;  // the wild strip, kept to rebuild the wild reel
    // The share this reel follows, or its own room while it drives; its slot in the share's
    // list.
    RollShare* followed = nullptr;
    RollShare room;
    bool driving = false;
    unsigned crossPass = 0;  // the pass of the share across grids it drives, else 0
    size_t shareGrid = 0;    // the list of the pass the reel shares in
    size_t shareSlot = 0;
    bool joinDue = false;  // a slow frame rolled since the pass last looked for a share
    static inline int joinsDue = 0;
    // The lists of the last pass over several grids, and its number (none 0); while a pass
    // runs its number (a lone list's 0) and the grid it rolls.
    static inline Lane passLists[kPassGrids] = {};
    static inline size_t passCount = 0;
    static inline size_t passTotal = 0;   // the reels in the lists
    static inline size_t passWidest = 0;  // the longest list's
    static inline unsigned passNumber = 0;
    static inline unsigned passOn = 0;
    static inline uint64_t passChanges = 1;
    static inline size_t passGrid = 0;
    static inline bool gridsShared = true;
    static inline bool rollsShared = true;
    static inline bool sharesLive = true;  // rollsShared while the scroll is deferred
    mutable engine::Node* cachedScene = nullptr;
    mutable GameScene* cachedOwner = nullptr;
};
