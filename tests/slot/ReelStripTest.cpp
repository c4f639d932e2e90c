/*
 * Tests ReelStrip, a ring of sprites with a place and a box each, whose start moves on as the reel
 * rolls instead of the entries being shifted. Strips are built from a Laid description, brought to
 * a chosen ring start, and compared with sameRing; readAlike gives the expected answer by walking
 * both strips in order. The second test also lets one strip take over another's roll and checks it
 * against a copy that rolled by itself. The third changes strips between two compares, to show
 * that remembered verdicts never differ from fresh ones.
 */
#include "slot/ReelStrip.h"

#include "engine/ExactSums.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Box = ReelStrip::Box;
using engine::exact_sums::bitsOf;

// The sprites are stand-ins: a strip's entries only name them, the k-th of a strip as k + 1.
engine::Sprite* spriteNumbered(size_t k) {
    // The pointers are never dereferenced, so no sprite has to exist. Adding one keeps sprite 0
    // from being null, and the factor 16 keeps the values aligned: k = 0 gives address 16, k = 4
    // gives 80.
    return reinterpret_cast<engine::Sprite*>(static_cast<uintptr_t>(k + 1) * 16);
}
// Undoes spriteNumbered: 80 / 16 - 1 = 4. It is how a sprite met anywhere in a turned ring leads
// back to its box in Laid.
size_t numberOf(const engine::Sprite* sprite) {
    return reinterpret_cast<uintptr_t>(sprite) / 16 - 1;
}

// Most numbers follow from the height, so boxes of different heights differ in several fields at
// once. A height of 80 gives anchorY 40, downEdge 380, upEdge 620 and behind 120.
Box plainBox(float height) {
    Box box;
    box.height = height;
    box.scaleY = 0.5f;
    box.anchorY = height / 2;
    box.downEdge = 300 + height;
    box.upEdge = 700 - height;
    box.margin = 0.25f;
    box.behind = height * 1.5f;
    box.plain = true;
    box.unturned = true;
    return box;
}

// A rolled strip as a test lays it out: its places and boxes by sprite, rolled so many times.
struct Laid {
    // Entry k of both lists belongs to sprite k, so they must have the same length; boxes are
    // looked up by sprite number and would otherwise be read out of range.
    std::vector<float> places;
    std::vector<Box> boxes;
    int recycles = 0;
    // Chooses the template argument of recycleKept, so it only matters when recycles is above 0.
    bool down = true;
    // Then the ring's start moved on so many times with no place changed, the lists put in
    // order (the boxes' first moving instead), and moved on so many times more.
    int turnsBefore = 0;
    int turnsAfter = 0;
};

// Hands the front entry its own place back, so the ring's start moves on while every place keeps
// its value. As many turns as there are entries bring the start round to where it was.
void turn(ReelStrip& strip, int times) {
    for (int t = 0; t < times; ++t) strip.recycleFirst(strip.frontPlace(), 0);
}

// The order matters: sprites and places first, then boxes made for them, then the rolls, which
// need the boxes, and last the turns that set the ring's start.
void layOut(ReelStrip& strip, const Laid& laid) {
    for (size_t k = 0; k < laid.places.size(); ++k) {
        strip.sprites().push_back(spriteNumbered(k));
        strip.places().push_back(laid.places[k]);
    }
    // Asks to hold every box, but a new strip has none yet, so each one is made by the second
    // function from the sprite's number.
    strip.keepBoxes([](const engine::Sprite*, const Box&) { return true; },
                    [&laid](const engine::Sprite* sprite) { return laid.boxes[numberOf(sprite)]; });
    for (int r = 0; r < laid.recycles; ++r) {
        const Box* front = nullptr;
        if (laid.down) {
            strip.recycleKept<true>(3.5f, front);
        } else {
            strip.recycleKept<false>(3.5f, front);
        }
    }
    turn(strip, laid.turnsBefore);
    // Called for its effect, not its result: asking for the list puts it in order, so turns made
    // before and after this line leave the strip in different inner states that read the same.
    strip.sprites();
    turn(strip, laid.turnsAfter);
}

// The plain reading of sameRing: both strips in order, every place and box compared entry by
// entry, field by field.
bool readAlike(ReelStrip mine, const Laid& myLaid, ReelStrip theirs, const Laid& theirLaid) {
    // The strips are taken by value because asking for their lists reorders them; the caller's
    // strips keep the inner state that sameRing is to be tested on. Sprites are used only to find
    // boxes, so two strips with different sprites can still read alike.
    const std::vector<engine::Sprite*> mySprites = mine.sprites();
    const std::vector<engine::Sprite*> theirSprites = theirs.sprites();
    const std::vector<float> myPlaces = mine.places();
    const std::vector<float> theirPlaces = theirs.places();
    if (mySprites.size() != theirSprites.size()) return false;
    for (size_t k = 0; k < mySprites.size(); ++k) {
        // Compares bits, not values, so 0 and -0 count as different, just as sameRing is expected
        // to tell them apart.
        if (std::memcmp(&myPlaces[k], &theirPlaces[k], sizeof(float)) != 0) return false;
        const Box& a = myLaid.boxes[numberOf(mySprites[k])];
        const Box& b = theirLaid.boxes[numberOf(theirSprites[k])];
        // The numbers are gathered into arrays so that memcmp sees the seven floats alone, without
        // the padding a whole Box may carry.
        const float aNumbers[] = {a.height, a.scaleY, a.anchorY, a.downEdge,
                                  a.upEdge, a.margin, a.behind};
        const float bNumbers[] = {b.height, b.scaleY, b.anchorY, b.downEdge,
                                  b.upEdge, b.margin, b.behind};
        // A box that is not plain makes the strips differ even when its counterpart is identical,
        // hence the test of a.plain on its own.
        if (!a.plain || std::memcmp(aNumbers, bNumbers, sizeof aNumbers) != 0 ||
            a.plain != b.plain || a.unturned != b.unturned)
            return false;
    }
    return true;
}

// Bit 0 is the smallest possible step in the value, bit 31 the sign. Going through the integer
// form avoids any rounding that adding a small number could bring.
float withBitFlipped(float x, int bit) {
    const uint32_t bits = bitsOf(x) ^ (1u << bit);
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Places run -0.1, 119.9, 239.9 and so on, and heights repeat 80, 81, 82. All places differ, so a
// ring read from the wrong start cannot pass for the right one.
Laid baseLaid(size_t count) {
    Laid laid;
    for (size_t k = 0; k < count; ++k) {
        laid.places.push_back(120.f * static_cast<float>(k) - 0.1f);
        laid.boxes.push_back(plainBox(80.f + static_cast<float>(k % 3)));
    }
    return laid;
}

// The same ring turned: the sprites numbered from turn on, so that after turn fewer recycles
// it reads as the base strip does.
Laid turnedLaid(const Laid& base, size_t turn) {
    // With five entries and turn 2, sprite 0 gets base entry 2 and sprite 4 gets base entry 1.
    // Recycles, direction and turns are copied along, so callers set them afterwards.
    Laid laid = base;
    const size_t count = base.places.size();
    for (size_t k = 0; k < count; ++k) {
        laid.places[k] = base.places[(k + turn) % count];
        laid.boxes[k] = base.boxes[(k + turn) % count];
    }
    return laid;
}

}  // namespace

TEST(ReelStripTest, SameRingReadsAsEveryEntryComparedInOrder) {
    struct Case {
        const char* name;
        size_t count;
        int myRecycles;
        int theirRecycles;
        // Receives both descriptions after theirs was copied from mine, so a case can change one
        // side or give both the same oddity.
        void (*change)(Laid& mine, Laid& theirs);
        bool down;
        bool alike;
    };
    const Case cases[] = {
        {"alike", 7, 0, 0, [](Laid&, Laid&) {}, true, true},
        {"alike rolled", 9, 5, 5, [](Laid&, Laid&) {}, true, true},
        {"alike rolled up", 4, 6, 6, [](Laid&, Laid&) {}, false, true},
        {"one bit of one place", 7, 2, 2,
         [](Laid&, Laid& t) { t.places[4] = withBitFlipped(t.places[4], 0); }, true, false},
        {"sign of a place", 5, 1, 1,
         [](Laid&, Laid& t) { t.places[2] = withBitFlipped(t.places[2], 31); }, false, false},
        {"rolled once more", 7, 2, 3, [](Laid&, Laid&) {}, true, false},
        {"one bit of one box", 9, 3, 3,
         [](Laid&, Laid& t) { t.boxes[8].margin = withBitFlipped(t.boxes[8].margin, 0); }, true,
         false},
        {"a box not plain", 6, 0, 0, [](Laid&, Laid& t) { t.boxes[2].plain = false; }, true, false},
        {"the same box not plain in both", 6, 2, 2,
         [](Laid& m, Laid& t) {
             // Both sides get the same change and still match field by field, yet the answer must
             // be false: sameRing vouches only for plain boxes.
             m.boxes[4].plain = false;
             t.boxes[4].plain = false;
         },
         true, false},
        {"a box turned", 6, 4, 4, [](Laid&, Laid& t) { t.boxes[5].unturned = false; }, true, false},
        {"a box's behind", 3, 2, 2, [](Laid&, Laid& t) { t.boxes[1].behind = -t.boxes[1].behind; },
         false, false},
        {"minus zero", 5, 0, 0,
         [](Laid& m, Laid& t) {
             // The two zeros are equal under ==, so this case fails if places are ever compared as
             // floats.
             m.places[3] = 0.f;
             t.places[3] = -0.f;
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Laid mine = baseLaid(c.count);
        mine.recycles = c.myRecycles;
        mine.down = c.down;
        // Copied only once mine is complete, so direction and roll count carry over before theirs
        // gets its own roll count.
        Laid theirs = mine;
        theirs.recycles = c.theirRecycles;
        c.change(mine, theirs);
        ReelStrip a;
        ReelStrip b;
        layOut(a, mine);
        layOut(b, theirs);
        EXPECT_EQ(readAlike(a, mine, b, theirs), c.alike);
        EXPECT_EQ(a.sameRing(b), c.alike);
        // Asked the other way round too, since the answer must not depend on which strip does the
        // asking.
        EXPECT_EQ(b.sameRing(a), readAlike(b, theirs, a, mine));
    }
}

TEST(ReelStripTest, SameRingMatchesRingsStartingAnywhere) {
    // Strips that read alike, their ring starts and boxes' firsts laid out every way.
    const size_t count = 5;
    const Laid base = baseLaid(count);
    // Each pair is turns before and after the lists are put in order. Sums run up to 8 with five
    // entries, so some rings go past their end and start again.
    const int turnsOf[][2] = {{0, 0}, {0, 1}, {1, 0}, {2, 2}, {0, 4}, {3, 1}, {4, 4}};
    for (const auto& mineTurns : turnsOf) {
        for (const auto& theirTurns : turnsOf) {
            const int mineTurned = mineTurns[0] + mineTurns[1];
            const int theirTurned = theirTurns[0] + theirTurns[1];
            SCOPED_TRACE(testing::Message() << mineTurns[0] << "," << mineTurns[1] << " against "
                                            << theirTurns[0] << "," << theirTurns[1]);
            Laid mine = base;
            mine.turnsBefore = mineTurns[0];
            mine.turnsAfter = mineTurns[1];
            // Finds how far theirs must be turned for both to start on the same base entry. Mine
            // {0, 1} against theirs {3, 1} gives (1 + 10 - 4) % 5 = 2: theirs starts at its entry
            // 4, which holds base entry (4 + 2) % 5 = 1, where mine starts as well. Adding twice
            // the count keeps the sum positive, as the difference can reach -8.
            const size_t by =
                static_cast<size_t>(mineTurned + 2 * static_cast<int>(count) - theirTurned) % count;
            Laid theirs = turnedLaid(base, by);
            theirs.turnsBefore = theirTurns[0];
            theirs.turnsAfter = theirTurns[1];
            ReelStrip a;
            ReelStrip b;
            layOut(a, mine);
            layOut(b, theirs);
            EXPECT_TRUE(readAlike(a, mine, b, theirs));
            EXPECT_TRUE(a.sameRing(b));
            EXPECT_TRUE(b.sameRing(a));
            // One bit off in each entry in turn, wherever the rings wrap.
            for (size_t k = 0; k < count; ++k) {
                // Every entry is spoiled in turn, first a place and then a box, in a fresh strip
                // each time, so an entry skipped where a ring wraps would show up as a false
                // match.
                Laid off = theirs;
                off.places[k] = withBitFlipped(off.places[k], 3);
                ReelStrip c;
                layOut(c, off);
                EXPECT_FALSE(a.sameRing(c));
                Laid boxOff = theirs;
                boxOff.boxes[k].upEdge = withBitFlipped(boxOff.boxes[k].upEdge, 5);
                ReelStrip d;
                layOut(d, boxOff);
                EXPECT_FALSE(a.sameRing(d));
            }
            // Laid out as a's, b follows a's roll as its own roll would go.
            ReelStrip own = b;
            ReelStrip follower = b;
            b.alignTo(a);
            follower.followRing(a);
            // Aligning may change how b is stored but not how it reads, so it still matches both a
            // and its own earlier copy.
            EXPECT_TRUE(b.sameRing(a));
            EXPECT_TRUE(b.sameRing(own));
            const Box* front = nullptr;
            // Only a and own are rolled. The other two stay behind and must catch up through
            // takeRing alone.
            for (int r = 0; r < 3; ++r) {
                a.recycleKept<true>(2.25f, front);
                own.recycleKept<true>(2.25f, front);
            }
            b.takeRing(a);
            follower.takeRing(a);
            EXPECT_TRUE(b.sameRing(own));
            EXPECT_TRUE(follower.sameRing(own));
            const Box* followerFront = nullptr;
            // One more roll, with another step, proves that the strips are fit to go on by
            // themselves after taking the ring. The follower goes before own, so its result is
            // kept and compared once own has rolled too.
            const float followerPlace = follower.recycleKept<true>(1.5f, followerFront);
            const Box* ownFront = nullptr;
            EXPECT_EQ(bitsOf(b.recycleKept<true>(1.5f, front)),
                      bitsOf(own.recycleKept<true>(1.5f, ownFront)));
            EXPECT_EQ(std::memcmp(front, ownFront, sizeof(Box)), 0);
            EXPECT_EQ(bitsOf(followerPlace), bitsOf(own.frontPlace()));
            EXPECT_EQ(std::memcmp(followerFront, ownFront, sizeof(Box)), 0);
            // The sprites must be the follower's own, in the order its own roll would give. Those
            // of a stand in another order whenever the two rings were laid out differently.
            EXPECT_EQ(follower.sprites(), own.sprites());
            EXPECT_EQ(follower.places(), own.places());
            EXPECT_EQ(std::memcmp(&b.backBox(), &own.backBox(), sizeof(Box)), 0);
            EXPECT_EQ(b.sprites(), own.sprites());
            EXPECT_EQ(b.places().size(), own.places().size());
            for (size_t k = 0; k < count; ++k)
                EXPECT_EQ(bitsOf(b.places()[k]), bitsOf(own.places()[k])) << k;
        }
    }
}

// What is done to one or both of two strips between two compares.
struct VerdictChange {
    const char* name;
    // Takes both strips and their description, which a change to a box must update as well, since
    // boxes are made from it.
    void (*apply)(ReelStrip& mine, ReelStrip& theirs, Laid& theirLaid);
};

// Makes their box k anew from theirLaid, the others held.
void remakeBox(ReelStrip& theirs, const Laid& theirLaid, size_t k) {
    // The first function returns false for sprite k alone, so that box is made again and the rest
    // are held as they are.
    theirs.keepBoxes(
        [k](const engine::Sprite* sprite, const Box&) { return numberOf(sprite) != k; },
        [&theirLaid](const engine::Sprite* sprite) { return theirLaid.boxes[numberOf(sprite)]; });
}

// Flips the lowest bit of their box k's margin and makes it anew.
void flipMargin(ReelStrip& theirs, Laid& theirLaid, size_t k) {
    // The description changes first, because the new box is read from it. A second flip of the
    // same box restores the old bits.
    theirLaid.boxes[k].margin = withBitFlipped(theirLaid.boxes[k].margin, 0);
    remakeBox(theirs, theirLaid, k);
}

// Some entries leave the strips reading the same and others do not; the expected answer is not
// listed, because the test obtains it from a fresh compare. Flipping box 5 has two faces: it parts
// strips that were alike, and it makes strips alike again that began apart by that very bit.
const VerdictChange kVerdictChanges[] = {
    {"nothing", [](ReelStrip&, ReelStrip&, Laid&) {}},
    {"one bit of the fifth box", [](ReelStrip&, ReelStrip& t, Laid& l) { flipMargin(t, l, 5); }},
    {"one bit of another box", [](ReelStrip&, ReelStrip& t, Laid& l) { flipMargin(t, l, 3); }},
    {"a box made anew with its own bits",
     [](ReelStrip&, ReelStrip& t, Laid& l) { remakeBox(t, l, 2); }},
    {"a box not plain",
     [](ReelStrip&, ReelStrip& t, Laid& l) {
         l.boxes[0].plain = false;
         remakeBox(t, l, 0);
     }},
    {"boxes dropped and made again",
     [](ReelStrip&, ReelStrip& t, Laid& l) {
         // With every box dropped there is nothing left to hold, so the call makes all of them,
         // not just box 0.
         t.dropBoxes();
         remakeBox(t, l, 0);
     }},
    {"one bit of one place",
     [](ReelStrip&, ReelStrip& t, Laid&) { t.places()[4] = withBitFlipped(t.places()[4], 0); }},
    {"their ring started on", [](ReelStrip&, ReelStrip& t, Laid&) { turn(t, 1); }},
    {"both rings started on",
     [](ReelStrip& m, ReelStrip& t, Laid&) {
         // Both starts move by the same amount, so the pairing of entries stays as it was although
         // neither ring starts where it did.
         turn(m, 2);
         turn(t, 2);
     }},
    {"both rolled",
     [](ReelStrip& m, ReelStrip& t, Laid&) {
         const Box* front = nullptr;
         for (int r = 0; r < 3; ++r) {
             // The same step on both sides, so strips that were alike stay alike through all three
             // rolls.
             m.recycleKept<true>(1.75f, front);
             t.recycleKept<true>(1.75f, front);
         }
     }},
    {"their lists put in order", [](ReelStrip&, ReelStrip& t, Laid&) { t.sprites(); }},
    {"laid out as theirs", [](ReelStrip& m, ReelStrip& t, Laid&) { m.alignTo(t); }},
    {"a sprite added",
     [](ReelStrip&, ReelStrip& t, Laid&) {
         // The strips now differ in length, and the added sprite has no box yet, so a verdict
         // reached for the shorter ring must not be reused.
         t.sprites().push_back(spriteNumbered(40));
         t.places().push_back(900);
     }},
    {"theirs a copy changed since",
     [](ReelStrip&, ReelStrip& t, Laid& l) {
         // The strip ends with the contents it began with, after a change in between. A verdict
         // remembered for the changed state must not be applied to the restored one.
         const ReelStrip copy = t;
         flipMargin(t, l, 1);
         t = copy;
     }},
};

// Two strips compared, changed, and compared again with the last verdicts kept, for strips
// alike and one bit of a box apart before the change: each verdict the one of every entry
// compared anew.
TEST(ReelStripTest, KeptVerdictsReadAsEveryRingComparedAnew) {
    const size_t count = 7;
    for (const VerdictChange& change : kVerdictChanges) {
        for (bool apart : {false, true}) {
            SCOPED_TRACE(testing::Message() << change.name << (apart ? " apart" : ""));
            // Their ring starts four on from mine, their boxes' first three.
            Laid mine = baseLaid(count);
            mine.turnsBefore = 1;
            Laid theirs = turnedLaid(mine, 4);
            // turnedLaid copied mine's single turn before ordering; it is cleared so that all four
            // of their turns come after. Mine then starts at base entry 1, and theirs at its entry
            // 4, which holds base entry (4 + 4) % 7 = 1.
            theirs.turnsBefore = 0;
            theirs.turnsAfter = 4;
            if (apart) theirs.boxes[5].margin = withBitFlipped(theirs.boxes[5].margin, 0);
            ReelStrip a;
            ReelStrip b;
            layOut(a, mine);
            layOut(b, theirs);
            // Turned on before the first compares, so that these leave verdicts behind for the
            // change to put out of date.
            ReelStrip::setVerdictsKept(true);
            EXPECT_EQ(a.sameRing(b), !apart);
            EXPECT_EQ(b.sameRing(a), !apart);
            EXPECT_EQ(readAlike(a, mine, b, theirs), !apart);
            change.apply(a, b, theirs);
            // Both answers are taken while keeping is still on. They are the ones that would be
            // wrong if a change failed to discard an old verdict.
            const bool mineKept = a.sameRing(b);
            const bool theirsKept = b.sameRing(a);
            // With keeping off, the next two compares go through the rings anew and give the
            // measure for the answers just taken.
            ReelStrip::setVerdictsKept(false);
            EXPECT_EQ(mineKept, a.sameRing(b));
            EXPECT_EQ(theirsKept, b.sameRing(a));
            ReelStrip::setVerdictsKept(true);
            // Asked again, the verdicts kept stand.
            EXPECT_EQ(mineKept, a.sameRing(b));
            EXPECT_EQ(theirsKept, b.sameRing(a));
        }
    }
    // The switch belongs to the class, not to a strip, so its last setting reaches tests that run
    // later in the same process.
    ReelStrip::setVerdictsKept(true);
}
