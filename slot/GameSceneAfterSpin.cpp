#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engagement/DaliyChallenge.h"
#include "engagement/JXDailyChallenge.h"
#include "engagement/QMOnBoarding.h"
#include "engagement/QMOnBoardingUI.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ClippingNode.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/NumberConvert.h"
#include "engine/ParticlePresets.h"
#include "engine/ProgressActions.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/RefString.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/Button.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "slot/JackPot.h"
#include "slot/JackPotManager.h"
#include "slot/ZXJackPot.h"
#include "store/AdvertiseHandler.h"
#include "store/BuyPages.h"
#include "store/InsufficientPop.h"
#include "store/ZXKDeal.h"

// After the spin: popups, the spin report and its reply, the level-up notice and the spin-ads
// button; the daily-challenge gauge; the jackpot display and its win overlay.

namespace {

const int kChallengeButtonTag = 2602;
const int kChallengePopupTag = 2616;
const int kMenuChallengeItemTag = 2231;
const int kChallengeBadgeTag = 2258;
const int kGiftAnimationTag = 5;
const int kOutOfCoinsTag = 2614;
const int kVipPopupTag = 2319;
const int kBuyPageTag = 2618;
const int kSpinAdsLabelTag = 101;
const int kJackpotLabelTag = 2336;
const int kJackpotOverlayTag = 2354;
const int kJackpotCollectTag = 2202;
const int kWinLabelTag = 2306;
const int kPopupZ = 75;
const int kChallengePopupZ = 400;
const int kDeviceClassTablet = 8001;
const float kJackpotTick = 0.05f;
const uint64_t kSecondsPerDay = 86400;
const int64_t kReviewWaitSeconds = 259200;
const uint64_t kJackpotMinimumBet = 10000;

const char* const kGiftAnimation = "dailyChallenges/dc_gift_anim/dc_gift_anim.gaf";
const char* const kChallengeIcon = "dailyChallenges/dc_bg_icon.png";

int recordLevel() {
    return QMUserDefault::getInstance()->getIntegerForKey("level");
}

engine::Vec2 scaledSizeOf(engine::Node* node) {
    engine::Size size = node->getContentSize();
    return engine::Vec2(size.width * node->getScaleX(), size.height * node->getScaleY());
}

// An amount of the piggy reply: a JSON number or a text of digits, nothing else.
bool piggyAmount(const engine::ValueMap& bank, const char* key, std::string* text) {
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
    if (digits.empty() || digits.size() > 19) return false;
    if (!std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return false;
    *text = digits;
    return true;
}

int64_t asAmount(uint64_t win) {
    return static_cast<int64_t>(std::min<uint64_t>(win, INT64_MAX));
}

std::string dollarText(uint64_t value) {
    return "$" + GameManager::getCurrencyFormatOfNumber(value);
}

engine::GAFObject* playGaf(const std::string& file, const std::string& sequence, bool looped) {
    engine::GAFAsset* asset = engine::GAFAsset::create(file);
    if (!asset) return nullptr;
    engine::GAFObject* object = asset->createObject();
    if (!object) return nullptr;
    object->playSequence(sequence, looped);
    object->start();
    return object;
}

}  // namespace

uint64_t GameScene::nextVisitId() {
    static uint64_t visits = 0;
    return ++visits;
}

// ----- Daily challenges -----

void GameScene::setupDailyChanllengeUI() {
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    int deviceClass = app() ? app()->DeviceClassCode : 0;
    bool tablet = deviceClass == kDeviceClassTablet;

    challengeButton = engine::ui::Button::create(kChallengeIcon, kChallengeIcon);
    if (!challengeButton) return;
    resizer->setFinalScaling(challengeButton);
    engine::Vec2 size = scaledSizeOf(challengeButton);
    float y = H - (tablet ? 1.1f : 0.8f) * size.y;
    float x = W + size.x / 2;
    float slide = size.x / 2;
    float slideTime = 0.5f;
    if (!tablet && (machineCode == 2026 || machineCode == 2027)) {
        y -= (machineCode == 2026 ? 0.75f : 0.9f) * size.y;
        slide = 0.42f * size.x;
    }
    if (machineCode == 2028) {
        y = H - 2.15f * size.y;
        if (!tablet) {
            y = H - 2 * size.y;
            slide = 0.4f * size.x;
            slideTime = 0.6f;
        }
    }
    challengeButton->setPosition(x, y);
    addChild(challengeButton, 5, kChallengeButtonTag);
    challengeButton->runAction(engine::MoveTo::create(slideTime, engine::Vec2(W - slide, y)));

    engine::Size inside = challengeButton->getContentSize();
    engine::Vec2 centre(inside.width / 2, inside.height / 2);
    if (engine::Sprite* back = engine::Sprite::create(kChallengeIcon)) {
        back->setPosition(centre);
        challengeButton->addChild(back);
    }
    JXDailyChallenge* challenges = JXDailyChallenge::getInstance();
    challengeProgress =
        engine::ProgressTimer::create(engine::Sprite::create("dailyChallenges/dc_fill_icon.png"));
    if (challengeProgress) {
        challengeProgress->setType(engine::ProgressTimer::Type::RADIAL);
        challengeProgress->setMidpoint(engine::Vec2(0.5f, 0.5f));
        challengeProgress->setPosition(centre);
        challengeButton->addChild(challengeProgress);
        float status = challenges->getStatusOfCurrentDailyChallenge();
        challengeProgress->setPercentage(status);
        challengeProgress->runAction(engine::ProgressFromTo::create(0.5f, 0, status));
    }
    if (engine::GAFObject* gift =
            playGaf(kGiftAnimation, challenges->isMileStoneAchived() ? "fast" : "normal", true)) {
        gift->setPosition(0, inside.height);
        challengeButton->addChild(gift, 1, kGiftAnimationTag);
    }
    challengeButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            challengeGaugeTouched(sender, type);
        });

    challengeResultBar = engine::Sprite::create("dailyChallenges/dc_result_bar.png");
    if (challengeResultBar) {
        engine::Size bar = challengeResultBar->getContentSize();
        engine::DrawNode* stencil = engine::DrawNode::create();
        stencil->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(bar.width, bar.height),
                               engine::Color4F(1, 1, 1, 1));
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        clip->setContentSize(bar);
        clip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        clip->setPosition(inside.width / 2 - bar.width / 2, 0.6f * bar.height);
        challengeButton->addChild(clip, -1);
        challengeResultBar->setPosition(1.5f * bar.width, bar.height / 2);
        clip->addChild(challengeResultBar);
        challengeHeading =
            CustomLabel::createWithTTF("daily challenge task heading", "fonts/TT0504M_.TTF", 26,
                                       engine::Size(0.85f * bar.width, 0.85f * bar.height), 10);
        if (challengeHeading) {
            challengeHeading->setAnchorPoint(engine::Vec2(0, 0.5f));
            challengeHeading->setPosition(0.05f * bar.width, bar.height / 2);
            challengeResultBar->addChild(challengeHeading, 2);
        }
    }
    if (!tablet) challengeButton->setScale(0.7f);
}

void GameScene::challengeGaugeTouched(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    if (app() && app()->getshowingScreen()) return;
    if (DaliyChallenge* popup = DaliyChallenge::create())
        addChild(popup, kChallengePopupZ, kChallengePopupTag);
    playSound(1005, false, "", false);
    if (challengeButton) {
        if (auto* gift = dynamic_cast<engine::GAFObject*>(
                challengeButton->getChildByTag(kGiftAnimationTag))) {
            gift->playSequence("normal", true);
            gift->start();
        }
    }
    if (challengeProgress && challengeProgress->getPercentage() >= 100)
        challengeProgress->setPercentage(0);
}

void GameScene::restartGiftAnimation() {
    if (!challengeButton) return;
    auto* gift =
        dynamic_cast<engine::GAFObject*>(challengeButton->getChildByTag(kGiftAnimationTag));
    if (!gift) return;
    gift->stop();
    gift->playSequence(JXDailyChallenge::getInstance()->isMileStoneAchived() ? "fast" : "normal",
                       true);
    gift->start();
}

void GameScene::updateDailyChallengesData(uint64_t win, int bet) {
    if (win == 0) return;
    JXDailyChallenge* challenges = JXDailyChallenge::getInstance();
    // The amount tasks count what the caller paid: machines that pay per screen or per round
    // pass their own amount, which need not be currentWin.
    challenges->updateUserDailyChallgesRecord(DAILY_TASK_SMALL_WIN_AMOUNT, asAmount(win), 0);
    challenges->updateUserDailyChallgesRecord(DAILY_TASK_WIN_AMOUNT, asAmount(win), 0);
    challenges->updateUserDailyChallgesRecord(DAILY_TASK_WINS, 1, bet);
    int64_t stake = bet;
    if (asAmount(win) >= 25 * stake) {
        challenges->updateUserDailyChallgesRecord(DAILY_TASK_BIG_WINS, 1, bet);
        challenges->updateUserDailyChallgesRecord(DAILY_TASK_TEN_TIMES_WINS, 1, bet);
    } else if (asAmount(win) >= 10 * stake) {
        challenges->updateUserDailyChallgesRecord(DAILY_TASK_TEN_TIMES_WINS, 1, bet);
    }
}

void GameScene::showDailyTaskCompleteBarStatus(const std::string& heading) {
    if (challengeHeading) challengeHeading->setString(heading);
    if (challengeResultBar) {
        float width = challengeResultBar->getContentSize().width;
        float y = challengeResultBar->getPositionY();
        challengeResultBar->stopAllActions();
        challengeResultBar->setPositionX(1.5f * width);
        challengeResultBar->runAction(
            engine::Sequence::create(engine::MoveTo::create(0.5f, engine::Vec2(width / 2, y)),
                                     engine::DelayTime::create(2.0f),
                                     engine::MoveTo::create(0.5f, engine::Vec2(1.5f * width, y))));
    }
    restartGiftAnimation();
    if (challengeProgress) {
        challengeProgress->runAction(
            engine::ProgressFromTo::create(0.5f, challengeProgress->getPercentage(), 100));
    }
}

void GameScene::completedDcTask() {
    engine::Node* item = getChildByTag(kMenuChallengeItemTag);
    if (!item || item->getChildByTag(kChallengeBadgeTag)) return;
    engine::Sprite* badge = engine::Sprite::create("lobby/BottomBar/badge_icon.png");
    if (!badge) return;
    engine::Size size = item->getContentSize();
    badge->setPosition(0.35f * size.width, 0.87f * size.height);
    item->addChild(badge, 1, kChallengeBadgeTag);
    float scale = badge->getScale();
    badge->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.1f * scale), engine::ScaleTo::create(0.2f, scale))));
}

// ----- After every result -----

void GameScene::checkAndSetAPopUp() {
    log_printf("checkAndSetAPopUp");
    PopUps* popups = PopUps::getInstance();
    if (popups->isLevelUp) {
        popups->isLevelUp = false;
        setLevelUpNotification();
    } else {
        checkTaskComplition();
    }

    const uint64_t stake = static_cast<uint64_t>(std::max(totalBet, 0)) *
                           static_cast<uint64_t>(std::max(totalSlots, 0));
    float popupDelay = 0.6f;
    if (currentWin != 0) {
        int views = userDefault->getIntegerForKey("showSaleViewCount");
        isReviewPending = false;
        bool offers = !isAutoSpinning && !haveReversal && !freeSpinMode && !wildAnimating &&
                      currentWin >= stake * 10;
        if (offers) {
            engine::ValueMap& custom = userDataInfo::getInstance()->custom_data;
            engine::Value& rating = custom["bribe_rating_time"];
            if (rating.asString().empty()) rating = engine::Value(std::string("0"));
            int64_t since = engine::NumberConvert::textToInt64(rating.asString().c_str());
            int64_t elapsed = engine::Clock::time() - since;
            log_printf("review isMeetDaysDiff  %d", elapsed > kReviewWaitSeconds - 1 ? 1 : 0);
            int level = recordLevel();
            if (level >= serverData->getserver_after_xgames_show_bribepopup() &&
                elapsed >= kReviewWaitSeconds)
                isReviewPending = true;

            if (views < serverData->getserver_salepopup_frequency()) {
                uint32_t draw = engine::Random::next31();
                if (draw % 5 == 0 && level >= 5) {
                    isReviewPending = false;
                    popups->addPopUpIndex(POPUP_SPECIAL_OFFER);
                    userDefault->setIntegerForKey("showSaleViewCount", views + 1);
                }
            }
            AdvertiseHandler* ads = AdvertiseHandler::getInstance();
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
    serverData->updateReelSpin(
        currentWin, payoutLevel, ServerData::tenTimesWinFlag(currentWin, totalBet),
        [code, visit](const engine::Value& reply) {
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            if (!scene) return;
            auto* machine = dynamic_cast<GameScene*>(scene->getChildByTag(MACHINE_LAYER_TAG));
            if (!machine || machine->machineCode != code || machine->visitId != visit) return;
            machine->retain();
            machine->spinReportReply(reply);
            machine->release();
        },
        totalBet, 0);

    // Wins of 25 times and more show the queue when their celebration closes.
    if (!popups->popupQueue.empty() && currentWin >= stake * 10 && currentWin < stake * 25) {
        if (app()) app()->setshowingScreen(true);
        runAction(engine::Sequence::create(
            engine::DelayTime::create(popupDelay), engine::CallFunc::create([]() {
                log_printf("Show listOfPopUps 1");
                PopUps* queue = PopUps::getInstance();
                if (!queue->popupQueue.empty())
                    queue->showPopUpAccToIndex(queue->popupQueue.front());
            })));
    }
    log_printf("End checkAndSetAPopUp");
    if (!userDefault->getBoolForKey("is_buyer")) setupMachineSpinAdsButton();
}

void GameScene::spinReportReply(const engine::Value& reply) {
    if (!reply.isMap()) return;
    const engine::ValueMap& answer = reply.asValueMap();
    auto result = answer.find("result");
    if (result == answer.end() || result->second.asInt() != 1) return;
    auto tuning = answer.find("machine_tuning");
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
    if (haveCoins && haveMost && topBar &&
        engine::NumberConvert::textToUInt64(coins.c_str()) >=
            engine::NumberConvert::textToUInt64(most.c_str()))
        topBar->piggyPlaySequence("piggy_full");
}

// ----- Level-up notice and on-boarding -----

void GameScene::setLevelUpNotification() {
    PopUps* popups = PopUps::getInstance();
    if (onBoardingUI) {
        int64_t gained = int64_t(popups->levelAfterUpdate) - int64_t(popups->levelBeforeUpdate);
        QMOnBoarding* onBoarding = QMOnBoarding::getInstance();
        for (int64_t i = 0; i < gained; ++i) {
            onBoarding->updateUserOnBoardingMissionRecord(2, 1);
            onBoarding->updateUserOnBoardingMissionRecord(3, 1);
        }
        checkTaskComplition();
    }
    uint64_t reward = popups->levelUpCoins;
    totalScore += reward;
    storeChips();
    if (!isScheduled(schedule_selector(GameScene::updateCoin))) {
        displayedScore = totalScore;
        if (topBar) topBar->updateUserCurrentCoins(0);
    }
    if (reward != 0 && topBar) {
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
    banner->setPosition(0.75f * visibleSize.width, visibleSize.height + height / 2);
    addChild(banner, 2);
    struct Figure {
        uint64_t value;
        float width;
        float x;
    };
    for (const Figure& figure : {Figure{vipPoints, 85, 225}, Figure{coins, 117.5f, 97.5f}}) {
        char text[32];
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
    if (onBoardingUI && QMOnBoarding::getInstance()->isCurrentTaskAchived())
        onBoardingUI->updateToNextTask();
}

void GameScene::checkandSetOnBoardingData() {
    checkTaskComplition();
}

void GameScene::probabilitiesAccToOnBoarding() {
    if (!onBoardingForcesLevel()) return;
    payoutLevel = 4;
    changeTotalProbabilities();
}

// ----- Spin-ads button -----

void GameScene::setupMachineSpinAdsButton() {
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    auto refreshReward = [this, ads]() {
        spinRewardCoins =
            static_cast<uint64_t>(std::max(0, ads->getDynamicRewardValueForSpinButton()));
        return GameManager::getCurrencyFormatOfNumber(spinRewardCoins);
    };
    if (spinAdsButton) {
        std::string text = refreshReward();
        if (auto* label =
                dynamic_cast<engine::Label*>(spinAdsButton->getChildByTag(kSpinAdsLabelTag)))
            label->setString(text);
        return;
    }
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
        button->addChild(reward, 2, kSpinAdsLabelTag);
        reward->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.3f), engine::Show::create()));
    }
    resizer->setFinalScaling(button);
    button->addClickEventListener([this](engine::Ref*) { spinAdsClicked(); });
}

void GameScene::spinAdsClicked() {
    if (isAutoSpinning || haveReversal || freeSpinMode || wildRollActive) return;
    AdvertiseHandler* ads = AdvertiseHandler::getInstance();
    ads->spinButtonVideoPending = true;
    PopUps::getInstance()->rewardVideoCoins = spinRewardCoins;
    ads->showMachineSpinRewardVideoAdvertisement();
}

void GameScene::resetSpinRewards() {
    if (!spinAdsButton) return;
    spinAdsButton->removeAllChildrenWithCleanup(true);
    spinAdsButton->removeFromParentAndCleanup(true);
    spinAdsButton = nullptr;
}

// ----- Store popups over the machine -----

int GameScene::insufficientPageFor(int64_t buyPage, bool buyer) {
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
    if (getChildByTag(kVipPopupTag) || getChildByTag(kOutOfCoinsTag)) return;
    int page = insufficientPageFor(serverData->getserver_buy_page(),
                                   userDefault->getBoolForKey("is_buyer"));
    InsufficientPop* popup = InsufficientPop::create(page);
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
    addChild(page, kPopupZ, kBuyPageTag);
    setTouchSwallowing(page);
}

void GameScene::showDealPopUp() {
    ZXKDeal* deal = ZXKDeal::getInstance();
    // The deal outlives scenes: it may still hang under the last one, or already under this.
    if (deal->getParent() != this) {
        deal->retain();
        deal->removeFromParentAndCleanup(false);
        deal->setTag(POPUP_DEAL);
        addChild(deal, kPopupZ);
        deal->release();
        setTouchSwallowing(deal);
    }
    if (keyboardListener) keyboardListener->setEnabled(false);
    if (app()) app()->setDealShownInSession(true);
}

void GameScene::updateDeal(float) {
    updateDealButton();
}

void GameScene::updateDealButton() {
    for (engine::Node* slot : dealButtons) {
        auto* button = dynamic_cast<engine::ui::Button*>(slot);
        if (!button) continue;
        std::string status = ZXKDeal::getInstance()->getDealStatus();
        if (status.empty()) {
            ZXKDeal::getInstance()->resetDealData();
            return;
        }
        button->setTitleText(status);
    }
}

// ----- Jackpot display -----

void GameScene::runJackpotTick(engine::Node* label, float interval) {
    label->stopAllActions();
    label->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(interval),
        engine::CallFunc::create([this, label]() { setJackPotLabel(label); }))));
}

void GameScene::setJackPotLabel(engine::Node* node) {
    uint64_t value = 0;
    if (machineJackPot)
        value = machineJackPot->updateJackPot(node);
    else if (betJackPot)
        value = betJackPot->updateJackPot(node);
    else
        return;
    std::string text = dollarText(value);
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kJackpotLabelTag))) {
        label->setString(text);
        return;
    }
    bool xtreme = machineCode == 2027;
    engine::Label* label = engine::Label::createWithBMFont(
        xtreme ? "fonts/font2-exportXtreme.fnt" : "fonts/font2-export.fnt", text);
    if (!label) return;
    label->setScale(xtreme ? 0.28f : 0.25f);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(visibleSize.width * (xtreme ? 0.46f : 0.45f) + visibleOrigin.x,
                       visibleSize.height * (xtreme ? 0.88f : 0.9f) + visibleOrigin.y);
    addChild(label, 3, kJackpotLabelTag);
    if (xtreme)
        zXjackpotLabelIncrementHandling();
    else
        runJackpotTick(label, kJackpotTick);
}

void GameScene::zXjackpotLabelIncrementHandling() {
    engine::Node* label = getChildByTag(kJackpotLabelTag);
    if (!label) return;
    label->stopAllActions();
    int bet = currentBet;
    float f = 0.43f;
    if (bet >= 50 && bet <= 500)
        f = 0.5f;
    else if (bet < 50 || bet <= 5000)
        f = 0.48f;
    else if (bet <= 1000000)
        f = 0.46f;
    label->setPosition(visibleSize.width * f + visibleOrigin.x,
                       visibleSize.height * 0.88f + visibleOrigin.y);
    runJackpotTick(label, YQUtils::getInstance()->getTimeByCurrentBet(bet));
}

void GameScene::changeJackpotNumberAccToBet(int index) {
    auto* label = dynamic_cast<engine::Label*>(getChildByTag(kJackpotLabelTag));
    if (!label || betRange.empty()) return;
    label->stopAllActions();
    index = std::max(0, std::min(index, static_cast<int>(betRange.size()) - 1));
    currentBet = betRange[static_cast<size_t>(index)];
    setBetLabel();
    int machineIndex = machineCode - kFirstMachineCode;
    if (!betJackPot) betJackPot = ZXJackPot::getInstance(machineIndex, currentBet);
    betJackPot->setmachineCode(machineIndex);
    betJackPot->setcurrentBet(currentBet);
    betJackPot->initVariables(machineIndex, currentBet);
    label->setString(dollarText(betJackPot->value));
    zXjackpotLabelIncrementHandling();
}

void GameScene::checkAndAssignJackPot() {
    if (machineCode == 2027 || !getChildByTag(kJackpotLabelTag)) return;
    uint32_t draw = engine::Random::next31();
    uint64_t days =
        static_cast<uint64_t>(std::max(0, userDataInfo::getInstance()->progressive_jackpot));
    uint64_t last = YQUtils::getInstance()->getUnSignedLongLong("jackpot_last_winning");
    uint64_t now = static_cast<uint64_t>(std::max<int64_t>(0, engine::Clock::time()));
    bool rested = last == 0 || (now >= last && now - last >= days * kSecondsPerDay);
    if (userDefault->getBoolForKey("is_buyer") && days != 0 && rested && (draw & 1u) != 0 &&
        currentBet >= static_cast<int>(kJackpotMinimumBet))
        createJackPotView(0);
}

void GameScene::checkAndAssignedXtremeJackPot() {
    if (getChildByTag(kJackpotLabelTag)) createJackPotView(0);
}

void GameScene::createJackPotView(uint64_t amount) {
    removeAutoSpinning();
    jackPotWinAmount = amount;
    auto* label = dynamic_cast<engine::Label*>(getChildByTag(kJackpotLabelTag));
    if (amount == 0 && label) label->stopAllActions();
    if (machineCode != 2027 && machineCode != 2028) {
        YQUtils::getInstance()->setUnSignedLongLong(
            "jackpot_last_winning",
            static_cast<uint64_t>(std::max<int64_t>(0, engine::Clock::time())));
    }
    userDefault->setIntegerForKey("jackpot_win_count",
                                  userDefault->getIntegerForKey("jackpot_win_count") + 1);
    serverData->updateData("jackpot_win_count", "1", "", "singleincrement");

    engine::DrawNode* overlay = engine::DrawNode::create();
    overlay->setPosition(0, 0);
    addChild(overlay, 10, kJackpotOverlayTag);
    setTouchSwallowing(overlay);
    // A translucent white veil: the components 255 and 100 read as bytes.
    overlay->drawSolidRect(engine::Vec2(0, 0),
                           engine::Vec2(1.5f * visibleSize.width, 1.25f * visibleSize.height),
                           engine::Color4F(1, 1, 1, 100 / 255.0f));
    engine::Vec2 centre(visibleSize.width / 2 + visibleOrigin.x,
                        visibleSize.height / 2 + visibleOrigin.y);
    addJackpotRays(overlay, centre);

    // The overlay swallows every touch: without its picture the panel must still hold the
    // collect button, or the machine could never be played again.
    engine::Node* panel = engine::Sprite::create("jackpot/jackpot_winning_bg.png");
    if (!panel) panel = engine::Node::create();
    panel->setPosition(centre);
    overlay->addChild(panel);
    std::string text;
    if (amount != 0) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(asAmount(amount)));
        text = digits;
    } else if (label) {
        text = label->getString();
    }
    if (engine::Label* won = engine::Label::createWithBMFont("fonts/font2-export.fnt", text)) {
        won->setPosition(visibleSize.width * 0.5f + visibleOrigin.x,
                         visibleSize.height * 0.52f + visibleOrigin.y);
        won->setScale(0.45f);
        panel->addChild(won);
    }
    resizer->setFinalScaling(panel);

    const char* button = "jackpot/tournament_collect_button.png";
    engine::MenuItemImage* collect = engine::MenuItemImage::create(
        button, button, [this](engine::Ref* sender) { jackpotMenuCB(sender); });
    if (collect) {
        if (engine::Node* pressed = collect->getSelectedImage())
            pressed->setColor(engine::Color3B(128, 128, 128));
        collect->setPosition(visibleSize.width * 0.5f + visibleOrigin.x,
                             visibleSize.height * 0.304f + visibleOrigin.y);
        collect->setTag(kJackpotCollectTag);
        engine::Menu* menu = engine::Menu::create(collect);
        menu->setPosition(0, 0);
        panel->addChild(menu);
    }
    playSound(1034, false, "", false);
    addJackpotSuns(overlay, panel);
}

void GameScene::addJackpotRays(engine::Node* overlay, const engine::Vec2& centre) {
    const float firstAngles[] = {0, 90, 180, 270};
    const float secondAngles[] = {45, 135, 225, 315};
    const float* angles[] = {firstAngles, secondAngles};
    for (int n = 0; n < 2; ++n) {
        engine::Node* rays = engine::Node::create();
        rays->setPosition(centre);
        overlay->addChild(rays);
        for (int i = 0; i < 4; ++i) {
            if (engine::Sprite* ray = engine::Sprite::create("jackpot/effect_line.png")) {
                ray->setRotation(angles[n][i]);
                rays->addChild(ray);
            }
        }
        rays->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(5.0f, n == 0 ? 360 : -360)));
    }
}

void GameScene::addJackpotSuns(engine::Node* overlay, engine::Node* panel) {
    engine::Rect box = panel->getBoundingBox();
    struct Sun {
        float x;
        const char* texture;
        float wait;
        engine::Vec2 target;
    };
    const Sun suns[] = {
        {0.25f, "tournament/qmt_purpleShine.png", 0,
         engine::Vec2(box.getMinX() - 50, box.getMaxY() - 100)},
        {0.75f, "tournament/qmt_yellowShine.png", 0.7f,
         engine::Vec2(box.getMaxX() + 50, box.getMaxY() - 100)},
    };
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const Sun& sun : suns) {
        engine::ParticleSun* particles = engine::ParticleSun::create();
        if (!particles) continue;
        engine::Texture2D* texture = textures->addImage(sun.texture);
        particles->setTexture(texture);
        particles->setPosition(visibleSize.width * sun.x + visibleOrigin.x,
                               visibleSize.height * 0.2f + visibleOrigin.y);
        overlay->addChild(particles);
        if (sun.wait > 0) particles->setVisible(false);
        particles->runAction(engine::Sequence::create(
            engine::DelayTime::create(sun.wait), engine::Show::create(),
            engine::MoveTo::create(0.5f, sun.target),
            engine::CallFunc::create([particles, overlay, texture]() {
                if (engine::ParticleExplosion* burst = engine::ParticleExplosion::create()) {
                    burst->setTexture(texture);
                    burst->setPosition(particles->getPosition());
                    overlay->addChild(burst);
                }
            }),
            engine::RemoveSelf::create()));
    }
}

void GameScene::jackpotMenuCB(engine::Ref* sender) {
    if (machineCode == 2027) {
        zXjackpotMenuCB(sender);
        return;
    }
    serverData->setprogressive_jackpot_winning_count(
        serverData->getprogressive_jackpot_winning_count() + 1);
    if (machineCode == 2028) {
        if (bottomBar) {
            if (auto* win = dynamic_cast<engine::Label*>(bottomBar->getChildByTag(kWinLabelTag)))
                win->setString(GameManager::getCurrencyFormatOfNumber(jackPotWinAmount));
        }
        if (app()) app()->assignRewards(jackPotWinAmount, true, BUTTON_CLICK_DEFAULT, false);
        removeChildByTag(kJackpotOverlayTag, true);
        return;
    }
    if (machineJackPot) {
        if (app())
            app()->assignRewards(machineJackPot->getJackPotInitialValue(), true,
                                 BUTTON_CLICK_DEFAULT, false);
        int machineIndex = machineCode - kFirstMachineCode;
        JackPotManager::getInstance()->setJackPotWithMachineCode(machineIndex);
        machineJackPot->initVariables(machineIndex);
    }
    if (engine::Node* label = getChildByTag(kJackpotLabelTag)) runJackpotTick(label, kJackpotTick);
    removeChildByTag(kJackpotOverlayTag, true);
}

void GameScene::zXjackpotMenuCB(engine::Ref*) {
    if (!betJackPot) {
        removeChildByTag(kJackpotOverlayTag, true);
        return;
    }
    uint64_t amount = betJackPot->value;
    if (bottomBar) {
        if (auto* win = dynamic_cast<engine::Label*>(bottomBar->getChildByTag(kWinLabelTag)))
            win->setString(GameManager::getCurrencyFormatOfNumber(amount));
    }
    serverData->setprogressive_jackpot_winning_count(
        serverData->getprogressive_jackpot_winning_count() + 1);
    freeSpinMode = false;
    if (app()) app()->assignRewards(amount, true, BUTTON_CLICK_DEFAULT, false);
    int machineIndex = machineCode - kFirstMachineCode;
    betJackPot->resetAllJackpot();
    betJackPot->setmachineCode(machineIndex);
    betJackPot->setcurrentBet(currentBet);
    betJackPot->initVariables(machineIndex, currentBet);
    zXjackpotLabelIncrementHandling();
    removeChildByTag(kJackpotOverlayTag, true);
}
