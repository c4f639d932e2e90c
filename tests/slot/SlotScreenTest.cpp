/*
 * Drives a reel grid through layout, spins, stops, holds, darkening and rolling wilds, and checks
 * both what stands on screen and what the grid asks of its machine. A scripted machine answers
 * setResult for each stopping reel and records those questions and the anticipation hooks for the
 * tests to read. Most spin tests take one path: open a machine by code, write resultStops, call
 * startRoll, call stopARoll once per reel, then advance the clock past bounces and fades. Two
 * tests instead play the same seeded spins with SlotScreen's static switches off and on and
 * compare the node tree as text; the switches outlive a test, so each play turns them back on.
 */
#include "slot/SlotScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/GameApplication.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
#include "engine/AssetCatalog.h"
#include "engine/AudioEngine.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "machines/classic_hold/ZXKWildX.h"
#include "slot/GameScene.h"
#include "slot/QMElemnt.h"
#include "slot/Reel.h"
#include "slot/SpinRules.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ProbeMachine.h"
#include "tests/support/ReelArt.h"

namespace {

using testing_support::ReelArt;

// A machine that shows what its reel grid asks of it: held reels on demand, result sprites
// that bounce, and a record of the anticipation hooks.
template <class Base>
class MachineOf : public Base {
  public:
    using Base::machineCode;
    using Base::setExcitementChecked;
    using Base::setFadeInOutChked;
    using Base::slotScreens;

    // The grid count must be settled during construction, because open() reads getTotalSlots()
    // straight afterwards to decide how many grids to create.
    explicit MachineOf(int code) : Base(code) {
        this->setReelsHoldable();
        if (code == 2003) this->setTotalSlots(4);
    }

    // Left empty so that resultStops keeps exactly what a test writes into it.
    void generateResult(int) override {}
    void changeTotalProbabilities() override {}
    void calculatePayment(bool) override {}
    void checkExcitement() override {
        hooks.push_back("excitement");
        // Marks the check as done. SettlingRunsTheAnticipationHooks asks twice while the same two
        // reels stand and wants "excitement" listed once.
        setExcitementChecked(true);
    }
    void checkFadeInOut(int reels) override {
        hooks.push_back("fade" + std::to_string(reels));
        setFadeInOutChked(true);
    }
    void quickResetAndUpdateUI() override {}
    void updateServerDataOnMachine() override {}
    void rollUpdator(float) override {}
    void setFalseWin() override {}
    // Answers with three sprites, the rows around the stop, taken from the physical strip of the
    // reel and not from its blur strip. The order of the entries in asked is the order in which
    // the reels stopped.
    std::vector<engine::Sprite*> setResult(int stop, int reel, int reelSet) override {
        asked.push_back({stop, reel, reelSet});
        std::vector<engine::Sprite*> sprites;
        SlotScreen* grid = slotScreens[reelSet];
        std::vector<engine::Sprite*>& strip = grid->getPhysicalReels()[reel]->getElementsVec();
        int n = static_cast<int>(strip.size());
        for (int row = -1; row <= 1; ++row) {
            // A strip shorter than the rows shows its first sprite again in the last row.
            const int at = showsFirstTwice && row == 1 ? stop - 1 : stop + row;
            // Adding n before the second modulo keeps the index in range at both ends: with 36
            // sprites, stop 35 gives 34, 35 and 0, and stop 0 gives 35, 0 and 1.
            engine::Sprite* sprite = strip[(at % n + n) % n];
            // A start fades the previous result sprites to 0, and the same strip sprites can be
            // drawn again, so they have to be made opaque here.
            sprite->setOpacity(255);
            engine::Action* bounce = engine::MoveTo::create(bounceSeconds, engine::Vec2(0, 0));
            // The tag marks this move as the landing bounce; the restart test looks it up by this
            // tag and expects it to be gone. For these tests the length of the move matters, not
            // its target.
            bounce->setTag(SlotScreen::kBounceActionTag);
            sprite->runAction(bounce);
            sprites.push_back(sprite);
        }
        return sprites;
    }
    void spin() override {}
    void setSlotScrns(int reelSet) override {
        // A second call for the same set keeps the existing grid, so no duplicate is added as a
        // child.
        if (slotScreens[reelSet]) return;
        // The grid receives raw pointers into the two vectors. They are members, so the pointers
        // stay valid while the machine lives, provided nobody resizes the vectors afterwards.
        slotScreens[reelSet] = SlotScreen::create(strip.data(), machineCode, reelSet, wild.data());
        this->addChild(slotScreens[reelSet]);
    }
    bool isReelHeld(int reel) const override { return held[reel]; }

    // Comparable, so that a whole run of questions can be checked against an expected list, which
    // covers stop, reel, set and order in one assertion.
    struct Asked {
        int stop, reel, set;
        bool operator==(const Asked& o) const {
            return stop == o.stop && reel == o.reel && set == o.set;
        }
    };
    // All stops carry the same code, so the tests on this machine tell symbols apart by element
    // index and not by code.
    std::vector<int> strip = std::vector<int>(45, 2105);
    std::vector<int> wild = std::vector<int>(36, 2121);
    std::vector<Asked> asked;
    std::vector<std::string> hooks;
    bool held[4] = {};
    // Tests that need a settled reel advance 0.35 s, just past this default. Lengthening it means
    // lengthening those waits too.
    float bounceSeconds = 0.3f;
    // When set, the last row repeats the first: stop 5 shows sprites 4, 5 and 4, so one sprite
    // occurs twice in a result.
    bool showsFirstTwice = false;
};

using GridMachine = MachineOf<GameScene>;
using WildMachine = MachineOf<ZXKWildX>;

class SlotScreenTest : public testing_support::EngineTest {
  protected:
    // The art is declared before any machine opens, since the grids take their images and sizes
    // from it while they are built.
    void SetUp() override {
        EngineTest::SetUp();
        ReelArt::declareAll();
        scene = runScene();
    }

    // Builds a machine, puts it into the running scene and creates one grid per set. The fixture's
    // pointers own nothing: once a test removes the machine from its parent, they must not be used
    // until the next open().
    template <class Machine = GridMachine>
    Machine* open(int code) {
        auto* made = engine::createAndInit<Machine>(engine::ctor(code));
        scene->addChild(made);
        for (int s = 0; s < made->getTotalSlots(); ++s) made->setSlotScrns(s);
        // All sets count as active at first. The set to stop next is total minus active, so this
        // makes it set 0.
        made->setActiveScreens(made->getTotalSlots());
        shown = made;
        // Another machine class does not fit this pointer, so such a test works with the returned
        // pointer, while grid() still reaches its grids through shown.
        if constexpr (std::is_same_v<Machine, GridMachine>) machine = made;
        return made;
    }
    SlotScreen* grid(int set = 0) const { return shown->slotScreens[set]; }

    // The grid's sprites at one z-order, in the order they were added.
    std::vector<engine::Sprite*> spritesAt(int z) const {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : grid()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && child->getLocalZOrder() == z) found.push_back(sprite);
        }
        return found;
    }

    engine::Scene* scene = nullptr;
    GridMachine* machine = nullptr;
    GameScene* shown = nullptr;  // the machine opened last, of any class
};

// The expected look of one machine, with reels listed from left to right. The insets are the
// heights cut from the bottom and top of the reel window.
struct LayoutCase {
    int machine;
    std::vector<float> x;
    std::vector<std::string> backgrounds;
    std::vector<std::string> foregrounds;
    float bottomInset;
    float topInset;
};

TEST_F(SlotScreenTest, BuildsTheReelsOfEachMachine) {
    const float w = ReelArt::kReelWidth;
    const float c = ReelArt::kCornerWidth;
    // The rightmost reel is centred on 0 and the others extend to the left, edge to edge. With
    // corner reels of width c around a middle reel of width w, neighbouring centres lie (c + w) /
    // 2 apart, which puts the first at -(c + w).
    const LayoutCase cases[] = {
        {2005,
         {-2 * w, -w, 0},
         {"reel_bg.png", "reel_bg.png", "reel_bg.png"},
         {"reel_fg.png", "reel_fg.png", "reel_fg.png"},
         2.5f,
         2.5f},
        {2011,
         {-3 * w, -2 * w, -w, 0},
         {"reel_bg.png", "reel_bg.png", "reel_bg.png", "reel1_bg.png"},
         {"reel_fg.png", "reel_fg.png", "reel_fg.png", "reel1_fg.png", "ZXKBLVStar/multiplier.png"},
         2.5f,
         2.5f},
        {2018,
         {-(c + w), -(c + w) / 2, 0},
         {"reel_bg_corner.png", "reel_bg.png", "reel_bg_corner.png"},
         {"reel_fg_corner.png", "reel_fg.png", "reel_fg_corner.png"},
         2.5f,
         2.5f},
        {2022, {-2 * w, -w, 0}, {"reel_bg.png", "reel_bg.png", "reel_bg.png"}, {}, 2.5f, 2.5f},
        {2025,
         {-2 * w, -w, 0},
         {"reel_bg.png", "reel_bg.png", "reel_bg.png"},
         {"reel_fg.png", "reel_fg.png", "reel_fg.png"},
         27.5f,
         27.5f},
    };
    for (const LayoutCase& layout : cases) {
        open(layout.machine);
        SCOPED_TRACE(layout.machine);
        size_t reels = layout.x.size();
        ASSERT_EQ(grid()->getTotalReels(), static_cast<int>(reels));
        std::vector<engine::Sprite*> backgrounds = spritesAt(0);
        std::vector<engine::Sprite*> foregrounds = spritesAt(2);
        ASSERT_EQ(backgrounds.size(), reels);
        // Compared with its own list and not with the reel count: machine 2011 has four reels but
        // five sprites at this z-order, and machine 2022 has none.
        ASSERT_EQ(foregrounds.size(), layout.foregrounds.size());
        // Each reel adds three numbers: its left edge, 0 and its right edge. A reel of width w
        // centred on 0 adds -w/2, 0 and w/2, so three reels give nine values.
        std::vector<float> points;
        for (size_t i = 0; i < reels; ++i) {
            EXPECT_EQ(backgrounds[i]->getImageName(), layout.backgrounds[i]);
            EXPECT_FLOAT_EQ(backgrounds[i]->getPositionX(), layout.x[i]);
            EXPECT_FLOAT_EQ(backgrounds[i]->getPositionY(), 0);
            float half = backgrounds[i]->getContentSize().width / 2;
            points.insert(points.end(), {layout.x[i] - half, 0, layout.x[i] + half});

            // The sharp reel and its blur twin must hang in the same clipping window, so that
            // swapping one for the other at a start cannot shift the picture or change what is cut
            // off.
            auto* window =
                dynamic_cast<engine::ClippingNode*>(grid()->getPhysicalReels()[i]->getParent());
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->getPosition(), backgrounds[i]->getPosition());
            EXPECT_EQ(window->getLocalZOrder(), 1);
            engine::Rect stencil = window->getStencilRect();
            // The stencil is centred on the window's origin. Insets of 2.5 leave the reel height
            // less 5, and the 27.5 of machine 2025 leaves it less 55.
            EXPECT_FLOAT_EQ(stencil.getMinY(), -ReelArt::kReelHeight / 2 + layout.bottomInset);
            EXPECT_FLOAT_EQ(stencil.getMaxY(), ReelArt::kReelHeight / 2 - layout.topInset);
            EXPECT_FLOAT_EQ(stencil.size.width, backgrounds[i]->getContentSize().width);
            EXPECT_EQ(grid()->getBlurReels()[i]->getParent(), window);
        }
        for (size_t i = 0; i < foregrounds.size(); ++i) {
            EXPECT_EQ(foregrounds[i]->getImageName(), layout.foregrounds[i]);
        }
        EXPECT_EQ(grid()->payLinePoints, points);
        ASSERT_NE(grid()->payLineNode, nullptr);
        ASSERT_EQ(grid()->payLineNode->primitives().size(), 1u);
        // Before the first start the sharp reels are the displayed ones; startRoll switches the
        // display to the blur reels.
        EXPECT_EQ(grid()->getDisplayedReels(), grid()->getPhysicalReels());
        EXPECT_FLOAT_EQ(grid()->getReelDimentions().y, ReelArt::kReelHeight);
        // Machine 2018 uses one corner image for both ends, so its last reel has to be mirrored.
        bool flipped = layout.machine == 2018;
        EXPECT_EQ(backgrounds.back()->isFlippedX(), flipped);
        if (!foregrounds.empty()) {
            // Index 2 is the third reel's foreground. The last entry would not do, because machine
            // 2011 ends its list with the multiplier image.
            EXPECT_EQ(foregrounds[2]->isFlippedX(), flipped);
        }
        machine->removeFromParent();
    }
}

TEST_F(SlotScreenTest, FourGridsOfMachine2003FillTheQuarters) {
    open(2003);
    ASSERT_EQ(machine->getTotalSlots(), 4);
    const float W = 1024, H = 768, w = ReelArt::kReelWidth, h = ReelArt::kReelHeight;
    // These are the centres of the leftmost reel, hence the 2 * w taken off the grid's own
    // position, where the rightmost reel sits. The sets run top left, top right, bottom left,
    // bottom right.
    const engine::Vec2 first[] = {{W / 2 - 0.6f * w - 2 * w, H - 0.9f * h},
                                  {W - 0.9f * w - 2 * w, H - 0.9f * h},
                                  {W / 2 - 0.6f * w - 2 * w, H / 2 - 0.35f * h},
                                  {W - 0.9f * w - 2 * w, H / 2 - 0.35f * h}};
    for (int set = 0; set < 4; ++set) {
        engine::Node* window = grid(set)->getPhysicalReels()[0]->getParent();
        EXPECT_NEAR(window->getPositionX(), first[set].x, 1e-3) << set;
        EXPECT_NEAR(window->getPositionY(), first[set].y, 1e-3) << set;
        engine::Rect stencil = static_cast<engine::ClippingNode*>(window)->getStencilRect();
        EXPECT_FLOAT_EQ(stencil.getMinY(), -h / 2 + 2.5f);
        // The top inset here is 5, twice the bottom one, unlike the equal insets of the
        // single-grid layouts above.
        EXPECT_FLOAT_EQ(stencil.getMaxY(), h / 2 - 5.0f);
    }
}

// Covers two kinds of wild machine: 2012 gets full strips of 36 with blur twins and extra sprites
// but no pay line node, while 2009 gets short strips of 7 and neither blur twins nor those
// sprites.
TEST_F(SlotScreenTest, WildMachinesGetTheirWildReels) {
    open(2012);
    EXPECT_EQ(grid()->getWildReel().size(), 3u);
    EXPECT_EQ(grid()->getBlurReelsWild().size(), 3u);
    EXPECT_EQ(grid()->wildMirajSprites.size(), 3u);
    EXPECT_EQ(grid()->payLineNode, nullptr);
    EXPECT_EQ(grid()->getWildReel()[0]->getElementsVec().size(), 36u);
    // A vertical scale of 0 gives the sprite no height, so it does not show when the grid opens,
    // although it and its tagged child already exist.
    EXPECT_FLOAT_EQ(grid()->wildMirajSprites[0]->getScaleY(), 0);
    EXPECT_NE(grid()->wildMirajSprites[0]->getChildByTag(2311), nullptr);
    machine->removeFromParent();

    open(2009);
    EXPECT_EQ(grid()->getWildReel().size(), 3u);
    EXPECT_EQ(grid()->getWildReel()[1]->getElementsVec().size(), 7u);
    EXPECT_TRUE(grid()->getBlurReelsWild().empty());
    EXPECT_TRUE(grid()->wildMirajSprites.empty());
}

TEST_F(SlotScreenTest, ReelsStopLeftToRightOnTheDrawnStops) {
    open(2005);
    machine->resultStops[0] = 5;
    machine->resultStops[1] = 10;
    machine->resultStops[2] = 35;
    grid()->startRoll(false);
    EXPECT_EQ(grid()->getDisplayedReels(), grid()->getBlurReels());
    for (Reel* reel : grid()->getDisplayedReels()) EXPECT_TRUE(reel->getRolling());
    engine::Sprite* blurFrame = grid()->getBlurReels()[2]->getElementsVec().front();
    grid()->updateSlot(1.0f / 60);
    // The blur strip moves downwards, and one frame's update is enough to bring its first sprite
    // below 0.
    EXPECT_LT(blurFrame->getPositionY(), 0);

    // Each call stops one reel and returns true once none is left rolling, so three reels answer
    // false, false, true. Callers rely on that to move on to the next set.
    EXPECT_FALSE(grid()->stopARoll(0.5f));
    EXPECT_FALSE(grid()->getBlurReels()[0]->getRolling());
    EXPECT_TRUE(grid()->getBlurReels()[1]->getRolling());
    EXPECT_FALSE(grid()->stopARoll(0.5f));
    EXPECT_TRUE(grid()->stopARoll(0.5f));
    const std::vector<GridMachine::Asked> asked = {{5, 0, 0}, {10, 1, 0}, {35, 2, 0}};
    EXPECT_EQ(machine->asked, asked);
    std::vector<std::vector<engine::Sprite*>> results = grid()->getResultReel();
    ASSERT_EQ(results.size(), 3u);
    // The first index is the stopping order and the second the row, with the drawn stop in row 1.
    // Stop 35 is the last of the strip, so the row after it wraps round to element 0.
    EXPECT_EQ(static_cast<QMElemnt*>(results[2][1])->getElementIndex(), 35);
    EXPECT_EQ(static_cast<QMElemnt*>(results[2][2])->getElementIndex(), 0);
    // Nothing rolls any more: the set is done and no result is asked again.
    EXPECT_TRUE(grid()->stopARoll(0.5f));
    EXPECT_EQ(machine->asked.size(), 3u);
    EXPECT_FALSE(grid()->getIsForceStop());
}

TEST_F(SlotScreenTest, AReversalStopsRightToLeft) {
    open(2016);
    machine->resultStops[0] = 1;
    machine->resultStops[1] = 2;
    machine->resultStops[2] = 3;
    machine->setHaveReversal(true);
    grid()->startRoll(false);
    EXPECT_FALSE(grid()->stopARoll(0.5f));
    EXPECT_FALSE(grid()->stopARoll(0.5f));
    EXPECT_TRUE(grid()->stopARoll(0.5f));
    const std::vector<GridMachine::Asked> asked = {{3, 2, 0}, {2, 1, 0}, {1, 0, 0}};
    EXPECT_EQ(machine->asked, asked);
    // Results are filed in stopping order, not by reel number: entry 0 belongs to the rightmost
    // reel, which stopped first on stop 3.
    EXPECT_EQ(static_cast<QMElemnt*>(grid()->getResultReel()[0][1])->getElementIndex(), 3);
}

TEST_F(SlotScreenTest, EachStopSoundsTheReelStop) {
    GameApplication app;
    engine::AssetCatalog::getInstance()->declareFile("sounds/reel_stop.mp3");
    for (bool reversal : {false, true}) {
        open(2005);
        machine->setHaveReversal(reversal);
        grid()->startRoll(false);
        // Cleared after the start, so that only the sounds of the two stops are counted.
        engine::AudioEngine::clearCalls();
        grid()->stopARoll(0.5f);
        grid()->stopARoll(0.5f);
        std::vector<std::string> ops;
        for (const engine::AudioCall& call : engine::AudioEngine::calls()) {
            // Other effects played on a stop are left out, but a stopEffect is kept whatever its
            // path, because its place before each playEffect is what the test is about.
            if (call.op != "playEffect" || call.path == "sounds/reel_stop.mp3")
                ops.push_back(call.op);
        }
        const std::vector<std::string> normal = {"stopEffect", "playEffect", "stopEffect",
                                                 "playEffect"};
        // In a reversal the previous stop sound is not cut off, so two stops leave two plays and
        // no stopEffect between them.
        const std::vector<std::string> overlapping = {"playEffect", "playEffect"};
        EXPECT_EQ(ops, reversal ? overlapping : normal);
        machine->removeFromParent();
    }
}

TEST_F(SlotScreenTest, TheSecondGridStopsOnItsOwnStops) {
    open(2003);
    // The stops of all sets lie in one array, three per set: set 1 reads from index 3, so its
    // reels 0 and 1 land on 7 and 8.
    machine->resultStops[3] = 7;
    machine->resultStops[4] = 8;
    machine->setActiveScreens(3);  // the first set has stopped
    grid(1)->startRoll(false);
    grid(1)->stopARoll(0.3f);
    grid(1)->stopARoll(0.3f);
    const std::vector<GridMachine::Asked> asked = {{7, 0, 1}, {8, 1, 1}};
    EXPECT_EQ(machine->asked, asked);
}

TEST_F(SlotScreenTest, AQuickStopFadesEveryLaterReelFast) {
    open(2005);
    grid()->startRoll(false);
    advance(0.2);
    // A negative time asks for a quick stop. The flag it sets survives later stops with an
    // ordinary time and is cleared by the next startRoll.
    grid()->stopARoll(-1);
    EXPECT_TRUE(grid()->getIsForceStop());
    grid()->stopARoll(0.5f);
    EXPECT_TRUE(grid()->getIsForceStop());
    // A tenth of a second is enough for the second reel's blur to vanish, although that reel was
    // stopped with an ordinary time.
    advance(0.1);
    for (engine::Sprite* frame : grid()->getBlurReels()[1]->getElementsVec()) {
        EXPECT_EQ(frame->getOpacity(), 0);
    }
    grid()->startRoll(false);
    EXPECT_FALSE(grid()->getIsForceStop());
}

// Polls isSlotRunning before and after each bounce ends. No hook may come while the first reel
// still bounces; then reel 0 brings fade0, reel 1 brings excitement and fade1, and the last reel
// adds nothing, since there is no reel left to anticipate.
TEST_F(SlotScreenTest, SettlingRunsTheAnticipationHooks) {
    open(2005);
    grid()->startRoll(false);
    EXPECT_TRUE(grid()->isSlotRunning());
    grid()->stopARoll(0.5f);
    EXPECT_TRUE(grid()->isSlotRunning());  // the first reel still bounces
    EXPECT_TRUE(machine->hooks.empty());
    advance(0.35);
    EXPECT_TRUE(grid()->isSlotRunning());
    grid()->stopARoll(0.5f);
    advance(0.35);
    EXPECT_TRUE(grid()->isSlotRunning());
    EXPECT_TRUE(grid()->isSlotRunning());  // anticipation checked already: no hook
    grid()->stopARoll(0.5f);
    EXPECT_TRUE(grid()->isSlotRunning());  // the last reel still bounces
    advance(0.35);
    EXPECT_FALSE(grid()->isSlotRunning());
    const std::vector<std::string> hooks = {"fade0", "excitement", "fade1"};
    EXPECT_EQ(machine->hooks, hooks);
}

// Makes the same wait and poll that brings fade0 after an ordinary stop; with a quick stop the
// list has to stay empty.
TEST_F(SlotScreenTest, AQuickStopSkipsTheFirstReelHook) {
    open(2005);
    grid()->startRoll(false);
    grid()->stopARoll(-1);
    advance(0.35);
    EXPECT_TRUE(grid()->isSlotRunning());
    EXPECT_TRUE(machine->hooks.empty());
}

// The first spin only supplies results to hold. A symbol on the reel to be held is then given a
// code and an animation, so the test can see that the next start resets both while leaving the
// symbol fully visible.
TEST_F(SlotScreenTest, HeldReelStandsWithItsSymbolsWhileTheOthersSpin) {
    open(2013);
    grid()->startRoll(false);
    for (int r = 0; r < 3; ++r) grid()->stopARoll(0.5f);
    advance(0.35);
    std::vector<std::vector<engine::Sprite*>> previous = grid()->getResultReel();
    auto* marked = static_cast<QMElemnt*>(previous[1][1]);
    marked->setACode(2406);
    // Starts the symbol's animation, so the check for scale 1 below has something to undo.
    marked->animateNow();

    machine->held[1] = true;
    grid()->startRoll(false);
    advance(0.2);
    EXPECT_EQ(marked->getACode(), -1);
    EXPECT_NEAR(previous[1][1]->getScale(), 1.0f, 1e-4);
    for (int r : {0, 1, 2}) {
        for (engine::Sprite* sprite : previous[r])
            EXPECT_EQ(sprite->getOpacity(), r == 1 ? 255 : 0);
    }
    engine::Sprite* heldFrame = grid()->getBlurReels()[1]->getElementsVec().front();
    engine::Sprite* spinningFrame = grid()->getBlurReels()[0]->getElementsVec().front();
    float heldY = heldFrame->getPositionY();
    float spinningY = spinningFrame->getPositionY();
    // One more update shows the difference: the held blur frame keeps its height while the
    // spinning one falls.
    grid()->updateSlot(1.0f / 60);
    EXPECT_FLOAT_EQ(heldFrame->getPositionY(), heldY);
    EXPECT_LT(spinningFrame->getPositionY(), spinningY);
    EXPECT_EQ(heldFrame->getOpacity(), 0);  // the held reel's blur stays out of sight
}

TEST_F(SlotScreenTest, FireMachineLeavesTheHeldSymbolsAlone) {
    open(2017);
    grid()->startRoll(false);
    for (int r = 0; r < 3; ++r) grid()->stopARoll(0.5f);
    advance(0.35);
    engine::Sprite* kept = grid()->getResultReel()[0][1];
    // 90 is neither opaque nor faded out, so either a fade or a reset by the start would change it
    // and show up in the check.
    kept->setOpacity(90);
    machine->held[0] = true;
    grid()->startRoll(false);
    advance(0.2);
    EXPECT_EQ(kept->getOpacity(), 90);
}

TEST_F(SlotScreenTest, ARespinOfMachine2010LeavesTheMiddleReelStanding) {
    open(2010);
    // The argument true starts a respin. The middle reel does not roll, so two stops finish the
    // set and the second goes straight to reel 2.
    grid()->startRoll(true);
    EXPECT_FALSE(grid()->getBlurReels()[1]->getRolling());
    EXPECT_FALSE(grid()->stopARoll(0.5f));
    EXPECT_TRUE(grid()->stopARoll(0.5f));
    EXPECT_EQ(machine->asked.size(), 2u);
    EXPECT_EQ(machine->asked[1].reel, 2);
}

// In a respin the middle reel stands still but is not left alone: its marked symbol loses its
// code, and its sprites fade out along with those of the two rolling reels.
TEST_F(SlotScreenTest, ARespinOfMachine2010FadesTheStandingReelsRespinWildOut) {
    open(2010);
    grid()->startRoll(false);
    for (int r = 0; r < 3; ++r) grid()->stopARoll(0.5f);
    advance(0.35);
    std::vector<std::vector<engine::Sprite*>> previous = grid()->getResultReel();
    auto* wild = static_cast<QMElemnt*>(previous[1][1]);
    wild->setACode(2406);
    grid()->startRoll(true);
    advance(0.25);
    EXPECT_EQ(wild->getACode(), -1);
    for (int r : {0, 1, 2}) {
        for (engine::Sprite* sprite : previous[r]) EXPECT_EQ(sprite->getOpacity(), 0) << r;
    }
    EXPECT_FALSE(grid()->getBlurReels()[1]->getRolling());
}

TEST_F(SlotScreenTest, DarkensTheReelsAskedFor) {
    // The range includes from and excludes to: 0 to 2 darkens reels 0 and 1, while an empty or
    // reversed range darkens nothing.
    const struct {
        int machine, from, to;
        size_t overlays;
    } cases[] = {{2005, 0, 2, 2}, {2005, 2, 2, 0}, {2005, 2, 1, 0}, {2006, 1, 3, 2}};
    for (const auto& c : cases) {
        open(c.machine);
        grid()->lightsOff(c.from, c.to);
        std::vector<engine::Node*> overlays;
        for (engine::Node* child : grid()->getChildren()) {
            if (child->getTag() == SlotScreen::kDarkOverlayTag) overlays.push_back(child);
        }
        ASSERT_EQ(overlays.size(), c.overlays) << c.machine << " " << c.from << " " << c.to;
        // Half a second outlasts the fade-in, so the overlays are checked at their final opacity
        // of 150.
        advance(0.5);
        for (size_t k = 0; k < overlays.size(); ++k) {
            engine::Node* dark = overlays[k];
            EXPECT_EQ(dark->getOpacity(), 150);
            EXPECT_EQ(dark->getColor(), engine::Color3B(255, 0, 0));
            EXPECT_EQ(dark->getLocalZOrder(), 1);
            EXPECT_EQ(dark->getPosition(),
                      grid()->getBlurReels()[c.from + k]->getParent()->getPosition());
            EXPECT_FLOAT_EQ(dark->getScaleY(), c.machine == 2006 ? 2.0f : 1.0f);
        }
        grid()->startRoll(false);
        // A start removes the overlays at once; no time passes between it and this check.
        EXPECT_EQ(grid()->getChildByTag(SlotScreen::kDarkOverlayTag), nullptr);
        machine->removeFromParent();
    }
}

// The next start ends whatever the last results still run (their bounce here) and the
// overlays' fades, and fades each result sprite out once, even one shown in two rows.
TEST_F(SlotScreenTest, AStartEndsWhatTheResultsRunAndFadesEachOutOnce) {
    for (bool twice : {false, true}) {
        SCOPED_TRACE(twice);
        open(2005);
        machine->showsFirstTwice = twice;
        grid()->startRoll(false);
        // Stops reel after reel without advancing the clock, so all bounces are still running at
        // the next start.
        while (!grid()->stopARoll(0.5f)) {
        }
        grid()->lightsOff(0, 3);
        // This local list hides the fixture's pointer of the same name; grid() goes on using the
        // pointer.
        std::vector<engine::Sprite*> shown;
        for (const std::vector<engine::Sprite*>& reel : grid()->getResultReel())
            shown.insert(shown.end(), reel.begin(), reel.end());
        // Three reels of three rows give nine entries, even when only six different sprites are
        // behind them.
        ASSERT_EQ(shown.size(), 9u);
        EXPECT_EQ(shown[0] == shown[2], twice);
        const engine::ActionManager* actions = director()->getActionManager();
        grid()->startRoll(false);
        EXPECT_EQ(grid()->getChildByTag(SlotScreen::kDarkOverlayTag), nullptr);
        for (engine::Sprite* sprite : shown) {
            // One action means the fade alone: the bounce has ended, and a sprite listed twice has
            // not been given a second fade.
            EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
            EXPECT_EQ(actions->getActionByTag(SlotScreen::kBounceActionTag, sprite), nullptr);
        }
        advance(0.25);
        for (engine::Sprite* sprite : shown) EXPECT_EQ(sprite->getOpacity(), 0);
        machine->removeFromParent();
    }
}

// Every node of the machine, frame by frame, is the same whether a start stops the results
// and overlays in one pass or one sprite after the other: spins restarted while the bounces
// and the overlays' fades still run, a result shown twice, one grid and four.
TEST_F(SlotScreenTest, BatchedStartsMatchStartsOneSpriteAtATime) {
    // Plays four spins and returns the state of every node after each frame as text. Both plays
    // must do exactly the same things in the same order, or the texts would differ for reasons
    // other than the switch.
    auto play = [this](bool batched, int code) {
        SlotScreen::setStartBatched(batched);
        // Reseeded for each play, so that both draw the same random numbers.
        engine::Random::seed(77);
        ReelArt::declareAll();  // a machine that leaves takes its frames along
        open(code);
        const int grids = machine->getTotalSlots();
        std::string seen;
        // Walks the tree parent first, children in order. It is a std::function and not auto
        // because the lambda has to call itself by name.
        std::function<void(const engine::Node*)> add = [&](const engine::Node* node) {
            seen += std::to_string(node->getOpacity()) + ',' +
                    std::to_string(node->getNumberOfRunningActions()) + ',' +
                    std::to_string(node->getPositionY()) + ',' + std::to_string(node->isVisible()) +
                    ' ';
            for (const engine::Node* child : node->getChildren()) add(child);
        };
        for (int spin = 0; spin < 4; ++spin) {
            machine->showsFirstTwice = spin == 2;
            for (int s = 0; s < grids; ++s) {
                // Only the first reel of each set gets a new stop: spin 1 writes 6 to index 6 for
                // set 2.
                machine->resultStops[3 * s] = 3 + spin + s;
                grid(s)->startRoll(false);
            }
            for (int f = 0; f < 40; ++f) {
                for (int s = 0; s < grids; ++s) {
                    grid(s)->updateSlot(1.0f / 60);
                    // The three reels stop at frames 7, 15 and 23; the calls at 31 and 39 find
                    // nothing rolling. A bounce of 0.3 s lasts 18 frames, so the last one is still
                    // running when the next spin starts after 40 frames.
                    if (f % 8 == 7) grid(s)->stopARoll(0.5f);
                }
                // Four frames before the end of a spin, so the next start meets overlays that are
                // still fading in.
                if (f == 36 && spin % 2 == 0) grid(0)->lightsOff(0, 2);
                director()->step(1.0 / 60);
                add(machine);
                seen += '\n';
            }
        }
        machine->removeFromParent();
        SlotScreen::setStartBatched(true);
        return seen;
    };
    for (int code : {2005, 2003}) {
        SCOPED_TRACE(code);
        const std::string oneAtATime = play(false, code);
        EXPECT_EQ(play(true, code), oneAtATime);
    }
}

// The grids' answers, hooks and every node, frame by frame, are the same whether settled reels
// are asked again, waits worked out each frame, bounces found asked again and overlays made
// anew or not: bounces of several lengths, a force stop,
// starts while bounces and the overlays' fades still run, one grid, one with scaled overlays
// and four.
TEST_F(SlotScreenTest, KeptSettlesAndOverlaysMatchFreshOnes) {
    auto play = [this](bool kept, int code) {
        // All five switches move together, so a difference shows that one of them changes
        // behaviour but not which one; switch them singly to narrow it down.
        SlotScreen::setSettledKept(kept);
        SlotScreen::setOverlaysKept(kept);
        SlotScreen::setWaitsKept(kept);
        SlotScreen::setWaitsNoted(kept);
        SlotScreen::setBouncesWatched(kept);
        engine::Random::seed(78);
        ReelArt::declareAll();
        open(code);
        const int grids = machine->getTotalSlots();
        std::string seen;
        std::function<void(const engine::Node*)> add = [&](const engine::Node* node) {
            const engine::Color3B color = node->getColor();
            seen += std::to_string(node->getOpacity()) + ',' +
                    std::to_string(node->getNumberOfRunningActions()) + ',' +
                    std::to_string(node->getPositionX()) + ',' +
                    std::to_string(node->getPositionY()) + ',' +
                    std::to_string(node->getScaleX()) + ',' + std::to_string(node->getTag()) +
                    ',' + std::to_string(node->getLocalZOrder()) + ',' +
                    std::to_string(color.r + 256 * color.g) + ',' +
                    std::to_string(node->isVisible()) + ' ';
            for (const engine::Node* child : node->getChildren()) add(child);
        };
        // Reels stop seven frames apart. A bounce of 0.05 s is over in 3 frames, before the next
        // reel stops, while one of 0.6 s lasts 36 and overlaps all later stops.
        const float bounces[] = {0.3f, 0.05f, 0.3f, 0.6f, 0.15f};
        for (int spin = 0; spin < 5; ++spin) {
            machine->bounceSeconds = bounces[spin];
            // An image dropped from the cache is loaded again for the next overlays.
            if (spin == 2) engine::TextureCache::getInstance()->removeTextureForKey("reel_dark.png");
            // The machine's own hooks set both flags, so they are cleared to let each spin run its
            // checks afresh.
            machine->setExcitementChecked(false);
            machine->setFadeInOutChked(false);
            for (int s = 0; s < grids; ++s) {
                machine->resultStops[3 * s] = 5 + spin + s;
                grid(s)->startRoll(false);
            }
            for (int f = 0; f < 60; ++f) {
                for (int s = 0; s < grids; ++s) {
                    grid(s)->updateSlot(1.0f / 60);
                    // Spin 1 uses quick stops throughout. From frame 20, where its third reel
                    // stops, it calls on every frame, which also covers repeated quick stops with
                    // nothing rolling.
                    if (f % 7 == 6 || (spin == 1 && f >= 20)) grid(s)->stopARoll(spin == 1 ? -1 : 0.5f);
                    seen += grid(s)->isSlotRunning() ? 'R' : 'S';
                }
                if (f == 30 + spin) grid(grids - 1)->lightsOff(0, 3);
                // With a single grid, spin 3 darkens reels 1 and 2 a second time, at frame 45
                // after frame 33. With four grids the two calls reach different sets.
                if (f == 45 && spin == 3) grid(0)->lightsOff(1, 3);
                director()->step(1.0 / 60);
                for (const std::string& hook : machine->hooks) seen += hook + ' ';
                // Emptied each frame, so the text shows in which frame a hook ran and not just
                // that it ran.
                machine->hooks.clear();
                add(machine);
                seen += '\n';
            }
        }
        machine->removeFromParent();
        SlotScreen::setSettledKept(true);
        SlotScreen::setOverlaysKept(true);
        SlotScreen::setWaitsKept(true);
        SlotScreen::setWaitsNoted(true);
        SlotScreen::setBouncesWatched(true);
        return seen;
    };
    for (int code : {2005, 2006, 2003}) {
        SCOPED_TRACE(code);
        const std::string fresh = play(false, code);
        EXPECT_EQ(play(true, code), fresh);
    }
}

TEST_F(SlotScreenTest, DirectionReachesEveryDisplayedReel) {
    open(2002);
    grid()->startRoll(false);
    grid()->setReelsDirection(-1);
    for (Reel* reel : grid()->getDisplayedReels()) EXPECT_EQ(reel->getDirectn(), -1);
}

// One landing of a rolling wild. A choice is the index drawn on that reel's wild strip, or -1 when
// the reel has no wild.
struct WildCase {
    int choice[3];
    int rolling;       // the reel whose column rolls
    uint64_t won;      // current win when the wild lands
    uint64_t landing;  // win after it
};

// Sets up by hand the state in which a wild column rolls, then lets the scheduled updator carry it
// to its landing. A strip has 7 symbols, so the column makes one full round plus its drawn index:
// index 0 lands after 7 symbols, index 3 after 10 and index 6 after 13.
TEST_F(SlotScreenTest, RollingWildLandsAfterItsDrawnIndexPlusSevenSymbols) {
    const WildCase cases[] = {
        {{0, -1, -1}, 0, 100, 2500},     // x25
        {{-1, 6, -1}, 1, 100, 200},      // x2
        {{-1, -1, 3}, 2, 7, 70},         // x10
        {{0, 0, 0}, 2, 100, 5000 * 50},  // three x25 pay the first pay value times the bet
        {{0, 0, -1}, 1, 100, 2500},      // a reel without a wild never counts as x25
    };
    for (const WildCase& c : cases) {
        WildMachine* wild = open<WildMachine>(2009);
        wild->setCurrentBet(50);
        wild->setCurrentWin(c.won);
        wild->setIsRolling(true);
        wild->wildRollActive = true;
        // Auto-spin is switched on so that the landing has a next step to schedule; the check on
        // autoSpinCB below depends on it.
        wild->setIsAutoSpinning(true);
        Reel* column = grid()->getWildReel()[c.rolling];
        for (int r = 0; r < 3; ++r) {
            wild->wildChoice[r] = c.choice[r];
            if (c.choice[r] >= 0) {
                wild->wildElement[r] =
                    static_cast<QMElemnt*>(grid()->getWildReel()[r]->getElementsVec()[c.choice[r]]);
            }
        }
        wild->setCurrentWildIndx(c.rolling);
        wild->schedule(schedule_selector(ZXKWildX::rollUpdatorWild));
        int goal = c.choice[c.rolling] + 7;
        int frames = 0;
        // The frame limit turns a column that never lands into a failed count check instead of an
        // endless loop.
        while (wild->wildRollCount < goal && frames < 2000) {
            // The win must not move while the column rolls; the multiplier is applied once, on
            // landing.
            EXPECT_EQ(wild->getCurrentWin(), c.won);
            advance(1.0 / 60);
            ++frames;
        }
        SCOPED_TRACE(c.rolling);
        EXPECT_EQ(wild->wildRollCount, goal);
        // The column rolls past more symbols than it holds, so the strip has to be used again
        // without growing or shrinking.
        EXPECT_EQ(column->getElementsVec().size(), 7u);
        EXPECT_EQ(wild->getCurrentWin(), c.landing);
        // The crediting replaces the landing's step of a tenth with its own count-up step.
        EXPECT_EQ(wild->getAddWin(), SpinRules::countUpStep(c.landing, 50));
        EXPECT_EQ(wild->wildElement[c.rolling]->getACode(), 2406);
        EXPECT_FALSE(wild->getIsRolling());
        EXPECT_FALSE(wild->wildRollActive);
        EXPECT_FALSE(wild->isScheduled(schedule_selector(ZXKWildX::rollUpdatorWild)));
        EXPECT_TRUE(wild->isScheduled(schedule_selector(GameScene::autoSpinCB)));
        wild->removeFromParent();
    }
}

// The stopper of the spin cycle, as the base scene runs it every 0.5 s.
void stopNextReel(GameScene* machine, float dt) {
    // With four sets and three still active this gives set 1; with a single active set it gives 0.
    int set = machine->getTotalSlots() - machine->getActiveScreens();
    if (machine->slotScreens[set]->stopARoll(dt)) {
        machine->setActiveScreens(machine->getActiveScreens() - 1);
    }
    // The timer has to end with the last set: with none active, the index above would equal the
    // number of sets and point past the last grid.
    if (machine->getActiveScreens() <= 0) machine->unschedule("stopper");
}

// Runs the whole chain on timers: the stopper halts a reel every half second, while rollUpdator
// watches for the moment when the reels stand and then has the win worked out.
TEST_F(SlotScreenTest, TheProbeMachineIsToldWhenItsReelsStand) {
    testing_support::ProbeMachine* probe = testing_support::ProbeMachine::create(2001);
    scene->addChild(probe);
    probe->setSlotScrns(0);
    SlotScreen* reels = probe->slotScreens[0];
    ASSERT_NE(reels, nullptr);
    probe->scriptedStops = {3, 11, 20};
    // Has to follow the scripted stops and come before the first reel stops, because the loop
    // below compares the symbols with the resultStops it leaves.
    probe->generateResult(0);
    probe->setIsRolling(true);
    reels->startRoll(false);
    probe->setActiveScreens(1);
    probe->schedule(schedule_selector(testing_support::ProbeMachine::rollUpdator));
    probe->schedule([probe](float dt) { stopNextReel(probe, dt); }, 0.5f, "stopper");

    for (size_t stopped = 1; stopped <= 3; ++stopped) {
        advance(0.5);
        ASSERT_EQ(reels->getResultReel().size(), stopped);
        engine::Sprite* middle = reels->getResultReel()[stopped - 1][1];
        int stop = probe->resultStops[stopped - 1];
        EXPECT_EQ(static_cast<QMElemnt*>(middle)->getECode(),
                  testing_support::ProbeMachine::stripCode(stop));
        // Still rolling even after the third stop, because the last reel's bounce has yet to
        // finish.
        EXPECT_TRUE(probe->getIsRolling());
    }
    advance(0.35);
    EXPECT_FALSE(probe->getIsRolling());
    // Exactly one entry: the updator is scheduled for repeated calls, yet the payment must not be
    // worked out again.
    EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "calculatePayment 1"), 1);
}

}  // namespace
