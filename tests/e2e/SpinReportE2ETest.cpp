/*
 * Spins a probe machine once against the loopback server, then checks both directions of the
 * exchange: the fields the client reported and the values the reply wrote back into the client.
 * The two stored values are first set to something the reply must change, so a reply that was
 * ignored cannot pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/QMUserDefault.h"
#include "app/userDataInfo.h"
#include "engine/Scene.h"
#include "lobby/LayerTags.h"
#include "tests/support/LoopbackGameTest.h"
#include "tests/support/ProbeMachine.h"

namespace {

using SpinReportE2ETest = testing_support::LoopbackGameTest;

TEST_F(SpinReportE2ETest, ASpinOfTheProbeIsReportedAndItsReplyApplied) {
    logIn();
    engine::Scene* scene = testing_support::ProbeMachine::createScene(2001);
    director()->replaceScene(scene);
    auto* machine = dynamic_cast<testing_support::ProbeMachine*>(scene->getChildren().front());
    ASSERT_TRUE(pumpUntil([machine] { return machine->getTag() == MACHINE_LAYER_TAG; }, 10));
    // The server hands out payout level 0: the reply must bring the record back to it.
    QMUserDefault::getInstance()->setIntegerForKey("machine_tunning", 2);
    // Emptied so that a non-empty value later proves the reply was applied; the wait below depends
    // on it.
    userDataInfo::getInstance()->setpiggy_bank_coins("");
    received(true);

    machine->currentBet = 100;
    machine->spin();
    // The arrival alone shows that the request reached the server, not that its answer came back,
    // so the wait also needs the piggy bank coins that the reply fills in.
    ASSERT_TRUE(pumpUntil(
        [this] {
            return count("game_user/spin") == 1 &&
                   !userDataInfo::getInstance()->getpiggy_bank_coins().empty();
        },
        10));

    std::vector<Arrival> arrivals = received();
    auto spin = std::find_if(arrivals.begin(), arrivals.end(),
                             [](const Arrival& a) { return a.path == "game_user/spin"; });
    // Stops the test before an end iterator is dereferenced; report then refers into the local
    // arrivals vector, which outlives it.
    ASSERT_NE(spin, arrivals.end());
    const Arrival& report = *spin;
    EXPECT_EQ(report.text("bet_amount"), "100");
    EXPECT_EQ(report.text("machine_current_running_array"),
              ServerData::payoutArrayName(machine->payoutLevel));
    // The 2 stored before the spin must have become 0, the level the server gave.
    EXPECT_EQ(QMUserDefault::getInstance()->getIntegerForKey("machine_tunning"), 0);
    gameserver::JsonRef record = serverRecord();
    json_t* piggy = json_object_get(record.get(), "piggy_bank");
    EXPECT_EQ(userDataInfo::getInstance()->getpiggy_bank_coins(),
              gameserver::JsonRef::text(piggy, "coins"));
}

}  // namespace
