#include "slot/SlotScreen.h"

#include <typeinfo>
#include <utility>

#include "app/GameApplication.h"
#include "app/ZXKResizer.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "slot/ExactCast.h"
#include "slot/GameScene.h"
#include "slot/MachineTraits.h"
#include "slot/QMElemnt.h"
#include "slot/Reel.h"

namespace {

constexpr int kReelStopSound = 1003;
constexpr int kMirageDrawTag = 2311;
const engine::Color4F kLineGrey(0.65f, 0.65f, 0.65f, 0.4f);

// A missing frame stands as an empty sprite, so the layout still has a node to place.
engine::Sprite* frameOrEmpty(const std::string& name) {
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name)) return sprite;
    log_printf("SlotScreen: no frame %s", name.c_str());
    return engine::Sprite::create();
}

// The frame of one reel's background ("bg") or foreground ("fg"); the multiplier reel, the
// fourth, has art of its own.
std::string reelArt(const MachineTraits& traits, const char* layer, int reel) {
    std::string name = reel == 3 ? "reel1_" : "reel_";
    name += layer;
    if (traits.cornerReels && reel != 1) name += "_corner";
    return name + ".png";
}

bool& startBatched() {
    static bool batched = true;
    return batched;
}

bool& settledKept() {
    static bool kept = true;
    return kept;
}

bool& resultRowsKept() {
    static bool kept = true;
    return kept;
}

// Rows a grid keeps, at most: a spin stops no more reels than this.
constexpr size_t kMostSpareRows = 16;

bool& overlaysKept() {
    static bool kept = true;
    return kept;
}

bool& waitsKept() {
    static bool kept = true;
    return kept;
}

bool& unheldSkipped() {
    static bool skipped = true;
    return skipped;
}

bool& passKept() {
    static bool kept = true;
    return kept;
}

bool& waitsNoted() {
    static bool noted = true;
    return noted;
}

bool& bouncesWatched() {
    static bool watched = true;
    return watched;
}

bool& waitsJoined() {
    static bool joined = true;
    return joined;
}

bool& overlayStopsJoined() {
    static bool joined = true;
    return joined;
}

const std::string& darkOverlayImage() {
    static const std::string image = "reel_dark.png";
    return image;
}

bool distinct(const std::vector<engine::Sprite*>& sprites) {
    for (size_t a = 1; a < sprites.size(); ++a)
        for (size_t b = 0; b < a; ++b)
            if (sprites[a] == sprites[b]) return false;
    return true;
}

float scaledWidth(const std::string& frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return 0;
    ZXKResizer::getInstance()->setFinalScaling(sprite);
    return sprite->getScaleX() * sprite->getContentSize().width;
}

}  // namespace

SlotScreen::SlotScreen(int code)
    : TotalReels(MachineTraits::of(code).reelCount),
      machineCode(code),
      traits(MachineTraits::of(code)) {
    noteWait();
}

SlotScreen::~SlotScreen() {
    unscheduleAllCallbacks();
    removeAllChildrenWithCleanup(true);
    for (engine::Sprite* spare : spareOverlays) spare->release();
    letGoBounce();
}

SlotScreen* SlotScreen::create(const int* strip, int machineCode, int layoutVariant,
                               const int* wildData) {
    return engine::createAndInit<SlotScreen>(engine::ctor(machineCode), strip, layoutVariant,
                                             wildData);
}

bool SlotScreen::init(const int* strip, int layoutVariant, const int* wildData) {
    if (!engine::Node::init()) return false;
    build(strip, layoutVariant, wildData);
    return true;
}

void SlotScreen::setResultReel(const std::vector<std::vector<engine::Sprite*>>& list) {
    ResultReel = list;
    forgetSettled();
}
void SlotScreen::setResultReelAncient(const std::vector<std::vector<engine::Sprite*>>& list) {
    ResultReelAncient = list;
}
void SlotScreen::setDisplayedReels(const std::vector<Reel*>& list) {
    DisplayedReels = list;
    Reel::notePassChange();
}
void SlotScreen::setPhysicalReels(const std::vector<Reel*>& list) {
    PhysicalReels = list;
}
void SlotScreen::setBlurReels(const std::vector<Reel*>& list) {
    BlurReels = list;
}
void SlotScreen::setBlurReelsWild(const std::vector<Reel*>& list) {
    BlurReelsWild = list;
}
void SlotScreen::setWildReel(const std::vector<Reel*>& list) {
    WildReel = list;
}

void SlotScreen::build(const int* strip, int variant, const int* wildData) {
    // A grid made anew, with or without reels, is a pass no machine has kept.
    Reel::notePassChange();
    const int m = machineCode;
    // A machine that places its grids itself keeps them in its own quarters of the screen.
    const bool quarters = traits.placesOwnGrids;
    engine::Director* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    safeArea = director->getSafeAreaRect();
    if (!quarters && safeArea.origin.x > 5) {
        visibleSize = safeArea.size;
        visibleOrigin = safeArea.origin;
    }
    ZXKResizer* resizer = ZXKResizer::getInstance();
    float cornerPlusMiddle = 0;
    if (traits.cornerReels)
        cornerPlusMiddle = scaledWidth("reel_bg_corner.png") + scaledWidth("reel_bg.png");
    const float bottomInset = traits.windowInsetBottom;
    const float topInset = traits.windowInsetTop;

    for (int i = 0; i < TotalReels; ++i) {
        engine::Sprite* background = frameOrEmpty(reelArt(traits, "bg", i));
        if (!quarters) resizer->setFinalScaling(background);
        float w = background->getScaleX() * background->getContentSize().width;
        float h = background->getScaleY() * background->getContentSize().height;
        ReelDimentions = engine::Vec2(w, h);
        setContentSize(engine::Size(getContentSize().width + w, h));

        // The reels stand left of the grid's origin, the last one on it.
        engine::Vec2 position(w * static_cast<float>(i - (TotalReels - 1)), 0);
        if (traits.cornerReels) position.x = -cornerPlusMiddle * static_cast<float>(2 - i) / 2;
        if (quarters) {
            const float W = visibleSize.width, H = visibleSize.height;
            const float X = visibleOrigin.x, Y = visibleOrigin.y;
            bool right = variant == 1 || variant == 3;
            bool bottom = variant == 2 || variant == 3;
            position.x = (right ? W - 0.9f * w : W / 2 - 0.6f * w) + X + w * (i - 2);
            position.y = bottom ? H / 2 + Y - 0.35f * h : H + Y - 0.9f * h;
        }
        addChild(background, 0);

        engine::Rect box = background->getBoundingBox();
        auto* stencil = engine::DrawNode::create();
        stencil->drawSolidRect(engine::Vec2(box.getMinX(), box.getMinY() + bottomInset),
                               engine::Vec2(box.getMaxX(), box.getMaxY() - topInset),
                               engine::Color4F(1, 0, 1, 0.5f));
        engine::ClippingNode* window = engine::ClippingNode::create(stencil);
        window->setInverted(false);

        Reel* physical = Reel::create(m, i, Reel::kPhysical, strip);
        window->addChild(physical);
        PhysicalReels.push_back(physical);
        DisplayedReels.push_back(physical);
        Reel* blur = Reel::create(m, i, Reel::kBlur, nullptr);
        window->addChild(blur);
        BlurReels.push_back(blur);

        if (traits.wildReels) {
            Reel* wild = Reel::create(m, i, Reel::kWild, nullptr);
            wild->setWildReel(wildData);
            window->addChild(wild);
            WildReel.push_back(wild);
        }
        if (traits.stickyWilds) {
            Reel* wildBlur = Reel::create(m, i, Reel::kWildBlur, nullptr);
            wildBlur->setWildBlurReel(wildData);
            window->addChild(wildBlur);
            BlurReelsWild.push_back(wildBlur);
        }
        engine::DrawNode* lineNode = nullptr;
        if (traits.payLine) {
            lineNode = engine::DrawNode::create();
            lineNode->setPosition(0, 0);
            addChild(lineNode, 0);
            payLineNode = lineNode;
        }
        addChild(window, 1);

        if (traits.wildMirage) {
            if (engine::Sprite* mirage = engine::Sprite::createWithSpriteFrameName("9.png")) {
                window->addChild(mirage, 1);
                mirage->setScaleY(0);
                wildMirajSprites.push_back(mirage);
                auto* glow = engine::DrawNode::create();
                glow->setOpacityModifyRGB(true);
                glow->setTag(kMirageDrawTag);
                mirage->addChild(glow, 5);
            }
        }

        engine::Sprite* foreground = nullptr;
        if (traits.reelForeground) {
            foreground = engine::Sprite::createWithSpriteFrameName(reelArt(traits, "fg", i));
            if (foreground) {
                resizer->setFinalScaling(foreground);
                addChild(foreground, 2);
            }
        }
        if (traits.cornerReels && i == 2) {
            background->setFlippedX(true);
            if (foreground) foreground->setFlippedX(true);
        }
        if (traits.multiplierReelStar && i == 3) {
            GameApplication* app = GameApplication::running();
            std::string root = app ? app->machinePath : std::string();
            if (engine::Sprite* star = engine::Sprite::create(root + traits.multiplierReelStar)) {
                resizer->setFinalScaling(star);
                star->setPosition(position);
                addChild(star, 2);
            }
        }

        if (foreground) foreground->setPosition(position);
        background->setPosition(position);
        window->setPosition(background->getPosition());

        if (lineNode) {
            engine::Rect placed = background->getBoundingBox();
            lineNode->drawSegment(engine::Vec2(placed.getMinX(), placed.getMidY()),
                                  engine::Vec2(placed.getMaxX(), placed.getMidY()), 2.5f,
                                  kLineGrey);
            payLinePoints.push_back(placed.getMinX());
            payLinePoints.push_back(placed.getMidY());
            payLinePoints.push_back(placed.getMaxX());
        }
    }
}

void SlotScreen::startRoll(bool respin) {
    IsForceStop = false;
    respinStarted = respin;
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    removeDarkOverlays(*actions);
    // Nothing a start does holds or frees a reel: each is asked once.
    signed char heldAsked[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    const auto heldAtStart = [&](int reel) {
        if (reel < 0 || reel >= 8) return isHeld(reel, true);
        signed char& known = heldAsked[reel];
        if (known < 0) known = isHeld(reel, true) ? 1 : 0;
        return known == 1;
    };

    for (size_t i = 0; i < DisplayedReels.size(); ++i) {
        if (!heldAtStart(static_cast<int>(i))) DisplayedReels[i]->setFadeOut(false);
    }
    for (Reel* wild : WildReel) {
        if (traits.stickyWilds) {
            wild->setFadeOut(false);
        } else {
            wild->clearWildReel();
        }
    }
    for (size_t j = 0; j < ResultReel.size(); ++j) {
        // 2010's standing middle reel is no held reel: its respin wild fades out under the
        // plain wild the machine shows in its place.
        bool held = j < resultReelIndex.size() && heldAtStart(resultReelIndex[j]) &&
                    !traits.respinHoldsSecondReel;
        const std::vector<engine::Sprite*>& sprites = ResultReel[j];
        // A strip shorter than its rows shows a sprite twice: its second stop ends its first
        // fade, so it goes one sprite at a time.
        if (!startBatched() || !distinct(sprites)) {
            for (engine::Sprite* sprite : sprites) {
                if (auto* element = dynamic_cast<QMElemnt*>(sprite)) element->setACode(-1);
                sprite->stopAllActions();
                if (!held) {
                    sprite->runAction(engine::FadeOut::create(0.2f));
                } else if (traits.heldResultsFadeIn) {
                    sprite->runAction(engine::FadeIn::create(0.2f));
                }
            }
            continue;
        }
        for (engine::Sprite* sprite : sprites)
            if (QMElemnt* element = exactCast<QMElemnt>(sprite)) element->setACode(-1);
        // Each sprite's stopAllActions, then a fade on each, in one pass each.
        actions->removeAllActionsFromTargets(sprites);
        if (!held) {
            actions->runFades<engine::FadeOut>(sprites, 0.2f);
        } else if (traits.heldResultsFadeIn) {
            actions->runFades<engine::FadeIn>(sprites, 0.2f);
        }
    }
    clearResults();
    resultReelIndex.clear();
    forgetSettled();
    GameScene* scene = machine();
    if (traits.stickyWilds && !(scene && scene->freeSpinMode)) ResultReelAncient.clear();

    DisplayedReels = traits.stickyWilds && respin ? BlurReelsWild : BlurReels;
    Reel::notePassChange();
    for (size_t i = 0; i < DisplayedReels.size(); ++i) {
        if (traits.respinHoldsSecondReel && respin && i == 1) continue;
        Reel* reel = DisplayedReels[i];
        if (!heldAtStart(static_cast<int>(i))) reel->setFadeIn();
        reel->setParentScale();
        reel->setRolling(true);
    }
    for (Reel* physical : PhysicalReels) physical->setParentScale();
}

void SlotScreen::setStartBatched(bool batched) {
    startBatched() = batched;
}

bool SlotScreen::isStartBatched() {
    return startBatched();
}

void SlotScreen::setResultRowsKept(bool kept) {
    resultRowsKept() = kept;
}

bool SlotScreen::areResultRowsKept() {
    return resultRowsKept();
}

void SlotScreen::clearResults() {
    if (resultRowsKept()) {
        for (std::vector<engine::Sprite*>& row : ResultReel) {
            if (spareRows.size() == kMostSpareRows) break;
            spareRows.push_back(std::move(row));
        }
    }
    ResultReel.clear();
}

void SlotScreen::setSettledKept(bool kept) {
    settledKept() = kept;
}

bool SlotScreen::isSettledKept() {
    return settledKept();
}

void SlotScreen::setOverlaysKept(bool kept) {
    overlaysKept() = kept;
}

bool SlotScreen::areOverlaysKept() {
    return overlaysKept();
}

void SlotScreen::setWaitsKept(bool kept) {
    waitsKept() = kept;
}

bool SlotScreen::areWaitsKept() {
    return waitsKept();
}

void SlotScreen::setUnheldSkipped(bool skipped) {
    unheldSkipped() = skipped;
    Reel::notePassChange();
}

void SlotScreen::setPassKept(bool on) {
    passKept() = on;
    Reel::notePassChange();
}

bool SlotScreen::isPassKept() {
    return passKept();
}

bool SlotScreen::areUnheldSkipped() {
    return unheldSkipped();
}

void SlotScreen::setWaitsNoted(bool noted) {
    waitsNoted() = noted;
}

bool SlotScreen::areWaitsNoted() {
    return waitsNoted();
}

void SlotScreen::setBouncesWatched(bool watched) {
    bouncesWatched() = watched;
}

bool SlotScreen::areBouncesWatched() {
    return bouncesWatched();
}

void SlotScreen::setWaitsJoined(bool joined) {
    waitsJoined() = joined;
}

bool SlotScreen::areWaitsJoined() {
    return waitsJoined();
}

bool SlotScreen::askSlots(SlotScreen* const* grids, int count, JoinedWaits& joined) {
    bool running = false;
    for (int s = 0; s < count; ++s) {
        if (grids[s] && grids[s]->isSlotRunning()) running = true;
    }
    join(grids, count, joined);
    return running;
}

void SlotScreen::join(SlotScreen* const* grids, int count, JoinedWaits& joined) {
    joined.noted = 0;
    if (!waitsJoined()) return;
    joined.running = false;
    joined.animations = nullptr;
    joined.bounceCount = 0;
    // As isSlotRunning's quick answers, in their order: a grid with anything else to ask
    // leaves nothing joined.
    for (int s = 0; s < count; ++s) {
        const SlotScreen* grid = grids[s];
        if (!grid) continue;
        if (grid->_parent == grid->runsUnder) {
            joined.running = true;
            continue;
        }
        if (grid->_parent != grid->cachedParent) return;
        if (grid->wait == Wait::Finished) {
            // Done grids of one machine watch the same animations.
            if (joined.animations && joined.animations != grid->cachedAnimations) return;
            joined.animations = grid->cachedAnimations;
        } else if (grid->wait == Wait::Bounces && joined.bounceCount < 4) {
            joined.bounces[joined.bounceCount++] = grid->bounce;
            joined.running = true;
        } else {
            return;
        }
    }
    joined.noted = notes;
    joined.count = count;
}

void SlotScreen::setOverlayStopsJoined(bool joined) {
    overlayStopsJoined() = joined;
}

bool SlotScreen::areOverlayStopsJoined() {
    return overlayStopsJoined();
}

void SlotScreen::stopDarkOverlayActions(SlotScreen* const* grids, int count) {
    // One grid closes up the action list once either way; removeDarkOverlays without the batch
    // stops each overlay with its removal.
    if (!overlayStopsJoined() || !startBatched() || count < 2) return;
    // Kept between starts for its room; only the main loop starts grids.
    static std::vector<engine::Node*> all;
    all.clear();
    for (int g = 0; g < count; ++g) {
        SlotScreen* grid = grids[g];
        if (!grid) continue;
        // Each grid keeps its own for its start, which removes them next.
        grid->overlays.clear();
        grid->collectDarkOverlays(grid->overlays);
        grid->overlaysStopped = true;
        all.insert(all.end(), grid->overlays.begin(), grid->overlays.end());
    }
    if (all.empty()) return;
    engine::Director::getInstance()->getActionManager()->removeAllActionsFromTargets(all);
}

void SlotScreen::collectDarkOverlays(std::vector<engine::Node*>& into) const {
    for (engine::Node* child : getChildren())
        if (child->getTag() == kDarkOverlayTag) into.push_back(child);
}

void SlotScreen::removeDarkOverlays(engine::ActionManager& actions) {
    if (!startBatched()) {
        while (getChildByTag(kDarkOverlayTag)) removeChildByTag(kDarkOverlayTag, true);
        return;
    }
    // As removing the first overlay while there is one, their actions stopped in one pass;
    // those stopped with every grid's are as they were collected.
    if (!overlaysStopped) {
        overlays.clear();
        collectDarkOverlays(overlays);
    }
    const bool stopped = overlaysStopped;
    overlaysStopped = false;
    if (overlays.empty()) return;
    if (!stopped) actions.removeAllActionsFromTargets(overlays);
    // A kept overlay gets its place, colour and opacity again; a machine that also scales
    // its overlays makes them anew.
    const bool keep = overlaysKept() && !traits.doubleDarkOverlay;
    for (engine::Node* overlay : overlays) {
        auto* sprite = static_cast<engine::Sprite*>(overlay);
        if (keep && typeid(*overlay) == typeid(engine::Sprite)) {
            sprite->retain();
            spareOverlays.push_back(sprite);
        }
        removeChild(overlay, true);
    }
    overlays.clear();
}

bool SlotScreen::stopARoll(float t) {
    if (t == -1) IsForceStop = true;
    GameScene* scene = machine();
    bool reversal = scene && scene->getHaveReversal();
    int count = static_cast<int>(DisplayedReels.size());
    int chosen = -1;
    for (int k = 0; k < count && chosen < 0; ++k) {
        int i = reversal ? count - 1 - k : k;
        if (DisplayedReels[i]->getRolling()) chosen = i;
    }
    // Nothing left to stop: the set is done, and no result is asked for a reel that stands.
    if (chosen < 0) return true;

    DisplayedReels[chosen]->stopRolling(IsForceStop);
    if (scene) {
        int set = scene->getTotalSlots() - scene->getActiveScreens();
        int index = set * 3 + chosen;
        int stop = index >= 0 && index < 12 ? scene->resultStops[index] : -1;
        std::vector<engine::Sprite*> sprites;
        if (resultRowsKept()) {
            if (!spareRows.empty()) {
                sprites = std::move(spareRows.back());
                spareRows.pop_back();
            }
            scene->placeResultIn(sprites, stop, chosen, set);
        } else {
            sprites = scene->setResult(stop, chosen, set);
        }
        if (!reversal && traits.stickyWilds && !scene->freeSpinMode) {
            ResultReelAncient.push_back(sprites);
        }
        ResultReel.push_back(std::move(sprites));
        resultReelIndex.push_back(chosen);
        forgetSettled();
    }
    if (GameApplication* app = GameApplication::running()) {
        static const std::string kSoundsFolder = "sounds/";
        if (!reversal) app->jukeBoxStop(kReelStopSound);
        app->jukeBox(kReelStopSound, false, kSoundsFolder, false);
    }
    return reversal ? chosen == 0 : chosen == count - 1;
}

inline GameScene* SlotScreen::reelsHolder() const {
    // What isHeld answers while scrolling, with the machine looked up once a frame.
    if (traits.respinHoldsSecondReel) return nullptr;
    GameScene* scene = machine();
    return scene && (scene->mayHoldReels() || !unheldSkipped()) ? scene : nullptr;
}

inline void SlotScreen::rollReels(float dt) {
    Reel::updateRolls(DisplayedReels, dt, reelsHolder());
}

void SlotScreen::updateSlot(float dt) {
    rollReels(dt);
}

void SlotScreen::updateSlot(float dt, const engine::Node* machine, KeptPass& kept) {
    rollReels(dt);
    SlotScreen* const self = this;
    keep(&self, 1, machine, Reel::listDriver(DisplayedReels), kept);
}

void SlotScreen::keep(SlotScreen* const* grids, int count, const engine::Node* machine,
                      Reel* driver, KeptPass& kept) {
    kept.forget();
    if (!passKept()) return;
    bool any = false;
    for (int g = 0; g < count; ++g) {
        const SlotScreen* grid = grids[g];
        if (!grid) continue;
        // Out of the machine only through its removeChild, which forgets the pass.
        if (grid->_parent != machine || grid->cachedParent != machine || grid->reelsHolder())
            return;
        any = true;
    }
    if (!any || !driver) return;
    kept = {Reel::passStamp(), GameScene::holdersMade, count, driver};
}

void SlotScreen::updateSlots(SlotScreen* const* grids, int count, float dt,
                             const engine::Node* machine, KeptPass& kept) {
    // The grids' reels in one pass of the reels, which may share rolls across the grids; a
    // holder's answers cannot change while reels roll, so each may be asked before any roll.
    Reel::updatePass<GameScene>(
        count > 0 ? static_cast<size_t>(count) : 0,
        [grids](size_t g) -> Reel::PassGrid<GameScene> {
            SlotScreen* grid = grids[g];
            if (!grid) return {nullptr, nullptr};
            return {&grid->DisplayedReels, grid->reelsHolder()};
        },
        dt);
    keep(grids, count, machine, Reel::laidDriver(), kept);
}

void SlotScreen::removeMachineAnimations() {
    cachedMachine->removeAnimations();
}

void SlotScreen::forgetSettled() {
    settledResults = 0;
    finished = false;
    waitingStops = 0;
    noteWait();
}

void SlotScreen::noteWait() const {
    ++notes;
    letGoBounce();
    wait = Wait::Ask;
    runsUnder = this;
    if (!waitsNoted()) return;
    // As runningAsked's quick answers, in their order, read for the same parent only: a grid
    // waiting for its first stop runs for any.
    const size_t stopped = ResultReel.size();
    const bool allStopped = stopped == static_cast<size_t>(TotalReels);
    if ((stopped == 0 && TotalReels != 0) || (waitingStops == stopped && !allStopped)) {
        wait = Wait::Runs;
    } else if (finished && allStopped && cachedAnimations) {
        wait = Wait::Finished;
    } else {
        wait = Wait::Settles;
    }
    runsUnder = wait == Wait::Runs ? cachedParent : this;
}

bool SlotScreen::runningAsked() {
    // A grid waiting for its first stop runs, with nothing to check.
    if (ResultReel.empty() && TotalReels != 0) return true;
    if (_parent == cachedParent) {
        const size_t stopped = ResultReel.size();
        const bool allStopped = stopped == static_cast<size_t>(TotalReels);
        // No check due after this many stops: none falls due before the next stop or start.
        if (waitingStops == stopped && !allStopped) return true;
        // Stopped and settled: each frame only asks the machine to remove its animations.
        if (finished && allStopped && cachedAnimations) {
            if (!cachedAnimations->empty()) removeMachineAnimations();
            return false;
        }
    }
    return runningOnceStopped();
}

bool SlotScreen::runningOnceStopped() {
    letGoBounce();
    const size_t stopped = ResultReel.size();
    const bool allStopped = stopped == static_cast<size_t>(TotalReels);
    GameScene* scene = machine();
    // A settling bounce only holds back what follows a stop: the end, and the checks after the
    // first and second stops. Until one is due the grid runs, bouncing or not.
    if (!allStopped && !(scene && stopCheckDue(*scene, stopped))) {
        // The checks' flags only turn from due to done (or the stop forced) within a spin.
        if (waitsKept()) {
            waitingStops = stopped;
            noteWait();
        }
        return true;
    }
    // Only a stop runs a bounce, on the reel it stops: one found ended stays ended till then.
    const bool allSettled = settledKept() && settledResults == stopped;
    if (engine::Action* found = allSettled ? nullptr : resultsSettling()) {
        // Until it ends every frame comes this far and finds it: a check due or not, the grid
        // runs, and what is noted changes only at a stop or start. Held only where the manager
        // alone holds it (no other grid, no release pool), so that its count tells it ended.
        if (wait == Wait::Settles && settledKept() && bouncesWatched() &&
            found->getReferenceCount() == 1) {
            wait = Wait::Bounces;
            found->retain();
            bounce = found;
            ++notes;
        }
        return true;
    }
    // Without a machine only a grid whose reels all stopped comes this far.
    if (!scene) return false;
    if (allStopped) {
        finished = settledKept();
        noteWait();
        scene->removeAnimations();
        return false;
    }
    // The check stopCheckDue found due.
    if (stopped == 2) {
        scene->checkExcitement();
        scene->checkFadeInOut(1);
    } else {
        scene->checkFadeInOut(0);
    }
    return true;
}

engine::Action* SlotScreen::resultsSettling() {
    // Each sprite's getActionByTag, with the manager looked up once.
    const engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    const size_t stopped = ResultReel.size();
    size_t j = settledKept() ? settledResults : 0;
    engine::Action* found = nullptr;
    for (; j < stopped; ++j) {
        const std::vector<engine::Sprite*>& sprites = ResultReel[j];
        if (sprites.empty()) continue;
        found = actions->getActionByTag(kBounceActionTag, sprites.front());
        if (found) break;
    }
    settledResults = j;
    return found;
}

void SlotScreen::letGoBounce() const {
    if (!bounce) return;
    bounce->release();
    bounce = nullptr;
    wait = Wait::Settles;
    ++notes;
}

bool SlotScreen::stopCheckDue(const GameScene& scene, size_t stopped) const {
    if (stopped == 2) return !scene.getExcitementChecked();
    return stopped == 1 && !scene.getFadeInOutChked() && !IsForceStop;
}

void SlotScreen::updateSlotWild(float dt) {
    GameScene* scene = machine();
    if (!scene) return;
    int reel = scene->rollingWildReel();
    if (reel >= 0 && reel < static_cast<int>(WildReel.size())) WildReel[reel]->updateWildRoll(dt);
}

void SlotScreen::lightsOff(int from, int to) {
    // The cached image, looked up once: only a made overlay adds it, once no kept one is left.
    static engine::TextureCache::KeptTexture darkImage(darkOverlayImage());
    const engine::Texture2D* image = spareOverlays.empty() ? nullptr : darkImage.get();
    for (int i = from; i < to; ++i) {
        if (i < 0 || i >= static_cast<int>(BlurReels.size())) continue;
        engine::Sprite* dark = keptOverlay(image);
        if (!dark) dark = engine::Sprite::create(darkOverlayImage());
        if (!dark) continue;
        dark->setTag(kDarkOverlayTag);
        dark->setColor(engine::Color3B(255, 0, 0));
        engine::Node* window = BlurReels[i]->getParent();
        dark->setPosition(window ? window->getPosition() : engine::Vec2::ZERO);
        dark->setOpacity(0);
        dark->runAction(engine::FadeTo::create(0.5f, 150));
        addChild(dark, 1);
        if (traits.doubleDarkOverlay) {
            ZXKResizer::getInstance()->setFinalScaling(dark);
            dark->setScale(dark->getScaleX() * 2);
        }
    }
}

engine::Sprite* SlotScreen::keptOverlay(const engine::Texture2D* image) {
    // A kept one shows as a new one while its image stays in the cache; past a purge of the
    // cache they are made anew.
    if (spareOverlays.empty()) return nullptr;
    engine::Sprite* dark = spareOverlays.back();
    spareOverlays.pop_back();
    if (image && dark->getTexture() == image) {
        dark->autorelease();
        return dark;
    }
    dark->release();
    for (engine::Sprite* spare : spareOverlays) spare->release();
    spareOverlays.clear();
    return nullptr;
}

void SlotScreen::setReelsDirection(int direction) {
    for (Reel* reel : DisplayedReels) reel->setDirectn(direction);
}

bool SlotScreen::isHeld(int reel, bool starting) const {
    if (traits.respinHoldsSecondReel) return starting && reel == 1 && respinStarted;
    // A held sticky wild reel stands only while scrolling; the start fades every reel.
    if (traits.holdsReels && starting) return false;
    GameScene* scene = machine();
    return scene && scene->isReelHeld(reel);
}

GameScene* SlotScreen::machine() const {
    return _parent == cachedParent ? cachedMachine : machineOfParent();
}

GameScene* SlotScreen::machineOfParent() const {
    cachedParent = _parent;
    cachedMachine = dynamic_cast<GameScene*>(_parent);
    cachedAnimations = cachedMachine ? &cachedMachine->animNodeVec : nullptr;
    noteWait();
    return cachedMachine;
}
