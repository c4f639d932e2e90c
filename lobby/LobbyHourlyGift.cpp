// The hourly gift's page: collect the server's amount at once, or open the box for a drawn
// one; buyers get twice either. The draw and the sums are LobbyBonusRules'.

#include "app/BonusTimer.h"
#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/ScrollView.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyBonusRules.h"
#include "lobby/PopUps.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "store/AdvertiseHandler.h"

namespace {

// Shows the gift's page as a dimming overlay on the lobby and pays by one of two ways that meet in
// collectHoulryBonus. hourlyMenuCB tells the ways apart by the pressed item's tag: the collect
// button pays at once, the box first plays its burst and passes through openHourlyBoxWithAmount,
// which draws the sum and counts it up. collectHoulryBonus reports to the server, restarts the
// timer, credits the coins and closes the page. hourlyCollecting bars further presses from the
// first accepted one until the page is gone.
const int kPageZ = 10;
const char* kFolder = "lobby/HourlyBonusGifted/";
const char* kPlateCountKey = "rotateRewardAmt";

// A looping animation of the page; nothing when its file is missing.
engine::GAFObject* pageAnimation(const std::string& file, bool running) {
    // A null result is normal, so callers test it before they place the animation. With running
    // false the object is returned unstarted, and the caller picks a sequence and starts it.
    engine::GAFAsset* asset = engine::GAFAsset::create(std::string(kFolder) + file);
    if (!asset) return nullptr;
    return running ? asset->createObjectAndRun(true) : asset->createObject();
}

bool isBuyer() {
    return QMUserDefault::getInstance()->getBoolForKey("is_buyer");
}

}  // namespace

// Each call is a fresh draw. Call it once for an opened box and pass the result on, or the sum
// shown and the sum paid would differ.
uint64_t Lobby::getHourlygiftAmount() {
    return LobbyBonusRules::hourlyAmountFor(engine::Random::next31());
}

void Lobby::setHourlyPage() {
    // The overlay's tag marks an open page, so a second call leaves the first one and its running
    // collection untouched.
    if (getChildByTag(LOBBY_PAGE_TAG)) return;
    if (application) application->setshowingScreen(true);
    setMachineListEnabled(false);
    // Makes the buttons live again, also when an earlier page went away before its collection
    // finished and left the flag set.
    hourlyCollecting = false;

    engine::LayerColor* overlay = engine::LayerColor::create(engine::Color4B(0, 0, 0, 160));
    overlay->setPosition(engine::Vec2(0, 0));
    setTouchSwallowing(overlay);
    addChild(overlay, kPageZ, LOBBY_PAGE_TAG);
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    engine::Sprite* background = helper->getSprite(std::string(kFolder) + "Hourly_BonusBG.png", "");
    background->setPosition(engine::Vec2(visibleOrigin.x + visibleSize.width / 2,
                                         visibleOrigin.y + visibleSize.height / 2));
    overlay->addChild(background, 0, HOURLY_PAGE_BACKGROUND_TAG);
    engine::Size size = background->getContentSize();
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2(0, 0));
    background->addChild(menu, 1);

    if (engine::GAFObject* border =
            pageAnimation("hourly_bonus_border/hourly_bonus_border.gaf", true)) {
        border->setPosition(engine::Vec2(0, size.height));
        background->addChild(border, 0, HOURLY_PAGE_ART_TAG);
    }
    // The picture depends on the buyer flag alone; the sum paid is worked out later, when a button
    // is pressed.
    engine::Sprite* amount = helper->getSprite(
        std::string(kFolder) + (isBuyer() ? "Hourly_1000.png" : "Hourly_500.png"), "");
    amount->setPosition(engine::Vec2(0.2f * visibleSize.width, 0.18f * visibleSize.height));
    background->addChild(amount);
    if (engine::GAFObject* coins =
            pageAnimation("hourly_bonus_coins/hourly_bonus_coins.gaf", true)) {
        coins->setPosition(engine::Vec2(0.12f * visibleSize.width, 0.54f * size.height));
        background->addChild(coins, 0, HOURLY_PAGE_ART_TAG);
    }
    if (engine::GAFObject* title = pageAnimation(
            "hourly_bonus_textcollectbonus/hourly_bonus_textcollectbonus.gaf", true)) {
        title->setPosition(engine::Vec2(0.3f * size.width, 0.85f * size.height));
        background->addChild(title, 0, HOURLY_PAGE_ART_TAG);
    }
    // One handler serves all three items; the tag given to each decides what a press does.
    auto press = [this](engine::Ref* sender) { hourlyMenuCB(sender); };
    engine::MenuItem* collect = helper->createMenuItemAndPosition(
        std::string(kFolder) + "collect.png", std::string(kFolder) + "collect.png",
        engine::Vec2(0.8f * size.width, 0.14f * size.height), press, HOURLY_BUTTON_TAG, false,
        false);
    menu->addChild(collect);
    // Shares its tag with the box below, so pressing either opens the box.
    engine::MenuItem* getIt = helper->createMenuItemAndPosition(
        std::string(kFolder) + "get_it.png", std::string(kFolder) + "get_it.png",
        engine::Vec2(0, 0.14f * size.height), press, HOURLY_BOX_TAG, false, false);
    // Set after creation because the item's own width is needed: on a background 1000 wide, an
    // item 200 wide is centred at 900 and touches the right edge.
    getIt->setPositionX(size.width - getIt->getContentSize().width / 2);
    menu->addChild(getIt);
    engine::MenuItem* box = helper->createMenuItemAndPosition(
        std::string(kFolder) + "box_1.png", std::string(kFolder) + "box_1.png",
        engine::Vec2(0.72f * size.width, 0.44f * size.height), press, HOURLY_BOX_TAG, false, false);
    menu->addChild(box);
    // Kept in a member so that hourlyMenuCB can switch it to the burst. The page's node tree owns
    // it, so the pointer is valid only while the page stands.
    hourlyBoxAnimation = pageAnimation("hourly_bonus_box/hourly_bonus_box.gaf", false);
    if (hourlyBoxAnimation) {
        engine::Size boxSize = box->getContentSize();
        // The offset is in units of the box's size, from its lower left corner: for a box of 100
        // by 100 it is (-130, 183).
        hourlyBoxAnimation->setPosition(
            engine::Vec2(-1.3f * boxSize.width, 1.83f * boxSize.height));
        hourlyBoxAnimation->playSequence("normal", true);
        hourlyBoxAnimation->start();
        box->addChild(hourlyBoxAnimation, 0, HOURLY_BOX_ANIMATION_TAG);
    }

    resizer->setFinalScaling(background);
    helper->easyBackOutAnimToPopup(background, 0.2f);
    if (application) application->jukeBox(1080, false, "sounds/", false);
    // The overlay darkens once the background has popped in. The action runs on the overlay
    // itself, so it cannot outlive the pointer it captures.
    overlay->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f),
         engine::CallFunc::create([overlay] { overlay->setOpacity(220); })}));
}

void Lobby::hourlyMenuCB(engine::Ref* sender) {
    // Presses are dropped during a scene change, while a collection is under way, or while the
    // busy overlay lies on the lobby's parent.
    if (application && application->getChangingScene()) return;
    if (hourlyCollecting) return;
    if (getParent() && getParent()->getChildByTag(BUSY_OVERLAY_TAG)) return;
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    if (item->getTag() == HOURLY_BOX_TAG) {
        // Set before the 0.7 second wait for the burst, otherwise a second press in that time
        // could start another collection.
        hourlyCollecting = true;
        if (hourlyBoxAnimation) {
            hourlyBoxAnimation->playSequence("blast", false);
            hourlyBoxAnimation->start();
        }
        if (application) application->jukeBox(1031, false, "sounds/", false);
        scheduleOnce(schedule_selector(Lobby::openHourlyBoxWithAmount), 0.7f);
    } else if (item->getTag() == HOURLY_BUTTON_TAG) {
        hourlyCollecting = true;
        // The server's value is signed. It is raised to at least 0 before the cast, because -1 as
        // uint64_t would be 18446744073709551615 coins.
        int64_t amount = ServerData::getInstance()->gethourly_bonus_coins();
        collectHoulryBonus(LobbyBonusRules::forBuyer(amount > 0 ? uint64_t(amount) : 0, isBuyer()),
                           false);
    }
}

void Lobby::openHourlyBoxWithAmount(float) {
    // The page may have gone during the delay; then nothing is drawn and nothing is paid.
    engine::Node* overlay = getChildByTag(LOBBY_PAGE_TAG);
    if (!overlay) return;
    // Fixed once, buyer's share included. The count and the collection both use this value, so the
    // plate ends on what is credited.
    uint64_t amount = LobbyBonusRules::forBuyer(getHourlygiftAmount(), isBuyer());
    engine::Sprite* plate =
        QMCAppHelper::getInstance()->getSprite("dailyChallenges/win_number_display.png", "");
    plate->setPosition(engine::Vec2(visibleSize.width / 2, visibleSize.height / 2));
    engine::Size plateSize = plate->getContentSize();
    engine::Label* label = CustomLabel::createWithTTF(
        "0", "fonts/TT0504M_.TTF", 30, engine::Size(0.78f * plateSize.width, plateSize.height), 10);
    if (!label) {
        label = engine::Label::create();
        label->setString("0");
    }
    label->setPosition(engine::Vec2(plateSize.width / 2, plateSize.height / 2));
    label->setColor(engine::Color3B(255, 255, 255));
    plate->addChild(label);
    overlay->addChild(plate, 2);
    plate->setScale(0.8f);
    plate->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.3f, 1.0f), engine::ScaleTo::create(0.3f, 1.3f)}));

    // The plate counts through the amount's steps, then the coins are collected.
    auto steps = std::make_shared<std::vector<uint64_t>>(LobbyBonusRules::boxCountUp(amount));
    auto next = std::make_shared<size_t>(0);
    // Needs at least one step in the list, as does the size() - 1 below, which would wrap round on
    // an empty one.
    label->setString(GameManager::getCurrencyFormatOfNumber(steps->front()));
    if (application) application->jukeBox(1010, false, "sounds/", false);
    // On the plate's label, not the lobby: a page the back key took goes with its count.
    label->schedule(
        [this, label, steps, next](float) {
            // The counter moves before the test. With four steps the first is already on the
            // plate, ticks one and two show the second and third, and tick three shows the last
            // and stops. With a single step the first tick ends the count.
            if (++*next >= steps->size() - 1) {
                label->unschedule(kPlateCountKey);
                label->setString(GameManager::getCurrencyFormatOfNumber(steps->back()));
                if (application) application->jukeBoxStop(1010);
                return;
            }
            label->setString(GameManager::getCurrencyFormatOfNumber((*steps)[*next]));
        },
        0.05f, kPlateCountKey);
    // Waits a fixed two seconds, room for 40 ticks of the count, and does not check that the count
    // has ended. It hangs on the label, so it goes with the page; the coins are credited only when
    // it fires.
    label->runAction(engine::Sequence::create(
        {engine::DelayTime::create(2.0f),
         engine::CallFunc::create([this, amount] { collectHoulryBonus(amount, true); })}));
}

void Lobby::collectHoulryBonus(uint64_t coins, bool viaBox) {
    // Set before the credit, since the box branch reads it again for the label on the top bar.
    pendingBonusCoins = coins;
    // The server is told and the hour restarted whether or not the credit below succeeds, so a
    // refusal at the cap still uses up this gift.
    ServerData::getInstance()->collectBonus("hourly_bonus", int64_t(coins));
    BonusTimer* timer = BonusTimer::getInstance();
    timer->setTime("bonus_hour", LobbyBonusRules::kHourlySeconds);
    timer->setHaveHourBonus(false);
    startUpdator();
    bool credited = creditCoins(coins, ChipsSource::Collection, CountUpCaller::Hourly);
    bool buyer = isBuyer();
    if (!credited) {
        // Refused at the cap: nothing counts up or flies.
    } else if (viaBox) {
        if (application) application->setshowingScreen(true);
        // A count already running is left to go on and only the top bar is refreshed; starting a
        // second would have two counts on the same figure.
        if (isCountingUp()) {
            if (topBar) topBar->updateUserCurrentCoins(0);
        } else {
            if (application) application->jukeBox(1012, false, "sounds/", false);
            startCountUp();
        }
        if (topBar && pendingBonusCoins != 0) topBar->addSurpiseBonusCoinsLbl(pendingBonusCoins);
        if (!buyer) AdvertiseHandler::getInstance()->showHourlyBonusAdvertisement();
        if (application) application->setshowingScreen(false);
    } else {
        coinsAnimation(BUTTON_CLICK_DEFAULT, coins, !buyer);
    }
    // Puts the lobby's button back into its waiting state: the animation is stopped, set to its
    // looping sequence and started again, and the label is shown.
    if (hourlyButton) {
        if (auto* animation =
                dynamic_cast<engine::GAFObject*>(hourlyButton->getChildByTag(HOURLY_BUTTON_TAG))) {
            animation->stop();
            animation->playSequence("movement_anim", true);
            animation->start();
        }
    }
    if (hourlyLabel) {
        hourlyLabel->setVisible(true);
        hourlyLabel->setTag(HOURLY_LABEL_TAG);
    }
    // hourlyCollecting stays set through the closing animation, so the buttons remain dead until
    // the page is removed.
    closeHourlyPage();
}

void Lobby::closeHourlyPage() {
    engine::Node* overlay = getChildByTag(LOBBY_PAGE_TAG);
    if (!overlay) return;
    if (engine::Node* background = overlay->getChildByTag(HOURLY_PAGE_BACKGROUND_TAG))
        QMCAppHelper::getInstance()->easyBackInAnimToPopup(background, 0.2f);
    // The delay equals the background's 0.2 second closing animation; removing the overlay sooner
    // would cut it off.
    overlay->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.2f), engine::CallFunc::create([this, overlay] {
             // Cleared before the overlay goes, because the removal takes the box's animation with
             // it and the member would be left dangling.
             hourlyBoxAnimation = nullptr;
             overlay->removeFromParentAndCleanup(true);
             setMachineListEnabled(true);
             setShowingScreen(false);
             if (application) application->setshowingScreen(false);
             if (dimOverlay) dimOverlay->clear();
             hourlyCollecting = false;
             // Comes after the removal: until then the page's sprites still hold their textures,
             // and those would count as used.
             engine::TextureCache::getInstance()->removeUnusedTextures();
         })}));
}

void Lobby::createHourlyBonusTwoXImage() {
    engine::Sprite* mark = QMCAppHelper::getInstance()->createWithSprite("lobby/BottomBar/2x.png",
                                                                         engine::Vec2(0, 0), 0);
    // Done before the scale is read for the pulse below.
    resizer->setFinalScaling(mark);
    if (hourlyButton) {
        engine::Size button = hourlyButton->getContentSize();
        engine::Vec2 at = hourlyButton->getPosition();
        // The mark is a child of the lobby, while the button's position is relative to its panel,
        // so the panel's position is added. With the panel at (0, 10) and a 100 by 80 button at
        // (300, 40), the mark lands at (320, 54).
        if (bottomPanel) at = at + bottomPanel->getPosition();
        mark->setPosition(engine::Vec2(at.x + 0.2f * button.width, at.y + 0.05f * button.height));
    }
    addChild(mark, 2);
    // The pulse is relative to the resized scale: at 0.8 the mark swings between 0.88 and 0.8.
    // Plain targets of 1.1 and 1 would undo the resizing.
    float scale = mark->getScaleX();
    mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 1.1f * scale), engine::ScaleTo::create(0.2f, scale)})));
}
