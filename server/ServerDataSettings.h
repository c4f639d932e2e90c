#pragma once

// The server-tuned settings of ServerData, each named once. The list gives, in the order of
// their accessor pairs: the type, the accessor name, the start value, the map the setting is
// read from, its key there, how the key's value is read and the floor the login applies.
//
// Maps: AppConfig, the login reply's "app_config"; DealConfig, the same map as the deal
// strategy reads it; Unkeyed, a setting that no map names (it keeps its start value or a
// writer of its own sets it).
//
// Reads: Integer, the variant value's 32-bit integer; TextToInteger, the value as text through
// the C library's decimal reading, so that a number and its text read alike; Number, a float;
// Flag, a boolean; Text; JsonReel3, the "reel_3" integer of a map given as JSON text, the
// setting unchanged when the text is no map; Milliseconds, an integer of milliseconds in whole
// seconds. A 64-bit setting takes its 32-bit reading widened with its sign.
//
// Floors: Keep, none; the others raise values that would defeat the rule reading the setting.
//
// storedOccasion() and kProfilePictureUrl are start values that come from the device and the
// build; ServerDataSettings.cpp, where the list is expanded, defines them.
#define SERVER_DATA_SETTINGS(X)                                                                    \
    X(int32_t, server_id, 9, Unkeyed, nullptr, Integer, Keep)                                      \
    X(std::string, server_region, "", Unkeyed, nullptr, Text, Keep)                                \
    X(int64_t, server_notify_control, 0, AppConfig, "notify_control", Integer, Keep)               \
    X(bool, server_bribe_popup, false, AppConfig, "show_special_popup", Flag, Keep)                \
    X(int64_t, server_after_xgames_show_bribepopup, 20, AppConfig,                                 \
      "after_xgames_show_specialpopup", Integer, Keep)                                             \
    X(int64_t, server_buy_page, 3, AppConfig, "buy_page", TextToInteger, Keep)                     \
    X(int64_t, server_salepopup_frequency, 0, AppConfig, "buypopup_frequency", Integer, Keep)      \
    X(uint64_t, server_machine_tunning_level, 1000, AppConfig, "machine_tuning_level",             \
      TextToInteger, Keep)                                                                         \
    X(int64_t, server_machine_tunning_loyal_user, 1, AppConfig, "machine_tuning_loyal_user",       \
      TextToInteger, Keep)                                                                         \
    X(int64_t, server_machine_tunning_buyer, 10, AppConfig, "machine_tuning_buyer", TextToInteger, \
      Keep)                                                                                        \
    X(int32_t, server_happy_hours, 0, AppConfig, "happy_hour", Integer, Keep)                      \
    X(int32_t, server_strategy, 0, AppConfig, "strategy", TextToInteger, Keep)                     \
    X(int64_t, server_buyer_strategy, 3, AppConfig, "buyer_strategy", Integer, Keep)               \
    X(int64_t, server_win_control, 100, AppConfig, "win_control", TextToInteger, WinControlFloor)  \
    X(int32_t, server_occasion, storedOccasion(), AppConfig, "occasion", TextToInteger, Keep)      \
    X(int32_t, server_false_win, 15, AppConfig, "false_win", Integer, FalseWinFloor)               \
    X(uint64_t, maintenance_duration, 0, Unkeyed, nullptr, Integer, Keep)                          \
    X(int32_t, maintenance, 0, Unkeyed, nullptr, Integer, Keep)                                    \
    X(std::string, server_machine_unavailable, "", AppConfig, "machine_unavailable", Text, Keep)   \
    X(int64_t, server_analytics_time, 0, Unkeyed, nullptr, Integer, Keep)                          \
    X(int32_t, server_purchase_frequency, 0, AppConfig, "purchase_frequency", Integer, Keep)       \
    X(int32_t, server_advanced_analytics_status, 2000, Unkeyed, nullptr, Integer, Keep)            \
    X(std::string, server_win_animation_control, "", AppConfig, "win_animation_control", Text,     \
      Keep)                                                                                        \
    X(int64_t, server_real_money_show, 0, AppConfig, "real_money_show", Integer, Keep)             \
    X(std::string, server_real_money_url, "", AppConfig, "real_money_url", Text, Keep)             \
    X(int64_t, server_make_him_win, 0, Unkeyed, nullptr, Integer, Keep)                            \
    X(std::string, server_country, "", Unkeyed, nullptr, Text, Keep)                               \
    X(int32_t, buy_page_offer_new_user, 0, AppConfig, "buy_page_offer_new_user", Integer, Keep)    \
    X(int32_t, server_deal_nonbuyer_flag, 0, DealConfig, "deal_non_buyer_flag", Integer, Keep)     \
    X(std::string, server_deal_nonbuyer_image, "", DealConfig, "deal_non_buyer_image", Text, Keep) \
    X(int64_t, server_deal_nonbuyer_coins, 0, DealConfig, "deal_non_buyer_coins", Integer, Keep)   \
    X(int32_t, server_deal_nonbuyer_product, 0, DealConfig, "deal_non_buyer_product", Integer,     \
      Keep)                                                                                        \
    X(int32_t, server_deal_buyer_flag, 1, DealConfig, "deal_buyer_flag", Integer, Keep)            \
    X(std::string, server_deal_buyer_image, "", DealConfig, "deal_buyer_image", Text, Keep)        \
    X(int64_t, server_deal_buyer_coins, 0, DealConfig, "deal_buyer_coins", Integer, Keep)          \
    X(int32_t, server_deal_buyer_product, 0, DealConfig, "deal_buyer_product", Integer, Keep)      \
    X(std::string, server_cdn_url, kProfilePictureUrl, Unkeyed, nullptr, Text, Keep)               \
    X(std::string, server_hot_machine_order, "", AppConfig, "featured_machine_order", Text, Keep)  \
    X(std::string, server_new_machine_order, "", AppConfig, "new_machine_order", Text, Keep)       \
    X(std::string, server_featured_machine_order, "", Unkeyed, nullptr, Text, Keep)                \
    X(std::string, server_media_source_filter, "", Unkeyed, nullptr, Text, Keep)                   \
    X(int32_t, server_inner_wheel_control, 0, AppConfig, "wheel_control", Integer, Keep)           \
    X(int32_t, server_paid_wheel_control, 0, AppConfig, "paid_wheel", Integer, Keep)               \
    X(float, server_machine_file_version, 0, Unkeyed, nullptr, Number, Keep)                       \
    X(std::string, server_machine_file_url, "", Unkeyed, nullptr, Text, Keep)                      \
    X(int64_t, server_bet_factor_3reel, 20, AppConfig, "bet_control", JsonReel3, BetFactorFloor)   \
    X(std::string, current_date_time, "", Unkeyed, nullptr, Text, Keep)                            \
    X(int32_t, aggressive_meter, 1, Unkeyed, nullptr, Integer, Keep)                               \
    X(int32_t, time_diff, 60, Unkeyed, nullptr, Integer, Keep)                                     \
    X(int32_t, show_no_of_deals_on_machine_switch, 2, Unkeyed, nullptr, Integer, Keep)             \
    X(bool, server_instant_deal_data_found, false, Unkeyed, nullptr, Flag, Keep)                   \
    X(std::string, server_instant_deal_free_user, "", Unkeyed, nullptr, Text, Keep)                \
    X(std::string, server_instant_deal_potential_free_user, "", Unkeyed, nullptr, Text, Keep)      \
    X(std::string, server_instant_deal_impulse_buyer, "", Unkeyed, nullptr, Text, Keep)            \
    X(std::string, server_instant_deal_small_buyer, "", Unkeyed, nullptr, Text, Keep)              \
    X(std::string, server_instant_deal_buyer, "", Unkeyed, nullptr, Text, Keep)                    \
    X(std::string, server_instant_deal_big_buyer, "", Unkeyed, nullptr, Text, Keep)                \
    X(int32_t, big_win_control, 0, AppConfig, "big_win_control", Integer, Keep)                    \
    X(int32_t, ping_time, 0, AppConfig, "ping_time", Milliseconds, Keep)                           \
    X(int32_t, special_notification_coins, 0, AppConfig, "special_notification_coins", Integer,    \
      Keep)                                                                                        \
    X(int32_t, daily_bonus_coins, 0, AppConfig, "daily_bonus_coins", Integer, Keep)                \
    X(int32_t, hourly_bonus_coins, 0, AppConfig, "hourly_bonus_coins", Integer, Keep)              \
    X(int32_t, strategy_Availed, 0, Unkeyed, nullptr, Integer, Keep)                               \
    X(float, server_current_version, 0, AppConfig, "current_version", Number, Keep)                \
    X(bool, server_show_version_check_popup, false, AppConfig, "current_version_check", Flag,      \
      Keep)                                                                                        \
    X(bool, ShowHappyHoursPop, false, Unkeyed, nullptr, Flag, Keep)                                \
    X(int32_t, server_later_mandatory_update_status, 0, AppConfig,                                 \
      "later_mandatory_update_status", Integer, Keep)                                              \
    X(int64_t, server_mandatory_update_coins, 0, AppConfig, "mandatory_update_coins", Integer,     \
      Keep)                                                                                        \
    X(int32_t, progressive_jackpot_winning_count, 0, Unkeyed, nullptr, Integer, Keep)
