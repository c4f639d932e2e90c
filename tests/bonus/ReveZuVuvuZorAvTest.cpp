#include "bonus/ReveZuVuvuZorAv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/BonusTimer.h"
#include "engine/AudioEngine.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "machines/reel_view/QMElementView.h"
#include "machines/reel_view/QMReel.h"
#include "machines/reel_view/QMReelView.h"
#include "store/IAPHandler.h"
#include "store/PurchaseDetails.h"
#include "tests/support/PopUpsTestBase.h"

namespace {

// The board's entrance ends with the welcome screen 4 s after the build.
const double kToWelcome = 4.1;
// The zoom-in effect's stand-in runs a second.
const double kZoomIn = 1.05;
const double kCoinFlight = 2.0;
const double kReset = 2.7;

class ReveZuVuvuZorAvTest : public testing_support::PopUpsTestBase {
  protected:
    void SetUp() override {
        PopUpsTestBase::SetUp();
        engine::Random::seed(24);
        lobby = runLobby();
        // The lobby past its loading layer, which takes every touch.
        lobby->removeChildByTag(LOADING_LAYER_TAG);
    }
    void TearDown() override {
        IAPHandler::destroyInstance();
        PurchaseDetails::destroyInstance();
        BonusTimer::destroyInstance();
        PopUpsTestBase::TearDown();
    }

    ReveZuVuvuZorAv* open(bool isFree, int streak = 0) {
        userDataInfo* user = userDataInfo::getInstance();
        user->setis_free_deal_no_deal_active(isFree);
        user->deal_no_deal_consecutive_days_count = streak;
        ReveZuVuvuZorAv* game = ReveZuVuvuZorAv::create(0);
        lobby->addChild(game, 5, MEGA_BONUS_LAYER_TAG);
        return game;
    }
    // The welcome screen closed by a touch anywhere.
    void touchScreen() {
        engine::EventDispatcher* events = director()->getEventDispatcher();
        events->dispatchTouchBegan(1, engine::Vec2(20, 20));
        events->dispatchTouchEnded(1, engine::Vec2(20, 20));
        frame();
    }
    ReveZuVuvuZorAv* ready(bool isFree, int streak = 0) {
        ReveZuVuvuZorAv* game = open(isFree, streak);
        advance(kToWelcome);
        EXPECT_NE(game->welcomeLayer(), nullptr);
        touchScreen();
        advance(0.6);
        return game;
    }
    // The box at that position of the board (its boxes in build order).
    static int tagAt(ReveZuVuvuZorAv* game, size_t position) {
        return game->boxButtons[position]->getTag();
    }
    void choose(ReveZuVuvuZorAv* game, int tag) {
        tap(game->boxWithTag(tag));
        advance(kZoomIn);
    }
    // A pick through the zoom reel: tap, spin, stop, the value's flight and the decision.
    void pick(ReveZuVuvuZorAv* game, int tag) {
        tap(game->boxWithTag(tag));
        advance(kZoomIn);
        tap(game->spinButton());
        advance(0.1);
        tap(game->spinButton());
        advance(1.8);
    }
    // The boxes of the board not yet opened, own box excluded, in board order.
    static std::vector<int> closedOthers(ReveZuVuvuZorAv* game) {
        std::vector<int> tags;
        for (engine::ui::Button* box : game->boxButtons)
            if (box->isEnabled() && box->getTag() != game->game.ownBoxTag)
                tags.push_back(box->getTag());
        return tags;
    }
    // Picks every box of the stage, then waits for the offer.
    void playStage(ReveZuVuvuZorAv* game) {
        while (game->game.picksLeft > 0) pick(game, closedOthers(game).front());
        advance(0.3);
    }
    int sent(const std::string& name, const std::string& first = "") {
        int count = 0;
        for (const auto& call : ServerData::getInstance()->sentCallsForTest())
            count += call.name == name && (first.empty() || call.args[0] == first);
        return count;
    }
    static int owed() { return ReveZuVuvuZorAv::owedPaidGames(); }
    static void owe(int games) {
        engine::UserDefault::getInstance()->setIntegerForKey(ReveZuVuvuZorAv::kOwedGamesKey, games);
    }
    int pages(ReveZuVuvuZorAv* game) {
        int count = 0;
        for (engine::Node* child : game->getChildren())
            count += child->getTag() == ReveZuVuvuZorAv::kPaidPageTag;
        return count;
    }

    static bool showsText(engine::Node* node, const std::string& text) {
        if (!node) return false;
        for (engine::Node* child : node->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if ((label && label->getString() == text) || showsText(child, text)) return true;
        }
        return false;
    }

    testing_support::PopUpTestLobby* lobby = nullptr;
};

std::vector<int> sortedTags(ReveZuVuvuZorAv* game) {
    std::vector<int> tags;
    for (engine::ui::Button* box : game->boxButtons) tags.push_back(box->getTag());
    std::sort(tags.begin(), tags.end());
    return tags;
}

}  // namespace

TEST_F(ReveZuVuvuZorAvTest, EachModeOpensWithItsTableUnitAndStripFactor) {
    ReveZuVuvuZorAv* free = ready(true);
    EXPECT_EQ(free->game.valueList.front(), 2);
    EXPECT_EQ(free->game.valueList.back(), 100);
    EXPECT_EQ(free->game.valueUnit, 500u);
    EXPECT_EQ(free->blurValueFactor, 1);
    EXPECT_EQ(free->paidPage(), nullptr);
    EXPECT_FALSE(free->isBusy);
    EXPECT_NE(free->valueItem(100), nullptr);
    free->removeFromParent();

    ReveZuVuvuZorAv* paid = ready(false);
    EXPECT_EQ(paid->game.valueList.front(), 50);
    EXPECT_EQ(paid->game.valueUnit, 2000u);
    EXPECT_NE(paid->paidPage(), nullptr);
    EXPECT_EQ(paid->blurValueFactor, 10);
    auto* item = dynamic_cast<engine::MenuItemSprite*>(paid->valueItem(1000));
    ASSERT_NE(item, nullptr);
    auto* image = dynamic_cast<engine::Sprite*>(item->getNormalImage());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getImageName(), "ZXKDealNoDeal/Home_Page/BuyerMultipliers/1000.png");
}

TEST_F(ReveZuVuvuZorAvTest, EveryBuildOfTheBoxesIsANewPermutation) {
    ReveZuVuvuZorAv* game = ready(true);
    std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(sortedTags(game), all);
    std::vector<int> first;
    for (engine::ui::Button* box : game->boxButtons) first.push_back(box->getTag());
    game->resetDealNoDealUi(true);
    advance(3.5);
    EXPECT_EQ(sortedTags(game), all);
    std::vector<int> second;
    for (engine::ui::Button* box : game->boxButtons) second.push_back(box->getTag());
    EXPECT_NE(first, second);
    for (engine::ui::Button* box : game->boxButtons) EXPECT_TRUE(box->isVisible());
}

// A touch closes the welcome screen; its 15 s time-out then finds nothing to close, and the
// paid page comes up once.
TEST_F(ReveZuVuvuZorAvTest, TheWelcomeClosesOnceByATouchOrItsTimeOut) {
    ReveZuVuvuZorAv* game = open(false);
    advance(kToWelcome);
    ASSERT_NE(game->welcomeLayer(), nullptr);
    EXPECT_TRUE(game->isBusy);
    touchScreen();
    EXPECT_EQ(game->welcomeLayer(), nullptr);
    EXPECT_EQ(pages(game), 1);
    advance(16);
    EXPECT_EQ(pages(game), 1);
    game->removeFromParent();

    ReveZuVuvuZorAv* waited = open(false);
    advance(kToWelcome + 14.8);
    EXPECT_NE(waited->welcomeLayer(), nullptr);
    advance(0.3);
    EXPECT_EQ(waited->welcomeLayer(), nullptr);
    EXPECT_EQ(pages(waited), 1);
}

TEST_F(ReveZuVuvuZorAvTest, HowToPlaySlidesOutOnATouchAndGoesAtOnceAfterThirtySeconds) {
    ReveZuVuvuZorAv* game = ready(true);
    tap(game->playButton);
    ASSERT_NE(game->howToPlayLayer(), nullptr);
    advance(0.5);
    touchScreen();
    EXPECT_EQ(game->howToPlayLayer(), nullptr);
    size_t children = game->getChildren().size();
    advance(0.5);
    EXPECT_EQ(game->getChildren().size(), children - 1) << "the picture slid out first";

    tap(game->playButton);
    ASSERT_NE(game->howToPlayLayer(), nullptr);
    children = game->getChildren().size();
    advance(30.1);
    EXPECT_EQ(game->howToPlayLayer(), nullptr);
    EXPECT_EQ(game->getChildren().size(), children - 1);
}

// The own box, then the zoom reel: idle at 3 points a frame, racing at 27, a stop before the
// spin ignored; the value lands on its side board, faded.
TEST_F(ReveZuVuvuZorAvTest, TheOwnBoxThenAPickThroughTheZoomReel) {
    ReveZuVuvuZorAv* game = ready(true);
    int own = tagAt(game, 0);
    tap(game->boxWithTag(own));
    tap(game->boxWithTag(tagAt(game, 1)));  // during the zoom-in: ignored
    advance(kZoomIn);
    EXPECT_EQ(game->game.ownBoxTag, own);
    EXPECT_EQ(game->boxWithTag(own)->getNormalImage(), "ZXKDealNoDeal/Home_Page/golden_reel.png");
    EXPECT_FALSE(game->closeButton()->isVisible());
    EXPECT_EQ(sent("callDealNoDealService", "PLAY"), 1);
    EXPECT_EQ(game->game.picksLeft, 4);
    EXPECT_EQ(game->picksLeftText->getImageName(), "ZXKDealNoDeal/Home_Page/you_have_text_0.png")
        << "the text shows the picks left at the tap";

    int box = tagAt(game, 5);
    tap(game->boxWithTag(box));
    advance(kZoomIn);
    ASSERT_EQ(game->zoomReelViews.size(), 1u);
    QMReelView* reel = game->zoomReelViews.front();
    EXPECT_FLOAT_EQ(reel->getSpeed(), 3);
    EXPECT_TRUE(reel->getModel()->megaBash);
    ASSERT_EQ(reel->strip.size(), 12u);
    // Points per frame, whatever the frame's time; a view that wrapped is left out.
    auto moved = [this, reel] {
        std::vector<float> before;
        for (QMElementView* view : reel->strip) before.push_back(view->getPositionY());
        advance(1.0 / 60);
        float step = 0;
        for (size_t i = 0; i < before.size(); ++i)
            step = std::max(step, before[i] - reel->strip[i]->getPositionY());
        return step;
    };
    EXPECT_FLOAT_EQ(moved(), 3);
    EXPECT_EQ(game->model().openedBoxes, (std::vector<int>{own, box}));
    game->spinOrStop();
    EXPECT_FLOAT_EQ(reel->getSpeed(), 27);
    EXPECT_FLOAT_EQ(moved(), 27);
    EXPECT_TRUE(game->valueItem(game->game.valueList[size_t(box)])->isEnabled());
    tap(game->spinButton());
    advance(1.8);
    EXPECT_FALSE(game->valueItem(game->game.valueList[size_t(box)])->isEnabled());
    EXPECT_TRUE(game->zoomReelViews.empty());
    EXPECT_FALSE(game->isBusy);
    EXPECT_EQ(game->game.picksLeft, 3);
}

// Three refusals leave the own box left of the centre and one other right of it, both
// doubled; the final pick pays the box left closed.
TEST_F(ReveZuVuvuZorAvTest, NoDealToTheEndPaysTheBoxLeftClosedOnce) {
    GameManager::getInstance()->setChips(100000, ChipsSource::Set);
    ReveZuVuvuZorAv* game = ready(true);
    int own = tagAt(game, 3);
    choose(game, own);
    std::vector<std::string> units;
    for (int stage = 0; stage < 3; ++stage) {
        playStage(game);
        ASSERT_NE(game->offerLayer(), nullptr) << stage;
        units.push_back(game->offerUnitsText());
        // The amount with separators, the units with two blanks after the X.
        EXPECT_TRUE(showsText(game->offerLayer(), game->offerUnitsText() + " X  500")) << stage;
        EXPECT_TRUE(showsText(game->offerLayer(),
                              GameManager::getCurrencyFormatOfNumber(game->game.currentOffer)));
        tap(game->noDealButton());
        tap(game->noDealButton());  // a second press is ignored
        advance(0.4);
        EXPECT_EQ(game->offerLayer(), nullptr);
        EXPECT_EQ(game->game.offersRefused, stage + 1);
    }
    EXPECT_TRUE(game->game.offerHistory.empty());
    ASSERT_EQ(game->boxButtons.size(), 2u);
    engine::ui::Button* mine = game->boxWithTag(own);
    int other = closedOthers(game).front();
    engine::ui::Button* theirs = game->boxWithTag(other);
    EXPECT_LT(mine->getPositionX(), theirs->getPositionX());
    EXPECT_FLOAT_EQ(mine->getScaleX(), 2.0f);
    EXPECT_EQ(game->game.picksLeft, 1);

    // Opening the own box pays the other one.
    pick(game, own);
    advance(3.6);
    ASSERT_NE(game->resultLayer(), nullptr);
    uint64_t prize = uint64_t(game->game.valueList[size_t(other)]) * 500;
    EXPECT_EQ(game->game.winAmount, prize);
    EXPECT_EQ(sent("callDealNoDealService", "COLLECT"), 1);
    EXPECT_EQ(sent("callDealNoDealPaidChipsService"), 0);
    EXPECT_FALSE(userDataInfo::getInstance()->getis_free_deal_no_deal_active());
    tap(game->collectButton());
    tap(game->collectButton());
    EXPECT_EQ(GameManager::getInstance()->getChips(), 100000 + prize);
    advance(kCoinFlight);
    EXPECT_EQ(game->resultLayer(), nullptr);
    EXPECT_EQ(game->questionLayer(), nullptr) << "no own box left to show";
    advance(kReset);
    EXPECT_NE(game->paidPage(), nullptr) << "the next game is a paid one";
    EXPECT_EQ(GameManager::getInstance()->getChips(), 100000 + prize);
}

// A paid game bought on the page: the page goes and the close button with it; a DEAL at the
// first offer reports the win twice, takes the game off the owed count and then offers the
// own box.
TEST_F(ReveZuVuvuZorAvTest, APaidGameDealtAtTheFirstOfferIsReportedAndSettled) {
    GameManager::getInstance()->setChips(500000, ChipsSource::Set);
    ReveZuVuvuZorAv* game = ready(false);
    ASSERT_NE(game->paidPage(), nullptr);
    owe(1);
    game->inAppSuceed();
    EXPECT_EQ(game->paidPage(), nullptr);
    EXPECT_FALSE(game->closeButton()->isVisible());
    EXPECT_TRUE(game->paidGameInPlay());
    EXPECT_FALSE(game->isBusy);
    int own = tagAt(game, 0);
    choose(game, own);
    EXPECT_EQ(sent("callDealNoDealService"), 0);
    playStage(game);
    ASSERT_NE(game->offerLayer(), nullptr);
    uint64_t offer = game->game.currentOffer;
    EXPECT_EQ(offer % 20, 0u);
    tap(game->dealButton());
    tap(game->dealButton());
    tap(game->noDealButton());
    advance(0.4);
    ASSERT_NE(game->resultLayer(), nullptr);
    EXPECT_EQ(game->game.winAmount, offer);
    EXPECT_EQ(game->game.offersRefused, 0);
    EXPECT_EQ(sent("callDealNoDealPaidChipsService"), 1);
    EXPECT_EQ(sent("updateData", "coins"), 1);
    EXPECT_EQ(owed(), 0);
    EXPECT_EQ(game->resultUnitsText(), boxgame::unitsText(offer, 2000));
    tap(game->collectButton());
    EXPECT_EQ(GameManager::getInstance()->getChips(), 500000 + offer);
    advance(kCoinFlight);
    ASSERT_NE(game->questionLayer(), nullptr);
    tap(game->ownBoxSpinButton());
    advance(kZoomIn);
    tap(game->spinButton());
    advance(0.1);
    tap(game->spinButton());
    advance(1.8);
    EXPECT_EQ(game->offerLayer(), nullptr) << "the own box shown, no offer follows";
    advance(kReset);
    EXPECT_NE(game->paidPage(), nullptr);
    EXPECT_EQ(GameManager::getInstance()->getChips(), 500000 + offer);
}

TEST_F(ReveZuVuvuZorAvTest, TheStreakPanelDrawsItsBarsClampedToTheImagesThatExist) {
    struct Case {
        int streak;
        std::vector<std::string> images;
    };
    const std::string P = "ZXKDealNoDeal/Home_Page/BuyerMultipliers/";
    const Case cases[] = {
        {0, {"yellow", P + "0.png"}},
        {2, {"green", "green", "yellow", P + "2.png"}},
        {7, {"green", "green", "yellow", P + "2.png"}},
        {-3, {"yellow", P + "0.png"}},
    };
    for (const Case& c : cases) {
        ReveZuVuvuZorAv* game = ready(false, c.streak);
        EXPECT_EQ(game->streakImages(), c.images) << c.streak;
        game->removeFromParent();
    }
}

// The streak panel waits out the page's entry; its info panel counts down to the daily wheel
// and enables its collect when the wheel is due.
TEST_F(ReveZuVuvuZorAvTest, TheInfoPanelCountsDownToTheDailyWheel) {
    BonusTimer* timer = BonusTimer::getInstance();
    timer->setTime("bonus_day", 2);
    ReveZuVuvuZorAv* game = open(false);
    advance(kToWelcome);
    touchScreen();
    tap(game->streakPanel());
    EXPECT_FALSE(game->infoCloseButton()->getParent()->isVisible()) << "busy during the entry";
    advance(0.6);
    tap(game->streakPanel());
    EXPECT_TRUE(game->infoCloseButton()->getParent()->isVisible());
    EXPECT_FALSE(game->buyButton()->isEnabled());
    EXPECT_FALSE(game->pageCloseButton()->isVisible());
    EXPECT_FALSE(game->collectButtonRef->isEnabled());
    EXPECT_EQ(game->countdownLabelRef->getString(), "00:00:02");
    timer->setTime("bonus_day", 0);  // the countdown ran out
    advance(1.0);
    EXPECT_TRUE(game->collectButtonRef->isEnabled());
    tap(game->infoCloseButton());
    EXPECT_TRUE(game->buyButton()->isEnabled());
    EXPECT_TRUE(game->pageCloseButton()->isVisible());
    EXPECT_FALSE(game->isBusy);
}

// The daily wheel spun from the page: on the third day the popup closes, else the page comes
// back with one more bar.
TEST_F(ReveZuVuvuZorAvTest, TheDailyWheelFromThePageClosesOrRebuildsIt) {
    for (int streak : {1, 2}) {
        BonusTimer::getInstance()->setTime("bonus_day", 0);
        ReveZuVuvuZorAv* game = ready(false, streak);
        game->retain();
        tap(game->streakPanel());
        ASSERT_TRUE(game->collectButtonRef->isEnabled());
        tap(game->collectButtonRef);
        frame();
        if (streak == 2) {
            EXPECT_EQ(lobby->getChildByTag(MEGA_BONUS_LAYER_TAG), nullptr);
            EXPECT_TRUE(userDataInfo::getInstance()->getis_free_deal_no_deal_active());
        } else {
            EXPECT_EQ(lobby->getChildByTag(MEGA_BONUS_LAYER_TAG), game);
            EXPECT_EQ(pages(game), 1);
            EXPECT_EQ(game->streakImages().size(), 4u);
            EXPECT_FALSE(game->collectButtonRef->isEnabled());
            game->removeFromParent();
        }
        game->release();
        lobby = runLobby();
        lobby->removeChildByTag(LOADING_LAYER_TAG);
    }
}

TEST_F(ReveZuVuvuZorAvTest, ThePagesCloseButtonClosesThePopupAndGivesTheLobbyBack) {
    ReveZuVuvuZorAv* game = ready(false);
    lobby->keyboardEnabled = false;
    app->setshowingScreen(true);
    tap(game->pageCloseButton());
    EXPECT_EQ(lobby->getChildByTag(MEGA_BONUS_LAYER_TAG), nullptr);
    EXPECT_TRUE(lobby->keyboardEnabled);
    EXPECT_FALSE(app->getshowingScreen());
}

// A game owed from a verdict that found the game closed, in its welcome or in a free game is
// played in place of the page; two owed are played one after the other.
TEST_F(ReveZuVuvuZorAvTest, OwedPaidGamesArePlayedInPlaceOfThePage) {
    owe(1);  // bought with the game closed
    ReveZuVuvuZorAv* closed = ready(false);
    EXPECT_EQ(closed->paidPage(), nullptr);
    EXPECT_TRUE(closed->paidGameInPlay());
    EXPECT_EQ(owed(), 1) << "owed until its result";
    closed->removeFromParent();

    ReveZuVuvuZorAv* welcome = open(false);
    advance(kToWelcome);
    owe(1);
    welcome->inAppSuceed();  // no page waits: the count keeps it
    EXPECT_FALSE(welcome->paidGameInPlay());
    touchScreen();
    EXPECT_TRUE(welcome->paidGameInPlay());
    EXPECT_EQ(welcome->paidPage(), nullptr);
    welcome->removeFromParent();

    owe(0);
    ReveZuVuvuZorAv* free = ready(true);
    owe(2);
    free->inAppSuceed();
    EXPECT_FALSE(free->paidGameInPlay());
    for (int game = 0; game < 3; ++game) {
        choose(free, tagAt(free, 0));
        playStage(free);
        tap(free->dealButton());
        advance(0.4);
        tap(free->collectButton());
        advance(kCoinFlight);
        tap(free->ownBoxBackButton());
        advance(kReset);
        EXPECT_EQ(owed(), 2 - game) << game;
        EXPECT_EQ(free->paidGameInPlay(), game < 2) << game;
        EXPECT_EQ(free->paidPage() != nullptr, game == 2) << game;
    }
}

// All twelve effects with the music on, only the box tap's with the sound alone, none with
// both off; what was loaded is unloaded with the popup.
TEST_F(ReveZuVuvuZorAvTest, EffectsArePreloadedAndUnloadedByTheSoundSwitches) {
    struct Case {
        bool music, sound;
        size_t loaded;
    };
    const std::string selection = "sounds/dealMachineSelection.mp3";
    for (const Case& c : {Case{true, true, 12}, Case{false, true, 1}, Case{false, false, 0}}) {
        QMUserDefault::getInstance()->setBoolForKey("music", c.music);
        QMUserDefault::getInstance()->setBoolForKey("sound", c.sound);
        engine::AudioEngine::reset();
        ReveZuVuvuZorAv* game = open(true);
        size_t loaded = 0;
        for (const std::string& file : game->soundFiles)
            loaded += engine::AudioEngine::isEffectLoaded(file);
        EXPECT_EQ(loaded, c.loaded) << c.music << c.sound;
        EXPECT_EQ(engine::AudioEngine::isEffectLoaded(selection), c.loaded > 0);
        game->removeFromParent();
        frame();
        EXPECT_FALSE(engine::AudioEngine::isEffectLoaded(selection));
    }
}

// Opened by a promotion's link, the popup clears the mark and drops the promotion's popup id
// from the queue when it goes.
TEST_F(ReveZuVuvuZorAvTest, ClosingWhatAPromotionOpenedDropsThePromotionFromTheQueue) {
    ReveZuVuvuZorAv* game = ready(true);
    app->promotionOpenedFeature = true;
    popUps()->popupQueue.push_back(POPUP_PROMOTION);
    tap(game->closeButton());
    frame();
    EXPECT_EQ(lobby->getChildByTag(MEGA_BONUS_LAYER_TAG), nullptr);
    EXPECT_FALSE(app->promotionOpenedFeature);
    EXPECT_TRUE(std::find(popUps()->popupQueue.begin(), popUps()->popupQueue.end(),
                          POPUP_PROMOTION) == popUps()->popupQueue.end());
}
