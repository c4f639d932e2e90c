#pragma once

class Lobby;

// What the lobby's back key does to the popup it closes: the same as that popup's own close,
// so that its id leaves the queue, its coins are credited and the flags it set are cleared.
class LobbyPopupClosers {
  public:
    explicit LobbyPopupClosers(Lobby* lobby) : _lobby(lobby) {}

    // Both showing flags cleared, the list and the back key enabled, unused textures dropped.
    void commonReset();
    // The page under the lobby page tag (hourly gift, coming soon, happy hours).
    void closeLobbyPage();
    // A popup under the reward-video tag on the running scene: an offer or the earned coins.
    void closeRewardVideo();
    void closeInstantDeal();

  private:
    Lobby* _lobby;
};
