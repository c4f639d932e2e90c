// The machine scene's tournament panel: connecting, the ranks, the end of a round and its
// results.

#include "slot/GameScene.h"

#include <cstdio>
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMUserDefault.h"
#include "app/StoredKeys.h"
#include "engagement/QMTournament.h"
#include "engagement/tournamentWin.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemSprite.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "lobby/Lobby.h"
#include "server/ServerData.h"
#include "slot/GameSceneParts.h"
#include "slot/MachineTraits.h"
#include "store/AdvertiseHandler.h"

using namespace game_scene_parts;

namespace {

const char kArialBlack[] = "fonts/arial_black.ttf";

// Looks at the first entry only, so callers still have to test the tournament they pick before
// using it.
bool tournamentsExist(const GameApplication* app) {
    return app && app->tournamentRunning && app->tournaments[0];
}

// Falls back to the first tier when no flag is set, so the result is a valid index from 0 to 2 in
// any case.
int shownTier(const bool (&activeTier)[3]) {
    for (int i = 0; i < 3; ++i) {
        if (activeTier[i]) return i;
    }
    return 0;
}

// Ranks take their suffix by the last digit only, so 11 reads "11st".
std::string rankText(int rank) {
    const char* format = "%dth";
    switch (rank % 10) {
        case 1:
            format = "%dst";
            break;
        case 2:
            format = "%dnd";
            break;
        case 3:
            format = "%drd";
            break;
        default:
            break;
    }
    char text[24];
    std::snprintf(text, sizeof text, format, rank);
    return text;
}

// Empty above rank 50: no verdict is shown.
std::string verdictText(int rank) {
    // A rank of 0 or below fits none of the ranges either and gets the empty text too.
    if (rank >= 1 && rank <= 3) return "Incredible!";
    if (rank >= 4 && rank <= 10) return "Excellent!";
    if (rank >= 11 && rank <= 30) return "Very Good!";
    if (rank >= 31 && rank <= 50) return "Good!";
    return std::string();
}

// The prize of the top three ranks: 60, 25 and 15 % of the pool, the fraction dropped.
uint64_t prizeOfRank(int rank, int64_t pool) {
    // An empty or negative pool ends here; the casts below would turn a negative one into a huge
    // number.
    if (pool <= 0) return 0;
    const uint64_t shares[] = {60, 25, 15};
    if (rank < 1 || rank > 3) return 0;
    // Whole hundreds and the remainder are multiplied separately, because the pool times 60 could
    // overflow. For rank 2 and a pool of 1050, 10 times 25 gives 250 and 50 times 25 over 100
    // gives 12, so the prize is 262.
    return static_cast<uint64_t>(pool) / 100 * shares[rank - 1] +
           static_cast<uint64_t>(pool) % 100 * shares[rank - 1] / 100;
}

// The bounding box is in the parent's coordinates, the same ones setPosition takes, so one label
// can be placed from the bottom of another under the same parent.
float bottomOf(const engine::Node* node) {
    return node->getBoundingBox().getMinY();
}

}  // namespace

// ----- Tournaments -----

void GameScene::setCurrentTournament() {
    if (!tournamentsExist(app())) return;
    int shown;
    if (currentBet >= 50 && currentBet <= 500) {
        shown = 0;
    } else if (currentBet >= 501 && currentBet <= 10000) {
        shown = 1;
    } else if (currentBet >= 50000) {
        shown = 2;
    } else {
        return;
    }
    // Leaves one tier both active and visible. The two must agree, since finishTournament picks by
    // activeTier while updateTournamentsData looks for the visible tournament. A currentBet of 600
    // gives shown = 1, so the middle one appears and the other two are hidden.
    for (int i = 0; i < 3; ++i) {
        activeTier[i] = i == shown;
        if (QMTournament* tournament = app()->tournaments[i]) tournament->setVisible(i == shown);
    }
}

void GameScene::updateTournamentsData(uint64_t win) {
    if (!app()) return;
    // Points are the win in units of lineBets, the fraction dropped: a win of 1010 at 25 line bets
    // gives 40 points. lineBets must not be 0 here.
    uint64_t points = win / static_cast<uint64_t>(traits().lineBets);
    for (QMTournament* tournament : app()->tournaments) {
        // Only the first visible tournament gets the points, which fits the single one that
        // setCurrentTournament leaves showing.
        if (tournament && tournament->isVisible()) {
            tournament->updateMyPts(static_cast<int64_t>(points));
            return;
        }
    }
}

// Runs when the panel has slid in, from the retry button, and 30 seconds after a round has ended.
// It therefore has to cope with what an earlier run left behind: the rays and the status label are
// made once and then shown again.
void GameScene::connectingTournament(float) {
    if (retryButton) {
        // The button sits in a menu on the plate.
        engine::Node* plate =
            retryButton->getParent() ? retryButton->getParent()->getParent() : nullptr;
        if (plate) plate->removeFromParentAndCleanup(true);
        // The button goes away with its plate, so the pointer must not outlive it. showTournament
        // also offers a new retry only while this is null.
        retryButton = nullptr;
    }
    if (!tournamentBase) return;
    engine::Size panel = tournamentBase->getContentSize();
    if (!tournamentRays[0]) {
        for (int i = 0; i < 2; ++i) {
            tournamentRays[i] = engine::Sprite::create("tournament/qmt_tournament_ray.png");
            if (!tournamentRays[i]) return;
            tournamentRays[i]->setPosition(visibleOrigin.x + panel.width / 2,
                                           visibleOrigin.y + panel.height / 2);
            tournamentBase->addChild(tournamentRays[i]);
        }
        tournamentRays[1]->setScaleY(4);
        tournamentRays[1]->setOpacity(120);
    } else {
        for (engine::Sprite* ray : tournamentRays) ray->setVisible(true);
    }

    // Looks the label up when the step runs, not when the sequence is built, because on the first
    // pass the label is created only further down. The captured pointers refer to string literals,
    // which outlive the action.
    auto say = [this](const char* text) {
        return engine::CallFunc::create([this, text] {
            if (tournamentStatusLabel) tournamentStatusLabel->setString(text);
        });
    };
    // Gives two to four turns of 1.5 seconds, so 3 to 6 seconds. The messages take four pauses of
    // 0.7, or 2.8 seconds, so the ray is still turning when showTournament hides it.
    unsigned turns = 2 + engine::Random::next31() % 3;
    // Drops the endless turn begun in showPlayerResults, and also an unfinished connecting
    // sequence, which would otherwise call showTournament a second time.
    tournamentRays[0]->stopAllActions();
    tournamentRays[0]->runAction(engine::Spawn::create(
        engine::Repeat::create(engine::RotateBy::create(1.5f, 360), turns),
        engine::Sequence::create(
            {say("INITIALIZING."), engine::DelayTime::create(0.7f), say("CONNECTING."),
             engine::DelayTime::create(0.7f), say("CONNECTING.."), engine::DelayTime::create(0.7f),
             say("CONNECTING..."), engine::DelayTime::create(0.7f), say("CONNECTING."),
             engine::CallFunc::create([this] { showTournament(0); })})));

    // The existing label only needs its text and visibility restored; the position set at its
    // creation still holds.
    if (tournamentStatusLabel) {
        tournamentStatusLabel->setString("CONNECTING...");
        tournamentStatusLabel->setVisible(true);
        return;
    }
    tournamentStatusLabel = engine::Label::createWithTTF("INITIALIZING...", kArialBlack, 19.5f);
    if (!tournamentStatusLabel) return;
    tournamentStatusLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    tournamentStatusLabel->setPosition(
        tournamentBase->getBoundingBox().getMinX() + 15 - safeArea.origin.x / 2,
        visibleOrigin.y + panel.height / 2);
    tournamentBase->addChild(tournamentStatusLabel);
}

void GameScene::showTournament(float) {
    insideAdShown = false;
    for (engine::Sprite* ray : tournamentRays) {
        if (ray) ray->setVisible(false);
    }
    if (tournamentStatusLabel) tournamentStatusLabel->setVisible(false);
    // nextInLabel stands for the whole group of five labels: showPlayerResults sets it back to
    // null when one of them could not be made, so a non-null value means that the others exist.
    if (nextInLabel) {
        for (engine::Label* label :
             {nextInLabel, countdownLabel, verdictLabel, finalRankTitleLabel, rankLabel})
            label->setVisible(false);
    }
    if (!tournamentBase) return;
    engine::Size panel = tournamentBase->getContentSize();

    if (serverData->isInternetAvailable()) {
        // A round that is over is replaced before the check below, so that the check and the loop
        // see the new tournaments.
        if (app() && app()->tournamentRoundOver) app()->initiateTournament(0);
        if (!tournamentsExist(app())) return;
        for (QMTournament* tournament : app()->tournaments) {
            if (!tournament) continue;
            // A reconnect shows the same round again: the nodes are added once.
            if (tournament->getParent() != tournamentBase) {
                // Removed without cleanup, so that the node keeps its timers and actions while it
                // changes parent.
                tournament->removeFromParentAndCleanup(false);
                tournamentBase->addChild(tournament);
            }
            tournament->setSch();
        }
        // Comes after the loop because it settles which of the tournaments just added is visible.
        setCurrentTournament();
        return;
    }

    // A plate with its retry button is already up, and it stays until connectingTournament removes
    // it; without this test a second one would cover it.
    if (retryButton) return;
    engine::Sprite* plate = engine::Sprite::create("tournament/conection_lost.png");
    if (!plate) return;
    plate->setPosition(visibleOrigin.x + panel.width / 2, visibleOrigin.y + panel.height / 2);
    tournamentBase->addChild(plate);
    engine::Sprite* normal = engine::Sprite::create("tournament/retry_btn.png");
    engine::Sprite* pressed = engine::Sprite::create("tournament/retry_btn.png");
    if (!normal || !pressed) return;
    // Both states use the same picture, so the grey tint is what sets the resting button apart
    // from the pressed one.
    normal->setColor(engine::Color3B(128, 128, 128));
    engine::MenuItemSprite* retry = engine::MenuItemSprite::create(
        normal, pressed, [this](engine::Ref* sender) { reConnectMenuCB(sender); });
    retry->setTag(kCloseButtonTag);
    retry->setPosition(0.5f * panel.width, 0.2f * panel.height);
    engine::Menu* menu = engine::Menu::create({retry});
    menu->setPosition(engine::Vec2(0, 0));
    plate->addChild(menu);
    // connectingTournament climbs from this item through the menu to the plate in order to remove
    // all three, so a change to this nesting has to be made there too.
    retryButton = retry;
}

void GameScene::reConnectMenuCB(engine::Ref*) {
    connectingTournament(0);
}

void GameScene::setTournamentOver() {
    if (!tournamentsExist(app())) return;
    // The tournament calls from its own timer: releasing it now would free the node whose
    // callback runs. Several ending in one tick make one end.
    scheduleOnce(schedule_selector(GameScene::finishTournament), 0);
}

void GameScene::finishTournament(float) {
    // Tested again because this runs from the schedule, later than the test in setTournamentOver,
    // and the tournaments may have been released in between.
    if (!tournamentsExist(app())) return;
    QMTournament* tournament = app()->tournaments[shownTier(activeTier)];
    if (!tournament) return;
    // Rank and prize are copied into the scene first, since showPlayerResults and the later payout
    // need them and the tournament is not to be used after releaseTournament.
    finalRank = tournament->userRank;
    tournamentPrize = prizeOfRank(finalRank, tournament->finalPrizePool);
    showPlayerResults();
    app()->releaseTournament();
    // Both calls share the 30 seconds that showPlayerResults counts down on the panel, so the
    // three numbers belong together. connectingTournament spends another 2.8 seconds on its
    // messages before showTournament looks for the new round.
    scheduleOnce(schedule_selector(GameScene::freshTournament), 30);
    scheduleOnce(schedule_selector(GameScene::connectingTournament), 30);
}

void GameScene::showPlayerResults() {
    if (finalRank >= 1 && finalRank <= 3) {
        // Only a prize rank ends auto-spin, because only then does a popup wait for the player;
        // automatic spins would otherwise go on beneath it.
        removeAutoSpinning();
        QMUserDefault* record = QMUserDefault::getInstance();
        record->setIntegerForKey(RecordKey::wintournament, 1);
        record->setIntegerForKey(RecordKey::wintournamentCount,
                                 record->getIntegerForKey(RecordKey::wintournamentCount) + 1);
        serverData->updateData("win_tournament", "1", "", "singleincrement");
        // Darkens the whole visible area behind the popup. It stays until updateScoreTWin clears
        // drawNode.
        drawNode->drawSolidRect(
            visibleOrigin,
            engine::Vec2(visibleOrigin.x + visibleSize.width, visibleOrigin.y + visibleSize.height),
            engine::Color4F(0, 0, 0, 0.8f));
        if (tournamentWin* popup = tournamentWin::create()) {
            addChild(popup, 9);
            if (engine::ui::Button* button = popup->collectButton) {
                engine::Label* prize = engine::Label::createWithTTF(
                    GameManager::getCurrencyFormatOfNumber(tournamentPrize), "fonts/CarterOne.ttf",
                    45);
                if (prize) {
                    prize->enableOutline(engine::Color4B(189, 103, 2, 255), 2);
                    prize->setColor(engine::Color3B(255, 222, 0));
                    engine::Rect box = button->getBoundingBox();
                    // Centres the prize over the button, with its middle a quarter of its own
                    // height above the button's top edge.
                    prize->setPosition(box.getMidX(),
                                       box.getMaxY() + prize->getContentSize().height / 4);
                    popup->addChild(prize);
                }
            }
            if (engine::Node* background = popup->background) {
                engine::Label* place =
                    engine::Label::createWithTTF(rankText(finalRank), "fonts/arial.ttf", 40);
                if (place) {
                    place->enableOutline(engine::Color4B(143, 82, 4, 255), 2);
                    place->setColor(engine::Color3B(164, 93, 3));
                    // The offset grows with the text: a label 40 high is centred 1.5 times 40
                    // minus 8, or 52, above the background's position.
                    place->setPosition(
                        background->getPositionX(),
                        background->getPositionY() + 1.5f * place->getContentSize().height - 8);
                    popup->addChild(place);
                }
            }
            // The payout hangs on this callback: the prize is only shown here, and updateScoreTWin
            // is what credits it.
            popup->setCallBack2(this, &GameScene::updateScoreTWin);
        }
    }

    restartedAfterPause = false;
    // Has to match the delay in finishTournament; tTimer takes one off per second and clears the
    // panel at 0.
    nextTournamentSeconds = 30;
    schedule(schedule_selector(GameScene::tTimer), 1.0f);
    if (!tournamentBase) return;

    float x = visibleOrigin.x + tournamentBase->getContentSize().width / 2;
    float panelHeight = tournamentBase->getContentSize().height;
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%d", nextTournamentSeconds);
    std::string verdict = verdictText(finalRank);
    // The five labels are made at the first round's end and reused at later ones, where only the
    // texts that depend on the result change.
    if (!nextInLabel) {
        nextInLabel = engine::Label::createWithTTF("Next In:", kArialBlack, 25);
        countdownLabel = engine::Label::createWithTTF(seconds, kArialBlack, 40);
        verdictLabel = engine::Label::createWithTTF(verdict, kArialBlack, 30);
        finalRankTitleLabel = engine::Label::createWithTTF("FINAL RANK", kArialBlack, 20);
        rankLabel = engine::Label::createWithTTF(rankText(finalRank), kArialBlack, 60);
        if (!nextInLabel || !countdownLabel || !verdictLabel || !finalRankTitleLabel ||
            !rankLabel) {
            // Marks the group as not built, so the other methods leave the labels alone and the
            // next round's end tries again.
            nextInLabel = nullptr;
            return;
        }
        // The labels are stacked downwards, each one below this placed from the bottom edge of the
        // one before. The order of these calls is therefore fixed, and moving this label moves the
        // rest.
        nextInLabel->setPosition(x, visibleOrigin.y + 0.77f * panelHeight);
        countdownLabel->setColor(engine::Color3B(0, 255, 0));
        countdownLabel->setAlignment(engine::TextHAlignment::CENTER);
        countdownLabel->enableGlow(engine::Color4B(0, 255, 0, 255));
        countdownLabel->setPosition(
            x, bottomOf(nextInLabel) - 0.3f * countdownLabel->getContentSize().height);
        verdictLabel->setColor(engine::Color3B(255, 165, 0));
        verdictLabel->enableOutline(engine::Color4B(0, 0, 0, 255));
        verdictLabel->setPosition(
            x, bottomOf(countdownLabel) - 0.3f * verdictLabel->getContentSize().height);
        finalRankTitleLabel->setPosition(
            x, bottomOf(verdictLabel) - 0.2f * finalRankTitleLabel->getContentSize().height);
        rankLabel->setColor(engine::Color3B(255, 255, 0));
        rankLabel->setAlignment(engine::TextHAlignment::CENTER);
        rankLabel->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2, -2));
        rankLabel->setPosition(
            x, bottomOf(finalRankTitleLabel) - 0.3f * rankLabel->getContentSize().height);
        for (engine::Label* label :
             {nextInLabel, countdownLabel, verdictLabel, finalRankTitleLabel, rankLabel})
            tournamentBase->addChild(label);
    } else {
        countdownLabel->setString(seconds);
        verdictLabel->setString(verdict);
        rankLabel->setString(rankText(finalRank));
    }
    for (engine::Label* label : {nextInLabel, countdownLabel, finalRankTitleLabel, rankLabel})
        label->setVisible(true);
    // Set in both directions because the label is reused: a round without a verdict has to hide
    // it, and the next one with a verdict has to bring it back.
    verdictLabel->setVisible(!verdict.empty());

    if (tournamentRays[0]) {
        for (engine::Sprite* ray : tournamentRays) ray->setVisible(true);
        // Also ends a connecting sequence that is still running; its last step would call
        // showTournament and hide these results. The turn started next has no end of its own and
        // lasts until connectingTournament stops it.
        tournamentRays[0]->stopAllActions();
        tournamentRays[0]->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(1.2f, 360)));
    }
}

void GameScene::updateScoreTWin(engine::Ref*) {
    // Lifts the darkening behind the popup, even when there turns out to be nothing to pay.
    drawNode->clear();
    // A divisor of 0 or less counts as 1, which rules out a division by zero. A prize of 600 with
    // a divisor of 2 pays 300, and a share that comes to 0 is not credited.
    uint64_t prize = tournamentPrize / (tournamentPrizeDivisor > 0 ? tournamentPrizeDivisor : 1);
    if (app() && prize > 0)
        app()->assignRewards(prize, true, BUTTON_CLICK_DEFAULT, false, ChipsSource::Tournament);
}

void GameScene::tTimer(float) {
    bool buyer = QMUserDefault::getInstance()->getBoolForKey(RecordKey::is_buyer);
    // The ad is only marked as due here, not shown. Prize ranks, buyers, and players in the middle
    // of auto-spin, a wild roll or a reversal are passed over, but the test is repeated at each
    // tick, so the mark can still be set later in the countdown.
    if (finalRank >= 4 && !insideAdShown && !isAutoSpinning && !wildRollActive && !haveReversal &&
        AdvertiseHandler::getInstance()->insideAdCount <
            AdvertiseHandler::getInstance()->getserver_inside_ads_frequency() &&
        !buyer) {
        insideAdDue = true;
    }
    // From 30, the first tick shows 29 and the twenty-ninth shows 1; the thirtieth reaches 0 and
    // clears the panel instead of showing it.
    nextTournamentSeconds -= 1;
    if (nextTournamentSeconds > 0) {
        if (countdownLabel) {
            char seconds[16];
            std::snprintf(seconds, sizeof seconds, "%d", nextTournamentSeconds);
            countdownLabel->setString(seconds);
        }
        return;
    }
    hideWaitingTournament();
}

void GameScene::hideWaitingTournament() {
    insideAdDue = false;
    unschedule(schedule_selector(GameScene::tTimer));
    // With restartedAfterPause set, the two calls still waiting from finishTournament are dropped.
    // They are scheduled together, so testing one is enough. Otherwise they stay and bring in the
    // next round.
    if (restartedAfterPause && isScheduled(schedule_selector(GameScene::freshTournament))) {
        unschedule(schedule_selector(GameScene::freshTournament));
        unschedule(schedule_selector(GameScene::connectingTournament));
    }
    // The timer and the ad mark are dealt with before this test, so they are cleared even when the
    // result labels do not exist.
    if (!nextInLabel) return;
    for (engine::Sprite* ray : tournamentRays) {
        if (ray) ray->setVisible(false);
    }
    for (engine::Label* label :
         {nextInLabel, countdownLabel, verdictLabel, finalRankTitleLabel, rankLabel})
        label->setVisible(false);
}

void GameScene::freshTournament(float) {
    if (app()) app()->initiateTournament(0);
}

void GameScene::updateStartTournamment() {
    if (traits().tournaments && tournamentBase) {
        // The resting place is read before the panel is moved out by its own width: at x 0 and 200
        // wide it starts from -200 and slides back to 0. Reading it after the move would leave the
        // panel outside.
        engine::Vec2 home = tournamentBase->getPosition();
        tournamentBase->setPositionX(home.x - tournamentBase->getContentSize().width);
        tournamentBase->setVisible(true);
        // Connecting starts only when the panel has arrived, 0.8 plus 1.0 seconds from now.
        tournamentBase->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.8f), engine::MoveTo::create(1.0f, home),
            engine::CallFunc::create([this] { connectingTournament(0); })));
    }
    // From here on deductBet applies takeEasyModeShare to bets, which it skips while this flag is
    // set. This happens even on machines without tournaments.
    onBoardingMode = false;
    engine::TextureCache::getInstance()->removeUnusedTextures();
}
