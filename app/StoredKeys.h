#pragma once

// The keys of the three stores that hold the player's state: the in-memory record
// (QMUserDefault), the device's settings store (engine::UserDefault) and the custom-data map of
// userDataInfo. Each constant's name is its key's text, so that a search for a key finds its
// constant; the store a key belongs to is part of its meaning, and code uses the store named here.
// Several keys differ from their neighbours only in case or one letter: they are distinct keys.

#define SLOTS_STORED_KEY(name) inline constexpr char name[] = #name;

// The in-memory record. The comments give the typed map that holds each group.
namespace RecordKey {

// Text.
SLOTS_STORED_KEY(chips)
// The lifetime total of bets: four bytes, byte 16 then "bet".
inline constexpr char lifetime_bet[] =
    "\x10"
    "bet";
SLOTS_STORED_KEY(last_played_bet)
SLOTS_STORED_KEY(maxbetplaced)
SLOTS_STORED_KEY(maximumcoinsreached)
SLOTS_STORED_KEY(maximumwinmachine)
// Held twice, as text from the login reply and as an integer by the easy-mode bookkeeping.
SLOTS_STORED_KEY(maximumwin)
SLOTS_STORED_KEY(bonus_hour)
SLOTS_STORED_KEY(bonus_day)
SLOTS_STORED_KEY(daily_challenge_time)
SLOTS_STORED_KEY(buyer_compensate_hour)
SLOTS_STORED_KEY(mega_cash_ball_time)
SLOTS_STORED_KEY(current_challenge)
SLOTS_STORED_KEY(current_challenge_val)
SLOTS_STORED_KEY(different_slots)
SLOTS_STORED_KEY(media_source)
SLOTS_STORED_KEY(original_media_source)
SLOTS_STORED_KEY(original_media_source_attribution)
SLOTS_STORED_KEY(last_played_theme)
SLOTS_STORED_KEY(arear_coins)
// Nothing writes this one in the record; the real value lives in the device store.
SLOTS_STORED_KEY(app_version)

// 32-bit integers.
SLOTS_STORED_KEY(session_bet)
SLOTS_STORED_KEY(level)
SLOTS_STORED_KEY(vip)
SLOTS_STORED_KEY(iap_count)
SLOTS_STORED_KEY(dollars_spent)
// The payout-level selector; the login reply spells it "machine_tuning".
SLOTS_STORED_KEY(machine_tunning)
SLOTS_STORED_KEY(total_games_win)
SLOTS_STORED_KEY(win10x)
SLOTS_STORED_KEY(spin_count)
SLOTS_STORED_KEY(no_of_wins)
SLOTS_STORED_KEY(no_of_loose)
SLOTS_STORED_KEY(total_win_amount)
SLOTS_STORED_KEY(mileStoneGranted)
SLOTS_STORED_KEY(grand_wheel_spin_to_make)
SLOTS_STORED_KEY(grand_wheel_spin_count)
SLOTS_STORED_KEY(grand_wheel_bet_amount)
SLOTS_STORED_KEY(real_money_adv_click_count)
SLOTS_STORED_KEY(real_money_adv_clicked)
SLOTS_STORED_KEY(easyModeBet_300)
SLOTS_STORED_KEY(easyModeWinChips_300)
SLOTS_STORED_KEY(easyModeBet)
SLOTS_STORED_KEY(minimum_easy_mode_bet_limit)
SLOTS_STORED_KEY(jackpot_win_count)
SLOTS_STORED_KEY(wintournament)
SLOTS_STORED_KEY(wintournamentCount)
SLOTS_STORED_KEY(current_scene_code)
SLOTS_STORED_KEY(showSaleViewCount)
SLOTS_STORED_KEY(buybuttonclickcount)
// Nothing writes this one in the record; the real value lives in the device store.
SLOTS_STORED_KEY(higher_bet_active)

// Doubles.
SLOTS_STORED_KEY(session_count)
SLOTS_STORED_KEY(totalplayed)

// Booleans.
SLOTS_STORED_KEY(is_buyer)
SLOTS_STORED_KEY(music)
SLOTS_STORED_KEY(sound)
SLOTS_STORED_KEY(BuyerCompensateWheel)
SLOTS_STORED_KEY(strategy_assigned)
SLOTS_STORED_KEY(adv_shown_in_session)

// Used only by the store, lobby and bonus subsystems.
SLOTS_STORED_KEY(Product_id)
SLOTS_STORED_KEY(RewardsNotificationCoins)
SLOTS_STORED_KEY(bet_lower_limit)
SLOTS_STORED_KEY(daily_bonus_coins)
SLOTS_STORED_KEY(deal_product_id)
SLOTS_STORED_KEY(deal_reward_chips)
SLOTS_STORED_KEY(everUsedSpecialPopup)
SLOTS_STORED_KEY(inApp_Type)
SLOTS_STORED_KEY(inApp_type)
SLOTS_STORED_KEY(last_buy_coins)
SLOTS_STORED_KEY(last_page_id)
SLOTS_STORED_KEY(last_vip_points)
SLOTS_STORED_KEY(levelBar)
SLOTS_STORED_KEY(product_price)
SLOTS_STORED_KEY(product_price_value)
SLOTS_STORED_KEY(retry_count)
SLOTS_STORED_KEY(server_reward_outofcredits_videos)
SLOTS_STORED_KEY(total_chips)
SLOTS_STORED_KEY(transactionIdentifier)

}  // namespace RecordKey

// The device's settings store, which survives on the device. Jackpot values and start times are
// kept here too, under keys built from the jackpot and the machine folder.
namespace DeviceKey {

// Jackpot seeds: each name is joined to the machine folder, and on the per-bet jackpot to the bet.
SLOTS_STORED_KEY(jackpot_start_time)
SLOTS_STORED_KEY(jackpot_initial_value)
SLOTS_STORED_KEY(jackpot_final_value)
SLOTS_STORED_KEY(jackpot_increment_factor)

// Booleans.
SLOTS_STORED_KEY(firstTymLaunch)
SLOTS_STORED_KEY(is_buyer)
// Written as a boolean; the offline upgrade reads it as a double.
SLOTS_STORED_KEY(dollars_spent)
SLOTS_STORED_KEY(fb_enabled)

// Float.
SLOTS_STORED_KEY(userJoiningVersion)

// Text.
SLOTS_STORED_KEY(app_version)
SLOTS_STORED_KEY(time_from_background)
SLOTS_STORED_KEY(user_id)
SLOTS_STORED_KEY(deviceToken)
SLOTS_STORED_KEY(userEmail)
SLOTS_STORED_KEY(userName)
SLOTS_STORED_KEY(userGender)
SLOTS_STORED_KEY(userFacebookId)
SLOTS_STORED_KEY(userAppleId)
SLOTS_STORED_KEY(userAppleName)
SLOTS_STORED_KEY(userAppleEmail)
SLOTS_STORED_KEY(userAgeRange)
SLOTS_STORED_KEY(advertising_identifier)
SLOTS_STORED_KEY(device_model)
SLOTS_STORED_KEY(device_name)
SLOTS_STORED_KEY(device_version)
SLOTS_STORED_KEY(unique_id)
// Unrelated to the login reply's "user_info" object: details the Java side hands over.
SLOTS_STORED_KEY(user_info)
SLOTS_STORED_KEY(user_Local_info)
SLOTS_STORED_KEY(user_created)
SLOTS_STORED_KEY(server_machine_unavailable)

// Doubles.
SLOTS_STORED_KEY(session_count)
SLOTS_STORED_KEY(totalplayed)
SLOTS_STORED_KEY(memoryRamSize)

// 32-bit integers.
SLOTS_STORED_KEY(server_occasion)
SLOTS_STORED_KEY(higher_bet_active)

// Raw data.
SLOTS_STORED_KEY(fb_image)

// Used only by the store, lobby and engagement subsystems.
SLOTS_STORED_KEY(BuyerFirstWinWheel)
SLOTS_STORED_KEY(build_version)
SLOTS_STORED_KEY(cachedPromotionalImagesIDs)
// A second picture key, distinct from "fb_image".
SLOTS_STORED_KEY(fbimage)
SLOTS_STORED_KEY(iap_retry_obj)
SLOTS_STORED_KEY(instant_deal_indexs)
// 1 once a low-balance notification was scheduled on this device.
SLOTS_STORED_KEY(jxSpecialLocalNotifKey)
SLOTS_STORED_KEY(level_achieved_250)
SLOTS_STORED_KEY(notify)
SLOTS_STORED_KEY(offer_id)
SLOTS_STORED_KEY(privacy_popup_accepted)
SLOTS_STORED_KEY(receipt)
SLOTS_STORED_KEY(recivedMandatoryCoins)

// Left on the device by the old offline version; read once by the upgrade, written by nothing.
namespace OfflineInstall {
SLOTS_STORED_KEY(BuyerCompensateWheel)
SLOTS_STORED_KEY(app_rate_stars)
SLOTS_STORED_KEY(arear_coins)
SLOTS_STORED_KEY(bonusX)
SLOTS_STORED_KEY(bonus_day)
SLOTS_STORED_KEY(bonus_hour)
SLOTS_STORED_KEY(buyer_compensate_hour)
SLOTS_STORED_KEY(chips)
SLOTS_STORED_KEY(close_rating_app)
SLOTS_STORED_KEY(close_rating_bribe)
SLOTS_STORED_KEY(d_c_start_time)
SLOTS_STORED_KEY(deal_start_time)
SLOTS_STORED_KEY(easyModeBet)
SLOTS_STORED_KEY(easyModeBet_300)
SLOTS_STORED_KEY(easyModeWinChips_300)
SLOTS_STORED_KEY(easy_mode_assigned)
SLOTS_STORED_KEY(grand_wheel_bet_amount)
SLOTS_STORED_KEY(grand_wheel_spin_count)
SLOTS_STORED_KEY(grand_wheel_spin_to_make)
SLOTS_STORED_KEY(iap_count)
SLOTS_STORED_KEY(lastBetPlaced)
SLOTS_STORED_KEY(last_played_theme)
SLOTS_STORED_KEY(level)
SLOTS_STORED_KEY(levelBar)
SLOTS_STORED_KEY(machine_tunning)
SLOTS_STORED_KEY(maxBetPlaced)
SLOTS_STORED_KEY(maximumcoinsreached)
SLOTS_STORED_KEY(maximumwin)
SLOTS_STORED_KEY(maximumwinmachine)
SLOTS_STORED_KEY(media_source)
SLOTS_STORED_KEY(minimum_easy_mode_bet_limit)
SLOTS_STORED_KEY(music)
SLOTS_STORED_KEY(no_of_loose)
SLOTS_STORED_KEY(no_of_wins)
SLOTS_STORED_KEY(real_money_adv_click_count)
SLOTS_STORED_KEY(reward_videos_see_count)
SLOTS_STORED_KEY(sound)
SLOTS_STORED_KEY(system_garbage_error)
SLOTS_STORED_KEY(thisLevelBet)
SLOTS_STORED_KEY(vip)
SLOTS_STORED_KEY(wintournamentCount)
inline constexpr const char* lifetime_bet = RecordKey::lifetime_bet;
}  // namespace OfflineInstall

}  // namespace DeviceKey

// The custom-data map, sent to the server whole and brought back by the next login.
namespace CustomDataKey {

// Booleans.
SLOTS_STORED_KEY(music)
SLOTS_STORED_KEY(sound)
SLOTS_STORED_KEY(easy_mode_assigned)

// Integers.
SLOTS_STORED_KEY(lastPlayMachineId)
SLOTS_STORED_KEY(grand_wheel_spin_to_make)
SLOTS_STORED_KEY(grand_wheel_spin_count)
SLOTS_STORED_KEY(grand_wheel_bet_amount)
SLOTS_STORED_KEY(real_money_adv_click_count)
SLOTS_STORED_KEY(real_money_adv_clicked)
SLOTS_STORED_KEY(easyModeBet)
SLOTS_STORED_KEY(easyModeBet_300)
SLOTS_STORED_KEY(easyModeWinChips_300)
SLOTS_STORED_KEY(minimum_easy_mode_bet_limit)
SLOTS_STORED_KEY(bet_lower_limit)

// Text.
SLOTS_STORED_KEY(thisLevelBet)
SLOTS_STORED_KEY(levelBar)
SLOTS_STORED_KEY(bribe_rating_time)

// Used only by the lobby and the store.
SLOTS_STORED_KEY(app_rate_stars)
SLOTS_STORED_KEY(instant_deal_inapp_list)
SLOTS_STORED_KEY(kAppiraterRatedCurrentVersion)
SLOTS_STORED_KEY(rating_Time)
SLOTS_STORED_KEY(rating_shown_count)
SLOTS_STORED_KEY(userADJoiningVersion)

}  // namespace CustomDataKey

#undef SLOTS_STORED_KEY
