// What follows a result on the machine scene: its popups, the spin report, the level-up
// notice, on-boarding, the spin-ads button and the store popups.

#include "slot/GameScene.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engagement/QMOnBoarding.h"
#include "engagement/QMOnBoardingUI.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NumberConvert.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/Button.h"
#include "lobby/LayerTags.h"
#include "lobby/PopUps.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "slot/GameSceneParts.h"
#include "store/AdvertiseHandler.h"
#include "store/BuyPages.h"
#include "store/InsufficientPop.h"
#include "store/ZXKDeal.h"

using namespace game_scene_parts;

namespace {

const int kOutOfCoinsTag = 2614;
const int kBuyPageTag = 2618;
const int kSpinAdsLabelTag = 101;
const int kPopupZ = 75;
// Three days, counted as 3 * 24 * 3600 seconds.
const int64_t kReviewWaitSeconds = 259200;

// An amount of the piggy reply: a JSON number or a text of digits, nothing else.
bool piggyAmount(const engine::ValueMap& bank, const char* key, std::string* text) {
    // The output text is written only when the function returns true, so a caller can keep its old
    // amount on false. A missing key, a negative integer and a value of another type all count as
    // malformed.
    auto it = bank.find(key);
    if (it == bank.end()) return false;
    const engine::Value& value = it->second;
    if (value.getType() == engine::Value::Type::INTEGER) {
        if (value.asInt() < 0) return false;
        *text = std::to_string(value.asInt());
        return true;
    }
    if (value.getType() != engine::Value::Type::STRING) return false;
    const std::string& digits = value.asString();
    // Nineteen digits is the longest text sure to fit an unsigned 64-bit number: the largest,
    // 9999999999999999999, is below 18446744073709551615, while some texts of 20 digits are not.
    // The empty text needs its own test because all_of accepts an empty range.
    if (digits.empty() || digits.size() > 19) return false;
    // The cast matters: isdigit is undefined for a negative char, which a byte above 127 can be.
    if (!std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return false;
    *text = digits;
    return true;
}

}  // namespace

// ----- After every result -----

void GameScene::checkAndSetAPopUp() {
    // Plain lines every spin: written as they are, without the formatter.
    engine::Log::writeLine("checkAndSetAPopUp");
    PopUps* popups = PopUps::getInstance();
    // The flag is cleared as it is read, so one level-up is announced once. Both branches reach
    // the on-boarding check: setLevelUpNotification makes it itself, after recording the new
    // levels.
    if (popups->isLevelUp) {
        popups->isLevelUp = false;
        setLevelUpNotification();
    } else {
        checkTaskComplition();
    }

    // Both factors are raised to at least 0 and widened before multiplying, so the product is not
    // cut to 32 bits. With totalBet 1000 and totalSlots 5 the stake is 5000, and offers start at a
    // win of 50000.
    const uint64_t stake = static_cast<uint64_t>(std::max(totalBet, 0)) *
                           static_cast<uint64_t>(std::max(totalSlots, 0));
    float popupDelay = 0.6f;
    if (currentWin != 0) {
        int views = userDefault->getIntegerForKey("showSaleViewCount");
        // A winning result drops any earlier review request before deciding afresh; a result
        // without a win leaves the flag as it was.
        isReviewPending = false;
        bool offers = !isAutoSpinning && !haveReversal && !freeSpinMode && !wildAnimating &&
                      currentWin >= stake * 10;
        if (offers) {
            engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
            engine::Value& rating = custom["bribe_rating_time"];
            // The entry is a reference into custom_data, so the "0" is kept there. With 0 as the
            // last time, elapsed equals the whole clock reading.
            if (rating.asString().empty()) rating = engine::Value(std::string("0"));
            int64_t since = engine::NumberConvert::textToInt64(rating.asString().c_str());
            int64_t elapsed = engine::Clock::time() - since;
            // For whole seconds this agrees with the test below: 259200 logs 1 and 259199 logs 0.
            log_printf("review isMeetDaysDiff  %d", elapsed > kReviewWaitSeconds - 1 ? 1 : 0);
            int level = playerLevel();
            if (level >= serverData->getserver_after_xgames_show_bribepopup() &&
                elapsed >= kReviewWaitSeconds)
                isReviewPending = true;

            // showSaleViewCount goes up each time the offer is queued, so this test stops the
            // offers once the count reaches the server's figure.
            if (views < serverData->getserver_salepopup_frequency()) {
                uint32_t draw = engine::Random::next31();
                // One draw in five passes. The number is drawn before the level is looked at, so
                // players below level 5 use up a random value too. A queued offer takes the place
                // of the review request.
                if (draw % 5 == 0 && level >= 5) {
                    isReviewPending = false;
                    popups->addPopUpIndex(POPUP_SPECIAL_OFFER);
                    userDefault->setIntegerForKey("showSaleViewCount", views + 1);
                }
            }
            AdvertiseHandler* ads = AdvertiseHandler::getInstance();
            // This check comes last and also cancels the review request, but it does not undo a
            // special offer queued just above, so both can be in the queue. The longer delay
            // applies to the whole queue.
            if (ads->checkGameRewardAdsAvailability(currentWin)) {
                isReviewPending = false;
                popups->rewardVideoWin = currentWin;
                ads->bigWinVideoPending = true;
                popups->addPopUpIndex(POPUP_REWARD_VIDEO);
                popupDelay = 1.3f;
            }
        }
    } else {
        noOfLoose += 1;
    }
    spinCount += 1;

    // The report may be parked offline: its reply finds this very visit, or does nothing.
    const int code = machineCode;
    const uint64_t visit = visitId;
    // The callback captures two plain values and not this, because the scene may be gone when the
    // reply arrives. It looks the machine up again from the running scene, and the visit number
    // tells a second visit to the same machine from the first.
    serverData->updateReelSpin(
        currentWin, payoutLevel, ServerData::tenTimesWinFlag(currentWin, totalBet),
        [code, visit](const engine::Value& reply) {
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            if (!scene) return;
            auto* machine = dynamic_cast<GameScene*>(scene->getChildByTag(MACHINE_LAYER_TAG));
            if (!machine || machine->machineCode != code || machine->visitId != visit) return;
            // The extra reference keeps the scene alive until the handler returns, even if
            // something it triggers detaches the scene.
            machine->retain();
            machine->spinReportReply(reply);
            machine->release();
        },
        totalBet, 0);

    // Wins of 25 times and more show the queue when their celebration closes.
    if (!popups->popupQueue.empty() && currentWin >= stake * 10 && currentWin < stake * 25) {
        // With a stake of 5000 this covers wins from 50000 to 124999. The showing flag is raised
        // now, not after the delay, so the app already counts as showing a popup during the wait.
        if (app()) app()->setshowingScreen(true);
        runAction(engine::Sequence::create(
            engine::DelayTime::create(popupDelay), engine::CallFunc::create([]() {
                log_printf("Show listOfPopUps 1");
                PopUps* queue = PopUps::getInstance();
                // The queue is tested again because it may have been emptied during the delay, and
                // front() on an empty queue is undefined.
                if (!queue->popupQueue.empty())
                    queue->showPopUpAccToIndex(queue->popupQueue.front());
            })));
    }
    engine::Log::writeLine("End checkAndSetAPopUp");
    // Read every spin: the answer and its miss line kept while the record's bools stay.
    static QMUserDefault::KeptBool buyer("is_buyer", false);
    // This runs after each result, so the same call that first creates the button later refreshes
    // its amount.
    if (!buyer.read()) setupMachineSpinAdsButton();
}

void GameScene::spinReportReply(const engine::Value& reply) {
    if (!reply.isMap()) return;
    const engine::ValueMap& answer = reply.asValueMap();
    auto result = answer.find("result");
    // Nothing is stored unless the reply carries result 1; the tuning and the piggy bank are both
    // skipped otherwise.
    if (result == answer.end() || result->second.asInt() != 1) return;
    auto tuning = answer.find("machine_tuning");
    // A reply without tuning resets the stored value to 0, unlike the piggy amounts, which keep
    // their old values. The stored key is spelled differently from the reply's field, so searching
    // for one does not find the other.
    userDefault->setIntegerForKey("machine_tunning",
                                  tuning == answer.end() ? 0 : tuning->second.asInt());

    auto piggy = answer.find("piggy_bank");
    if (piggy == answer.end() || !piggy->second.isMap() || piggy->second.asValueMap().empty())
        return;
    const engine::ValueMap& bank = piggy->second.asValueMap();
    userDataInfo* info = userDataInfo::getInstance();
    auto id = bank.find("product_id");
    if (id != bank.end()) info->setpiggy_bank_id(id->second.asString());
    // A missing or malformed amount keeps the stored one, and is never taken as 0.
    std::string coins, most;
    bool haveCoins = piggyAmount(bank, "coins", &coins);
    bool haveMost = piggyAmount(bank, "max_coins", &most);
    if (haveCoins) info->setpiggy_bank_coins(coins);
    if (haveMost) info->setpiggy_bank_max_coins(most);
    // The full animation needs both amounts from this same reply; stored ones are not used to fill
    // a gap. 500 of 500 plays it, 499 of 500 does not. The amounts are compared as numbers because
    // as text "99" would rank above "500".
    if (haveCoins && haveMost && topBar &&
        engine::NumberConvert::textToUInt64(coins.c_str()) >=
            engine::NumberConvert::textToUInt64(most.c_str()))
        topBar->piggyPlaySequence("piggy_full");
}

// ----- Level-up notice and on-boarding -----

void GameScene::setLevelUpNotification() {
    PopUps* popups = PopUps::getInstance();
    if (onBoardingUI) {
        // Widening first keeps the subtraction from overflowing. Going from level 4 to 6 records
        // each mission twice, and a difference of zero or less records nothing. The completion
        // check follows the loop so that it sees all the new records.
        int64_t gained = int64_t(popups->levelAfterUpdate) - int64_t(popups->levelBeforeUpdate);
        QMOnBoarding* onBoarding = QMOnBoarding::getInstance();
        for (int64_t i = 0; i < gained; ++i) {
            onBoarding->updateUserOnBoardingMissionRecord(2, 1);
            onBoarding->updateUserOnBoardingMissionRecord(3, 1);
        }
        checkTaskComplition();
    }
    uint64_t reward = popups->levelUpCoins;
    storeChips(totalScore + reward, ChipsSource::LevelUp);
    // While updateCoin is scheduled the displayed score is left to it. Otherwise the display jumps
    // straight to the total, which must be read after storeChips has added the reward.
    if (!isScheduled(schedule_selector(GameScene::updateCoin))) {
        displayedScore = totalScore;
        if (topBar) topBar->updateUserCurrentCoins(0);
    }
    if (reward != 0 && topBar) {
        // The reward is copied into the callback, so a later change to levelUpCoins during the
        // delay does not alter the amount shown.
        TopBarLayer* bar = topBar;
        runAction(engine::Sequence::create(
            engine::DelayTime::create(afterSpinDelay),
            engine::CallFunc::create([bar, reward]() { bar->addSurpiseBonusCoinsLbl(reward); })));
    }
    addLevelUpBanner(popups->levelUpVipPoints, popups->levelUpCoins);
}

void GameScene::addLevelUpBanner(uint64_t vipPoints, uint64_t coins) {
    engine::Sprite* banner = engine::Sprite::create("levelUp.png");
    if (!banner) return;
    float height = banner->getContentSize().height;
    // The banner starts just above the visible area and slides down by its own height. With a
    // visible height of 640 and a banner of 80, its centre goes from 680 to 600, and back after
    // 0.75 seconds. RemoveSelf then takes it and its labels off the scene.
    banner->setPosition(0.75f * visibleSize.width, visibleSize.height + height / 2);
    addChild(banner, 2);
    struct Figure {
        uint64_t value;
        float width;
        float x;
    };
    for (const Figure& figure : {Figure{vipPoints, 85, 225}, Figure{coins, 117.5f, 97.5f}}) {
        char text[32];
        // The longest unsigned 64-bit number has 20 digits, so 32 characters leave room for the
        // terminator.
        std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(figure.value));
        CustomLabel* label = CustomLabel::createWithTTF(text, "fonts/arial_black.ttf", 22.5f,
                                                        engine::Size(figure.width, 22.5f), 10);
        if (!label) continue;
        label->setPosition(figure.x, 22.5f);
        banner->addChild(label);
    }
    banner->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.25f, engine::Vec2(0, -height)), engine::DelayTime::create(0.75f),
        engine::MoveBy::create(0.25f, engine::Vec2(0, height)), engine::RemoveSelf::create()));
}

void GameScene::checkTaskComplition() {
    // The player moves on by at most one task per call, and nothing happens without the
    // on-boarding panel.
    if (onBoardingUI && QMOnBoarding::getInstance()->isCurrentTaskAchived())
        onBoardingUI->updateToNextTask();
}

void GameScene::checkandSetOnBoardingData() {
    checkTaskComplition();
}

void GameScene::probabilitiesAccToOnBoarding() {
    if (!onBoardingForced()) return;
    // The level is set before the probabilities are changed, so level 4 is already in place for
    // that call.
    payoutLevel = 4;
    changeTotalProbabilities();
}

// ----- Spin-ads button -----

void GameScene::setupMachineSpinAdsButton() {
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    // The amount is stored and formatted together, so the text on the button and the coins
    // spinAdsClicked hands over come from the same reading. A negative value becomes 0 before the
    // cast, which would otherwise turn it into a huge number.
    auto refreshReward = [this, ads]() {
        spinRewardCoins =
            static_cast<uint64_t>(std::max(0, ads->getDynamicRewardValueForSpinButton()));
        return GameManager::getCurrencyFormatOfNumber(spinRewardCoins);
    };
    // An existing button only gets a new amount; the conditions below decide on creation and are
    // not applied to it again.
    if (spinAdsButton) {
        std::string text = refreshReward();
        if (auto* label =
                dynamic_cast<engine::Label*>(spinAdsButton->getChildByTag(kSpinAdsLabelTag)))
            label->setString(text);
        return;
    }
    // The button first appears after a result without a win, once on-boarding is completed and a
    // video is available.
    if (currentWin != 0 || !QMOnBoarding::getInstance()->isOnBoardingCompleted() ||
        !ads->isSpinButtonRewardVideoAvailable())
        return;
    const char* image = "lobby/AdsCustomPop/spinAdsIcon.png";
    engine::ui::Button* button = engine::ui::Button::create(image, image, image);
    if (!button) return;
    engine::Size size = button->getContentSize();
    float top = bottomBar ? bottomBar->getBoundingBox().getMaxY() : 0;
    button->setPosition(getContentSize().width - 0.45f * size.width, top + 0.425f * size.height);
    addChild(button, 10);
    spinAdsButton = button;

    if (engine::GAFObject* glow =
            playGaf("lobby/AdsCustomPop/spin_ads_anim/spin_ads_anim.gaf", "appear", false)) {
        glow->setPosition(0, size.height);
        // Called again at the end of every loop: only the first play hands over.
        glow->setAnimationFinishedPlayCallback([](engine::GAFObject* object) {
            if (object->getCurrentSequenceName() != "appear") return;
            object->playSequence("loop", true);
            object->start();
        });
        button->addChild(glow);
    }
    engine::Label* reward =
        engine::Label::createWithTTF(refreshReward(), "fonts/arial_black.ttf", 20);
    if (reward) {
        reward->setColor(engine::Color3B(255, 255, 0));
        reward->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        reward->setPosition(0.5f * size.width, 0.235f * size.height);
        reward->setVisible(false);
        // The tag is how a later call finds this label to refresh it.
        button->addChild(reward, 2, kSpinAdsLabelTag);
        reward->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.3f), engine::Show::create()));
    }
    resizer->setFinalScaling(button);
    button->addClickEventListener([this](engine::Ref*) { spinAdsClicked(); });
}

void GameScene::spinAdsClicked() {
    // A tap does nothing during auto spin, reversal, free spins or a wild roll; the button stays
    // where it is.
    if (isAutoSpinning || haveReversal || freeSpinMode || wildRollActive) return;
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    // The flag and the coins are set before the video is requested, so they are ready even if its
    // outcome arrives at once.
    ads->spinButtonVideoPending = true;
    PopUps::getInstance()->rewardVideoCoins = spinRewardCoins;
    ads->showMachineSpinRewardVideoAdvertisement();
}

void GameScene::resetSpinRewards() {
    if (!spinAdsButton) return;
    spinAdsButton->removeAllChildrenWithCleanup(true);
    spinAdsButton->removeFromParentAndCleanup(true);
    // The pointer must be cleared because removal can free the button. Null also makes the next
    // setup build a new one instead of refreshing this one.
    spinAdsButton = nullptr;
}

// ----- Store popups over the machine -----

int GameScene::insufficientPageFor(int64_t buyPage, bool buyer) {
    // Only store page 2 depends on the buyer flag: 151 for a buyer, 152 for others. Any value
    // outside 2 to 4, including 0 and negatives, gives 151.
    switch (buyPage) {
        case 4:
            return 153;
        case 3:
            return 152;
        case 2:
            return buyer ? 151 : 152;
        default:
            return 151;
    }
}

void GameScene::setInsufficientPage() {
    // An open VIP or out-of-coins popup blocks a second one, which relies on the tag given in
    // addChild below.
    if (getChildByTag(kVipPopupTag) || getChildByTag(kOutOfCoinsTag)) return;
    int page = insufficientPageFor(serverData->getserver_buy_page(),
                                   userDefault->getBoolForKey("is_buyer"));
    InsufficientPop* popup = InsufficientPop::create(page);
    // Leaving here keeps the keyboard listener enabled, so the machine's back key still works when
    // no popup was created.
    if (!popup) return;
    popup->setPosition(0, 0);
    popup->openedInMachine = true;
    addChild(popup, kPopupZ, kOutOfCoinsTag);
    setTouchSwallowing(popup);
    // The popup's own back key takes over while it shows.
    if (keyboardListener) keyboardListener->setEnabled(false);
}

void GameScene::setBuyPages(int pageId) {
    BuyPages* page = BuyPages::create(pageId);
    if (!page) return;
    page->setPosition(0, 0);
    // Its own tag keeps this page apart from the out-of-coins popup that setInsufficientPage looks
    // for.
    addChild(page, kPopupZ, kBuyPageTag);
    setTouchSwallowing(page);
}

void GameScene::showDealPopUp() {
    ZXKDeal* deal = ZXKDeal::getInstance();
    // The deal outlives scenes: it may still hang under the last one, or already under this.
    if (deal->getParent() != this) {
        // Removing the deal from its old parent could drop its last reference, so one is held
        // until the new parent has it. Passing false keeps its actions and timers through the
        // move.
        deal->retain();
        deal->removeFromParentAndCleanup(false);
        deal->setTag(POPUP_DEAL);
        addChild(deal, kPopupZ);
        deal->release();
        setTouchSwallowing(deal);
    }
    // This runs even when the deal already hangs here, since showing it again must silence the
    // machine's back key again.
    if (keyboardListener) keyboardListener->setEnabled(false);
    if (app()) app()->setDealShownInSession(true);
}

void GameScene::updateDeal(float) {
    updateDealButton();
}

void GameScene::updateDealButton() {
    for (engine::Node* slot : dealButtons) {
        // A null entry or a node of another type gives null from the cast and is skipped.
        auto* button = dynamic_cast<engine::ui::Button*>(slot);
        if (!button) continue;
        std::string status = ZXKDeal::getInstance()->getDealStatus();
        // An empty status resets the deal and ends the loop at once, so the reset happens once and
        // not for each button, and dealButtons is not walked any further after it.
        if (status.empty()) {
            ZXKDeal::getInstance()->resetDealData();
            return;
        }
        button->setTitleText(status);
    }
}
