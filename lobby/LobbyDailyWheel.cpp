// The daily wheel's page: built, it spins at once to a drawn segment and pays the segment,
// the consecutive days and the VIP part; the paid grand wheel may follow. The draw and the
// sums are LobbyBonusRules'.

#include "app/BonusTimer.h"
#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "bonus/GrandWheelLayer.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/RefString.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "lobby/JXSlidingModule.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyBonusRules.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "store/InstantDealPopup.h"

namespace {

// Builds the page as children of the lobby, found again by tag, and drives it with timed actions.
// setDailyBonusPage restarts the daily timer, lays out the page and calls spinMenuCB, which takes
// the draw from getBonusWin, reports the win to the server and starts the turn. When the wheel
// rests, showDailyResult shows the parts, credits the coins and later runs closeDailyPage. The win
// is settled before anything moves: getBonusWin leaves its parts in the daily members, and
// dailyWinPending holds the unpaid sum until creditDailyWin takes it. The order draw, spin,
// result, close therefore matters.
const char* kFolder = "lobby/daily_spin_wheel/";
const int kLightZ = 5;
const int kPageZ = 6;
const int kStripZ = 5;
const int kPaidWheelZ = 50;
// As the page always had it: components past 1 draw opaque white.
const engine::Color4F kDimmer(255, 255, 255, 100);

// Zero and negative values are formatted as 0, because a negative number cast to uint64_t would
// become a huge one.
std::string dollars(int64_t value) {
    engine::RefString* text = YQUtils::getNumString(uint64_t(value > 0 ? value : 0), false);
    return "$" + (text ? text->getString() : std::to_string(value));
}

// Looks in the texture cache first. buildStepZero loads and retains bg.png and wheel.png under
// these same paths, so the large pictures need not be read again when the page opens.
engine::Sprite* wheelSprite(const std::string& file) {
    std::string path = std::string(kFolder) + file;
    if (engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(path))
        return engine::Sprite::createWithTexture(texture);
    return QMCAppHelper::getInstance()->getSprite(path, "");
}

// The strip's four labels: days, wheel, VIP and total.
void addStripLabels(engine::Sprite* strip, int64_t days, int64_t wheel, int64_t vip,
                    int64_t total) {
    // Horizontal places are fractions of the strip's width: on a strip 1000 wide the labels stand
    // at 100, 400, 680 and 900. They must match the fields painted on the picture.
    engine::Size size = strip->getContentSize();
    const float xs[3] = {0.1f, 0.4f, 0.68f};
    const int64_t values[3] = {days, wheel, vip};
    for (int i = 0; i < 3; ++i) {
        engine::Label* label =
            engine::Label::createWithTTF(dollars(values[i]), "fonts/arial.ttf", 45);
        if (!label) {
            label = engine::Label::create();
            label->setString(dollars(values[i]));
        }
        label->setPosition(engine::Vec2(xs[i] * size.width, 115));
        strip->addChild(label);
    }
    engine::Label* sum = CustomLabel::createWithTTF(dollars(total), "fonts/arial.ttf", 45,
                                                    engine::Size(170, 45), 10);
    if (!sum) {
        sum = engine::Label::create();
        sum->setString(dollars(total));
    }
    sum->setPosition(engine::Vec2(0.9f * size.width, 115));
    strip->addChild(sum);
}

// Collects the inputs of the bonus rules afresh on each call. The days counted here are those
// before the spin until getBonusWin writes the new ones back, so a call before the draw and one
// after it can differ.
LobbyBonusRules::DailyState dailyState() {
    QMUserDefault* record = QMUserDefault::getInstance();
    userDataInfo* user = userDataInfo::getInstance();
    ServerData* server = ServerData::getInstance();
    LobbyBonusRules::DailyState state;
    state.buyer = record->getBoolForKey("is_buyer");
    state.vipPoints = record->getIntegerForKey("vip");
    state.consecutiveDays = user->consecutive_days_count;
    state.dealNoDealDays = user->deal_no_deal_consecutive_days_count;
    state.freeGameActive = user->getis_free_deal_no_deal_active();
    state.dailyBonusCoins = server->getdaily_bonus_coins();
    state.maxConsecutiveDays = server->bonus_max_consecutive_days;
    return state;
}

}  // namespace

// Makes a new draw and stores the new day counts on the user, so it belongs to one spin only: a
// second call would draw again and move the counts again.
int Lobby::getBonusWin() {
    LobbyBonusRules::DailyWin win =
        LobbyBonusRules::dailyWin(engine::Random::next31(), dailyState());
    userDataInfo* user = userDataInfo::getInstance();
    user->consecutive_days_count = win.consecutiveDays;
    user->deal_no_deal_consecutive_days_count = win.dealNoDealDays;
    // The unlocked free game is set in two places, the local user data for this session and the
    // server's record.
    if (win.freeGameUnlocked) {
        user->setis_free_deal_no_deal_active(true);
        ServerData::getInstance()->updateData("deal_no_deal.is_active", "1", "", "singleincrement");
    }
    // Kept for later steps: spinMenuCB turns the wheel by the index, and showDailyResult prints
    // the three sums seconds afterwards. Reading the rules again at that point would give another
    // draw.
    dailyWinIndex = win.index;
    dailyWheelValue = win.wheelValue;
    dailyDaysBonus = win.daysBonus;
    dailyVipBonus = win.vipBonus;
    return win.total();
}

void Lobby::setDailyBonusPage(std::function<void()> callback) {
    if (InstantDealPopup::getInstance()->getopen_instant_deal()) return;
    // A page already turning has paid; a second caller's continuation still runs.
    if (getChildByTag(DAILY_WHEEL_PAGE_TAG)) {
        if (callback) callback();
        return;
    }
    // The timer restarts and the bonus flag drops before any of the page is built, so the bonus no
    // longer counts as available while the wheel turns.
    BonusTimer* timer = BonusTimer::getInstance();
    timer->setTime("bonus_day", LobbyBonusRules::kDailySeconds);
    timer->setHaveDailyBonus(false);
    timer->updateTimeForDaliyBonus();
    if (application) application->setHavePopUp(true);
    setMachineListEnabled(false);
    setShowingScreen(true);
    if (application) application->jukeBox(1022, true, "sounds/", false);

    // The build normally creates this node; here it is made only if still missing. closeDailyPage
    // clears the drawing but keeps the node for reuse.
    if (!dimOverlay) {
        dimOverlay = engine::DrawNode::create(2);
        addChild(dimOverlay, kLightZ);
    }
    dimOverlay->drawSolidRect(engine::Vec2(0, 0),
                              engine::Vec2(visibleSize.width, visibleSize.height), kDimmer);
    engine::Sprite* page = wheelSprite("bg.png");
    page->setPosition(engine::Vec2(visibleOrigin.x + visibleSize.width / 2,
                                   visibleOrigin.y + visibleSize.height / 2));
    setTouchSwallowing(page);
    // Two mirrored beams from the same foot. For side 1 the beam starts at 40 degrees, turns by
    // -80 to -40, rests 0.1 seconds and comes back; side -1 does the opposite. A full cycle takes
    // 6.2 seconds and ends at the starting angle, so the repeat does not drift.
    for (int side : {1, -1}) {
        engine::Sprite* light =
            QMCAppHelper::getInstance()->getSprite(std::string(kFolder) + "light.png", "");
        light->setAnchorPoint(engine::Vec2(0.5f, 0));
        light->setPosition(
            engine::Vec2(visibleSize.width / 2 + visibleOrigin.x, visibleOrigin.y + 25));
        light->setRotation(40.0f * side);
        light->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::RotateBy::create(3.0f, -80.0f * side), engine::DelayTime::create(0.1f),
             engine::RotateBy::create(3.0f, 80.0f * side), engine::DelayTime::create(0.1f)})));
        // Both beams are children of the lobby and carry the same tag, so removing the page does
        // not remove them; closeDailyPage has to do that itself.
        addChild(light, kLightZ, DAILY_LIGHT_TAG);
    }
    addChild(page, kPageZ, DAILY_WHEEL_PAGE_TAG);
    engine::Size size = page->getContentSize();
    engine::Sprite* wheel = wheelSprite("wheel.png");
    wheel->setPosition(engine::Vec2(size.width / 2, size.height / 2 + 10));
    page->addChild(wheel, 0, DAILY_WHEEL_TAG);
    engine::Sprite* stopper =
        QMCAppHelper::getInstance()->getSprite(std::string(kFolder) + "stopper.png", "");
    stopper->setPosition(
        engine::Vec2(size.width / 2, size.height / 2 + 0.72f * stopper->getContentSize().height));
    page->addChild(stopper, 0, DAILY_STOPPER_TAG);
    engine::Sprite* hub =
        QMCAppHelper::getInstance()->getSprite(std::string(kFolder) + "btn.png", "");
    hub->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    page->addChild(hub);
    engine::Sprite* strip =
        QMCAppHelper::getInstance()->getSprite(std::string(kFolder) + "bonus_popup.png", "");
    engine::Size stripSize = strip->getContentSize();
    // The strip starts wholly below the page's lower edge and slides up until it stands on it:
    // with a height of 200 its centre moves from -100 to 100.
    strip->setPosition(engine::Vec2(stripSize.width / 2, -stripSize.height / 2));
    strip->runAction(
        engine::MoveTo::create(0.5f, engine::Vec2(stripSize.width / 2, stripSize.height / 2)));
    // Read before spinMenuCB changes the day counts. Only the days' part can be told in advance,
    // so wheel and VIP show 0 and the total equals the days' part.
    LobbyBonusRules::DailyState state = dailyState();
    int64_t expected = LobbyBonusRules::expectedDaysBonus(
        state.consecutiveDays, state.maxConsecutiveDays, state.dailyBonusCoins);
    addStripLabels(strip, expected, 0, 0, expected);
    page->addChild(strip, kStripZ);

    resizer->setFinalScaling(page);
    // Shrinks the page by a further tenth, but only if the resizer changed both axes: a scale of
    // 0.8 becomes 0.72, while a page with either axis at 1 stays as it is.
    if (page->getScaleX() != 1 && page->getScaleY() != 1) {
        page->setScaleX(page->getScaleX() * 0.9f);
        page->setScaleY(page->getScaleY() * 0.9f);
    }
    // Must come after the wheel has been added under its tag, since spinMenuCB finds page and
    // wheel by tag. The callback is handed on and runs there.
    spinMenuCB(nullptr, callback);
    if (carousel && !carousel->fortuneSlideAdded) {
        carousel->checkAndAddHTFToPageView();
        carousel->addTotalPageSize();
    }
}

void Lobby::spinMenuCB(engine::Ref*, const std::function<void()>& callback) {
    if (application) application->jukeBox(1023, true, "sounds/", false);
    engine::Node* page = getChildByTag(DAILY_WHEEL_PAGE_TAG);
    engine::Node* wheel = page ? page->getChildByTag(DAILY_WHEEL_TAG) : nullptr;
    // A turned wheel has paid already; the caller's continuation still runs.
    if (!wheel || wheel->getRotation() != 0) {
        if (callback) callback();
        return;
    }
    // The draw has to come first: it sets dailyWinIndex, from which the landing angle below is
    // computed.
    int win = getBonusWin();
    ServerData::getInstance()->collectBonus("daily_bonus", win);
    // The coins are owed from here on but not yet credited; creditDailyWin pays them. A negative
    // win counts as 0 instead of wrapping round to a huge unsigned sum.
    dailyWinPending = uint64_t(win > 0 ? win : 0);
    // The two full turns are subtracted here because the first action makes them. If the stop
    // rotation is 1000, landing is 280: the wheel turns 720, then 290, then back 10, and rests at
    // exactly 1000. The overshoot of 10 and its return must cancel out, or the wheel would point
    // beside the drawn segment.
    float landing = LobbyBonusRules::dailyStopRotation(dailyWinIndex) - 720.0f;
    wheel->runAction(engine::Sequence::create(
        {engine::RotateBy::create(3.0f, 720.0f), engine::RotateBy::create(1.0f, landing + 10.0f),
         engine::RotateBy::create(0.25f, -10.0f), engine::DelayTime::create(1.0f),
         engine::CallFunc::create([this, win] { showDailyResult(win); })}));
    if (application) application->setHavePopUp(false);
    // Runs as the wheel starts to turn, not when it stops; the result follows about five seconds
    // later.
    if (callback) callback();
}

void Lobby::showDailyResult(int win) {
    engine::Node* page = getChildByTag(DAILY_WHEEL_PAGE_TAG);
    if (!page) return;
    engine::Sprite* strip =
        QMCAppHelper::getInstance()->getSprite(std::string(kFolder) + "bonus_popup.png", "");
    // This second strip lies centred on the page, while the first stays at its foot. Both have the
    // same z order, so the later one is drawn on top.
    engine::Size size = page->getContentSize();
    strip->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    engine::Sprite* lights = QMCAppHelper::getInstance()->getSprite(
        std::string(kFolder) + "single_line/single_line1.png", "");
    engine::Size stripSize = strip->getContentSize();
    lights->setPosition(engine::Vec2(stripSize.width / 2, stripSize.height / 2));
    strip->addChild(lights);
    // The parts come from the members getBonusWin filled, and the total is the value captured when
    // the spin began, so all four belong to the same draw.
    addStripLabels(strip, dailyDaysBonus, dailyWheelValue, dailyVipBonus, win);
    page->addChild(strip, kStripZ);

    creditDailyWin();
    if (application) {
        application->jukeBox(1091, false, "sounds/", false);
        application->jukeBox(1090, false, "sounds/", false);
        application->jukeBox(1002, true, "sounds/", false);
        application->jukeBox(1011, false, "sounds/", false);
    }
    page->runAction(engine::Sequence::create(
        {engine::DelayTime::create(3.5f), engine::CallFunc::create([this] { closeDailyPage(); })}));
}

void Lobby::creditDailyWin() {
    // The sum is taken and zeroed before the credit, so a second call finds 0 and pays nothing.
    // That lets both showDailyResult and closeDailyPage call this. A refused credit is not kept
    // for another try.
    uint64_t win = dailyWinPending;
    dailyWinPending = 0;
    if (win == 0 || !creditCoins(win, ChipsSource::Collection, CountUpCaller::DailyWheel)) return;
    startCountUp();
}

void Lobby::closeDailyPage() {
    // Pays a win that showDailyResult has not credited yet; after a normal result the pending sum
    // is 0 and this does nothing.
    creditDailyWin();
    removeChildByTag(DAILY_WHEEL_PAGE_TAG);
    while (getChildByTag(DAILY_LIGHT_TAG)) removeChildByTag(DAILY_LIGHT_TAG);
    if (dimOverlay) dimOverlay->clear();
    setShowingScreen(false);
    setMachineListEnabled(true);
    // A level of 0 or less switches the paid wheel off. With 20, a player at level 20 gets it and
    // one at 19 does not.
    int paidLevel = ServerData::getInstance()->getserver_paid_wheel_control();
    if (paidLevel > 0 && record->getIntegerForKey("level") >= paidLevel) {
        GrandWheelLayer* paid = GrandWheelLayer::create(GrandWheelLayer::kPaidWheel, nullptr);
        YQUtils::getInstance()->setTouchSwallowing(paid);
        addChild(paid, kPaidWheelZ, PAID_GRAND_WHEEL_TAG);
        paid->setScale(0);
        paid->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(1.0f, 1.0f)));
        // With the paid wheel open, the popup entry and the unused textures are left alone here;
        // the lines below run only when no wheel follows.
        return;
    }
    PopUps::getInstance()->removePopUPIndex(POPUP_DAILY_WHEEL);
    engine::TextureCache::getInstance()->removeUnusedTextures();
}
