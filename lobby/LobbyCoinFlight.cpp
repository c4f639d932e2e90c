// The lobby's coin flight and count-up, the refresh of its coin total and the special-offer
// draw. The chips are stored before any of it: what shows here is display only.

#include <algorithm>

#include "app/ChipsAccount.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "lobby/Lobby.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"

namespace {

constexpr int kCoinSound = 1012;
constexpr int kStopEffects = 1090;
constexpr int kLobbyMusic = 1002;
constexpr float kCoinFlightSeconds = 1.0f;
// Coin i leaves 0.1 * i seconds after the first, so coin 3 lands 1.3 seconds after the start.
constexpr float kCoinGapSeconds = 0.1f;

}  // namespace

// Stores the coins and prepares the count-up, but does not start it; the landing coins do that. On
// false the target and step keep their old values.
bool Lobby::creditCoins(uint64_t coins, ChipsSource source, CountUpCaller caller) {
    ChipsAccount& account = GameManager::getInstance()->chipsAccount();
    uint64_t before = account.chips();
    // Callers of this kind count from the stored total before the credit; the others go on from
    // the figure now on show. It has to be settled before the step is worked out from it.
    if (coinflight::startsFromTotal(caller)) shownCoins = before;
    // The account may have moved without the lobby hearing of it; the count-up runs to what
    // is stored, never to a figure of its own.
    if (!account.credit(coins, source)) return false;
    targetCoins = account.chips();
    countUpStep = coinflight::step(caller, coins, shownCoins, targetCoins);
    return true;
}

// Sends a row of coins from a bar button to the top bar. The showing flag raised here stays up
// until coinLanded sees the last coin, which also uses and clears the two values stored here.
void Lobby::coinsAnimation(buttonClick click, uint64_t coins, bool showHourlyAd) {
    GameApplication* app = GameApplication::running();
    if (app) app->setshowingScreen(true);
    pendingBonusCoins = coins;
    showHourlyAdAfterFlight = showHourlyAd;

    engine::Vec2 start = engine::Vec2(0.5f * visibleSize.width, 0.08f * visibleSize.height);
    if (engine::Node* button = bottomButton(coinflight::startButtonTag(click, flightButtons()))) {
        // The button's position is in its parent's space, so it goes through world space into the
        // lobby's. With no button the coins rise from the bottom centre.
        if (button->getParent())
            start = convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()));
    }
    engine::Vec2 end = topBar ? convertToNodeSpace(topBar->coinFlyTarget())
                              : engine::Vec2(0.5f * visibleSize.width, visibleSize.height);
    if (app) app->jukeBox(kCoinSound, false, "sounds/", false);

    for (int i = 0; i < coinflight::kCoins; ++i) {
        engine::Sprite* coin = engine::Sprite::create("lobby/coinSmall.png");
        // Without its picture an empty sprite still flies, because the landings drive the count-up
        // and the clean-up.
        if (!coin) coin = engine::Sprite::create();
        coin->setPosition(start);
        // The divisor is 2^31: a draw of 1073741824 gives 1.25 seconds a turn.
        float spin = 0.75f + float(engine::rand()) / 2147483648.0f;
        coin->runAction(engine::RepeatForever::create(
            engine::RotateBy3D::create(spin, engine::Vec3(0, 360, 0))));
        coin->runAction(engine::ScaleTo::create(1.0f, 1.1f));
        // coinLanded tells the last coin from the others by this index.
        coin->setTag(i);
        engine::BezierConfig path{start, start, end};
        // The landing call comes before RemoveSelf, while the coin still has its place and tag.
        coin->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kCoinGapSeconds * float(i)),
             engine::BezierTo::create(kCoinFlightSeconds, path),
             engine::CallFuncN::create([this](engine::Node* node) { coinLanded(node); }),
             engine::RemoveSelf::create()}));
        addChild(coin, FLYING_COIN_Z);
        ++flyingCoins;
    }
}

void Lobby::coinLanded(engine::Node* coin) {
    int tag = coin->getTag();
    coin->setVisible(false);
    flyingCoins = std::max(0, flyingCoins - 1);
    if (!coinflight::endsFlight(tag)) {
        // Landings are 0.1 seconds apart but a pulse lasts 0.5, so the scale read here may be
        // caught mid-pulse. The last coin therefore stops the actions and restores coinIconScale.
        if (topBar && topBar->coinIcon) {
            float scale = topBar->coinIcon->getScale();
            topBar->coinIcon->runAction(
                engine::Sequence::create({engine::ScaleTo::create(0.25f, 1.2f * scale),
                                          engine::ScaleTo::create(0.25f, scale)}));
        }
        startCountUp();
        return;
    }
    if (topBar) {
        if (pendingBonusCoins != 0) topBar->addSurpiseBonusCoinsLbl(pendingBonusCoins);
        if (topBar->coinIcon) {
            topBar->coinIcon->stopAllActions();
            topBar->coinIcon->setScale(topBar->coinIconScale);
        }
    }
    if (showHourlyAdAfterFlight && !record->getBoolForKey("is_buyer"))
        AdvertiseHandler::getInstance()->showHourlyBonusAdvertisement();
    pendingBonusCoins = 0;
    showHourlyAdAfterFlight = false;
    if (auto* app = GameApplication::running()) app->setshowingScreen(false);
}

void Lobby::startCountUp() {
    // Several coins land during one count-up; the check keeps them from scheduling it again.
    if (!isCountingUp()) schedule(schedule_selector(Lobby::updateWinCoin), coinflight::kTickSeconds);
}

bool Lobby::isCountingUp() const {
    return isScheduled(schedule_selector(Lobby::updateWinCoin));
}

void Lobby::updateWinCoin(float) {
    // The target is the stored total, so a credit during the count-up simply moves the end.
    shownCoins = coinflight::nextShown(shownCoins, countUpStep, targetCoins);
    if (shownCoins >= targetCoins) {
        unschedule(schedule_selector(Lobby::updateWinCoin));
        GameApplication* app = GameApplication::running();
        if (app) app->jukeBox(kStopEffects, false, "sounds/", false);
        if (topBar) topBar->updateUserCurrentCoins(0);
        // The music comes back only if none is playing and no screen is open over the lobby.
        if (app && !engine::AudioEngine::isMusicPlaying() && !app->getshowingScreen())
            app->jukeBox(kLobbyMusic, true, "sounds/", false);
    }
    setScoreLabel();
}

void Lobby::setScoreLabel() {
    if (topBar && topBar->coinLabel)
        topBar->coinLabel->setString(GameManager::getCurrencyFormatOfNumber(shownCoins));
}

// A flag other than 0 refreshes the display only; 0 also sends the total to the server.
void Lobby::updateTotalChips(int flag) {
    if (topBar) topBar->updateUserCurrentCoins(0);
    if (flag != 0) return;
    uint64_t chips = GameManager::getInstance()->getTotalChips();
    ServerData::getInstance()->updateData(
        "coins", engine::StringFormat::format("%lld", static_cast<long long>(chips)), "",
        "singlereplace");
}

// Shows the offer on about one draw in three, and not again while showSaleViewCount is other than
// 0. The first call only sets everUsedSpecialPopup, so the offer can appear from the second on.
bool Lobby::doShowSpecialOfferPop() {
    bool show = false;
    if (record->getIntegerForKey("showSaleViewCount") == 0) {
        uint32_t draw = engine::Random::next31();
        if (draw % 3 == 2 && ServerData::getInstance()->getserver_salepopup_frequency() != 0 &&
            record->getBoolForKey("everUsedSpecialPopup")) {
            record->setIntegerForKey("showSaleViewCount", 1);
            show = true;
        }
    }
    record->setBoolForKey("everUsedSpecialPopup", true);
    return show;
}
