#include "slot/Reel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/ZXKResizer.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/ExactSums.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFObject.h"
#include "slot/ExactCast.h"
#include "slot/GameScene.h"
#include "slot/MachineTraits.h"
#include "slot/QMElemnt.h"

namespace {

using engine::exact_sums::bitsOf;
using engine::exact_sums::sameBits;

constexpr int kAnimationTag = QMElemnt::kAnimationTag;

constexpr int kMultiplierReel[] = {2122, 2123, 2125, 2127, 2130, 2132};

constexpr int kCrystalThirdReel[36] = {2121, 2148, 2123, 2148, 2122, 2148, 2124, 2148, 2121,
                                       2148, 2123, 2148, 2122, 2148, 2124, 2148, 2121, 2148,
                                       2123, 2148, 2122, 2148, 2125, 2148, 2121, 2148, 2123,
                                       2148, 2122, 2148, 2121, 2148, 2124, 2148, 2125, 2148};

// The bottom and top of a sprite's box in its reel, as getBoundingBox gives them (the top as
// the box's bottom plus its height). An unrotated sprite needs neither sin nor the four
// corners: its box spans scaleY times its height from its anchored position.
struct VerticalExtent {
    float minY;
    float maxY;
    float height;  // the content's, unscaled
};
// An unrotated box's extent at place y.
inline VerticalExtent extentAt(float y, float scaleY, float anchorY, float height) {
    const float bottom = y - scaleY * anchorY;
    const float top = scaleY * height + bottom;
    const float low = std::min(bottom, top);
    const float high = std::max(bottom, top);
    return {low, low + (high - low), height};
}
// The anchor in points, as getAnchorPointInPoints gives it, from the height at hand.
inline float anchorYOf(const engine::Sprite* sprite, float height) {
    return sprite->isIgnoreAnchorPointForPosition() ? 0.f : sprite->getAnchorPoint().y * height;
}
// The sprite's place y is given: a deferred scroll has not written it yet.
VerticalExtent verticalExtentOf(const engine::Sprite* sprite, float y) {
    const float height = sprite->getContentSize().height;
    if (sprite->getRotation() != 0) {
        const engine::Rect box = sprite->getBoundingBox();
        return {box.getMinY(), box.getMaxY(), height};
    }
    const float scaleY = sprite->getScaleY();
    return extentAt(y, scaleY, anchorYOf(sprite, height), height);
}
// Scrolling down a box has left once its top is a box height below the window, scrolling up
// once its bottom is above it.
inline bool leftWindow(const VerticalExtent& box, int direction, const engine::Size& visibleSize,
                       const engine::Vec2& visibleOrigin) {
    if (direction == 1) return !(box.maxY > -visibleOrigin.y - box.height);
    if (direction == -1) return !(box.minY < visibleSize.height + visibleOrigin.y);
    return false;
}

// The travelled distances below which a kept first box at place, scrolled by sign (1 down,
// -1 up), cannot have left the window and above which it surely has; false where it has none.
inline bool boundsOf(const ReelStrip::Box& box, float place, float sign, float& below,
                     float& above) {
    // A box not plain has an infinite margin.
    const float margin = std::fabs(place) * 0x1p-12f + box.margin;
    if (!(margin < 1e26f)) return false;
    // sign * place + edge, the product exact.
    const float crossing = sign > 0 ? place + box.downEdge : -place + box.upEdge;
    below = crossing - margin;
    above = crossing + margin;
    return true;
}

bool& scrollDeferred() {
    static bool deferred = true;
    return deferred;
}

bool& framesQuick() {
    static bool quick = true;
    return quick;
}

bool& unchangedSkipped() {
    static bool skipped = true;
    return skipped;
}

}  // namespace

void Reel::setScrollDeferred(bool deferred) {
    scrollDeferred() = deferred;
    sharesLive = rollsShared && deferred;
    ++passChanges;
}

bool Reel::isScrollDeferred() {
    return scrollDeferred();
}

void Reel::setRollsShared(bool shared) {
    rollsShared = shared;
    sharesLive = shared && scrollDeferred();
    ++passChanges;
}

bool Reel::areRollsShared() {
    return rollsShared;
}

void Reel::layPass(size_t count) {
    passCount = count;
    if (++passNumber == 0) passNumber = 1;
    ++passChanges;
    passTotal = 0;
    passWidest = 0;
    for (size_t g = 0; g < count; ++g) {
        passTotal += passLists[g].count;
        passWidest = std::max(passWidest, passLists[g].count);
    }
}

void Reel::setGridsShared(bool shared) {
    gridsShared = shared;
    ++passChanges;
}

bool Reel::areGridsShared() {
    return gridsShared;
}

void Reel::setFramesQuick(bool quick) {
    framesQuick() = quick;
}

bool Reel::areFramesQuick() {
    return framesQuick();
}

Reel* Reel::create(int machineCode, int lane, int reelType, const int* strip) {
    return engine::createAndInit<Reel>(machineCode, lane, reelType, strip);
}

bool Reel::init(int machineCode, int lane, int reelType, const int* strip) {
    if (!engine::Node::init()) return false;
    setReel(machineCode, lane, reelType, strip);
    ZXKResizer::getInstance()->setFinalScaling(this);
    return true;
}

Reel::~Reel() {
    settlePositions();
    removeAllChildrenWithCleanup(true);
    ElementsVec.sprites().clear();
    DispElementsVec.clear();
    ElementsVec.places().clear();
}

void Reel::setElementsVec(const std::vector<engine::Sprite*>& list) {
    settlePositions();
    ElementsVec.sprites() = list;
}
void Reel::setDispElementsVec(const std::vector<engine::Sprite*>& list) {
    DispElementsVec = list;
}
void Reel::setElementsPosVec(const std::vector<float>& list) {
    settlePositions();
    ElementsVec.places() = list;
}

void Reel::setReel(int code, int lane, int type, const int* strip) {
    settlePositions();
    machineCode = code;
    traits = &MachineTraits::of(code);
    reelType = type;
    // The window the boxes were kept for may change.
    ElementsVec.dropBoxes();
    travelled = 0;
    elementScale = traits->symbolScale;
    engine::Director* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    HaveWild = false;
    Rolling = false;
    Directn = 1;
    LaneCode = lane;
    Speed = 15000;
    quickFrame = kNoFrame;
    if (type == kBlur) setBlurReel();
    if (type == kPhysical) setPhysicalReel(strip);
}

void Reel::setPhysicalReel(const int* strip) {
    const int* codes = strip;
    int count = traits->stripLength;
    if (LaneCode == 3) {
        codes = kMultiplierReel;
        count = 6;
    } else if (traits->crystalThirdReel && LaneCode == 2) {
        codes = kCrystalThirdReel;
    }
    if (!codes) return;
    settlePositions();
    // Building twice must not leave the first strip's symbols behind.
    for (engine::Sprite* sprite : ElementsVec) sprite->removeFromParentAndCleanup(true);
    ElementsVec.sprites().clear();
    ElementsVec.places().clear();
    int shown = -1;
    if (LaneCode == 3) {
        shown = 5;
    } else if (LaneCode >= 0 && LaneCode < 3) {
        shown = traits->restStops[static_cast<size_t>(LaneCode)];
    }
    for (int k = 0; k < count; ++k) {
        QMElemnt* element = QMElemnt::createElement(machineCode, codes[k], k, LaneCode);
        if (!element) continue;
        if (k != shown) element->setOpacity(0);
        element->setScale(elementScale);
        ElementsVec.sprites().push_back(element);
        ElementsVec.places().push_back(element->getPositionY());
        addChild(element);
    }
}

void Reel::setBlurReel() {
    int frames = traits->blurFrames;
    if (frames <= 0) return;
    int previous = 0;
    for (int j = 1; j <= frames; ++j) {
        int b = previous;
        while (b == previous) {
            uint32_t r = engine::Random::next31();
            if (LaneCode == 3) {
                b = static_cast<int>(r % 6) + 8;
            } else if (traits->crystalThirdReel) {
                b = LaneCode < 2 ? static_cast<int>(r % 5) + 6 : static_cast<int>(r % 6) + 1;
            } else {
                b = static_cast<int>(r % static_cast<uint32_t>(frames)) + 1;
            }
        }
        previous = b;
        char name[32];
        std::snprintf(name, sizeof name, "blur_%d.png", b);
        engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(name);
        if (!frame) continue;  // a pack without this frame scrolls with one frame fewer
        addSprite(frame, frame->getContentSize().height * 0.75f * static_cast<float>(j - 1));
    }
}

void Reel::setWildReel(const int* wildStrip) {
    if (!wildStrip) return;
    int count = traits->wildStripLength;
    wildCodes.assign(wildStrip, wildStrip + count);
    addWildSprites(1.5f);
}

void Reel::setWildBlurReel(const int* wildStrip) {
    if (!wildStrip) return;
    wildCodes.assign(wildStrip, wildStrip + 36);
    addWildSprites(1.0f);
}

void Reel::clearWildReel() {
    settlePositions();
    removeAllChildrenWithCleanup(true);
    ElementsVec.sprites().clear();
    DispElementsVec.clear();
    ElementsVec.places().clear();
    // The machine's current multiplier codes (the server may have sent new ones), else the
    // strip given at construction.
    std::vector<int> codes = wildCodes;
    if (GameScene* machine = owner()) {
        if (const int* current = machine->multiplierColumnCodes())
            codes.assign(current, current + traits->wildStripLength);
    }
    if (!codes.empty()) setWildReel(codes.data());
}

void Reel::rollAnew(float dt) {
    const bool holds = traits->holdsReels;
    if (holds && heldStill()) return;
    // The frames of a roll share one length: the speed is worked out when it changes.
    if (dt != speedFrame) paceFor(dt);
    Speed = speedOfFrame;
    const float step = Speed * dt;
    // Where a reel may be held each frame asks the machine; a frame of -0 compares equal to one
    // of +0, of another step.
    if (!holds && framesQuick() && dt != 0) {
        quickFrame = dt;
        quickStep = step;
    }
    travelled += step;
    if (travelled < rollBound) {
        pendingShift = travelled * rollSign;
        return;
    }
    rollPast();
}

bool Reel::heldStill() {
    GameScene* machine = owner();
    if (!machine || !machine->isReelHeld(LaneCode)) return false;
    Rolling = false;
    return true;
}

void Reel::paceFor(float dt) {
    speedFrame = dt;
    speedOfFrame = 4000;
    if (dt != 0 && 1 / dt < 20) speedOfFrame = (1 / dt) * 4000 / 20;
}

template <bool Down>
inline void Reel::passFirst() {
    // What scroll(travelled, Directn) does when the check fires, deferred; the boxes are kept
    // and rollSign is Directn, 1 scrolling down.
    const float shift = Down ? travelled : -travelled;
    travelled = 0;
    pendingShift = 0;
    const ReelStrip::Box* front = nullptr;
    const float place = ElementsVec.recycleKept<Down>(shift, front);
    if (!boundsOf(*front, place, Down ? 1.f : -1.f, rollBound, rollFire)) unbound();
}

void Reel::rollPast() {
    // A leaf: the recycle past rollFire needs no frame of its own.
    if (!(travelled > rollFire)) {
        rollChecked();
    } else if (rollSign > 0) {
        passFirst<true>();
    } else {
        passFirst<false>();
    }
}

void Reel::rollChecked() {
    if (scroll(travelled, Directn)) travelled = 0;
    if (rollBound == -kInfinity) boundRoll();
    // Its boxes and bounds known again, the reel may roll alike with others.
    if (sharesLive && !traits->holdsReels) {
        joinDue = true;
        ++joinsDue;
    }
}

void Reel::updateWildRoll(float dt) {
    if (GameScene* machine = owner()) machine->advanceWildRoll(*this, dt);
}

void Reel::quitShare() {
    ++passChanges;
    if (RollShare* share = followed) {
        takeRollOf(*share->driver);
        followed = nullptr;
        std::vector<Reel*>& followers = share->followers;
        followers.erase(std::find(followers.begin(), followers.end(), this));
        if (followers.empty()) share->driver->stopDriving();
        return;
    }
    // A share of a pass laid out otherwise since has no list to hand on.
    if (room.pass != 0 && room.pass != passNumber) {
        dissolveShare();
        return;
    }
    // The driver hands the roll to the last of its followers in the pass, which rolls after
    // the others.
    stopDriving();
    std::vector<Reel*>& followers = room.followers;
    auto next = std::max_element(followers.begin(), followers.end(), [](Reel* a, Reel* b) {
        return a->shareGrid != b->shareGrid ? a->shareGrid < b->shareGrid
                                            : a->shareSlot < b->shareSlot;
    });
    Reel* heir = *next;
    followers.erase(next);
    heir->takeRollOf(*this);
    heir->followed = nullptr;
    if (!followers.empty()) {
        const Lane lane = room.pass == 0 ? Lane{room.list, room.count} : passLists[heir->shareGrid];
        heir->drive(room, lane, heir->shareGrid, heir->shareSlot, room.pass);
    }
    followers.clear();
}

void Reel::dissolveShare() {
    stopDriving();
    for (Reel* follower : room.followers) {
        follower->takeRollOf(*this);
        follower->followed = nullptr;
    }
    room.followers.clear();
}

void Reel::drive(const RollShare& share, const Lane& lane, size_t grid, size_t slot,
                 unsigned pass) {
    ++passChanges;
    room.list = lane.reels;
    room.count = lane.count;
    room.driver = this;
    room.last = slot;
    room.grid = grid;
    room.pass = pass;
    if (&share != &room) room.followers = share.followers;
    for (Reel* follower : room.followers) follower->followed = &room;
    driving = true;
    crossPass = pass;
}

void Reel::heldFromShare(float dt) {
    if (followed) {
        quitShare();
        return;
    }
    // Followers not rolled in this pass take the roll alone.
    if (!room.drivesIn(passOn)) {
        dissolveShare();
        return;
    }
    stopDriving();
    for (Reel* follower : room.followers) {
        follower->takeRollOf(*this);
        follower->followed = nullptr;
        follower->roll(dt);
    }
    room.followers.clear();
}

void Reel::formShares(const Lane* lanes, size_t count) {
    joinsDue = 0;
    for (size_t g = 0; g < count; ++g) {
        Reel* const* each = lanes[g].reels;
        for (size_t i = 0; i < lanes[g].count; ++i) {
            Reel* reel = each[i];
            if (!reel->joinDue) continue;
            reel->joinDue = false;
            if (reel->followed || reel->driving) continue;
            reel->joinAlike(lanes, count, g, i);
        }
    }
}

void Reel::joinAlike(const Lane* lanes, size_t count, size_t g, size_t i) {
    // The pass's last reel first: the driver of its share across the grids, if any.
    const size_t back = count - 1;
    if (lanes[back].count != 0 && joins(lanes, g, i, back, lanes[back].count - 1)) return;
    for (size_t h = 0; h < count; ++h)
        for (size_t j = 0; j < lanes[h].count; ++j) {
            if (h == back && j + 1 == lanes[back].count) continue;  // asked first
            if (joins(lanes, g, i, h, j)) return;
        }
}

bool Reel::joins(const Lane* lanes, size_t g, size_t i, size_t h, size_t j) {
    const Lane& lane = lanes[h];
    Reel* other = lane.reels[j];
    if ((h == g && j == i) || other->followed) return false;
    RollShare* share = other->driving ? &other->room : nullptr;
    // A share of another pass, or one whose list has changed, takes no one.
    if (share && (share->pass != passOn || share->grid != h || share->list != lane.reels ||
                  share->count != lane.count || share->last != j))
        return false;
    if (!rollsAlike(*other)) return false;
    // The shares change from here on.
    ++passChanges;
    // A follower's places are the driver's when it leaves; one that drives keeps its own.
    const bool follows = g < h || (g == h && i < j);
    if (follows) {
        ElementsVec.followRing(other->ElementsVec);
    } else {
        ElementsVec.alignTo(other->ElementsVec);
    }
    shareGrid = g;
    shareSlot = i;
    if (!share) {
        share = &other->room;
        share->followers.clear();
        other->shareGrid = h;
        other->shareSlot = j;
        other->drive(*share, lane, h, j, passOn);
    }
    if (follows) {
        followed = share;
        share->followers.push_back(this);
    } else {
        // Later in the pass than the driver: it drives from here.
        share->followers.push_back(other);
        other->stopDriving();
        drive(*share, lanes[g], g, i, passOn);
        share->followers.clear();
    }
    return true;
}

bool Reel::rollsAlike(const Reel& other) const {
    if (traits != other.traits || traits->holdsReels || Directn != other.Directn || !deferred ||
        !other.deferred || !boxesKnown || !other.boxesKnown)
        return false;
    // Every number's bits told apart at once, with no branch a number.
    uint32_t differ = 0;
    const auto tell = [&differ](float a, float b) { differ |= bitsOf(a) ^ bitsOf(b); };
    tell(travelled, other.travelled);
    tell(pendingShift, other.pendingShift);
    tell(rollBound, other.rollBound);
    tell(rollFire, other.rollFire);
    tell(rollSign, other.rollSign);
    tell(speedFrame, other.speedFrame);
    tell(speedOfFrame, other.speedOfFrame);
    tell(quickFrame, other.quickFrame);
    tell(quickStep, other.quickStep);
    tell(Speed, other.Speed);
    tell(visibleSize.height, other.visibleSize.height);
    tell(visibleOrigin.y, other.visibleOrigin.y);
    return differ == 0 && ElementsVec.sameRing(other.ElementsVec);
}

void Reel::takeRollOf(const Reel& driver) {
    ElementsVec.takeRing(driver.ElementsVec);
    travelled = driver.travelled;
    rollBound = driver.rollBound;
    rollFire = driver.rollFire;
    rollSign = driver.rollSign;
    boxesKnown = driver.boxesKnown;
    speedFrame = driver.speedFrame;
    speedOfFrame = driver.speedOfFrame;
    quickFrame = driver.quickFrame;
    quickStep = driver.quickStep;
    Speed = driver.Speed;
    pendingShift = driver.pendingShift;
}

void Reel::onExit() {
    leaveShare();
    engine::Node::onExit();
}

void Reel::stopRolling(bool fast) {
    settlePositions();
    Rolling = false;
    setFadeOut(fast);
}

void Reel::setFadeOut(bool fast) {
    leaveShare();
    float duration = fast ? 0.1f : 0.2f;
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    actions->runFades<engine::FadeOut>(ElementsVec.sprites(), duration);
}

void Reel::setFadeIn() {
    leaveShare();
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    actions->runFades<engine::FadeIn>(ElementsVec.sprites(), 0.2f);
}

namespace {

// A deferred scale settles as each of its two is read.
[[gnu::noinline]] bool settledAtScale(const engine::Sprite* sprite, uint32_t scaleBits) {
    return bitsOf(sprite->getScaleX()) == scaleBits && bitsOf(sprite->getScaleY()) == scaleBits;
}

}  // namespace

void Reel::setParentScale() {
    leaveShare();
    if (!unchangedSkipped()) {
        for (engine::Sprite* sprite : ElementsVec) {
            sprite->setScale(elementScale);
            if (!sprite->getChildren().empty()) hideOverlay(sprite, false);
        }
        return;
    }
    const uint32_t scaleBits = bitsOf(elementScale);
    // The run of sprites the loop below would only note as skipped, read in one test each: a
    // scale of its own at the element scale, no children.
    const ReelStrip::Sprites& sprites = ElementsVec.sprites();
    engine::Sprite* const* const first = sprites.data();
    engine::Sprite* const* const last = first + sprites.size();
    engine::Sprite* const* at = first;
#pragma GCC unroll 4
    for (; at != last; ++at) {
        const engine::Sprite* sprite = *at;
        if (sprite->isScaleDeferred()) break;
        const uint32_t differ =
            (bitsOf(sprite->getScaleX()) ^ scaleBits) | (bitsOf(sprite->getScaleY()) ^ scaleBits);
        if (differ != 0 || !sprite->getChildren().empty()) break;
    }
    bool skipped = at != first;
    for (; at != last; ++at) {
        engine::Sprite* sprite = *at;
        // A sprite at the element scale already is left as a scale set to its own bits leaves
        // it: no owner told, the reel's boxes kept. A scale of its own is read as it is, with
        // no second look for a deferral.
        const bool atScale = !sprite->isScaleDeferred()
                                 ? bitsOf(sprite->getScaleX()) == scaleBits &&
                                       bitsOf(sprite->getScaleY()) == scaleBits
                                 : settledAtScale(sprite, scaleBits);
        if (atScale) {
            skipped = true;
        } else {
            sprite->setScale(elementScale);
        }
        // The blur frames carry nothing: no children to look through.
        if (!sprite->getChildren().empty()) hideOverlay(sprite, true);
    }
    // The bounds made again from the kept boxes on the first frame, where the reel may join
    // others that roll alike.
    if (skipped) unbound();
}

void Reel::hideOverlay(engine::Sprite* sprite, bool skip) {
    engine::Node* overlay = sprite->getChildByTag(kAnimationTag);
    if (!overlay) return;
    if (traits->wildsStayLit && overlay->isVisible()) {
        QMElemnt* element = exactCast<QMElemnt>(sprite);
        int code = element ? element->getECode() : 0;
        if (code == 2122 || code == 2125) sprite->setOpacity(255);
    }
    auto* animation = exactCast<engine::GAFObject>(overlay);
    // An animation that does not run is out of the playing list: pausing it changes nothing.
    if (skip && !overlay->isVisible() && (!animation || !animation->isAnimationRunning())) return;
    if (animation) animation->pauseAnimation();
    overlay->setVisible(false);
}

void Reel::setUnchangedSkipped(bool skipped) {
    unchangedSkipped() = skipped;
}

bool Reel::areUnchangedSkipped() {
    return unchangedSkipped();
}

void Reel::resetPosition(int direction) {
    settlePositions();
    const ReelStrip::Sprites& sprites = ElementsVec.sprites();
    std::vector<float>& places = ElementsVec.places();
    places.clear();
    for (size_t k = 0; k < sprites.size(); ++k) {
        engine::Sprite* sprite = sprites[k];
        float y = sprite->getContentSize().height * 1.5f * static_cast<float>(k) *
                  static_cast<float>(direction);
        sprite->setPositionY(y);
        places.push_back(y);
    }
    travelled = 0;
}

void Reel::startRolling() {
    leaveShare();
    // Deferred, the sprites stay where pendingShift puts them until the next frame, as written
    // ones do; the bounds are for the first sprite's place, whatever the distance.
    travelled = 0;
    Rolling = true;
}

void Reel::reSetElements() {
    leaveShare();
    for (engine::Sprite* sprite : ElementsVec) sprite->setScale(elementScale);
}

std::string Reel::getMString() const {
    if (const char* folder = traits->symbolFolder) return folder;
    return GameScene::machineAssetPath(machineCode) + "/";
}

void Reel::addSprite(engine::Sprite* sprite, float y) {
    settlePositions();
    sprite->setPosition(0, y);
    ElementsVec.sprites().push_back(sprite);
    ElementsVec.places().push_back(y);
    sprite->setOpacity(0);
    sprite->setScale(elementScale);
    addChild(sprite);
}

void Reel::addWildSprites(float spacing) {
    for (size_t k = 0; k < wildCodes.size(); ++k) {
        QMElemnt* element =
            QMElemnt::createElement(machineCode, wildCodes[k], static_cast<int>(k), LaneCode);
        if (!element) continue;
        addSprite(element, element->getContentSize().height * spacing * static_cast<float>(k));
    }
}

bool Reel::moveAndRecycle(float distance, int direction) {
    leaveShare();
    return scroll(distance, direction);
}

inline bool Reel::scroll(float distance, int direction) {
    if (!ElementsVec.placed()) return false;
    const float shift = distance * static_cast<float>(direction);
    if (!scrollDeferred()) return writeScroll(shift, direction);
    deferScroll(shift);
    return leaves(shift, direction);
}

inline bool Reel::leaves(float shift, int direction) {
    const float y = ElementsVec.frontPlace() - shift;
    if (!boxesKnown) keepBoxes();
    const ReelStrip::Box& kept = ElementsVec.frontBox();
    // A rotated sprite's box reads its place, which settles the scroll.
    const VerticalExtent box = kept.plain ? extentAt(y, kept.scaleY, kept.anchorY, kept.height)
                                          : verticalExtentOf(ElementsVec.front(), y);
    if (!leftWindow(box, direction, visibleSize, visibleOrigin)) return false;
    recycleFirst(shift, direction);
    return true;
}

void Reel::keepBoxes() {
    const float upLimit = visibleSize.height + visibleOrigin.y;
    // What a box is made of besides the window, which changes with setReel alone: the same bits,
    // the same box.
    const auto holds = [](const engine::Sprite* sprite, const ReelStrip::Box& box) {
        const float height = sprite->getContentSize().height;
        if (!sameBits(height, box.height)) return false;
        // A rotation of +0 or -0, read by its bits: no test for a number that is none.
        const bool unturned =
            (bitsOf(sprite->getRotation()) << 1) == 0 && !sprite->isScaleDeferred();
        if (unturned != box.unturned) return false;
        return !unturned || (sameBits(sprite->getScaleY(), box.scaleY) &&
                             sameBits(anchorYOf(sprite, height), box.anchorY));
    };
    ElementsVec.keepBoxes(holds, [this, upLimit](const engine::Sprite* sprite) {
        ReelStrip::Box box;
        box.height = sprite->getContentSize().height;
        box.behind = box.height * 1.5f;
        box.margin = kInfinity;
        // A turned box needs its corners; a pulse's scale moves on unwritten.
        box.unturned = sprite->getRotation() == 0 && !sprite->isScaleDeferred();
        box.plain = box.unturned;
        if (!box.plain) return box;
        box.scaleY = sprite->getScaleY();
        box.anchorY = anchorYOf(sprite, box.height);
        // In real numbers the box spans place - shift - scaledAnchor + [min, max](scaledHeight,
        // 0), and leaves scrolling down at its top's downLimit, up at its bottom's upLimit.
        const float scaledAnchor = box.scaleY * box.anchorY;
        const float scaledHeight = box.scaleY * box.height;
        const float downLimit = -visibleOrigin.y - box.height;
        box.downEdge = std::max(scaledHeight, 0.f) - scaledAnchor - downLimit;
        box.upEdge = upLimit + scaledAnchor - std::min(scaledHeight, 0.f);
        // The check's chain rounds by some seventeen times 2^-24 of the numbers in it at most,
        // the crossing by a few more: 2^-12 of them is far wider. Out of range (or not a
        // number): no bounds.
        const float rest = std::fabs(scaledAnchor) + std::fabs(scaledHeight) +
                           std::max(std::fabs(downLimit), std::fabs(upLimit));
        box.plain = rest < 1e29f;
        if (box.plain) box.margin = rest * 0x1p-12f + 1e-30f;
        return box;
    });
    boxesKnown = true;
}

void Reel::boundRoll() {
    unbound();
    if (!boxesKnown || (Directn != 1 && Directn != -1)) return;
    rollSign = static_cast<float>(Directn);
    boundsOf(ElementsVec.frontBox(), ElementsVec.frontPlace(), rollSign, rollBound, rollFire);
}

bool Reel::writeScroll(float shift, int direction) {
    ElementsVec.forEach(
        [shift](engine::Sprite* sprite, float place) { sprite->setPositionY(place - shift); });
    const VerticalExtent box =
        verticalExtentOf(ElementsVec.front(), ElementsVec.frontPlace() - shift);
    if (!leftWindow(box, direction, visibleSize, visibleOrigin)) return false;
    recycleFirst(shift, direction);
    return true;
}

inline float Reel::placeBehind(float shift, int direction) const {
    const float lastHeight = boxesKnown ? ElementsVec.backBox().behind
                                        : ElementsVec.back()->getContentSize().height * 1.5f;
    const float lastY = ElementsVec.backPlace() - shift;
    return direction == 1 ? lastY + lastHeight : lastY - lastHeight;
}

void Reel::recycleFirst(float shift, int direction) {
    // The first sprite has left the window: it goes on behind the last.
    engine::Sprite* first = ElementsVec.front();
    const float y = placeBehind(shift, direction);
    if (deferred) {
        // The places the sprites have now become the recorded ones, and the offset none.
        ElementsVec.recycleFirst(y, shift);
        pendingShift = 0;
        boundRoll();
        return;
    }
    first->setPositionY(y);
    ElementsVec.rotateFirstToLast([](engine::Sprite* sprite) { return sprite->getPositionY(); });
}

void Reel::deferAll() {
    deferred = true;
    ElementsVec.forEach([this](engine::Sprite* sprite, float) { sprite->deferPosition(this); });
}

void Reel::settlePositions() {
    leaveShare();
    if (!deferred) return;
    deferred = false;
    forgetBoxes();
    const float shift = pendingShift;
    ElementsVec.forEach([shift](engine::Sprite* sprite, float place) {
        sprite->deferPosition(nullptr);
        sprite->setPositionY(place - shift);
    });
}

GameScene* Reel::owner() const {
    // The reel sits in its window's clipping node, in the grid, in the machine scene.
    engine::Node* window = getParent();
    engine::Node* grid = window ? window->getParent() : nullptr;
    engine::Node* scene = grid ? grid->getParent() : nullptr;
    if (scene != cachedScene) {
        cachedScene = scene;
        cachedOwner = dynamic_cast<GameScene*>(scene);
    }
    return cachedOwner;
}
