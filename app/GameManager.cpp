/*
 * Keeps the player's chips and bet totals, converts between numbers and text, and watches the link
 * to the game server. Balance calls pass to the chips account, while bet totals go to the saved
 * record. The watchdog swaps two named timers: the ping job judges unanswered pings, and once the
 * link counts as lost, the poll job waits for the network and restarts the pings. A rejected
 * session stops both and puts up an overlay whose Retry logs in again. Two flags decide whether
 * losing that overlay restarts the pings, so the order in which they change matters.
 */
#include "app/GameManager.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <utility>

#include "app/GameApplication.h"
#include "app/NDKManager.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/JsonConvert.h"
#include "engine/Label.h"
#include "engine/NumberConvert.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/ui/Button.h"
#include "lobby/LayerTags.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"

using engine::NumberConvert;
using engine::StringFormat;

namespace {

// Null before the first getInstance and again after destroyInstance. The overlay's callbacks test
// it, since they may run when the manager is already gone.
GameManager* s_instance = nullptr;

const char* const kSessionBetKey = "session_bet";
const char* const kLastBetKey = "last_played_bet";
const char* const kMaxBetKey = "maxbetplaced";
// The lifetime total's key begins with the byte 16, as the server's record has it.
const std::string kLifetimeBetKey = std::string(1, '\x10') + "bet";

const char* const kPingJob = "checkForPing";
const char* const kPollJob = "isInternetAvailable";
const int kWeakSignalFrom = 3;
const int kConnectionLostFrom = 8;
const double kPollInterval = 0.5;
// A ping time under a second would tick every frame.
const int kShortestPingTime = 1;

const int kOverlayZOrder = 2500;
const int kLoaderTag = 2324;
const int kStopAllEffects = 1090;
const int kButtonClick = 1005;

// "%lld" of the amount, written without the formatter.
std::string amountText(uint64_t amount) {
    std::string text;
    StringFormat::appendDecimal(text, static_cast<long long>(amount));
    return text;
}

// The bet's text, made again only when the bet changes: most spins stake what the last did.
const std::string& betText(uint64_t amount) {
    // The starting pair agrees, 0 with "0". Callers get a reference to this one string, so a later
    // call with another amount changes the text they hold.
    static uint64_t kept = 0;
    static std::string text = amountText(0);
    if (amount != kept) {
        kept = amount;
        text = amountText(amount);
    }
    return text;
}

// Digits only, as the writers produce them.
engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

void showWeakSignal(bool show) {
    NDKManager::getInstance()->showWeakSignal(show);
}

// The dim layer of the re-login overlay. Anything may take it away (every remover of the
// connection-lost popup shares its tag), so it says when it goes.
class ReloginOverlay : public engine::DrawNode {
  public:
    static ReloginOverlay* create(std::function<void()> gone) {
        auto* overlay = new ReloginOverlay();
        overlay->init(2.0f);
        overlay->autorelease();
        overlay->_gone = std::move(gone);
        return overlay;
    }

    void onExit() override {
        DrawNode::onExit();
        if (_gone) _gone();
    }

  private:
    std::function<void()> _gone;
};

struct Threshold {
    uint64_t value;
    const char* suffix;
};
// Must stay in ascending order: abbreviateNumber keeps the last entry not above its amount.
const Threshold kThresholds[] = {
    {1000ULL, "K"},          {1000000ULL, "M"},          {1000000000ULL, "B"},
    {1000000000000ULL, "T"}, {1000000000000000ULL, "Q"},
};

}  // namespace

GameManager* GameManager::getInstance() {
    if (!s_instance) s_instance = new GameManager();
    return s_instance;
}

void GameManager::destroyInstance() {
    if (!s_instance) return;
    if (engine::Director* director = engine::Director::peekInstance()) {
        // The timers' callbacks hold a bare pointer to the manager, so they have to go before its
        // release.
        director->getScheduler()->unscheduleAllForTarget(s_instance);
    }
    s_instance->release();
    s_instance = nullptr;
}

GameManager::GameManager() : _record(QMUserDefault::getInstance()) {}

uint64_t GameManager::getChips() {
    return _chips.chips();
}

void GameManager::setChips(uint64_t chips, ChipsSource source) {
    _chips.setChips(chips, source);
}

void GameManager::refuseChips() {
    _chips.refuse();
}

uint64_t GameManager::getTotalChips() {
    return _chips.storedChips();
}

void GameManager::setTotalChips(uint64_t chips, bool sendToServer) {
    _chips.setUncapped(chips, ChipsSource::Set);
    if (sendToServer) {
        ServerData::getInstance()->updateData("coins", amountText(chips), "", "singlereplace");
    }
}

void GameManager::setTotalBet(uint64_t totalBet) {
    _record->setStringForKey(kLifetimeBetKey.c_str(), amountText(getTotalBet() + totalBet));

    // A 32-bit total of the run, held at its top rather than wrapping into negatives.
    const int64_t top = std::numeric_limits<int32_t>::max();
    int64_t sessionBet = _record->getIntegerForKey(kSessionBetKey, 0);
    // Room left under the top, compared before adding so that the sum can't overflow. With
    // 2,147,483,000 stored the room is 647: a bet of 500 gives 2,147,483,500, a bet of 1,000 gives
    // 2,147,483,647.
    uint64_t room = sessionBet >= top ? 0 : static_cast<uint64_t>(top - sessionBet);
    int64_t grown = totalBet >= room ? top : sessionBet + static_cast<int64_t>(totalBet);
    _record->setIntegerForKey(kSessionBetKey, static_cast<int>(grown));

    // Most spins stake what the last did: a text found as it is stays.
    const std::string& bet = betText(totalBet);
    const std::string* last = _record->findStringForKey(kLastBetKey);
    if (!last || *last != bet) _record->setStringForKey(kLastBetKey, bet);
    if (getValueForKey(kMaxBetKey) < totalBet) {
        _record->setStringForKey(kMaxBetKey, betText(totalBet));
    }
}

uint64_t GameManager::getTotalBet() {
    return getValueForKey(kLifetimeBetKey);
}

uint64_t GameManager::getValueForKey(const std::string& key) {
    // Read in place; only a missing key goes the way that logs it.
    if (const std::string* text = _record->findStringForKey(key.c_str()))
        return YQUtils::readDigitByDigit(*text);
    return YQUtils::readDigitByDigit(_record->getStringForKey(key.c_str()));
}

void GameManager::startPinging() {
    // Only a successful login or a resumed connection starts the watchdog; either ends a
    // rejected session's wait.
    _sessionRejected = false;
    _reloginStarted = false;
    // A running ping job is stopped first, so calling this twice leaves one job, with a full ping
    // time ahead of it.
    scheduler()->unschedule(kPingJob, this);
    int seconds = std::max(ServerData::getInstance()->getping_time(), kShortestPingTime);
    scheduler()->schedule([this](float dt) { checkForPing(dt); }, this, seconds,
                          engine::Scheduler::REPEAT_FOREVER, 0, false, kPingJob);
}

void GameManager::stopPinging() {
    scheduler()->unschedule(kPingJob, this);
}

// One tick of the ping job. Without a network it shows the popup and sends nothing, but the job
// keeps running. Otherwise the count so far is judged before the next ping goes out.
void GameManager::checkForPing(float) {
    ServerData* server = ServerData::getInstance();
    if (!server->isInternetAvailable()) {
        PopUps::getInstance()->showInternetLostPopUp();
        return;
    }
    checkForLastPingResp();
    server->pingServer();
}

// Sorts the count into three bands: 0 to 2 is a good link, 3 to 7 a weak one, 8 or more a lost
// one. Only the last band changes the timers.
void GameManager::checkForLastPingResp() {
    ServerData* server = ServerData::getInstance();
    int unanswered = server->unansweredPingCount;
    if (unanswered < kWeakSignalFrom) {
        if (server->isInternetAvailable()) {
            showWeakSignal(false);
            PopUps::getInstance()->deactivateInternetPopup();
        }
    } else if (unanswered < kConnectionLostFrom) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene && !scene->getChildByTag(INTERNET_POPUP_TAG)) showWeakSignal(true);
    } else {
        showWeakSignal(false);
        PopUps::getInstance()->showInternetLostPopUp();
        // The poll takes over from here: the ping job would only find the same high count again.
        // Clearing an earlier poll first keeps it to one.
        scheduler()->unschedule(kPingJob, this);
        scheduler()->unschedule(kPollJob, this);
        scheduler()->schedule([this](float dt) { pollForNetwork(dt); }, this, kPollInterval,
                              engine::Scheduler::REPEAT_FOREVER, 0, false, kPollJob);
    }
}

void GameManager::pollForNetwork(float) {
    if (ServerData::getInstance()->isInternetAvailable()) onConnectionResume();
}

void GameManager::onConnectionResume() {
    // Must be reset before the pings restart, or the next tick would find 8 or more again and call
    // the link lost at once.
    ServerData::getInstance()->unansweredPingCount = 0;
    showWeakSignal(false);
    scheduler()->unschedule(kPollJob, this);
    // This clears both flags, so if the popup removed next is the re-login overlay, its exit
    // callback starts nothing.
    startPinging();
    PopUps::getInstance()->deactivateInternetPopup();
}

void GameManager::handleInvalidSession() {
    ServerData::getInstance()->unansweredPingCount = 0;
    showWeakSignal(false);
    // An overlay of an earlier 706 goes now; that is no news to the watchdog.
    _sessionRejected = false;
    _reloginStarted = false;
    PopUps::getInstance()->deactivateInternetPopup();
    scheduler()->unschedule(kPingJob, this);
    // The poll would take the overlay away as soon as the network shows.
    scheduler()->unschedule(kPollJob, this);

    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        // Nothing to show the overlay on: keep watching, so that the next 706 tries again.
        startPinging();
        return;
    }
    if (scene->getChildByTag(INTERNET_POPUP_TAG)) return;
    if (auto* machine = dynamic_cast<GameScene*>(scene->getChildByTag(MACHINE_LAYER_TAG))) {
        machine->removeAutoSpinning();
    }
    showReloginOverlay(scene);
}

// Builds a dark layer that holds the message box, which holds the Retry button. The shared tag
// lets the other popup checks find it.
void GameManager::showReloginOverlay(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();

    ReloginOverlay* overlay = ReloginOverlay::create([] {
        if (s_instance) s_instance->reloginOverlayGone();
    });
    overlay->setPosition(engine::Vec2(0, 0));
    overlay->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(visible.width, visible.height),
                           engine::Color4F(0, 0, 0, 0.7f));
    scene->addChild(overlay, kOverlayZOrder, INTERNET_POPUP_TAG);

    QMCAppHelper* helper = QMCAppHelper::getInstance();
    engine::Sprite* background = helper->getSprite("connectionLost_bg.png", "");
    background->setPosition(origin + engine::Vec2(visible.width, visible.height) / 2);
    overlay->addChild(background);
    ZXKResizer::getInstance()->setFinalScaling(background);
    helper->popUpOpenAnimation(background, false);
    helper->disableTouchEventFrom(background);

    auto* retry = engine::ui::Button::create("Retry_btn.png", "Retry_btn.png", "");
    engine::Size box = background->getContentSize();
    retry->setPosition(engine::Vec2(box.width * 0.5f, box.height * 0.1f));
    // The bare pointers hold while the button is on screen: overlay is the parent of background,
    // and background of the button. Only the end of a touch counts.
    retry->addTouchEventListener(
        [overlay, background](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED && s_instance) {
                s_instance->retryLogin(overlay, background);
            }
        });
    background->addChild(retry, 5);
    _sessionRejected = true;
}

void GameManager::retryLogin(engine::Node* overlay, engine::Node* background) {
    if (auto* app = GameApplication::running()) {
        // Effects are stopped before the click is played, or the click would be stopped with them.
        app->jukeBox(kStopAllEffects, false, "sounds/", false);
        app->jukeBox(kButtonClick, false, "sounds/", false);
    }
    engine::Node* loader = setupLoaderOnScreen(overlay, engine::Vec2(0, 0));
    loader->setPosition(background->getPosition());
    overlay->addChild(loader);
    background->setVisible(false);
    // Set before the login call, so that a failure reported from within it is already recognised
    // by onLoginFailed.
    _reloginStarted = true;
    ServerData::getInstance()->login(true, true);
}

// Whatever took the overlay away while the session stands rejected, the watchdog runs again:
// its next 706 brings the overlay back, and a login restarts it anyway.
void GameManager::reloginOverlayGone() {
    // While a login is out nothing restarts here: its result does that, through startPinging or
    // onLoginFailed.
    if (_sessionRejected && !_reloginStarted) startPinging();
}

void GameManager::onLoginFailed() {
    if (!_reloginStarted) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene) {
        // The cast tells the re-login overlay from a connection-lost popup under the same tag,
        // which is left alone.
        if (auto* spinning =
                dynamic_cast<ReloginOverlay*>(scene->getChildByTag(INTERNET_POPUP_TAG))) {
            spinning->removeFromParent();
        }
    }
    // Cleared only after the removal: the overlay's exit callback would otherwise see a rejected
    // session with no login under way and start the pings.
    _reloginStarted = false;
    // With no scene, or with another popup in place, the watchdog runs again until the next
    // rejection; otherwise a fresh overlay offers Retry.
    if (!scene || scene->getChildByTag(INTERNET_POPUP_TAG)) {
        startPinging();
        return;
    }
    showReloginOverlay(scene);
}

engine::Node* GameManager::setupLoaderOnScreen(engine::Node* parent, const engine::Vec2& position) {
    engine::DrawNode* holder = engine::DrawNode::create(2.0f);
    // Fully transparent and twice the position in size: given the screen's centre it spans the
    // screen, given (0, 0) it is empty.
    holder->drawSolidRect(engine::Vec2(0, 0), position * 2, engine::Color4F(0, 0, 0, 0));
    engine::Node* turning = engine::Node::create();
    ZXKResizer::getInstance()->setFinalScaling(turning);
    turning->setPosition(position);
    holder->addChild(turning);
    engine::Sprite* loader = QMCAppHelper::getInstance()->getSprite("loader.png", "");
    loader->setTag(kLoaderTag);
    loader->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360)));
    turning->addChild(loader);
    if (parent && position != engine::Vec2(0, 0)) parent->addChild(holder, 100);
    return holder;
}

size_t GameManager::formatCurrencyInto(char* out, uint64_t n) {
    // Written from the last digit back, a comma before every third.
    char text[kCurrencyTextRoom];
    char* const end = text + kCurrencyTextRoom;
    char* first = end;
    int inGroup = 0;
    // Runs at least once, so 0 yields a digit. For 1234567 it writes 7, 6, 5, a comma, 4, 3, 2, a
    // comma and 1, from right to left. A comma waits for a further digit, so none ever leads. The
    // largest amount takes 20 digits and 6 commas, exactly the 26 characters of kCurrencyTextRoom.
    do {
        if (inGroup == 3) {
            *--first = ',';
            inGroup = 0;
        }
        *--first = char('0' + n % 10);
        n /= 10;
        ++inGroup;
    } while (n != 0);
    const size_t length = size_t(end - first);
    std::memcpy(out, first, length);
    return length;
}

std::string GameManager::getCurrencyFormatOfNumber(uint64_t n) {
    char text[kCurrencyTextRoom];
    return std::string(text, formatCurrencyInto(text, n));
}

std::string GameManager::abbreviateNumber(uint64_t n) {
    if (n < 1000) return StringFormat::format("%llu", static_cast<unsigned long long>(n));
    const Threshold* chosen = &kThresholds[0];
    for (const Threshold& t : kThresholds) {
        if (t.value <= n) chosen = &t;
    }
    // The division has already dropped the remainder, and .1 on an integer asks for at least one
    // digit, not a decimal place: 2,500,000 passes K and M but not B, and gives "2M".
    std::string front = trimLeadingZero(
        StringFormat::format("%.1llu", static_cast<unsigned long long>(n / chosen->value)));
    return StringFormat::format("%s%s", front.c_str(), chosen->suffix);
}

std::string GameManager::trimLeadingZero(const std::string& text) {
    return YQUtils::trimLeadingZero(text);
}

std::string GameManager::getFormattedChipsTitle(uint64_t n) {
    return StringFormat::format("$%s", abbreviateNumber(n).c_str());
}

std::string GameManager::getBetInThousandFormat(uint64_t n) {
    if (n < 100000) return getCurrencyFormatOfNumber(n);
    if (n < 1000000) return getCurrencyFormatOfNumber(n / 1000) + "K";
    uint64_t thousands = n / 1000;
    if (thousands % 1000 == 0) {
        return StringFormat::format("%lluM", static_cast<unsigned long long>(n / 1000000));
    }
    // Whole thousands pick the decimals: 1,500,000 gives 1500 and "1.5M", 1,250,000 gives 1250 and
    // "1.25M", 1,234,567 gives 1234 and "1.23M".
    float millions = static_cast<float>(thousands) / 1000.0f;
    return StringFormat::format(thousands % 100 == 0 ? "%.1fM" : "%.2fM",
                                static_cast<double>(millions));
}

// Estimates a character as 0.6 of the font size wide. With 20 characters, a limit of 310 and size
// 40, the estimate is 480, so the size drops by ones to 25, where it is 300. A null label has no
// limit.
float GameManager::getAdjustedFontSizeOfLabel(const engine::Label* label, float size) {
    float width = label ? label->getMaxLineWidth() : 0.0f;
    int count = label ? label->getStringLength() : 0;
    float fitted = size;
    // A label without a width limit keeps its size rather than shrinking to nothing.
    if (width > 0) {
        while (fitted > 1.0f && fitted * 0.6f * static_cast<float>(count) > width) fitted -= 1.0f;
    }
    return std::max(fitted, 1.0f);
}

// Split at commas, "1,,2," gives "1", an empty piece and "2"; an empty text gives no pieces.
std::vector<std::string> GameManager::splitOfString(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, delimiter)) pieces.push_back(piece);
    return pieces;
}

std::vector<int> GameManager::getIntVectorFromString(char* text, const char* delimiters) {
    std::vector<int> values;
    if (!text || !delimiters) return values;
    const char* cursor = text;
    while (*cursor) {
        // After this skip the cursor stands on a piece or at the end, so each piece has at least
        // one character and the loop moves on. With "|" as delimiter, "5||7|" gives 5 and 7. The
        // text itself isn't altered.
        cursor += std::strspn(cursor, delimiters);
        if (!*cursor) break;
        size_t length = std::strcspn(cursor, delimiters);
        std::string piece(cursor, length);
        values.push_back(NumberConvert::low32(NumberConvert::textToInt64(piece.c_str())));
        cursor += length;
    }
    return values;
}

// Unlike in getIntVectorFromString, empty pieces keep their place: "4,,6" gives 4, 0 and 6.
std::vector<int> GameManager::extractIntVectorFromSring(const std::string& text) {
    std::vector<int> values;
    for (const std::string& piece : splitOfString(text, ',')) {
        values.push_back(NumberConvert::low32(NumberConvert::textToInt64(piece.c_str())));
    }
    return values;
}

std::vector<double> GameManager::extractVectorFromSring(const std::string& text) {
    std::vector<double> values;
    for (const std::string& piece : splitOfString(text, ',')) {
        double value = NumberConvert::textToDouble(piece.c_str());
        // The first value is kept whatever it is, and dropped ones leave no gap: "0.5,3,0,2029,7"
        // gives 0.5, 3 and 7.
        if (values.empty() || (value >= 1 && value < 2029)) values.push_back(value);
    }
    return values;
}

engine::Value GameManager::convertStringToValue(const char* json) {
    return json ? engine::JsonConvert::parseJsonText(json) : engine::Value();
}

std::string GameManager::convertValueToString(const engine::Value& value) {
    return engine::JsonConvert::toJsonText(value);
}
