#include "slot/Reel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "slot/QMElemnt.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ReelArt.h"
#include "tests/support/ScenePlaces.h"

namespace {

using testing_support::ReelArt;

std::vector<int> stripOf(int stops, int first = 2101) {
    std::vector<int> strip;
    for (int k = 0; k < stops; ++k) strip.push_back(first + k % 20);
    return strip;
}

int blurNumber(engine::Sprite* sprite) {
    int n = 0;
    std::sscanf(sprite->getImageName().c_str(), "blur_%d.png", &n);
    return n;
}

class ReelTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ReelArt::declareAll();
        scene = runScene();
    }

    Reel* make(int machine, int lane, int type, const int* strip = nullptr) {
        Reel* reel = Reel::create(machine, lane, type, strip);
        scene->addChild(reel);
        return reel;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(ReelTest, SpeedFollowsTheFrameRateBelowTwentyFrames) {
    const struct {
        float dt;
        float speed;
    } cases[] = {{0.1f, 2000}, {1.0f / 60, 4000}, {0.05f, 4000}, {0.25f, 800}, {0, 4000}};
    for (const auto& c : cases) {
        Reel* reel = make(2005, 0, Reel::kBlur);
        EXPECT_FLOAT_EQ(reel->getSpeed(), 15000);
        reel->startRolling();
        reel->updateRoll(c.dt);
        EXPECT_NEAR(reel->getSpeed(), c.speed, 0.01f) << c.dt;
    }
}

struct BlurCase {
    int machine;
    int lane;
    int lowest;
    int highest;
    size_t frames;
};

TEST_F(ReelTest, BlurFramesOfEachMachineNeverRepeatANeighbour) {
    const BlurCase cases[] = {
        {2008, 0, 1, 5, 5},   {2001, 2, 1, 11, 11}, {2004, 1, 1, 12, 12}, {2020, 0, 6, 10, 10},
        {2020, 1, 6, 10, 10}, {2020, 2, 1, 6, 10},  {2011, 3, 8, 13, 7},  {2011, 0, 1, 7, 7},
    };
    for (const BlurCase& c : cases) {
        for (int round = 0; round < 10; ++round) {
            Reel* reel = make(c.machine, c.lane, Reel::kBlur);
            std::vector<engine::Sprite*>& frames = reel->getElementsVec();
            ASSERT_EQ(frames.size(), c.frames) << c.machine;
            ASSERT_EQ(reel->getElementsPosVec().size(), c.frames);
            int previous = 0;
            for (size_t j = 0; j < frames.size(); ++j) {
                int n = blurNumber(frames[j]);
                EXPECT_GE(n, c.lowest) << c.machine << " lane " << c.lane;
                EXPECT_LE(n, c.highest) << c.machine << " lane " << c.lane;
                EXPECT_NE(n, previous) << c.machine << " frame " << j;
                previous = n;
                EXPECT_FLOAT_EQ(frames[j]->getPositionY(), ReelArt::kBlurHeight * 0.75f * j);
                EXPECT_EQ(frames[j]->getOpacity(), 0);
            }
        }
    }
    EXPECT_TRUE(make(2026, 0, Reel::kBlur)->getElementsVec().empty());
}

struct PhysicalCase {
    int machine;
    int lane;
    size_t sprites;
    int shown;
    float scale;
};

TEST_F(ReelTest, PhysicalReelShowsOnlyItsInitialStop) {
    const PhysicalCase cases[] = {
        {2001, 0, 36, 19, 1},    {2015, 1, 36, 7, 1},  {2009, 1, 36, 33, 1}, {2020, 2, 36, 22, 1},
        {2003, 1, 36, 21, 0.5f}, {2010, 0, 45, 16, 1}, {2025, 2, 36, 27, 1}, {2011, 3, 6, 5, 1},
    };
    std::vector<int> strip = stripOf(45);
    for (const PhysicalCase& c : cases) {
        Reel* reel = make(c.machine, c.lane, Reel::kPhysical, strip.data());
        std::vector<engine::Sprite*>& sprites = reel->getElementsVec();
        ASSERT_EQ(sprites.size(), c.sprites) << c.machine;
        for (size_t k = 0; k < sprites.size(); ++k) {
            bool shown = static_cast<int>(k) == c.shown;
            EXPECT_EQ(sprites[k]->getOpacity(), shown ? 255 : 0) << c.machine << " " << k;
            EXPECT_FLOAT_EQ(sprites[k]->getScale(), c.scale);
            EXPECT_EQ(static_cast<QMElemnt*>(sprites[k])->getElementIndex(), static_cast<int>(k));
        }
        EXPECT_FALSE(reel->getRolling());
    }
}

TEST_F(ReelTest, FixedStripsOfTheMultiplierAndCrystalReels) {
    std::vector<int> strip = stripOf(36);
    const std::vector<int> multipliers = {2122, 2123, 2125, 2127, 2130, 2132};
    std::vector<int> codes;
    for (engine::Sprite* s : make(2011, 3, Reel::kPhysical, strip.data())->getElementsVec()) {
        codes.push_back(static_cast<QMElemnt*>(s)->getECode());
    }
    EXPECT_EQ(codes, multipliers);

    codes.clear();
    for (engine::Sprite* s : make(2020, 2, Reel::kPhysical, strip.data())->getElementsVec()) {
        codes.push_back(static_cast<QMElemnt*>(s)->getECode());
    }
    ASSERT_EQ(codes.size(), 36u);
    EXPECT_EQ(codes[0], 2121);
    EXPECT_EQ(codes[22], 2125);
    EXPECT_EQ(codes[35], 2148);
    EXPECT_EQ(
        static_cast<QMElemnt*>(make(2020, 1, Reel::kPhysical, strip.data())->getElementsVec()[0])
            ->getECode(),
        strip[0]);
}

TEST_F(ReelTest, StoppingFadesFastOnAQuickStop) {
    for (bool fast : {true, false}) {
        Reel* reel = make(2005, 0, Reel::kBlur);
        reel->setFadeIn();
        advance(0.2);
        EXPECT_EQ(reel->getElementsVec().front()->getOpacity(), 255);
        reel->startRolling();
        reel->stopRolling(fast);
        EXPECT_FALSE(reel->getRolling());
        advance(0.1);
        uint8_t opacity = reel->getElementsVec().front()->getOpacity();
        if (fast) {
            EXPECT_EQ(opacity, 0);
        } else {
            EXPECT_NEAR(opacity, 128, 3);
        }
        advance(0.1);
        EXPECT_EQ(reel->getElementsVec().back()->getOpacity(), 0);
    }
}

TEST_F(ReelTest, ScrollDownRecyclesTheLowestFrameToTheTop) {
    Reel* reel = make(2005, 0, Reel::kBlur);  // 8 frames 90 apart, 120 high
    std::vector<engine::Sprite*> before = reel->getElementsVec();
    reel->startRolling();
    const float step = 1.0f / 60;
    reel->updateRoll(step);
    reel->updateRoll(step);
    EXPECT_NEAR(before[0]->getPositionY(), -133.33f, 0.01f);
    EXPECT_EQ(reel->getElementsVec().front(), before[0]);
    // The frame's top reaches one frame height below the window at 200 points.
    reel->updateRoll(step);
    std::vector<engine::Sprite*>& after = reel->getElementsVec();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.front(), before[1]);
    EXPECT_EQ(after.back(), before[0]);
    EXPECT_NEAR(before[0]->getPositionY(), 7 * 90 - 200 + 1.5f * ReelArt::kBlurHeight, 0.01f);
    for (size_t k = 0; k < after.size(); ++k) {
        EXPECT_FLOAT_EQ(reel->getElementsPosVec()[k], after[k]->getPositionY());
    }
    // The scroll goes on from the recorded places.
    reel->updateRoll(step);
    EXPECT_NEAR(before[1]->getPositionY(), 90 - 200 - 66.67f, 0.01f);
}

// The lowest frame leaves once the top of its box, turned and scaled as it stands, is one
// frame height below the window: 66.67 points a frame from 0, out at -120.
TEST_F(ReelTest, ScrollDownRecyclesByTheFramesTurnedAndScaledBox) {
    struct Case {
        float rotation, scaleX, scaleY;
        int frames;
    };
    const Case cases[] = {
        {0, 1, 1, 3},    // top at 60 above its place
        {0, 1, 3, 5},    // at 180
        {90, 1, 3, 3},   // turned, its 100 wide side stands: at 50
        {180, 1, 1, 3},  // upside down, the same box
        {-90, 2, 1, 4},  // turned the other way, 200 high: at 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " " << c.scaleX << " " << c.scaleY);
        Reel* reel = make(2005, 0, Reel::kBlur);
        engine::Sprite* lowest = reel->getElementsVec().front();
        lowest->setRotation(c.rotation);
        lowest->setScale(c.scaleX, c.scaleY);
        reel->startRolling();
        int frames = 0;
        while (reel->getElementsVec().front() == lowest && frames < 20) {
            reel->updateRoll(1.0f / 60);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        reel->removeFromParent();
    }
}

TEST_F(ReelTest, ScrollUpRecyclesTheHighestFrameToTheBottom) {
    std::vector<int> strip = stripOf(36);
    Reel* reel = make(2005, 0, Reel::kPhysical, strip.data());
    reel->resetPosition(-1);
    reel->setDirectn(-1);
    std::vector<engine::Sprite*> before = reel->getElementsVec();
    EXPECT_FLOAT_EQ(before[2]->getPositionY(), -2 * 1.5f * ReelArt::kSymbolHeight);
    reel->startRolling();
    int frames = 0;
    while (reel->getElementsVec().front() == before[0] && frames < 100) {
        reel->updateRoll(1.0f / 60);
        ++frames;
    }
    // The bottom of the top sprite (40 below its centre) reaches the top of the 768 view.
    EXPECT_EQ(frames, 13);
    EXPECT_EQ(reel->getElementsVec().back(), before[0]);
    EXPECT_NEAR(before[0]->getPositionY(), before[35]->getPositionY() - 120, 0.01f);
}

TEST_F(ReelTest, AReelWithoutArtStillScrolls) {
    for (int n = 1; n <= 13; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "blur_%d.png", n);
        if (n != 4) engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
    }
    Reel* sparse = make(2005, 0, Reel::kBlur);
    EXPECT_LE(sparse->getElementsVec().size(), 4u);
    sparse->startRolling();
    for (int i = 0; i < 60; ++i) sparse->updateRoll(1.0f / 60);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    Reel* bare = make(2005, 1, Reel::kBlur);
    EXPECT_TRUE(bare->getElementsVec().empty());
    bare->startRolling();
    bare->updateRoll(1.0f / 60);
}

}  // namespace

namespace {

// A blur reel scrolled deferred and one scrolled written, each touched the same way after
// frame 10: every sprite stands at the same place, to the bit, whenever read.
TEST_F(ReelTest, ADeferredScrollStandsWhereTheWrittenOneDoes) {
    struct Case {
        const char* touch;
        void (*apply)(Reel& reel, engine::Sprite& sprite);
    };
    const Case cases[] = {
        {"nothing", [](Reel&, engine::Sprite&) {}},
        {"one sprite moved", [](Reel&, engine::Sprite& s) { s.setPositionX(7.5f); }},
        {"one sprite placed", [](Reel&, engine::Sprite& s) { s.setPosition(3, 41.25f); }},
        {"the lowest turned",
         [](Reel& r, engine::Sprite&) { r.getElementsVec().front()->setRotation(90); }},
        // Kept alive by the case: the reel still scrolls it.
        {"a sprite taken out", [](Reel& r, engine::Sprite& s) { r.removeChild(&s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touch);
        Reel* reels[2] = {make(2005, 0, Reel::kBlur), make(2005, 0, Reel::kBlur)};
        // The second reel's sprites, in its own order, mirror the first's.
        std::vector<engine::Sprite*> sprites[2];
        for (int i = 0; i < 2; ++i) {
            sprites[i] = reels[i]->getElementsVec();
            for (size_t k = 0; k < sprites[i].size(); ++k) {
                sprites[i][k]->setPositionY(sprites[0][k]->getPositionY());
            }
            reels[i]->setElementsPosVec(reels[0]->getElementsPosVec());
            reels[i]->startRolling();
            sprites[i][2]->retain();
        }
        for (int frame = 0; frame < 90; ++frame) {
            for (int i = 0; i < 2; ++i) {
                Reel::setScrollDeferred(i == 0);
                reels[i]->updateRoll(frame % 3 == 0 ? 1.0f / 60 : 1.0f / 30);
                if (frame == 10) c.apply(*reels[i], *sprites[i][2]);
            }
            if (frame % 7 != 0 && frame != 89) continue;
            for (size_t k = 0; k < sprites[0].size(); ++k) {
                ASSERT_EQ(sprites[0][k]->getPosition(), sprites[1][k]->getPosition())
                    << "frame " << frame << " sprite " << k;
            }
        }
        Reel::setScrollDeferred(true);
        EXPECT_EQ(reels[0]->getElementsPosVec(), reels[1]->getElementsPosVec());
        for (Reel* reel : reels) reel->removeFromParent();
        for (std::vector<engine::Sprite*>& list : sprites) list[2]->release();
    }
}

}  // namespace

namespace {

// The index of each listed sprite in the strip as it was built, and the bits of each place.
std::string listingOf(Reel& reel, const std::vector<engine::Sprite*>& built) {
    std::string out;
    const std::vector<engine::Sprite*>& listed = reel.getElementsVec();
    const std::vector<float>& places = reel.getElementsPosVec();
    for (size_t k = 0; k < listed.size(); ++k) {
        const auto at = std::find(built.begin(), built.end(), listed[k]);
        uint32_t bits[2] = {};
        std::memcpy(&bits[0], &places[k], sizeof(float));
        const float y = listed[k]->getPositionY();
        std::memcpy(&bits[1], &y, sizeof(float));
        out += std::to_string(at - built.begin()) + ' ' + std::to_string(bits[0]) + ' ' +
               std::to_string(bits[1]) + '\n';
    }
    return out;
}

// Strips of several lengths: four places a pass, the rest one by one.
struct StripCase {
    int machine, lane, type;
    size_t kept = 0;  // the first sprites the strip keeps (0: all)
};
const StripCase kStrips[] = {
    {2003, 0, Reel::kBlur},        // 11 frames
    {2007, 1, Reel::kBlur},        // 6
    {2005, 2, Reel::kBlur},        // 8
    {2008, 1, Reel::kBlur},        // 5
    {2005, 3, Reel::kPhysical},    // the multiplier reel's 6
    {2005, 0, Reel::kPhysical},    // 36 symbols
    {2010, 0, Reel::kPhysical},    // 45
    {2003, 1, Reel::kBlur, 3},     // fewer than four
};

// A strip of the case, shortened to its kept sprites.
Reel* stripOfCase(const StripCase& c, const std::vector<int>& strip, engine::Scene& scene) {
    Reel* reel = Reel::create(c.machine, c.lane, c.type, strip.data());
    scene.addChild(reel);
    if (c.kept != 0) {
        std::vector<engine::Sprite*> sprites = reel->getElementsVec();
        std::vector<float> places = reel->getElementsPosVec();
        sprites.resize(c.kept);
        places.resize(c.kept);
        reel->setElementsVec(sprites);
        reel->setElementsPosVec(places);
    }
    return reel;
}

// Strips of several lengths (four places a pass, the rest one by one), scrolled deferred and
// written at frames of two lengths and read now and then: each lists the same sprites from the
// same first one, with the same places, to the bit, however often the first was recycled.
TEST_F(ReelTest, ADeferredStripListsWhatTheWrittenOneLists) {
    const std::vector<int> strip = stripOf(45);
    for (const StripCase& c : kStrips) {
        SCOPED_TRACE(testing::Message() << c.machine << " lane " << c.lane << " type " << c.type);
        Reel* reels[2] = {stripOfCase(c, strip, *scene), stripOfCase(c, strip, *scene)};
        std::vector<engine::Sprite*> built[2];
        for (int i = 0; i < 2; ++i) {
            built[i] = reels[i]->getElementsVec();
            ASSERT_EQ(built[i].size(), built[0].size());
            for (size_t k = 0; k < built[i].size(); ++k) {
                built[i][k]->setPositionY(built[0][k]->getPositionY());
            }
            reels[i]->setElementsPosVec(reels[0]->getElementsPosVec());
            reels[i]->startRolling();
        }
        int recycles = 0;
        for (int frame = 0; frame < 400; ++frame) {
            const float dt = frame % 50 < 40 ? 1.0f / 60 : 1.0f / 30;
            for (int i = 0; i < 2; ++i) {
                Reel::setScrollDeferred(i == 0);
                reels[i]->updateRoll(dt);
            }
            Reel::setScrollDeferred(true);
            if (frame % 37 != 0 && frame % 61 != 0 && frame != 399) continue;
            const std::string written = listingOf(*reels[1], built[1]);
            ASSERT_EQ(listingOf(*reels[0], built[0]), written) << "frame " << frame;
            if (written.compare(0, 2, "0 ") != 0) ++recycles;
        }
        EXPECT_GT(recycles, 0);
        for (Reel* reel : reels) reel->removeFromParent();
    }
}

// Two strips of a case laid out for a direction and started, with their sprites as built.
struct StripPair {
    Reel* reels[2];
    std::vector<engine::Sprite*> built[2];
};
StripPair startedPair(const StripCase& c, const std::vector<int>& strip, int direction,
                      engine::Scene& scene) {
    StripPair pair;
    for (int i = 0; i < 2; ++i) pair.reels[i] = stripOfCase(c, strip, scene);
    for (int i = 0; i < 2; ++i) {
        pair.reels[i]->resetPosition(direction);
        pair.reels[i]->setDirectn(direction);
        pair.built[i] = pair.reels[i]->getElementsVec();
        pair.reels[i]->startRolling();
    }
    return pair;
}

// What someone else does to a sprite of a rolling strip, the first or the last one as the
// written reel stands, without reading the deferred reel.
struct Touch {
    const char* name;
    bool last;  // the last sprite rather than the first
    void (*apply)(engine::Sprite& sprite);
    bool settled = false;  // given while the deferred reel stands settled, read just before
};

const Touch kTouches[] = {
    {"nothing", false, [](engine::Sprite&) {}},
    {"scaled", false, [](engine::Sprite& s) { s.setScale(1.3f); }},
    {"flipped", false, [](engine::Sprite& s) { s.setScaleY(-0.75f); }},
    {"anchored low", false, [](engine::Sprite& s) { s.setAnchorPoint(engine::Vec2(0.2f, 0.1f)); }},
    {"anchor ignored", false, [](engine::Sprite& s) { s.setIgnoreAnchorPointForPosition(true); }},
    {"resized", false, [](engine::Sprite& s) { s.setContentSize(engine::Size(100, 210)); }},
    {"turned", false, [](engine::Sprite& s) { s.setRotation(30); }},
    {"turned back", false,
     [](engine::Sprite& s) {
         s.setRotation(90);
         s.setRotation(0);
     }},
    {"pulsing", false,
     [](engine::Sprite& s) {
         s.runAction(engine::RepeatForever::create(engine::Sequence::create(
             engine::ScaleTo::create(0.1f, 1.4f), engine::ScaleTo::create(0.1f, 0.6f))));
     }},
    {"the last resized", true, [](engine::Sprite& s) { s.setContentSize(engine::Size(90, 30)); }},
    {"scaled as it was", false, [](engine::Sprite& s) { s.setScale(s.getScaleY()); }},
    {"resized while settled", false,
     [](engine::Sprite& s) { s.setContentSize(engine::Size(100, 210)); }, true},
    {"turned while settled", false, [](engine::Sprite& s) { s.setRotation(30); }, true},
    {"anchored while settled", false,
     [](engine::Sprite& s) { s.setAnchorPoint(engine::Vec2(0.2f, 0.1f)); }, true},
    {"the last scaled while settled", true, [](engine::Sprite& s) { s.setScaleY(1.3f); }, true},
};

// Strips of several lengths rolled both ways at frames of several lengths, one reel deferred
// (its frames short of the first sprite's crossing only move the offset on, those past it
// recycle unchecked) and one written frame by frame, the same touch given to both now and then,
// a new spin started now and then: read seldom, each lists the same sprites from the same first
// one at the same places, to the bit.
TEST_F(ReelTest, AQuickRollRecyclesOnTheFramesTheWrittenOneDoes) {
    // 0.045 s frames scroll 180 points, where 2005's first frame meets the window's edge.
    const std::vector<float> frameRuns[] = {
        {1.0f / 60}, {1.0f / 30}, {0.1f}, {0.0137f}, {0.045f},
        {1.0f / 60, 0.021f, 1.0f / 30, 0.0047f},
    };
    const std::vector<int> strip = stripOf(45);
    for (const StripCase& s : kStrips) {
        for (int direction : {1, -1}) {
            for (const std::vector<float>& run : frameRuns) {
                for (const Touch& touch : kTouches) {
                    SCOPED_TRACE(testing::Message() << s.machine << " lane " << s.lane << " type "
                                                    << s.type << " direction " << direction
                                                    << " dt " << run[0] << " " << touch.name);
                    StripPair pair = startedPair(s, strip, direction, *scene);
                    Reel* const(&reels)[2] = pair.reels;
                    const std::vector<engine::Sprite*>(&built)[2] = pair.built;
                    int recycles = 0;
                    for (int frame = 0; frame < 240; ++frame) {
                        const float dt = run[static_cast<size_t>(frame) % run.size()];
                        for (int i = 0; i < 2; ++i) {
                            Reel::setScrollDeferred(i == 0);
                            reels[i]->updateRoll(dt);
                        }
                        Reel::setScrollDeferred(true);
                        if (frame % 40 == 13) {
                            // Which sprite stands first or last, asked of the written reel only.
                            const std::vector<engine::Sprite*>& written = reels[1]->getElementsVec();
                            const size_t k = static_cast<size_t>(
                                std::find(built[1].begin(), built[1].end(),
                                          touch.last ? written.back() : written.front()) -
                                built[1].begin());
                            if (touch.settled) reels[0]->getElementsVec();
                            for (int i = 0; i < 2; ++i) touch.apply(*built[i][k]);
                        }
                        // A new spin's start while the strips roll on.
                        if (frame % 60 == 30) {
                            for (Reel* reel : reels) reel->startRolling();
                        }
                        advance(dt);
                        if (frame % 23 != 22 && frame != 239) continue;
                        const std::string written = listingOf(*reels[1], built[1]);
                        ASSERT_EQ(listingOf(*reels[0], built[0]), written) << "frame " << frame;
                        if (written.compare(0, 2, "0 ") != 0) ++recycles;
                    }
                    EXPECT_GT(recycles, 0);
                    for (Reel* reel : reels) reel->removeFromParent();
                }
            }
        }
    }
}

using testing_support::bitsOf;

// Frames of one length step by the step worked out once; a speed set by someone else, a frame of
// a new length or of none work theirs out: a reel rolled so and one working out every frame tell
// the same speed after every frame and list the same sprites at the same places, to the bit.
TEST_F(ReelTest, QuickFramesStepAsFramesWorkedOutDo) {
    const std::vector<float> frameRuns[] = {
        {1.0f / 60}, {1.0f / 30}, {0.1f}, {0.0137f},
        {1.0f / 60, 0.021f, 0, 1.0f / 30, -0.0f, 0.0047f}, {0.07f, 0.07f, 0.2f},
    };
    const std::vector<int> strip = stripOf(45);
    const StripCase holding = {2012, 0, Reel::kBlur};  // a machine that holds reels
    std::vector<StripCase> strips(std::begin(kStrips), std::end(kStrips));
    strips.push_back(holding);
    for (const StripCase& s : strips) {
        for (int direction : {1, -1}) {
            for (const std::vector<float>& run : frameRuns) {
                SCOPED_TRACE(testing::Message() << s.machine << " lane " << s.lane << " type "
                                                << s.type << " direction " << direction << " dt "
                                                << run[0] << " of " << run.size());
                StripPair pair = startedPair(s, strip, direction, *scene);
                Reel* const(&reels)[2] = pair.reels;
                const std::vector<engine::Sprite*>(&built)[2] = pair.built;
                for (int frame = 0; frame < 150; ++frame) {
                    const float dt = run[static_cast<size_t>(frame) % run.size()];
                    for (int i = 0; i < 2; ++i) {
                        Reel::setFramesQuick(i == 0);
                        reels[i]->updateRoll(dt);
                        // The next frame's speed is its own again.
                        if (frame % 37 == 20) reels[i]->setSpeed(900.0f + static_cast<float>(frame));
                    }
                    Reel::setFramesQuick(true);
                    ASSERT_EQ(bitsOf(reels[0]->getSpeed()), bitsOf(reels[1]->getSpeed()))
                        << "frame " << frame;
                    if (frame % 29 != 28 && frame != 149) continue;
                    ASSERT_EQ(listingOf(*reels[0], built[0]), listingOf(*reels[1], built[1]))
                        << "frame " << frame;
                }
                for (Reel* reel : reels) reel->removeFromParent();
            }
        }
    }
}

// Holds one reel of a grid for a run of frames, as a hold machine does.
struct FrameHolder {
    int reel = -1;
    bool holding = false;
    bool isReelHeld(int i) const { return holding && i == reel; }
};

// What happens to one reel of a grid of three mid-roll, given alike to the shared grid and the
// grid that rolls each reel on its own.
struct GridEvent {
    const char* name;
    void (*apply)(std::vector<Reel*>& grid, size_t k, std::vector<engine::Sprite*>& built);
    bool nudged = false;  // the reel's last place one bit off from the start
};

const GridEvent kGridEvents[] = {
    {"nothing", [](std::vector<Reel*>&, size_t, std::vector<engine::Sprite*>&) {}},
    {"read", [](std::vector<Reel*>& g, size_t k,
                std::vector<engine::Sprite*>&) { g[k]->getElementsVec(); }},
    {"rescaled",
     [](std::vector<Reel*>&, size_t, std::vector<engine::Sprite*>& b) { b[1]->setScale(1.3f); }},
    {"resized",
     [](std::vector<Reel*>&, size_t, std::vector<engine::Sprite*>& b) {
         b[0]->setContentSize(engine::Size(100, 210));
     }},
    {"turned the other way",
     [](std::vector<Reel*>& g, size_t k, std::vector<engine::Sprite*>&) { g[k]->setDirectn(-1); }},
    {"sped up",
     [](std::vector<Reel*>& g, size_t k, std::vector<engine::Sprite*>&) { g[k]->setSpeed(9000); }},
    {"moved from outside", [](std::vector<Reel*>& g, size_t k,
                              std::vector<engine::Sprite*>&) { g[k]->moveAndRecycle(40, 1); }},
    {"taken out of the tree",
     [](std::vector<Reel*>& g, size_t k, std::vector<engine::Sprite*>&) {
         g[k]->retain();
         g[k]->removeFromParent();
         g[k]->autorelease();
     }},
    {"destroyed",
     [](std::vector<Reel*>& g, size_t k, std::vector<engine::Sprite*>&) {
         g[k]->removeFromParent();
         g.erase(g.begin() + static_cast<std::ptrdiff_t>(k));
     }},
    {"a new start", [](std::vector<Reel*>& g, size_t k,
                       std::vector<engine::Sprite*>&) { g[k]->setParentScale(); }},
    {"one bit off", [](std::vector<Reel*>&, size_t, std::vector<engine::Sprite*>&) {}, true},
    {"stopped and started again",
     [](std::vector<Reel*>& g, size_t k, std::vector<engine::Sprite*>&) {
         g[k]->stopRolling(true);
         g[k]->startRolling();
     }},
};

// Grids of three alike strips rolled in one pass, their rolls shared and each its own, at frames
// of one length and of changing lengths, one reel held for a while, and something done to one
// of them mid-roll: read seldom, every reel lists the same sprites at the same places as its
// twin, to the bit, and the reels that roll alike unread share their roll.
TEST_F(ReelTest, SharedRollsStandWhereEachReelsOwnRollPutsThem) {
    const std::vector<float> frameRuns[] = {{1.0f / 60}, {1.0f / 60, 0.021f, 1.0f / 30}};
    const std::vector<int> strip = stripOf(45);
    const StripCase strips[] = {kStrips[0], kStrips[1], kStrips[5]};
    for (const StripCase& s : strips) {
        for (const std::vector<float>& run : frameRuns) {
            for (const GridEvent& event : kGridEvents) {
                for (size_t k = 0; k < 3; ++k) {
                    SCOPED_TRACE(testing::Message()
                                 << s.machine << " type " << s.type << " dt " << run.size() << " "
                                 << event.name << " reel " << k);
                    std::vector<Reel*> grids[2];
                    std::vector<engine::Sprite*> built[2][3];
                    for (int g = 0; g < 2; ++g) {
                        for (size_t r = 0; r < 3; ++r) {
                            Reel* reel = stripOfCase(s, strip, *scene);
                            reel->resetPosition(1);
                            built[g][r] = reel->getElementsVec();
                            if (event.nudged && r == k) {
                                std::vector<float> places = reel->getElementsPosVec();
                                places.back() = std::nextafter(places.back(), 1e9f);
                                reel->setElementsPosVec(places);
                            }
                            reel->startRolling();
                            grids[g].push_back(reel);
                        }
                    }
                    std::vector<Reel*> reels[2] = {grids[0], grids[1]};
                    FrameHolder holder;
                    holder.reel = static_cast<int>((k + 1) % 3);
                    bool shared = false;
                    for (int frame = 0; frame < 240; ++frame) {
                        const float dt = run[static_cast<size_t>(frame) % run.size()];
                        holder.holding = frame >= 150 && frame < 170;
                        for (int g = 0; g < 2; ++g) {
                            Reel::setRollsShared(g == 0);
                            Reel::updateRolls(grids[g], dt, &holder);
                        }
                        Reel::setRollsShared(true);
                        if (frame == 40 && !event.nudged) {
                            for (size_t r = 0; r < 3; ++r) EXPECT_TRUE(grids[0][r]->isRollShared());
                        }
                        if (frame == 40 && event.nudged) {
                            EXPECT_FALSE(grids[0][k]->isRollShared());
                            EXPECT_TRUE(grids[0][(k + 1) % 3]->isRollShared());
                        }
                        for (size_t r = 0; r < grids[1].size(); ++r)
                            if (grids[1][r]->isRollShared()) shared = true;
                        if (frame == 100) {
                            for (int g = 0; g < 2; ++g) event.apply(grids[g], k, built[g][k]);
                        }
                        if (frame != 60 && frame != 139 && frame != 239) continue;
                        for (size_t r = 0; r < grids[0].size(); ++r) {
                            const size_t at = static_cast<size_t>(
                                std::find(reels[0].begin(), reels[0].end(), grids[0][r]) -
                                reels[0].begin());
                            ASSERT_EQ(listingOf(*grids[0][r], built[0][at]),
                                      listingOf(*grids[1][r], built[1][at]))
                                << "frame " << frame << " reel " << at;
                        }
                    }
                    EXPECT_FALSE(shared);
                    for (int g = 0; g < 2; ++g) {
                        for (Reel* reel : grids[g]) reel->removeFromParent();
                    }
                }
            }
        }
    }
}

// What happens mid-roll to reel k of grid g of four grids of three, given alike to the grids
// sharing across and those rolling each reel on its own; the pass of frame 100 rolls the grids
// the event leaves.
using PassGrids = std::vector<Reel*>[4];
struct PassEvent {
    const char* name;
    void (*apply)(PassGrids& grids, size_t g, size_t k, std::vector<engine::Sprite*>& built);
    bool alone = false;     // frame 100 rolls grid g alone
    bool withoutG = false;  // frame 100's pass leaves grid g out
};

const PassEvent kPassEvents[] = {
    {"nothing", [](PassGrids&, size_t, size_t, std::vector<engine::Sprite*>&) {}},
    {"read", [](PassGrids& g, size_t at, size_t k,
                std::vector<engine::Sprite*>&) { g[at][k]->getElementsVec(); }},
    {"rescaled",
     [](PassGrids&, size_t, size_t, std::vector<engine::Sprite*>& b) { b[1]->setScale(1.3f); }},
    {"set anew", [](PassGrids& g, size_t at, size_t k,
                    std::vector<engine::Sprite*>&) { g[at][k]->setParentScale(); }},
    {"stopped", [](PassGrids& g, size_t at, size_t k,
                   std::vector<engine::Sprite*>&) { g[at][k]->stopRolling(false); }},
    {"its grid stopped",
     [](PassGrids& g, size_t at, size_t, std::vector<engine::Sprite*>&) {
         for (Reel* reel : g[at]) reel->stopRolling(true);
     }},
    {"taken out of the tree",
     [](PassGrids& g, size_t at, size_t k, std::vector<engine::Sprite*>&) {
         g[at][k]->retain();
         g[at][k]->removeFromParent();
         g[at][k]->autorelease();
     }},
    {"destroyed",
     [](PassGrids& g, size_t at, size_t k, std::vector<engine::Sprite*>&) {
         g[at][k]->removeFromParent();
         g[at].erase(g[at].begin() + static_cast<std::ptrdiff_t>(k));
     }},
    {"its grid rolled alone", [](PassGrids&, size_t, size_t, std::vector<engine::Sprite*>&) {},
     true},
    {"its grid left out of a pass",
     [](PassGrids&, size_t, size_t, std::vector<engine::Sprite*>&) {}, false, true},
};

// Two passes of four grids of three strips of the case, each set rolling from its first
// places, and the sprites each reel was built with.
void buildTwinPasses(const StripCase& s, const std::vector<int>& strip, engine::Scene& scene,
                     PassGrids (&grids)[2], std::vector<engine::Sprite*> (&built)[2][4][3]) {
    for (int w = 0; w < 2; ++w) {
        for (size_t g = 0; g < 4; ++g) {
            for (size_t r = 0; r < 3; ++r) {
                Reel* reel = stripOfCase(s, strip, scene);
                reel->resetPosition(1);
                built[w][g][r] = reel->getElementsVec();
                reel->startRolling();
                grids[w][g].push_back(reel);
            }
        }
    }
}

// Four grids of three alike strips rolled in one pass, sharing across the grids and each reel
// its own, at frames of one length and of changing lengths, a slot held for a while by one
// holder of every grid or by one grid's own, and something done to a reel of the first grid
// or of the last (the driver's) mid-roll: read seldom, every reel lists the same sprites at the
// same places as its twin, to the bit, and before it all twelve share one roll.
TEST_F(ReelTest, RollsSharedAcrossGridsStandWhereEachReelsOwnRollPutsThem) {
    const std::vector<float> frameRuns[] = {{1.0f / 60}, {1.0f / 60, 0.021f, 1.0f / 30}};
    const std::vector<int> strip = stripOf(45);
    const StripCase strips[] = {kStrips[0], kStrips[5]};
    for (const StripCase& s : strips) {
        for (const std::vector<float>& run : frameRuns) {
            for (const PassEvent& event : kPassEvents) {
                for (size_t at : {size_t{0}, size_t{3}}) {
                    for (size_t k : {size_t{0}, size_t{2}}) {
                        for (bool oneHolder : {true, false}) {
                            SCOPED_TRACE(testing::Message()
                                         << s.machine << " type " << s.type << " dt " << run.size()
                                         << " " << event.name << " grid " << at << " reel " << k
                                         << (oneHolder ? " one holder" : ""));
                            PassGrids grids[2];
                            std::vector<engine::Sprite*> built[2][4][3];
                            buildTwinPasses(s, strip, *scene, grids, built);
                            std::vector<Reel*> first[2][4];
                            for (int w = 0; w < 2; ++w)
                                for (size_t g = 0; g < 4; ++g) first[w][g] = grids[w][g];
                            // Every grid's own holder holds nothing but the third's.
                            FrameHolder holders[4];
                            holders[2].reel = static_cast<int>((k + 1) % 3);
                            FrameHolder& common = holders[2];
                            bool sharedUnshared = false;
                            for (int frame = 0; frame < 240; ++frame) {
                                const float dt = run[static_cast<size_t>(frame) % run.size()];
                                common.holding = frame >= 150 && frame < 170;
                                for (int w = 0; w < 2; ++w) {
                                    Reel::setRollsShared(w == 0);
                                    PassGrids& lists = grids[w];
                                    if (frame == 100 && event.alone) {
                                        Reel::updateRolls(lists[at], dt, &holders[at]);
                                        continue;
                                    }
                                    const bool skip = frame == 100 && event.withoutG;
                                    // The reference rolls each grid in turn: the pass keeps
                                    // the lists of one pass alone.
                                    if (w == 1) {
                                        for (size_t g = 0; g < 4; ++g) {
                                            if (skip && g == at) continue;
                                            Reel::updateRolls(lists[g], dt,
                                                              oneHolder ? &common : &holders[g]);
                                        }
                                        continue;
                                    }
                                    Reel::updatePass<FrameHolder>(
                                        4,
                                        [&](size_t g) -> Reel::PassGrid<FrameHolder> {
                                            if (skip && g == at) return {nullptr, nullptr};
                                            return {&lists[g], oneHolder ? &common : &holders[g]};
                                        },
                                        dt);
                                }
                                Reel::setRollsShared(true);
                                if (frame == 40) {
                                    for (size_t g = 0; g < 4; ++g)
                                        for (Reel* reel : grids[0][g])
                                            EXPECT_TRUE(reel->sharesRollWith(*grids[0][0][0]));
                                }
                                for (size_t g = 0; g < 4; ++g)
                                    for (Reel* reel : grids[1][g])
                                        if (reel->isRollShared()) sharedUnshared = true;
                                if (frame == 100) {
                                    for (int w = 0; w < 2; ++w)
                                        event.apply(grids[w], at, k, built[w][at][k]);
                                }
                                if (frame != 60 && frame != 101 && frame != 160 && frame != 239)
                                    continue;
                                for (size_t g = 0; g < 4; ++g) {
                                    for (size_t r = 0; r < grids[0][g].size(); ++r) {
                                        const size_t was = static_cast<size_t>(
                                            std::find(first[0][g].begin(), first[0][g].end(),
                                                      grids[0][g][r]) -
                                            first[0][g].begin());
                                        ASSERT_EQ(listingOf(*grids[0][g][r], built[0][g][was]),
                                                  listingOf(*grids[1][g][r], built[1][g][was]))
                                            << "frame " << frame << " grid " << g << " reel "
                                            << was;
                                    }
                                }
                            }
                            EXPECT_FALSE(sharedUnshared);
                            for (int w = 0; w < 2; ++w)
                                for (size_t g = 0; g < 4; ++g)
                                    for (Reel* reel : grids[w][g]) reel->removeFromParent();
                        }
                    }
                }
            }
        }
    }
}

// What is done mid-roll to reel k of grid g of four, given alike to the reels that keep their
// last verdicts on the rings and those that compare them anew.
const PassEvent kVerdictEvents[] = {
    {"nothing", [](PassGrids&, size_t, size_t, std::vector<engine::Sprite*>&) {}},
    {"read", [](PassGrids& g, size_t at, size_t k,
                std::vector<engine::Sprite*>&) { g[at][k]->getElementsVec(); }},
    {"rescaled",
     [](PassGrids&, size_t, size_t, std::vector<engine::Sprite*>& b) { b[1]->setScale(1.3f); }},
    {"given another frame",
     [](PassGrids&, size_t, size_t, std::vector<engine::Sprite*>& b) {
         b[2]->setSpriteFrame("reel_bg.png");
     }},
    {"one bit of one place",
     [](PassGrids& g, size_t at, size_t k, std::vector<engine::Sprite*>&) {
         std::vector<float> places = g[at][k]->getElementsPosVec();
         places.back() = std::nextafter(places.back(), 1e9f);
         g[at][k]->setElementsPosVec(places);
     }},
    {"its ring started on",
     [](PassGrids& g, size_t at, size_t k, std::vector<engine::Sprite*>&) {
         g[at][k]->moveAndRecycle(400, 1);
     }},
    {"set anew", [](PassGrids& g, size_t at, size_t k,
                    std::vector<engine::Sprite*>&) { g[at][k]->setParentScale(); }},
    {"stopped and started again",
     [](PassGrids& g, size_t at, size_t k, std::vector<engine::Sprite*>&) {
         g[at][k]->stopRolling(true);
         g[at][k]->startRolling();
     }},
    {"its grid stopped",
     [](PassGrids& g, size_t at, size_t, std::vector<engine::Sprite*>&) {
         for (Reel* reel : g[at]) reel->stopRolling(true);
     }},
};

// For each reel of the grids, the first of them it shares its roll with (itself: none).
std::string sharesOf(const PassGrids& grids) {
    std::vector<const Reel*> all;
    for (const std::vector<Reel*>& grid : grids) all.insert(all.end(), grid.begin(), grid.end());
    std::string out;
    for (size_t r = 0; r < all.size(); ++r) {
        size_t with = r;
        for (size_t o = 0; o < r && with == r; ++o)
            if (all[r]->sharesRollWith(*all[o])) with = o;
        out += std::to_string(with) + ' ';
    }
    return out;
}

// Four grids of three alike strips rolled in one pass sharing across the grids, the reels'
// rings compared anew at every join and their last verdicts kept, something done to a reel of
// the first grid or of the last mid-roll: every frame the same reels share, and read now and
// then every reel lists the same sprites at the same places as its twin, to the bit.
TEST_F(ReelTest, KeptRingVerdictsShareAsRingsComparedAnew) {
    const std::vector<int> strip = stripOf(45);
    const StripCase strips[] = {kStrips[0], kStrips[5]};
    for (const StripCase& s : strips) {
        for (const PassEvent& event : kVerdictEvents) {
            for (size_t at : {size_t{0}, size_t{3}}) {
                for (size_t k : {size_t{0}, size_t{2}}) {
                    SCOPED_TRACE(testing::Message()
                                 << s.machine << " type " << s.type << " " << event.name << " grid "
                                 << at << " reel " << k);
                    PassGrids grids[2];
                    std::vector<engine::Sprite*> built[2][4][3];
                    buildTwinPasses(s, strip, *scene, grids, built);
                    for (int frame = 0; frame < 200; ++frame) {
                        for (int w = 0; w < 2; ++w) {
                            ReelStrip::setVerdictsKept(w == 0);
                            PassGrids& lists = grids[w];
                            Reel::updatePass<FrameHolder>(
                                4,
                                [&](size_t g) -> Reel::PassGrid<FrameHolder> {
                                    return {&lists[g], nullptr};
                                },
                                1.0f / 60);
                        }
                        ReelStrip::setVerdictsKept(true);
                        ASSERT_EQ(sharesOf(grids[0]), sharesOf(grids[1])) << "frame " << frame;
                        if (frame == 40 || frame == 120) {
                            for (int w = 0; w < 2; ++w)
                                event.apply(grids[w], at, k, built[w][at][k]);
                        }
                        if (frame != 39 && frame != 41 && frame != 121 && frame != 199) continue;
                        for (size_t g = 0; g < 4; ++g) {
                            for (size_t r = 0; r < 3; ++r) {
                                ASSERT_EQ(listingOf(*grids[0][g][r], built[0][g][r]),
                                          listingOf(*grids[1][g][r], built[1][g][r]))
                                    << "frame " << frame << " grid " << g << " reel " << r;
                            }
                        }
                    }
                    for (int w = 0; w < 2; ++w)
                        for (size_t g = 0; g < 4; ++g)
                            for (Reel* reel : grids[w][g]) reel->removeFromParent();
                }
            }
        }
    }
}

}  // namespace
