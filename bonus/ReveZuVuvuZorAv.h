#pragma once

#include "engine/Layer.h"
#include "engine/UserDefault.h"
#include "lobby/LobbyBottomBarTags.h"

// Deal No Deal, the twelve-box game. Its paid games are bought from page 166; each one bought
// is owed under the device setting "paid_box_games_owed" until the game plays it, so that none
// is lost when the game is not open as the verdict comes. Header-only until the bonus games
// come, as GrandWheel is.
class ReveZuVuvuZorAv : public engine::Layer {
  public:
    static constexpr const char* kOwedGamesKey = "paid_box_games_owed";

    static ReveZuVuvuZorAv* create(int unused = 0) {
        (void)unused;
        auto* layer = new ReveZuVuvuZorAv();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->setTag(MEGA_BONUS_LAYER_TAG);
        layer->autorelease();
        return layer;
    }

    static int owedPaidGames() {
        return engine::UserDefault::getInstance()->getIntegerForKey(kOwedGamesKey, 0);
    }

    // A paid game was bought while the game is open: it starts, and is owed no longer.
    void inAppSuceed() {
        int owed = owedPaidGames();
        if (owed <= 0) return;
        engine::UserDefault* device = engine::UserDefault::getInstance();
        device->setIntegerForKey(kOwedGamesKey, owed - 1);
        device->flush();
        ++paidGamesStarted;
    }

    int paidGamesStarted = 0;
};
