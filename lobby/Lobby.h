#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ChipsFollower.h"
#include "engine/Layer.h"
#include "engine/Value.h"

class CustomButton;
class TopBarLayer;

namespace engine {
class MenuItem;
class Node;
class Scene;
}  // namespace engine

// Which bottom-bar button a coin flight starts from.
enum buttonClick {
    BUTTON_CLICK_DEFAULT = 0,
    BUTTON_CLICK_FREE_COINS = 1,
    BUTTON_CLICK_DEAL_NO_DEAL = 2,
    BUTTON_CLICK_PIGGY_BANK = 3,
};

const int LOBBY_PIGGY_ITEM_TAG = 2206;

// The lobby: the machine list, the bonuses, the top and bottom bars, and the start-up popups.
class Lobby : public engine::Layer {
  public:
    // The group that holds the lobby's Java message handlers.
    static constexpr const char* kSelectorGroup = "LobbySelectors";

    // A new scene holding a new lobby layer; the argument is kept for the lobby's loader.
    static engine::Scene* createScene(int machineIndex);
    static Lobby* create(int machineIndex);

    bool init(int machineIndex);
    // The scene that replaces the lobby waits for it to go before it takes input.
    ~Lobby() override;
    void setupLobbyUIsenceAccToServerResponse();
    // The handler of the Java message; frames are loaded again on demand afterwards.
    static void addPlists(engine::Node* node, engine::Value value);
    void setSomeScreen();
    void coinsAnimation(buttonClick click, uint64_t coins, bool flag);
    void updateWinCoin(float dt);
    void setScoreLabel();
    void updatePiggySequence(const std::string& name);

    int getMachineIndex() const { return _machineIndex; }
    virtual bool getShowingScreen() const { return _showingScreen; }
    virtual void setShowingScreen(bool value) { _showingScreen = value; }

    // Not owned: the buttons and bars belong to the lobby's node tree.
    std::vector<CustomButton*> machineButtons;
    // The chips as the lobby holds them: they follow the chips account; the count-up brings
    // shownCoins up to them.
    uint64_t targetCoins = 0;
    ChipsFollower coinsFollower{targetCoins};
    uint64_t shownCoins = 0;
    uint64_t countUpStep = 0;
    TopBarLayer* topBar = nullptr;
    engine::MenuItem* piggyItem = nullptr;

  private:
    int _machineIndex = -1;
    bool _showingScreen = false;
};
