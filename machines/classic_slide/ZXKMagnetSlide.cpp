/*
 * Runs a slide machine on which a magnet on the middle reel can pull the outer reels to other
 * stops. generateResult fills resultStops, calculatePayment has changeResults pull them before the
 * shared payment code runs, and getPostStopSliding starts the visible slides with their lightning.
 * resultStops is the state they share: a forecast puts the drawn stops back, whereas a final
 * payment leaves the pulled ones in place. setWinAnimation works apart from this, from the kind of
 * win and the reel positions.
 */
#include "machines/classic_slide/ZXKMagnetSlide.h"

#include "app/GameApplication.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "machines/classic_slide/ZXKMagnetSlideRules.h"
#include "server/ServerData.h"
#include "slot/QMElemnt.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"
#include "slot/SpinRules.h"

namespace {

using Rules = ZXKMagnetSlideRules;

// The win kind that gets the looping lightning in setWinAnimation; kinds other than this and
// kBigWin show no effect there.
constexpr int kSmallWin = 2402;

// Called while the base class is still to be constructed, so it is a free function that can touch
// no member of the machine.
PlainClassicMachine::Profile machineProfile(int code) {
    PlainClassicMachine::Profile profile = PlainClassicMachine::profileOf<Rules>(code);
    profile.anticipates = Rules::anticipates;
    return profile;
}

// Gives null when the asset cannot be created, so callers test the result before placing it.
engine::GAFObject* gafObject(const std::string& file, bool looped) {
    engine::GAFAsset* asset = engine::GAFAsset::create(file);
    return asset ? asset->createObjectAndRun(looped) : nullptr;
}

}  // namespace

ZXKMagnetSlide* ZXKMagnetSlide::create(int code) {
    return engine::createAndInit<ZXKMagnetSlide>(engine::ctor(code));
}

engine::Scene* ZXKMagnetSlide::createScene(int code) {
    return createSceneOf<ZXKMagnetSlide>(code);
}

ZXKMagnetSlide::ZXKMagnetSlide(int code) : SlideMachine(machineProfile(code), nullptr) {}

void ZXKMagnetSlide::generateResult(int) {
    PlainFrameRules::SharedDraw next31;
    // The weights are the row of the current payoutLevel, so that level has to be settled before
    // the draw.
    Rules::draw(next31, reelWeights[payoutLevel], totalWeight, lastDraw, strip, resultStops);
    // The debug setting keeps false win and win control off this machine's draw.
    if (ServerData::getInstance()->biasing_status == 0) checkForFalseWin();
}

bool ZXKMagnetSlide::drawEndsWith(const int32_t* weights) const {
    return Rules::drawEnds(strip, weights);
}

// The pull happens first because the shared payment reads the machine's stops, and the pulled ones
// are to be paid.
void ZXKMagnetSlide::calculatePayment(bool final) {
    changeResults(!final);
    ClassicMachine::calculatePayment(final);
    // A forecast must leave no trace: without this the pulled stops would stand as the drawn ones,
    // and the next call would save and pull them again.
    if (!final) {
        for (int reel = 0; reel < 3; ++reel) resultStops[reel] = savedStops[reel];
    }
}

// Saves the stops before pulling, as calculatePayment relies on savedStops. The stops are pulled
// in a forecast too; only the change to the screen's result sprites is left to the final call.
void ZXKMagnetSlide::changeResults(bool forecast) {
    for (int reel = 0; reel < 3; ++reel) savedStops[reel] = resultStops[reel];
    const unsigned pulled = Rules::pull(strip, resultStops);
    if (!pulled || forecast || !slotScreens[0]) return;
    std::vector<std::vector<engine::Sprite*>> shown = slotScreens[0]->getResultReel();
    const bool up = strip[resultStops[1]] == Rules::kPullUp;
    for (int reel = 0; reel < 3 && reel < static_cast<int>(shown.size()); ++reel) {
        std::vector<engine::Sprite*>& entry = shown[size_t(reel)];
        // Bit n of pulled stands for reel n: a value of 5 changes reels 0 and 2 and skips reel 1.
        if (!(pulled & (1u << reel)) || entry.size() < 3) continue;
        // The reel's result shrinks to one sprite, the first for an upward pull and the third
        // otherwise. Fewer than three entries are left alone, since index 2 would not exist.
        entry = {entry[up ? 0 : 2]};
    }
    slotScreens[0]->setResultReel(shown);
}

// Returns true only if at least one slide began. It tests resultStops, which a final
// calculatePayment may already have moved, so the order of the two calls matters.
bool ZXKMagnetSlide::getPostStopSliding() {
    if (!slotScreens[0]) return false;
    const std::vector<std::vector<engine::Sprite*>> shown = slotScreens[0]->getResultReel();
    if (shown.size() < 3 || shown[1].size() < 2) return false;
    // The magnet is read from the sprite on show, not from the strip; a sprite that is no QMElemnt
    // counts as code 0.
    auto* middle = dynamic_cast<QMElemnt*>(shown[1][1]);
    const int magnet = middle ? middle->getECode() : 0;
    if (!Rules::isMagnet(magnet)) return false;
    const bool up = magnet == Rules::kPullUp;
    bool started = false;
    // Steps from reel 0 to reel 2, the neighbours of the magnet. One that did not stop on a blank
    // stays where it is.
    for (int reel = 0; reel < 3; reel += 2) {
        if (strip[resultStops[reel]] != PlainFrameRules::kBlank) continue;
        // Both pulls start at once.
        setPostStopSliding(up, reel, 0);
        setLighteningGAF(reel == 0, up);
        started = true;
    }
    if (started) isRolling = true;
    return started;
}

// Adds the grid's position and that of the blur reel's parent without applying the grid's scale,
// so callers correct x themselves. A missing grid gives the origin, an unknown reel the grid's own
// position.
engine::Vec2 ZXKMagnetSlide::windowOf(int reel) const {
    SlotScreen* grid = slotScreens[0];
    if (!grid) return engine::Vec2();
    const std::vector<Reel*> blur = grid->getBlurReels();
    engine::Vec2 at = grid->getPosition();
    if (reel >= 0 && reel < static_cast<int>(blur.size()) && blur[size_t(reel)]->getParent())
        at += blur[size_t(reel)]->getParent()->getPosition();
    return at;
}

void ZXKMagnetSlide::setLighteningGAF(bool leftReel, bool pullUp) {
    SlotScreen* grid = slotScreens[0];
    const std::string folder = machineAssetPath(machineCode);
    if (engine::GAFObject* lightning =
            gafObject(folder + "/thunder_effect/thunder_effect.gaf", false)) {
        const float width = grid ? grid->getReelDimentions().x : 0;
        const float scale = grid ? grid->getScale() : 1;
        const engine::Vec2 middle = windowOf(1);
        // Moves left by what scaling adds to one reel: at width 200 and scale 1.1 that is 20.
        // setWinAnimation uses the same shift for reel 1.
        lightning->setPosition(middle.x - (width * scale - width), middle.y);
        // This effect plays once and is not listed in animNodeVec, so the callback is what takes
        // it off the machine when it ends.
        lightning->setAnimationFinishedPlayCallback([](engine::GAFObject* object) {
            object->setAnimationFinishedPlayCallback(nullptr);
            object->removeFromParent();
        });
        addChild(lightning, kLightningZOrder);
        lightning->setRotation(pullUp ? (leftReel ? 90.0f : 0.0f) : (leftReel ? 180.0f : 270.0f));
    }
    // Outside the block above, so the sound is asked for even when the lightning could not be
    // loaded.
    if (application) application->jukeBox(kStaticSound, false, folder + "/static", true);
}

void ZXKMagnetSlide::setWinAnimation(int kind, int) {
    clearHighlights();
    SlotScreen* grid = slotScreens[0];
    if (!grid) return;
    const float width = grid->getReelDimentions().x;
    const float shift = width * grid->getScale() - width;
    const std::string folder = machineAssetPath(machineCode);
    // Effects go through here so that each one added to the machine is also listed in animNodeVec.
    auto keep = [this](engine::Node* node) {
        addChild(node, 1);
        animNodeVec.push_back(node);
    };
    for (int i = 0; i < 3; ++i) {
        const engine::Vec2 at = windowOf(i);
        // The correction grows leftwards from reel 2: with a shift of 20, reel 0 moves by 40, reel
        // 1 by 20 and reel 2 not at all.
        const float x = at.x - shift * static_cast<float>(2 - i);
        if (kind == SpinRules::kBigWin) {
            engine::Sprite* glow = engine::Sprite::create("Glows/glowBlue.png");
            if (!glow) continue;
            glow->setPosition(x, at.y);
            keep(glow);
            scaleAccordingToSlotScreen(glow, false);
            engine::Animation* colours = engine::Animation::create();
            for (const char* file : {"Glows/glowBlue.png", "Glows/glowOrange.png"})
                colours->addSpriteFrameWithFile(file);
            colours->setDelayPerUnit(0.75f);
            // Two loops run side by side: the colours take 1.5 s a round and the fade 0.5 s, so
            // the glow dims three times a round.
            glow->runAction(engine::RepeatForever::create(engine::Animate::create(colours)));
            glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeTo::create(0.25f, 100), engine::FadeTo::create(0.25f, 255))));
            continue;
        }
        if (kind != kSmallWin) continue;
        // Reel 0 gets a second object, four in all across the reels.
        const int objects = i == 0 ? 2 : 1;
        for (int n = 0; n < objects; ++n) {
            engine::GAFObject* win =
                gafObject(folder + "/thunder_effect_win/thunder_effect_win.gaf", true);
            if (!win) continue;
            const engine::Size size = win->getContentSize();
            if (n == 0) {
                win->setScaleX(win->getScaleX() - 0.2f);
                win->setPosition(x + 0.6f * size.width, at.y + 0.5f * size.height);
                keep(win);
                scaleAccordingToSlotScreen(win, false);
            } else {
                // Starts from reel 0's corrected x, at.x - 2 * shift, and goes one scaled reel
                // width further left.
                win->setPosition(at.x - 2 * shift + 0.5f * size.width - width * grid->getScale(),
                                 at.y + 0.5f * size.height);
                keep(win);
                scaleAccordingToSlotScreen(win, false);
                win->setScaleX(win->getScaleX() - 0.2f);
            }
        }
    }
}
