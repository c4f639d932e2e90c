#include <gtest/gtest.h>

#include "slot/GameScene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ProbeMachine.h"

namespace {

class SlotFolderTest : public testing_support::EngineTest {};

// The machine base starts with no auto-spin and the count-up interval of the coin counter.
TEST_F(SlotFolderTest, NoAutoSpinAndTheCountUpInterval) {
    GameScene* machine = testing_support::ProbeMachine::create();
    EXPECT_FALSE(machine->getIsAutoSpinning());
    EXPECT_FLOAT_EQ(machine->winCountInterval, 0.05f);
}

}  // namespace
