/*
 * Keeps five bonus countdowns in seconds and turns them into ready flags and clock texts.
 * initiateVariables fills them from the record and starts a one-second scheduler tick; each tick
 * goes through manageTimePerSecond to backgroundTimerHandler, which can also take a longer stretch
 * in one call. Ticking never writes the countdowns back, while setTime changes both the record and
 * the matching member, so the two drift apart as time passes. A spent daily challenge countdown
 * leads to rollOverDailyChallenges, which starts a new day.
 */
#include "app/BonusTimer.h"

#include <algorithm>
#include <cstdlib>

#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/userDataInfo.h"
#include "engagement/DaliyChallenge.h"
#include "engagement/JXDailyChallenge.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/NumberConvert.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/StringFormat.h"
#include "lobby/LayerTags.h"

using engine::StringFormat;

namespace {

BonusTimer* s_instance = nullptr;

const char* const kTickKey = "manageTimePerSecond";
const char* const kHourlyKey = "bonus_hour";
const char* const kDailyKey = "bonus_day";
const char* const kDailyChallengeKey = "daily_challenge_time";
const char* const kBuyerCompensateKey = "buyer_compensate_hour";
const char* const kLottoKey = "mega_cash_ball_time";
const int64_t kDaySeconds = 86400;
const int kDailyChallengePopupTag = 2616;

// Counted in single precision and cut toward zero, so a fraction of a second may take a
// whole one off.
int64_t countedDown(int64_t value, float seconds) {
    // Zero and negative values stay as they are; a running 30 less 500 seconds stops at 0 and the
    // surplus is dropped.
    if (value < 1) return value;
    // A server figure near the top of the range rounds up past it in single precision.
    return engine::NumberConvert::truncate<int64_t>(std::max(float(value) - seconds, 0.0f));
}

std::string clockPart(int64_t value) {
    return StringFormat::format(value < 10 ? "0%lld" : "%lld", static_cast<long long>(value));
}

std::string clockText(int64_t hours, int64_t minutes, int64_t seconds) {
    return clockPart(hours) + ":" + clockPart(minutes) + ":" + clockPart(seconds);
}

}  // namespace

BonusTimer* BonusTimer::getInstance() {
    if (!s_instance) {
        s_instance = new BonusTimer();
        s_instance->init();
    }
    return s_instance;
}

// Gives up the reference getInstance holds; the next getInstance builds a fresh object that counts
// nothing until initiateVariables has run on it.
void BonusTimer::destroyInstance() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

// Before the first initiateVariables no pointer is kept, so setTime and getTime use the current
// instance; afterwards they stay with the one picked up there.
QMUserDefault* BonusTimer::record() const {
    return _record ? _record : QMUserDefault::getInstance();
}

void BonusTimer::initiateVariables() {
    _record = QMUserDefault::getInstance();
    _precentHourlyBonus = 0;
    _precentDailyBonus = 0;
    _haveDailyBonus = false;
    _haveHourBonus = false;
    _haveDaliyChanllengeEnd = false;
    _haveBuyerCompensateBonus = false;

    // A key not yet stored reads as "0", so its countdown starts out spent.
    auto load = [this](const char* key) {
        return int64_t(std::strtoll(_record->getStringForKey(key, "0").c_str(), nullptr, 10));
    };
    _hourlyBonusTime = load(kHourlyKey);
    _dailyBonusTime = load(kDailyKey);
    _lottoBonusTime = load(kLottoKey);
    _buyerCompensateTime = load(kBuyerCompensateKey);
    _dailyChallengeTime = load(kDailyChallengeKey);

    // Called for the flags and the percentage they set; the returned texts are dropped.
    updateTimeForHourlyBonus();
    updateTimeForDaliyBonus();
    updateTimeForDaliyChanllenge();
    updateTimeForBuyerCompensateBonus();
    updateTimeForLottoBonus();
    _loaded = true;

    // A second login restarts the tick instead of adding one.
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->unschedule(kTickKey, this);
    scheduler->schedule([this](float dt) { manageTimePerSecond(dt); }, this, 1.0, false, kTickKey);
}

// Counts one whole second per call, whatever interval the scheduler measured.
void BonusTimer::manageTimePerSecond(float) {
    backgroundTimerHandler(1.0f);
}

void BonusTimer::backgroundTimerHandler(float seconds) {
    if (!_loaded) return;
    _hourlyBonusTime = countedDown(_hourlyBonusTime, seconds);
    _dailyBonusTime = countedDown(_dailyBonusTime, seconds);
    _lottoBonusTime = countedDown(_lottoBonusTime, seconds);
    _buyerCompensateTime = countedDown(_buyerCompensateTime, seconds);
    // The end and the rollover fall on separate calls: from 1 the countdown drops to 0 and the end
    // flag is set below, then the next call starts the new day and clears it.
    if (_dailyChallengeTime >= 1) {
        _dailyChallengeTime = countedDown(_dailyChallengeTime, seconds);
    } else {
        rollOverDailyChallenges();
    }

    _haveHourBonus = _hourlyBonusTime <= 0;
    _haveDailyBonus = _dailyBonusTime <= 0;
    _haveBuyerCompensateBonus = _buyerCompensateTime <= 0;
    _haveDaliyChanllengeEnd = _dailyChallengeTime <= 0;

    userDataInfo* user = userDataInfo::getInstance();
    // From 1 this drops to 0 and the block no longer runs, so the reflush figure is held at -1
    // only while the deal is counting.
    if (user->deal_remaining_seconds >= 1) {
        user->deal_remaining_seconds = countedDown(user->deal_remaining_seconds, seconds);
        user->deal_reflush_remaining_seconds = -1;
    }
}

// Without a scene, a layer or an open popup the rollover goes ahead at once. Returning early
// leaves the countdown spent, which is what makes the next tick come back here.
void BonusTimer::rollOverDailyChallenges() {
    DaliyChallenge* popup = nullptr;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        engine::Node* layer = scene->getChildByTag(LOBBY_LAYER_TAG);
        if (!layer) layer = scene->getChildByTag(MACHINE_LAYER_TAG);
        if (layer)
            popup = dynamic_cast<DaliyChallenge*>(layer->getChildByTag(kDailyChallengePopupTag));
    }
    // A running claim credits its reward first; the next tick tries again.
    if (popup && popup->isClaimInProgress()) return;
    // The record keeps the value of the login; only the live countdown starts again.
    _dailyChallengeTime = kDaySeconds;
    if (popup) popup->removePopUp();
    JXDailyChallenge::getInstance()->refreshDailyChallengesRecord(true, engine::Value());
}

// An unknown key is still stored but moves no countdown. The ready flags keep their old state
// until the next tick or the matching updateTimeFor call.
void BonusTimer::setTime(const std::string& key, int64_t seconds) {
    record()->setStringForKey(key.c_str(),
                              StringFormat::format("%lld", static_cast<long long>(seconds)));
    if (key == kHourlyKey) {
        _hourlyBonusTime = seconds;
    } else if (key == kDailyKey) {
        _dailyBonusTime = seconds;
    } else if (key == kDailyChallengeKey) {
        _dailyChallengeTime = seconds;
    } else if (key == kBuyerCompensateKey) {
        _buyerCompensateTime = seconds;
    } else if (key == kLottoKey) {
        _lottoBonusTime = seconds;
    }
}

// Answers from the record, not the live countdown: ten ticks after setTime("bonus_hour", 3600)
// this still gives 3600 while _hourlyBonusTime is 3590.
int64_t BonusTimer::getTime(const std::string& key) const {
    // Digit by digit with no sign and no check: "-5" reads as -25.
    return int64_t(YQUtils::readDigitByDigit(record()->getStringForKey(key.c_str(), "0")));
}

// Minutes and seconds only, with whole hours dropped: 3725 leaves 125 within the hour, shown as
// "02:05".
std::string BonusTimer::updateTimeForHourlyBonus() {
    _haveHourBonus = _hourlyBonusTime <= 0;
    const int64_t withinHour = _hourlyBonusTime % 3600;
    return clockPart(withinHour / 60) + ":" + clockPart(withinHour % 60);
}

std::string BonusTimer::updateTimeForDaliyBonus() {
    _haveDailyBonus = _dailyBonusTime <= 0;
    return getTimeAccToTwentyFourHours(0, _dailyBonusTime);
}

std::string BonusTimer::updateTimeForDaliyChanllenge() {
    _haveDaliyChanllengeEnd = _dailyChallengeTime <= 0;
    const double left = double(_dailyChallengeTime);
    const double day = double(kDaySeconds);
    // The share of the day already gone: with 21600 seconds left, (86400 - 21600) / 86400 * 100 is
    // 75.
    _precentDailyBonus =
        float(left <= day - 1 ? (day - left) / day * 100 : 100 - (left - day) / left * 100);
    return getTimeAccToTwentyFourHours(0, _dailyChallengeTime);
}

std::string BonusTimer::updateTimeForBuyerCompensateBonus() {
    _haveBuyerCompensateBonus = _buyerCompensateTime <= 0;
    return getTimeAccToTwentyFourHours(0, _buyerCompensateTime);
}

// The tick moves _lottoBonusTime but leaves this flag alone, so call this before relying on it.
std::string BonusTimer::updateTimeForLottoBonus() {
    _haveLottoBonus = _lottoBonusTime <= 0;
    return getTimeAccToTwentyFourHours(0, _lottoBonusTime);
}

std::string BonusTimer::updateTimeForDealNoDeal() {
    return "";
}

// 90061 seconds become "25:01:01".
std::string BonusTimer::getTimeAccToTwentyFourHours(int64_t, int64_t seconds) const {
    return clockText(seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

// Counts to 23:59:59 rather than midnight, which keeps each part in range without borrowing:
// 21:15:30 gives "02:44:29".
std::string BonusTimer::getLeftTimeOfferExprieIAP() const {
    const engine::LocalTime now = engine::Clock::localTime();
    return clockText(23 - now.hour, 59 - now.minute, 59 - now.second);
}
