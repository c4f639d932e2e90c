#pragma once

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
        for (size_t i = 0; i < count; ++i) {
            Reel* reel = each[i];
            if (holder && holder->isReelHeld(static_cast<int>(i))) {
                if (reel->followed || reel->driving) reel->heldFromShare(dt);
                continue;
            }
            if (RollShare* share = reel->followed) {
                if (share->stands(each, count, i)) continue;
                reel->leaveShare();
            }
            reel->roll(dt);
        }
        if (joinsDue != 0) formShares(each, count);
    }
    // On (the default), reels of a grid whose rolls are alike to the bit roll once for all; off,
    // each rolls its own (the reference of the shared).
    static void setRollsShared(bool shared);
    static bool areRollsShared();
    // True while the reel's roll is shared with others of its grid.
    bool isRollShared() const { return followed || driving; }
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

    // Reels of one grid that roll alike: the driver (the last of them in the grid's list, at
    // slot last) rolls, the others follow its roll and take it when they leave.
    struct RollShare {
        Reel* driver = nullptr;
        Reel* const* reels = nullptr;  // the grid's list the share rolls in
        size_t count = 0;
        size_t last = 0;
        std::vector<Reel*> followers;
        // A follower at slot i of the list at hand stands: the driver rolls later in this pass.
        bool stands(Reel* const* each, size_t size, size_t i) const {
            return each == reels && i < last && last < size && each[last] == driver && sharesLive;
        }
    };

    // One frame of this reel's own scroll.
    void roll(float dt) {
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
    // Drives a share like share (its list and followers) from slot of the list.
    void drive(const RollShare& share, size_t slot);
    [[gnu::noinline]] void quitShare();
    // A member held in the pass: a follower takes the roll, not yet rolled this frame; a
    // driver's followers, rolled past already, take it and roll this frame on their own.
    [[gnu::noinline]] void heldFromShare(float dt);
    // The reels of the list whose slow frame has just been rolled join a share or make one
    // with a reel that rolls alike.
    [[gnu::noinline]] static void formShares(Reel* const* each, size_t count);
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

    float travelled = 0;        // points scrolled since the positions were recorded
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
    size_t shareSlot = 0;
    bool joinDue = false;  // a slow frame rolled since the pass last looked for a share
    static inline int joinsDue = 0;
    static inline bool rollsShared = true;
    static inline bool sharesLive = true;  // rollsShared while the scroll is deferred
    mutable engine::Node* cachedScene = nullptr;
    mutable GameScene* cachedOwner = nullptr;
};
