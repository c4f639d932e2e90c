/*
 * Runs one tournament round and draws its panel. init() picks the tier, draws the target and prize
 * pool, builds the labels, creates the field and lays out three rows, in an order where later
 * stages read fields set by earlier ones. Timer() then drives the round once a second: it moves
 * the pool and the bots in steps, counts the clock down and tells the running machine when time is
 * up. Changed points lead to updateRank(), which sorts the shared players list and redraws the
 * rows, so a place in that list is a standing and not an id.
 */
#include "engagement/QMTournament.h"

#include <cstdio>
#include <string>

#include "app/GameApplication.h"
#include "app/YQUtils.h"
#include "engagement/QMPlayer.h"
#include "engagement/QMPlayerView.h"
#include "engagement/TournamentRules.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/RefString.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/UserDefault.h"
#include "lobby/LayerTags.h"
#include "server/RemoteSprite.h"
#include "slot/GameScene.h"

namespace rules = tournament_rules;

namespace {

const char kDigits[] = "fonts/DS-DIGIT.TTF";
const char kFont[] = "fonts/TT0504M_.TTF";
const char kPersonMale[] = "tournament/qmt_person_male.png";
constexpr int kBoxTag = 1000;

// Pads a single digit: 7 gives "07" and 12 gives "12".
std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, value < 10 ? "0%d" : "%d", value);
    return text;
}

std::string numberText(int64_t value) {
    engine::RefString* text = YQUtils::getNumString(static_cast<uint64_t>(value), false);
    return text ? text->getString() : std::to_string(value);
}

}  // namespace

QMTournament* QMTournament::getInstance(int id) {
    return engine::createAndInit<QMTournament>(id);
}

// Gives back the references taken in setPlayers() and setPlayersView(), which keep the raw
// pointers in both lists valid until here.
QMTournament::~QMTournament() {
    for (QMPlayer* player : players) player->release();
    for (QMPlayerView* row : rows) row->release();
}

bool QMTournament::init(int id) {
    // The range check comes first because id - 1 later indexes the pool picture and bet range
    // arrays.
    if (id < 1 || id > 3 || !engine::Node::init()) return false;
    _tournamentId = id;
    minutes = rules::kRoundSeconds / 60;
    seconds = 0;
    origin = engine::Director::getInstance()->getVisibleOrigin();
    rules::Tier tier = rules::tierOf(id);
    minBet = tier.minBet;
    maxBet = tier.maxBet;
    unit = tier.unit;
    setFinalData(maxBet);
    tournamentView();
    setCurrentPrizePool();
    ticks = 0;
    remainingSeconds = rules::kRoundSeconds;
    setSch();
    setPlayers();
    // Needs baseSize from tournamentView() and the players still in creation order, with the user
    // last; a ranking may reorder them.
    setPlayersView();
    return true;
}

// Draws a target between the low and high scores of the bet, cut to whole units, then a final pool
// of 6 to 9 percent of it.
void QMTournament::setFinalData(int64_t bet) {
    int64_t low = rules::lowScore(bet);
    int64_t high = rules::highScore(bet);
    target = rules::targetOf(low, high, unit, engine::Random::next31());
    finalPrizePool = rules::finalPoolOf(target, engine::Random::next31());
}

void QMTournament::setCurrentPrizePool() {
    // Starts the shown pool at 0 to 4 percent of the final one: for a final pool of 10000, a
    // remainder of 3 gives 300.
    currentPrizePool = static_cast<int64_t>(static_cast<double>(finalPrizePool) *
                                            (engine::rand() % 5) / 100.0);
}

// Ids follow creation order and the user takes the last one, so the last score, the target itself,
// goes to the user. updateBotsPoints() skips that entry; the user's points come in through
// updateMyPts().
void QMTournament::setPlayers() {
    pictures = rules::pictureNumbers();
    std::vector<int64_t> scores = rules::finalScores(target, unit, _tournamentId == 1);
    for (int i = 0; i < rules::kPlayers; ++i) {
        QMPlayer* player = QMPlayer::getInstance();
        player->set(i + 1);
        player->retain();
        players.push_back(player);
        player->setplayerTargetWin(scores[i]);
        player->setplayerImageIndex(i == rules::kPlayers - 1 ? 0 : pictures[i]);
    }
}

QMPlayer* QMTournament::user() const {
    // Searches by id, since ranking moves the user through the list.
    for (QMPlayer* player : players) {
        if (player->getplayerId() == rules::kUserId) return player;
    }
    return nullptr;
}

void QMTournament::setSch() {
    // A second call while the clock runs must not add another timer. The tick count and clock are
    // not reset, so scheduling again goes on from where the round stood.
    if (!isScheduled(schedule_selector(QMTournament::Timer))) {
        schedule(schedule_selector(QMTournament::Timer), 1.0f);
    }
}

void QMTournament::Timer(float) {
    ++ticks;
    remainingSeconds = rules::kRoundSeconds - ticks;
    // Steps fall on whole multiples of their length and are skipped at 0 seconds, so the count
    // passed on ends at 1. With 1 left the rules return the final pool and the bots' final scores,
    // which are thus reached before time runs out.
    if (remainingSeconds >= 1) {
        if (remainingSeconds % rules::kPoolStepSeconds == 0)
            updateCurrentPrizePool(remainingSeconds / rules::kPoolStepSeconds);
        if (remainingSeconds % rules::kBotStepSeconds == 0)
            updateBotsPoints(remainingSeconds / rules::kBotStepSeconds);
    }
    // Borrows from the minutes: 5:00 becomes 4:59.
    if (seconds > 0) {
        --seconds;
    } else if (minutes > 0) {
        --minutes;
        seconds = 59;
    }
    showClock();
    if (minutes > 0 || seconds > 0) return;
    // Stops the timer before the machine is told, so the end is announced once. The app's flag is
    // set even when the scene has no machine layer to call.
    unschedule(schedule_selector(QMTournament::Timer));
    if (auto* app = GameApplication::running()) app->tournamentRoundOver = true;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (auto* machine = dynamic_cast<GameScene*>(scene->getChildByTag(MACHINE_LAYER_TAG)))
        machine->setTournamentOver();
}

void QMTournament::updateMyPts(int64_t amount) {
    if (QMPlayer* player = user()) {
        player->setplayerPoints(player->getplayerPoints() + amount);
        // Keeps the public copy in step with the user's entry; the ranking below then refreshes
        // the panel without waiting for the next bot step.
        userPoints = player->getplayerPoints();
    }
    updateRank();
}

void QMTournament::updateBotsPoints(int stepsLeft) {
    bool tierOne = _tournamentId == 1;
    for (QMPlayer* player : players) {
        if (player->getplayerId() == rules::kUserId) continue;
        player->setplayerPoints(rules::botAfterStep(player->getplayerPoints(),
                                                    player->getplayerTargetWin(), stepsLeft,
                                                    unit, tierOne));
    }
    // Ranking waits until the bots have moved, so the list is sorted and redrawn once per step.
    updateRank();
}

void QMTournament::updateCurrentPrizePool(int stepsLeft) {
    currentPrizePool = rules::poolAfterStep(finalPrizePool, currentPrizePool, stepsLeft);
    if (prizePoolLabel) prizePoolLabel->setString(numberText(currentPrizePool));
}

void QMTournament::updateRank() {
    // Sorts the list in place. The redraw takes neighbours in the list as neighbours in rank, so
    // the sort must come first.
    rules::rank(players);
    updateTournamentResults(0);
}

// ----- The panel -----

void QMTournament::tournamentView() {
    engine::Sprite* base = engine::Sprite::create("tournament/qmt_ranking_base.png");
    // The base picture is created here just to be measured. The clock and rows are placed from its
    // size, which falls back to zero if there is no picture.
    baseSize = base ? base->getContentSize() : engine::Size(0, 0);
    float w = baseSize.width;
    float h = baseSize.height;
    auto label = [this](const std::string& text, const char* font, float size,
                        engine::Color3B colour, float x, float y) {
        engine::Label* made = engine::Label::createWithTTF(text, font, size);
        if (!made) return made;
        made->setColor(colour);
        made->setPosition(x, y);
        addChild(made);
        return made;
    };
    const engine::Color3B white(255, 255, 255);
    minutesLabel = label(twoDigits(minutes), kDigits, 30, white, origin.x + w / 2 - 25,
                         origin.y + 0.9f * h);
    if (!minutesLabel) return;
    float clockY = minutesLabel->getPositionY();
    secondsLabel = label(twoDigits(seconds), kDigits, 30, white, origin.x + w / 2 + 25, clockY);
    colonLabel = label(":", kDigits, 30, white, origin.x + w / 2, clockY);

    static const char* const poolImages[] = {"tournament/qmt_prize_pool_red.png",
                                             "tournament/qmt_prize_pool_blue.png",
                                             "tournament/qmt_prize_pool_green.png"};
    static const char* const betRanges[] = {"Up to 500 Bet", "1000 - 10000 Bet",
                                            "Over 50000 Bet"};
    engine::Sprite* pool = engine::Sprite::create(poolImages[_tournamentId - 1]);
    if (!pool) return;
    engine::Size poolSize = pool->getContentSize();
    pool->setPosition(poolSize.width / 2,
                      minutesLabel->getBoundingBox().getMinY() - poolSize.height / 2);
    addChild(pool);
    float poolBottom = pool->getBoundingBox().getMinY();
    prizePoolLabel = label(numberText(currentPrizePool), kFont, 28, engine::Color3B(255, 255, 0),
                           origin.x + w / 2, poolBottom + 28);
    label(betRanges[_tournamentId - 1], kFont, 20, white, origin.x + w / 2,
          poolBottom - 1.75f * poolSize.height);
    label("BET RANGE", kFont, 15, engine::Color3B(128, 128, 128), origin.x + w / 2,
          poolBottom - poolSize.height);
}

void QMTournament::setPlayersView() {
    float left = origin.x + 5;
    for (int i = 0; i < 3; ++i) {
        char file[64];
        std::snprintf(file, sizeof file, "tournament/qmt_player_box%d.png", i + 1);
        engine::Sprite* box = engine::Sprite::create(file);
        if (!box) continue;
        // The tag lets showBotRow() find the box again: 1000 for the bottom row up to 1002 for the
        // top.
        box->setTag(kBoxTag + i);
        box->setPosition(origin.x + baseSize.width / 2,
                         origin.y + left + 20 + box->getContentSize().height * (i + 0.5f));
        addChild(box);
        QMPlayerView* row = QMPlayerView::getInstance();
        row->retain();
        addChild(row);
        // Row 0 takes the last player, the user, and rows 1 and 2 the two before.
        row->setView(i, players[static_cast<size_t>(rules::kPlayers - 1 - i)]->getplayerImageIndex(),
                     box);
        rows.push_back(row);
        if (i != 0 || !row->getplayerImg()) continue;
        // The user's row shows the stored profile picture from the start.
        if (engine::Texture2D* texture = setUserFbImage()) {
            row->getplayerImg()->setTexture(texture);
            texture->release();
        }
    }
}

void QMTournament::updateTournamentResults(float) {
    // A box that could not be created leaves fewer than three rows, and the indexes below need
    // three of both.
    if (rows.size() < 3 || players.size() < 3) return;
    size_t u = 0;
    while (u < players.size() && players[u]->getplayerId() != rules::kUserId) ++u;
    if (u == players.size()) return;
    const size_t last = players.size() - 1;
    // Rows from the bottom: the players shown in rows 0, 1 and 2.
    size_t shown[3];
    // The user is shown between two neighbours where possible. At index 49 (rank 50) the rows from
    // the bottom show indexes 50, 49 and 48. A leading user takes the top row above indexes 1 and
    // 2, and a user in last place the bottom row.
    if (u == 0) {
        shown[0] = 2, shown[1] = 1, shown[2] = 0;
    } else if (u == last) {
        shown[0] = last, shown[1] = last - 1, shown[2] = last - 2;
    } else {
        shown[0] = u + 1, shown[1] = u, shown[2] = u - 1;
    }
    for (int i = 0; i < 3; ++i) {
        QMPlayerView* row = rows[static_cast<size_t>(i)];
        const QMPlayer* player = players[shown[i]];
        if (player->getplayerId() == rules::kUserId) {
            showUserRow(row, player);
        } else {
            showBotRow(row, player, kBoxTag + i);
        }
        row->showCircle();
    }
}

void QMTournament::showBotRow(QMPlayerView* row, const QMPlayer* player, int boxTag) {
    row->setplayerRank(player->getplayerRank());
    row->showPoints(player->getplayerPoints());
    row->showRank(std::to_string(player->getplayerRank()), false);
    row->placePicture(player->getplayerImageIndex(),
                      dynamic_cast<engine::Sprite*>(getChildByTag(boxTag)));
}

void QMTournament::showUserRow(QMPlayerView* row, const QMPlayer* player) {
    int rank = player->getplayerRank();
    // The user starts last and the sort keeps ties in order, so a user without points stays last
    // and sees the invitation instead of a number.
    if (rank == rules::kPlayers && player->getplayerPoints() == 0) {
        if (row->rankLabel) row->rankLabel->setString("Win\n To\nRank");
    } else {
        // Compares before the new rank is stored below. A changed rank makes the number swell to
        // 1.5 times its size and back within a second.
        if (row->getplayerRank() != rank && row->rankLabel) {
            row->rankLabel->runAction(engine::Sequence::create(
                {engine::ScaleTo::create(0.5f, 1.5f), engine::ScaleTo::create(0.5f, 1.0f)}));
        }
        row->setplayerRank(rank);
        row->showRank(std::to_string(rank), true);
    }
    row->showPoints(player->getplayerPoints());
    userRank = rank;
    engine::Sprite* picture = row->getplayerImg();
    if (!picture) return;
    // The row may have shown a bot whose picture is still on its way.
    if (auto* remote = dynamic_cast<RemoteSprite*>(picture)) remote->dropPendingPicture();
    if (engine::Texture2D* texture = setUserFbImage()) {
        picture->setTexture(texture);
        texture->release();
    } else {
        picture->setTexture(kPersonMale);
    }
}

// Gives null when nothing is stored or the bytes don't decode. The image just fills the texture
// and is released on success and failure alike; the texture's reference from new passes to the
// caller.
engine::Texture2D* QMTournament::setUserFbImage() {
    std::string bytes = engine::UserDefault::getInstance()->getDataForKey("fb_image");
    if (bytes.empty()) return nullptr;
    engine::Image* image = new engine::Image();
    engine::Texture2D* texture = nullptr;
    if (image->initWithImageData(bytes)) {
        texture = new engine::Texture2D();
        if (!texture->initWithImage(image, "fb_image")) {
            texture->release();
            texture = nullptr;
        }
    }
    image->release();
    return texture;
}

void QMTournament::showClock() {
    if (!minutesLabel || !secondsLabel || !colonLabel) return;
    // From 0:10 down the display changes to bare red seconds in the colon's place, so 9 shows as
    // "9" and not "09". Nothing here brings the minutes back, as the clock just counts down.
    if (minutes > 0 || seconds > 10) {
        minutesLabel->setString(twoDigits(minutes));
        secondsLabel->setString(twoDigits(seconds));
        return;
    }
    colonLabel->setVisible(false);
    minutesLabel->setVisible(false);
    secondsLabel->setPosition(colonLabel->getPosition());
    secondsLabel->setColor(engine::Color3B(255, 0, 0));
    secondsLabel->setString(std::to_string(seconds));
}
