/*
 * Turns one login map into the player's model and copies much of it into two key-value stores, the
 * record and the device store. The order inside the fill matters: the model is reset, custom_data
 * is taken over, and only then are the values derived from it read, some of which are written back
 * for the next upload. The wheel update afterwards works on the record and custom_data that the
 * fill has written. The piggy bank check parses the decimal texts kept in the model.
 */
#include "app/userDataInfo.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "engagement/QMOnBoarding.h"
#include "engine/Log.h"
#include "engine/NumberConvert.h"
#include "engine/UserDefault.h"
#include "server/ReplyAmount.h"
#include "server/ServerData.h"

namespace {

userDataInfo* s_instance = nullptr;

// The grand wheel never asks for fewer spins than this.
const int kMinimumWheelSpins = 1000;
// The real-money ad mark counts logins from 2 to 11, then starts again at 2.
const int kLastAdClickedMark = 11;

int64_t decimal64(const engine::Value& value) {
    return value.asCheckedInt64();
}

int64_t decimal64(const std::string& text) {
    return engine::NumberConvert::textToInt64(text.c_str());
}

// Pairs the name a countdown has in the login reply with the name it has in the record.
struct CountdownKey {
    const char* loginKey;
    const char* recordKey;
};

// The two names can differ widely, as for the daily bell bonus, so a new countdown needs both
// given here. The fill's loop then picks it up without further code.
const CountdownKey kCountdownKeys[] = {
    {"hourly_bonus_remaining_seconds", RecordKey::bonus_hour},
    {"daily_bonus_remaining_seconds", RecordKey::bonus_day},
    {"daily_challenges_remaining_seconds", RecordKey::daily_challenge_time},
    {"daily_bell_bonus_remaining_seconds", RecordKey::buyer_compensate_hour},
    {"megacash_ball_remaining_seconds", RecordKey::mega_cash_ball_time},
};

}  // namespace

userDataInfo* userDataInfo::getInstance() {
    if (!s_instance) s_instance = new userDataInfo();
    return s_instance;
}

// Nulling the pointer lets the next getInstance build a fresh model. Pointers taken from
// getInstance earlier are dangling after this call.
void userDataInfo::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// favourite_machines has to be emptied because the fill appends to it, and custom_data because the
// fill replaces it only when the reply holds a map. Fields such as session_count and the
// consecutive-day counts need no reset here, as every fill assigns them outright.
void userDataInfo::initializedVariables() {
    user_name.clear();
    user_id.clear();
    device_token.clear();
    session_end_date_time.clear();
    days_since_user_created.clear();
    piggy_bank_max_coins.clear();
    advertising_identifier.clear();
    user_type = 0;
    device_type = 0;
    progressive_jackpot = 0;
    lotto_paid_coins = 0;
    deal_remaining_seconds = 0;
    deal_reflush_remaining_seconds = 0;
    is_inapp_verified = false;
    weekendStart = false;
    favourite_machines.clear();
    custom_data.clear();
}

// Keys are read with the maps' inserting lookup on purpose: the custom-data keys read here then
// exist, as null when the server sent none, and travel with the next upload.
void userDataInfo::setUserDefaultConfigureData(engine::ValueMap userInfo) {
    QMUserDefault* record = QMUserDefault::getInstance();
    engine::UserDefault* device = engine::UserDefault::getInstance();

    initializedVariables();

    // userInfo is a by-value parameter, so the null entries that these lookups insert never reach
    // the caller's map.
    engine::Value& customData = userInfo["custom_data"];
    if (customData.isMap()) custom_data = customData.asValueMap();
    // This test must come before the first lookup below, since that lookup inserts a key and the
    // map would no longer be empty. The defaults apply only to a wholly empty map: one that has
    // other keys but no music entry reads music as 0, which is off.
    if (custom_data.empty()) {
        custom_data[CustomDataKey::music] = engine::Value(true);
        custom_data[CustomDataKey::sound] = engine::Value(true);
    }

    const int lastMachine = custom_data[CustomDataKey::lastPlayMachineId].asCheckedInt();
    // Without a running application the machine code is not passed on, but it stays in
    // custom_data.
    if (auto* app = GameApplication::running()) {
        app->currentMachineCode = lastMachine;
    }
    record->setBoolForKey(RecordKey::music, custom_data[CustomDataKey::music].asCheckedInt() != 0);
    record->setBoolForKey(RecordKey::sound, custom_data[CustomDataKey::sound].asCheckedInt() != 0);
    // The wheel's state is mirrored in the record because updateWheelControlData takes the spin
    // count from there.
    record->setIntegerForKey(RecordKey::grand_wheel_spin_to_make,
                             custom_data[CustomDataKey::grand_wheel_spin_to_make].asCheckedInt());
    record->setIntegerForKey(RecordKey::grand_wheel_spin_count,
                             custom_data[CustomDataKey::grand_wheel_spin_count].asCheckedInt());
    record->setIntegerForKey(RecordKey::grand_wheel_bet_amount,
                             custom_data[CustomDataKey::grand_wheel_bet_amount].asCheckedInt());

    user_name = userInfo["name"].asString();
    user_id = userInfo["user_id"].asString();
    device->setStringForKey(DeviceKey::user_id, user_id);
    device_token = userInfo["device_token"].asString();
    session_end_date_time = userInfo["session_end_date_time"].asString();
    // Going through an int gives the text a plain decimal form, so a missing value becomes "0" and
    // not an empty text.
    days_since_user_created = std::to_string(userInfo["days_since_user_created"].asCheckedInt());
    seconds_since_last_session = userInfo["seconds_since_last_session"].asCheckedInt();
    advertising_identifier = userInfo["advertising_identifier"].asString();
    user_type = userInfo["user_type"].asCheckedInt();
    device_type = userInfo["device_type"].asCheckedInt();
    session_count = userInfo["session_count"].asDouble();

    engine::Value& favourites = userInfo["favourite_machines"];
    if (favourites.isVector()) {
        for (const engine::Value& code : favourites.asValueVector()) {
            favourite_machines.push_back(code.asCheckedInt());
        }
    }

    record->setIntegerForKey(RecordKey::real_money_adv_click_count,
                             custom_data[CustomDataKey::real_money_adv_click_count].asCheckedInt());
    // The record keeps the mark as received, while custom_data moves on to the next one. A
    // received 5 is recorded as 5 and goes back as 6; 11 is recorded as 11, drops to 1 and goes
    // back as 2. A mark of 0 stays 0, so the count does not start by itself.
    int adClicked = custom_data[CustomDataKey::real_money_adv_clicked].asCheckedInt();
    record->setIntegerForKey(RecordKey::real_money_adv_clicked, adClicked);
    if (adClicked >= 1) {
        if (adClicked == kLastAdClickedMark) adClicked = 1;
        ++adClicked;
        custom_data[CustomDataKey::real_money_adv_clicked] = engine::Value(adClicked);
    }

    record->setDoubleForKey(RecordKey::session_count, session_count);

    consecutive_days_count = userInfo["consecutive_days_count"].asCheckedInt();
    deal_no_deal_consecutive_days_count =
        userInfo["deal_no_deal_consecutive_days_count"].asCheckedInt();
    deal_remaining_seconds = decimal64(userInfo["deal_remaining_seconds"]);
    deal_reflush_remaining_seconds = decimal64(userInfo["deal_reflush_remaining_seconds"]);
    is_inapp_verified = userInfo["is_inapp_verified"].asBool();

    record->setBoolForKey(RecordKey::BuyerCompensateWheel,
                          userInfo["buyer_jackpot_wheel_first_purchase"].asCheckedInt() != 0);
    record->setIntegerForKey(RecordKey::win10x, userInfo["win_10x"].asCheckedInt());
    const double totalPlayed = userInfo["total_games_played"].asDouble();
    record->setDoubleForKey(RecordKey::totalplayed, totalPlayed);
    device->setDoubleForKey(DeviceKey::totalplayed, totalPlayed);
    record->setIntegerForKey(RecordKey::total_games_win,
                             userInfo["total_games_win"].asCheckedInt());
    record->setIntegerForKey(RecordKey::level, userInfo["level"].asCheckedInt());
    log_printf("Login vip_points %d", userInfo["vip_points"].asCheckedInt());
    record->setIntegerForKey(RecordKey::vip, userInfo["vip_points"].asCheckedInt());
    const bool isBuyer = userInfo["is_buyer"].asBool();
    record->setBoolForKey(RecordKey::is_buyer, isBuyer);
    device->setBoolForKey(DeviceKey::is_buyer, isBuyer);
    // One reply value is kept in two forms: a flag in the device store and a whole number in the
    // record.
    device->setBoolForKey(DeviceKey::dollars_spent, userInfo["dollar_spent"].asBool());
    record->setIntegerForKey(RecordKey::dollars_spent, userInfo["dollar_spent"].asCheckedInt());
    record->setIntegerForKey(RecordKey::iap_count, userInfo["transaction_count"].asCheckedInt());
    record->setIntegerForKey(RecordKey::machine_tunning, userInfo["machine_tuning"].asCheckedInt());
    record->setDoubleForKey(RecordKey::session_count, userInfo["session_count"].asDouble());

    // The seconds are stored as text, just as the reply gives them.
    for (const CountdownKey& key : kCountdownKeys) {
        record->setStringForKey(key.recordKey, userInfo[key.loginKey].asString());
    }

    engine::Value& piggy = userInfo["piggy_bank"];
    // A missing or empty bank is passed over silently; the log line is for one that is present but
    // has an unusable amount. Both amounts are checked before any field is written, so the id,
    // coins and capacity always come from the same bank.
    if (piggy.isMap() && !piggy.asValueMap().empty()) {
        engine::ValueMap& bank = piggy.asValueMap();
        std::optional<int64_t> coins = ReplyAmount::count(bank["coins"]);
        std::optional<int64_t> most = ReplyAmount::count(bank["max_coins"]);
        // A bank not counted in coins is taken as no bank at all.
        if (coins && most) {
            piggy_bank_id = bank["product_id"].asString();
            piggy_bank_coins = std::to_string(*coins);
            piggy_bank_max_coins = std::to_string(*most);
        } else {
            log_printf("piggy_bank refused: %s", piggy.getDescription().c_str());
        }
    }

    // The challenge state arrives as text inside the reply and has to be parsed first. If the
    // result is not a map, the record keeps the challenge values it already had.
    engine::Value challenges =
        GameManager::convertStringToValue(userInfo["daily_challenges_string"].asString().c_str());
    if (challenges.isMap()) {
        engine::ValueMap& state = challenges.asValueMap();
        record->setStringForKey(RecordKey::current_challenge_val,
                                state["current_challenge_val"].asString());
        record->setStringForKey(RecordKey::current_challenge,
                                state["current_challenge"].asString());
        record->setStringForKey(RecordKey::different_slots, state["different_slots"].asString());
        record->setIntegerForKey(RecordKey::mileStoneGranted,
                                 state["mileStoneGranted"].asCheckedInt());
    }

    is_free_deal_no_deal_active = userInfo["is_free_deal_no_deal_active"].asBool();

    record->setStringForKey(RecordKey::media_source, userInfo["media_source"].asString());
    record->setStringForKey(RecordKey::original_media_source,
                            userInfo["original_media_source"].asString());

    // By now the map also holds null entries for absent keys looked up above, so finding a key in
    // it does not prove that the server sent it.
    QMOnBoarding::getInstance()->initiateVariables(userInfo);

    const int daysSinceCreated = userInfo["days_since_user_created"].asCheckedInt();
    setDaysSinceCreated(daysSinceCreated);
    log_printf("days_since_user_created %d", daysSinceCreated);
}

// A control value below 1 leaves the present target alone. Otherwise 400 is raised to 1000, while
// 2500 is kept. The target goes into custom_data as well as the record, because the next fill
// overwrites the record from the custom data.
void userDataInfo::updateWheelControlData() {
    QMUserDefault* record = QMUserDefault::getInstance();
    if (record->getIntegerForKey(RecordKey::grand_wheel_spin_count) != 0) return;
    const int control = ServerData::getInstance()->getserver_inner_wheel_control();
    if (control < 1) return;
    const int spinsToMake = std::max(control, kMinimumWheelSpins);
    record->setIntegerForKey(RecordKey::grand_wheel_spin_to_make, spinsToMake);
    custom_data[CustomDataKey::grand_wheel_spin_to_make] = engine::Value(spinsToMake);
}

// The division comes first and drops the remainder, so the product cannot exceed the capacity for
// n from 0 to 30. With a capacity of 1000 a thirtieth counts as 33, and n = 10 asks for 330 coins.
bool userDataInfo::isPiggyCoinsSavingReached(int n) const {
    const int64_t coins = decimal64(piggy_bank_coins);
    const int64_t capacity = decimal64(piggy_bank_max_coins);
    return coins >= capacity / 30 * n;
}

// January and February count as part of the year before, which puts the leap day at the end of the
// counted year. For 1 January 2024 the year becomes 2023 and the sum is 2023 + 505 - 20 + 5 + 0 +
// 1 = 2514, which leaves 1, a Monday. The month must be 1 to 12, as it indexes the table
// unchecked.
int userDataInfo::dayofweek(int day, int month, int year) {
    static const int kMonthOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) --year;
    return (year + year / 4 - year / 100 + year / 400 + kMonthOffsets[month - 1] + day) % 7;
}
