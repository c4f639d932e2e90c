/*
 * Flies a row of turning coins along a curve, and gives bonus screens the small services around
 * it: sprites, animations, the crediting of the win and sounds. The flight is only for show: it
 * changes no balance, and the chips move in creditOnLobby, which the caller calls separately.
 * Crediting and sound both look for the running application first; without one the credit goes to
 * the game manager's account and the sound is dropped.
 */
#include "bonus/BonusCoinFlight.h"

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "lobby/Lobby.h"

namespace {

const char* const kCoinImage = "lobby/coinSmall.png";
const float kTurnSeconds = 0.75f;

}  // namespace

// Each coin carries its index as its tag and hands it to arrived on landing. Coins are not removed
// here, so that is left to the callback. With a null parent nothing flies and arrived is not
// called.
void BonusCoinFlight::launch(engine::Node* parent, const Path& path,
                             const std::function<void(engine::Node*, int)>& arrived) {
    if (!parent) return;
    for (int i = 0; i < kCoins; ++i) {
        engine::Sprite* coin = sprite(kCoinImage);
        coin->setPosition(path.start);
        parent->addChild(coin, path.z, i);
        // The turn's length is cosmetic: the platform's rand, not the game's generator.
        float turn = kTurnSeconds + float(engine::rand() % 1000) / 1000.0f;
        // The remainder runs from 0 to 999, so a full turn takes from 0.75 to 1.749 seconds and
        // the coins turn out of step.
        coin->runAction(engine::RepeatForever::create(
            engine::RotateBy3D::create(turn, engine::Vec3(0, 360, 0))));
        // The scaling starts at once while the flight waits its turn, so coin i reaches its final
        // size kCoinGapSeconds * i before it lands.
        coin->runAction(engine::ScaleTo::create(kFlightSeconds, path.scale));
        engine::BezierConfig curve;
        // With the first control point on the start the coin leaves slowly and gathers speed:
        // halfway through the time, the start still weighs 1/2, the control point 3/8 and the end
        // 1/8.
        curve.controlPoint1 = path.start;
        curve.controlPoint2 = path.control;
        curve.endPosition = path.end;
        coin->runAction(
            engine::Sequence::create({engine::DelayTime::create(kCoinGapSeconds * float(i)),
                                      engine::BezierTo::create(kFlightSeconds, curve),
                                      engine::CallFunc::create([coin, i, arrived] {
                                          if (arrived) arrived(coin, i);
                                      })}));
    }
}

// A blank sprite stands in when the image cannot be loaded, so launch can use the result without a
// null test.
engine::Sprite* BonusCoinFlight::sprite(const std::string& file) {
    engine::Sprite* made = engine::Sprite::create(file);
    return made ? made : engine::Sprite::create();
}

// Answers null when the parent, the asset or its object is missing, so callers must test the
// result. With run false the object is added but not started.
engine::GAFObject* BonusCoinFlight::animation(engine::Node* parent, const std::string& file, int z,
                                              bool run, bool looped) {
    if (!parent) return nullptr;
    engine::GAFAsset* asset = engine::GAFAsset::create(file);
    engine::GAFObject* object = asset ? asset->createObject() : nullptr;
    if (!object) return nullptr;
    object->setPosition(0, parent->getContentSize().height);
    object->setLooped(looped);
    parent->addChild(object, z);
    if (run) object->start();
    return object;
}

void BonusCoinFlight::creditOnLobby(Lobby* lobby, uint64_t coins, bool report) {
    if (GameApplication* app = GameApplication::running()) {
        app->setChips(app->getChips() + coins, ChipsSource::BonusGame);
    } else {
        GameManager::getInstance()->chipsAccount().credit(coins, ChipsSource::BonusGame);
    }
    // The coins are credited by now, so a null lobby skips only the display.
    if (!lobby) return;
    // A count-up under way carries on to the new total; otherwise the total shows at once.
    if (!lobby->isCountingUp()) lobby->shownCoins = lobby->targetCoins;
    // The flag is turned round: report true passes 0 and false passes 1.
    lobby->updateTotalChips(report ? 0 : 1);
}

void BonusCoinFlight::play(int soundId, bool loop) {
    if (GameApplication* app = GameApplication::running())
        app->jukeBox(soundId, loop, "sounds/", false);
}
