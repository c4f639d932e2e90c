#pragma once

#include <vector>

#include "machines/classic_hold/HoldMachine.h"
#include "tests/classic_plain/PlainSceneTest.h"

// A hold machine opened through the factory and spun on the test clock with scripted draws:
// the stops of the reels that are not locked are written over the drawn ones, and the new
// wild of the draw is counted from them as the draw counts it.
class HoldSceneTest : public PlainSceneTest {
  protected:
    HoldMachine* openHold(int code, int bet = 100, uint64_t chips = 1000000) {
        hold = open<HoldMachine>(code, chips, bet);
        return hold;
    }
    // One spin whose draw brings these stops to the reels that are not locked (a locked
    // reel's entry is ignored).
    void spinHold(const std::vector<int>& stops) {
        const uint64_t before = hold->totalScore;
        tap();
        // Every spin takes the full bet, a locked one too.
        EXPECT_EQ(hold->totalScore, before - uint64_t(hold->currentBet));
        for (int reel = 0; reel < 3; ++reel) {
            if (!hold->reelLocks[reel]) hold->resultStops[reel] = stops[size_t(reel)];
        }
        hold->newWildCount =
            HoldFamilyRules::newWilds(hold->table, hold->strip, hold->resultStops, hold->reelLocks);
        hold->fireGenerated = hold->newWildCount == 1;
        settle();
    }
    std::vector<bool> locks() const {
        return {hold->reelLocks[0], hold->reelLocks[1], hold->reelLocks[2]};
    }
    int childrenTagged(int tag) const {
        int count = 0;
        for (engine::Node* child : hold->getChildren()) count += child->getTag() == tag;
        return count;
    }

    HoldMachine* hold = nullptr;
};
