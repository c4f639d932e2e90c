#include <gtest/gtest.h>

#include <string>

#include "server/ServerData.h"
#include "tests/support/EngineTest.h"

namespace {

class ServerDataSettingsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ServerData::destroyInstance();
    }
    void TearDown() override {
        ServerData::destroyInstance();
        EngineTest::TearDown();
    }
};

TEST_F(ServerDataSettingsTest, BeforeAnyLoginTheRecordsHoldTheirDefaults) {
    ServerData* s = ServerData::getInstance();
    ASSERT_NE(s->miscData, nullptr);
    EXPECT_EQ(s->miscData->is_app_onboarding_enabled, 0);
    EXPECT_EQ(s->miscData->show_idfa_popup, 0);
    EXPECT_EQ(s->miscData->app_onboarding_slot_machine, 0);
    EXPECT_EQ(s->miscData->app_onboarding_welcome_coins, 50000);
    EXPECT_TRUE(s->instantDeals.empty());
    EXPECT_EQ(s->instantDealParams, nullptr);
    EXPECT_TRUE(s->level_array.empty());
    EXPECT_TRUE(s->machine_order.empty());
}

TEST_F(ServerDataSettingsTest, TextsStartEmptyAndFlagsCleared) {
    ServerData* s = ServerData::getInstance();
    const std::string texts[] = {s->getserver_region(),
                                 s->getserver_machine_unavailable(),
                                 s->getserver_win_animation_control(),
                                 s->getserver_real_money_url(),
                                 s->getserver_country(),
                                 s->getserver_deal_nonbuyer_image(),
                                 s->getserver_deal_buyer_image(),
                                 s->getserver_hot_machine_order(),
                                 s->getserver_new_machine_order(),
                                 s->getserver_featured_machine_order(),
                                 s->getserver_media_source_filter(),
                                 s->getserver_machine_file_url(),
                                 s->getcurrent_date_time(),
                                 s->getserver_instant_deal_free_user(),
                                 s->getserver_instant_deal_potential_free_user(),
                                 s->getserver_instant_deal_impulse_buyer(),
                                 s->getserver_instant_deal_small_buyer(),
                                 s->getserver_instant_deal_buyer(),
                                 s->getserver_instant_deal_big_buyer()};
    for (const std::string& text : texts) EXPECT_EQ(text, "");
    const bool flags[] = {s->getserver_bribe_popup(), s->getserver_instant_deal_data_found(),
                          s->getserver_show_version_check_popup(), s->getShowHappyHoursPop()};
    for (bool flag : flags) EXPECT_FALSE(flag);
    EXPECT_EQ(s->getserver_machine_tunning_loyal_user(), 1);
    EXPECT_EQ(s->getserver_occasion(), 0);
}

}  // namespace
