#pragma once

#include <cstdint>
#include <vector>

#include "engine/Types.h"
#include "engine/Node.h"

namespace engine {
class Label;
class Sprite;
class Texture2D;
}  // namespace engine
class QMPlayer;
class QMPlayerView;

// A five-minute tournament against 99 simulated opponents, one of three bet tiers. The clock
// runs only while a machine shows it.
class QMTournament : public engine::Node {
  public:
    // A new node on every call; none for an id other than 1, 2 or 3.
    static QMTournament* getInstance(int id);
    ~QMTournament() override;

    using engine::Node::init;
    bool init(int id);
    void setSch();
    void Timer(float dt);
    void updateMyPts(int64_t amount);
    void updateBotsPoints(int stepsLeft);
    void updateCurrentPrizePool(int stepsLeft);
    void updateRank();
    void setFinalData(int64_t maxBet);
    void setCurrentPrizePool();
    void setPlayers();
    void tournamentView();
    void setPlayersView();
    void updateTournamentResults(float dt);
    void showClock();
    // The stored profile picture as a new texture the caller releases, or none.
    engine::Texture2D* setUserFbImage();
    int getTournamentId() const { return _tournamentId; }
    void setTournamentId(int id) { _tournamentId = id; }

    const std::vector<QMPlayer*>& getPlayers() const { return players; }
    const std::vector<QMPlayerView*>& getRows() const { return rows; }
    QMPlayer* user() const;

    int32_t minutes = 5;
    int32_t seconds = 0;
    int32_t remainingSeconds = 300;
    int32_t ticks = 0;
    int32_t userRank = 100;
    int64_t userPoints = 0;
    int64_t minBet = 0;
    int64_t maxBet = 0;
    int32_t unit = 0;
    int64_t target = 0;
    int64_t finalPrizePool = 0;
    int64_t currentPrizePool = 0;

    // Panel labels, children of the node.
    engine::Label* minutesLabel = nullptr;
    engine::Label* secondsLabel = nullptr;
    engine::Label* colonLabel = nullptr;
    engine::Label* prizePoolLabel = nullptr;

  private:
    void showUserRow(QMPlayerView* row, const QMPlayer* player);
    void showBotRow(QMPlayerView* row, const QMPlayer* player, int boxTag);

    int _tournamentId = 0;
    std::vector<QMPlayer*> players;
    std::vector<QMPlayerView*> rows;
    std::vector<int32_t> pictures;
    engine::Vec2 origin;
    engine::Size baseSize;
};
