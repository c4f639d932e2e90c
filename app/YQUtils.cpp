/*
 * Gathers helpers used across screens around one shared object that holds the bet ladder and a set
 * of flags. Building that object also brings up both jackpot managers and tries the config file,
 * and destroying it takes the managers down again. The amount, text and list helpers below work on
 * their arguments alone, while the stored-amount and version helpers go through the device store.
 */
#include "app/YQUtils.h"

#include "slot/JackPotManager.h"
#include "slot/ZXJackPotManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/GameManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/NumberConvert.h"
#include "engine/Random.h"
#include "engine/RefString.h"
#include "engine/StringFormat.h"
#include "engine/UserDefault.h"
#include "server/FileCommandsExecutioner.h"
#include "server/ServerData.h"

using engine::NumberConvert;
using engine::StringFormat;
using engine::UserDefault;

namespace {

YQUtils* s_instance = nullptr;

// Must stay in rising order, with the higher bets above the last entry: setAndGetInitialBet keeps
// the last rung that fits.
const int kBaseLadder[] = {50, 100, 500, 1000, 5000, 10000, 50000, 100000, 500000};
const int kHigherBets[] = {1000000, 5000000};

// One row of the bonus draw; runningSum is the highest pick that still lands on this row, given
// that the rows before it did not match.
struct BonusWeight {
    int multiplier;
    int runningSum;
};
// The sums must rise, and the last must reach the top pick of 219, or getBonusNos would fall
// through to 0.
const BonusWeight kBonusWeights[] = {{1, 100},  {2, 160},  {3, 200}, {5, 210},
                                     {10, 215}, {20, 218}, {50, 220}};

// Digits only, as the writers produce them; unsigned arithmetic so a stray character wraps
// instead of overflowing.
std::vector<std::string> nonEmptyFields(const std::string& text) {
    std::vector<std::string> fields;
    for (std::string& piece : GameManager::splitOfString(text, ',')) {
        if (!piece.empty()) fields.push_back(std::move(piece));
    }
    return fields;
}

// Accepts 2001 up to but not including 2029. The comparison is on floats, so a fraction such as
// 2028.5 passes too.
bool isMachineCode(float value) {
    return value >= 2001 && value < 2029;
}

}  // namespace

YQUtils* YQUtils::getInstance() {
    // The pointer is set only after the constructor returns, so nothing the constructor calls may
    // ask for this instance: it would find null and start a second construction.
    if (!s_instance) s_instance = new YQUtils();
    return s_instance;
}

void YQUtils::destroyInstance() {
    JackPotManager::destroyInstance();
    ZXJackPotManager::destroyInstance();
    FileCommandsExecutioner::destroyInstance();
    delete s_instance;
    s_instance = nullptr;
}

YQUtils::YQUtils() {
    JackPotManager::getInstance();
    _betLadder.assign(std::begin(kBaseLadder), std::end(kBaseLadder));
    // Read only here, so a change of the setting reaches the ladder when the instance is next
    // built. The ladder has 9 rungs without it and 11 with it.
    if (UserDefault::getInstance()->getIntegerForKey("higher_bet_active") != 0) {
        _betLadder.insert(_betLadder.end(), std::begin(kHigherBets), std::end(kHigherBets));
    }
    ZXJackPotManager::getInstance();
    checkAndManageConfigFile();
}

// Picks the highest rung not above chips divided by the server's factor. With 100,000 chips and a
// factor of 20 the budget is 5,000 and so is the bet; machine 2003 divides by 80, which gives
// 1,250 and a bet of 1,000. A budget below the first rung, or a factor of 0, still yields the
// first rung. Nothing is stored.
int YQUtils::setAndGetInitialBet(int machineCode) {
    int64_t factor = ServerData::getInstance()->getserver_bet_factor_3reel();
    log_printf("server_bet_factor_3reel %lld", static_cast<long long>(factor));
    uint64_t divisor = static_cast<uint64_t>(factor);
    if (machineCode == 2003) divisor *= 4;
    uint64_t budget = divisor == 0 ? 0 : GameManager::getInstance()->getChips() / divisor;
    int bet = _betLadder.front();
    for (int value : _betLadder) {
        if (static_cast<uint64_t>(value) <= budget) bet = value;
    }
    return bet;
}

// Below 50,000 the time shrinks as the bet grows: a bet of 50 gives 15000 / 5000 = 3 seconds, a
// bet of 500 gives 0.3. From 50,000 up the times are fixed.
float YQUtils::getTimeByCurrentBet(int bet) {
    if (bet == 50000) return 0.05f;
    if (bet > 50000) return 0.1f;
    // The product wraps as the 32-bit multiplication it stands for, without overflowing.
    int product = NumberConvert::low32(static_cast<long long>(bet) * 100);
    return 15000.0f / static_cast<float>(product);
}

void YQUtils::checkAndSetJackPotData() {
    JackPotManager::getInstance()->checkAndSetJackpotData();
}

void YQUtils::checkAndManageConfigFile() {
    std::string version = UserDefault::getInstance()->getStringForKey("app_version");
    // The flag is only ever raised here; a failed read leaves it as it was.
    if (FileCommandsExecutioner::readFile(NumberConvert::textToFloat(version.c_str()))) {
        _haveConfig = true;
    }
}

float YQUtils::getVersionForAvailiblity() {
    std::string text = UserDefault::getInstance()->getStringForKey("server_machine_unavailable");
    // Leading commas are skipped, so empty text or commas alone give -1. The rest of the text goes
    // to the conversion whole, later fields included.
    size_t start = text.find_first_not_of(',');
    if (start == std::string::npos) return -1.0f;
    return NumberConvert::textToFloat(text.c_str() + start);
}

uint64_t YQUtils::readDigitByDigit(const std::string& text) {
    uint64_t value = 0;
    // "125" builds up as 1, 12, 125; empty text gives 0.
    for (char c : text) value = value * 10 + static_cast<uint64_t>(c - '0');
    return value;
}

uint64_t YQUtils::getUnSignedLongLong(const char* key) {
    return YQUtils::readDigitByDigit(UserDefault::getInstance()->getStringForKey(key, "0"));
}

// Stored as decimal text so that the full unsigned 64-bit range survives; getUnSignedLongLong
// reads it back, with 0 for a missing key.
void YQUtils::setUnSignedLongLong(const char* key, uint64_t value) {
    UserDefault::getInstance()->setStringForKey(
        key, StringFormat::format("%llu", static_cast<unsigned long long>(value)));
}

void YQUtils::setTouchSwallowing(engine::Node* node) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The lambda holds this, so the instance must outlive the listener.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchesBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, node);
}

bool YQUtils::onTouchesBegan(engine::Touch*, engine::Event*) {
    // Returning true claims the touch, which is what makes the swallowing listener keep it from
    // those behind; false would let it through.
    return true;
}

int64_t YQUtils::getBonusNos() {
    int pick = static_cast<int>(engine::Random::next31() % 220);
    for (const BonusWeight& w : kBonusWeights) {
        // The first row whose sum reaches the pick wins: 205 passes 100, 160 and 200, stops at 210
        // and pays 5 times the base. The base is widened before multiplying because 50 times a
        // large bet can exceed 32 bits.
        if (w.runningSum >= pick) return static_cast<int64_t>(bonusBaseAmount) * w.multiplier;
    }
    return 0;
}

uint64_t YQUtils::getCoinUpdatingFactor(uint64_t remaining, uint64_t base) {
    const uint64_t kMax = std::numeric_limits<uint64_t>::max();
    // Both tests check the product for overflow first: if base * 25 cannot be represented,
    // remaining cannot exceed it, and if base * 10 cannot, remaining must lie below it.
    bool aboveTwentyFive = base <= kMax / 25 && remaining > base * 25;
    bool belowTen = base > kMax / 10 || remaining < base * 10;
    // With a base of 100, 500 remaining steps by 500 / 23 = 21, 1,500 by 1500 / 61 = 24 and 3,000
    // by 3000 / 81 = 37. Exactly 10 or 25 times the base uses 61.
    uint64_t divisor = aboveTwentyFive ? 81 : belowTen ? 23 : 61;
    // A step of 0 would leave the counter short of its target for good.
    return std::max<uint64_t>(remaining / divisor, 1);
}

engine::RefString* YQUtils::getNumString(uint64_t n, bool flag) {
    std::string text = GameManager::getCurrencyFormatOfNumber(n);
    if (flag) {
        // Starts at 1 to keep the leading character: "1,215" becomes "1,205".
        for (size_t i = 1; i < text.size(); ++i) {
            if (text[i] == '1') text[i] = '0';
        }
    }
    return engine::RefString::create(text);
}

std::string YQUtils::abbreviateNumber(long double x) {
    static const struct {
        long double value;
        const char* suffix;
    } thresholds[] = {{1e3L, "K"}, {1e6L, "M"}, {1e9L, "B"}, {1e12L, "T"}, {1e15L, "Q"}};
    // The sign is dropped here, so -1,500 also gives "1.5K".
    long double magnitude = std::fabs(x);
    if (magnitude < 1000) return StringFormat::format("%.Lf", magnitude);
    const char* suffix = nullptr;
    long double front = magnitude;
    // The thresholds rise, so the last one reached wins: 2,500,000 passes K, then settles on M
    // with 2.5. Beyond Q the number in front simply grows.
    for (const auto& t : thresholds) {
        if (t.value <= magnitude) {
            suffix = t.suffix;
            front = magnitude / t.value;
        }
    }
    // Only NaN arrives here without a suffix, since it fails every comparison above.
    if (!suffix) return StringFormat::format("%.Lf", magnitude);
    std::string digits = trimLeadingZero(StringFormat::format("%.2Lf", front));
    return StringFormat::format("%s%s", digits.c_str(), suffix);
}

std::string YQUtils::trimLeadingZero(const std::string& text) {
    std::string trimmed = text;
    // Zeros are taken off the end, and only after a decimal point: "2.50" becomes "2.5" and "3.00"
    // becomes "3", while "100" must keep its zeros.
    if (trimmed.find('.') == std::string::npos) return trimmed;
    while (!trimmed.empty()) {
        if (trimmed.back() == '0') {
            trimmed.pop_back();
        } else {
            if (trimmed.back() == '.') trimmed.pop_back();
            break;
        }
    }
    return trimmed;
}

int64_t YQUtils::roundedOffNumber(double x) {
    // Gives hundredths, cut rather than rounded: 12.349 becomes 1234.
    return NumberConvert::truncate<int64_t>(x * 100);
}

float YQUtils::getAdjustedFontSizeOfLabel(const engine::Label* label, float size) {
    return GameManager::getAdjustedFontSizeOfLabel(label, size);
}

std::vector<int> YQUtils::extractIntVectorFromSring(const std::string& text) {
    const size_t kExamined = 1251;
    std::vector<int> values;
    std::string field;
    // Position text.size() stands for the end of the text, which counts only when it lies
    // among the examined characters.
    for (size_t i = 0; i < kExamined && i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',') {
            field += text[i];
            continue;
        }
        log_printf("numString.length() = %ld", static_cast<long>(field.size()));
        if (!field.empty()) {
            values.push_back(NumberConvert::low32(NumberConvert::textToInt64(field.c_str())));
        }
        field.clear();
    }
    return values;
}

std::vector<float> YQUtils::extractVectorFromSring(const std::string& text) {
    std::vector<float> values;
    for (const std::string& field : nonEmptyFields(text)) {
        float value = NumberConvert::textToFloat(field.c_str());
        // The first field is kept whatever its value: "3.5,2004,1999,2010" gives 3.5, 2004 and
        // 2010.
        if (values.empty() || isMachineCode(value)) values.push_back(value);
    }
    return values;
}

std::vector<float> YQUtils::extractHotVectorFromSring(const std::string& text) {
    std::vector<float> values;
    for (const std::string& field : nonEmptyFields(text)) {
        float value = NumberConvert::textToFloat(field.c_str());
        // The first field gets no exception here, so the same text would give just 2004 and 2010.
        if (isMachineCode(value)) values.push_back(value);
    }
    return values;
}

engine::Value YQUtils::convertStringToValue(const char* json) {
    return GameManager::convertStringToValue(json);
}

std::string YQUtils::convertValueToString(const engine::Value& value) {
    return GameManager::convertValueToString(value);
}
