/*
 * Follows a paid result with a series of replays that run backwards. setWinAnimation shows the
 * highlight and rolls; a Start or Next step plays the emblem animation, whose last action turns
 * the reels to direction -1 and calls spin, and the replay's own win animation leads back to the
 * roll. haveReversal stays set from Start to End and tells the per-spin methods to keep the
 * round's totals, skip the anticipation and lay the reels in reverse.
 */
#include "machines/classic_hold/LightningRewindMachine.h"

#include "app/GameApplication.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ParticlePresets.h"
#include "engine/Sprite.h"
#include "machines/classic_hold/RewindRules.h"
#include "slot/Reel.h"
#include "slot/SlotScreen.h"

namespace {

constexpr int kReverseSound = 1020;
constexpr int kStoppedSounds[] = {1010, 1012};
constexpr int kStoppedAfter[] = {1014, 1013};

void layBlurReels(SlotScreen* grid, int direction) {
    if (!grid) return;
    for (Reel* reel : grid->getBlurReels()) reel->resetPosition(direction);
}

}  // namespace

LightningRewindMachine::LightningRewindMachine(const Profile& profile, const Rewind& rules)
    : ClassicMachine(profile), rewind(rules) {
    fadeInOutChked = true;
    winControlled = false;
}

void LightningRewindMachine::resetForSpin() {
    excitementShown = false;
    // During a series the totals stay, so the round's win keeps growing: 500 from the spin and 200
    // from a replay make 700. End does not clear it; the next ordinary spin does.
    if (!haveReversal) {
        wonInRound = 0;
        seriesLength = 0;
    }
}

void LightningRewindMachine::calculatePayment(bool final) {
    ClassicMachine::calculatePayment(final);
    // Has to follow the base call, so that currentWin is this result's; a forecast pass adds
    // nothing.
    if (final) wonInRound += currentWin;
}

void LightningRewindMachine::checkExcitement() {
    excitementChecked = true;
    // A replay never starts the anticipation and never keeps its result out of the rewind.
    if (haveReversal) return;
    int codes[4] = {};
    lineCodes(0, codes);
    // The flag also goes into the rewind roll, where it keeps an anticipated result from starting
    // a series.
    if (profile.anticipates && profile.anticipates(codes[0], codes[1])) excitementShown = true;
    ClassicMachine::checkExcitement();
}

void LightningRewindMachine::setWinAnimation(int kind, int) {
    ReelWindowHighlight::show(*this, kind, rewind.look);
    rollForRewind();
}

void LightningRewindMachine::rollForRewind() {
    PlainFrameRules::SharedDraw shared;
    std::function<uint32_t()> next31 = rollDraws ? rollDraws : std::function<uint32_t()>(shared);
    // Win control can hold back only the start of a series: once reversalCount is above 0 this is
    // false.
    const bool withheld = rewind.withheldByWinControl && winControlled && reversalCount == 0;
    switch (RewindRules::afterPaidResult(next31, reversalCount, excitementShown || withheld,
                                         rewind.divisor)) {
        case RewindRules::Step::None:
            return;
        case RewindRules::Step::Start:
            seriesLength = reversalCount;
            // Has to be set before the animation, because the replay that follows it reads the
            // flag.
            haveReversal = true;
            setReversalAnim();
            // A press held now no longer turns into auto-spin.
            spinButtonHeld = false;
            layBlurReels(slotScreens[0], -1);
            return;
        case RewindRules::Step::Next:
            setReversalAnim();
            return;
        case RewindRules::Step::End:
            // The last reversalAnimCB left the grid's direction at -1, so the grid and the blur
            // reels both go back to 1 here.
            haveReversal = false;
            layBlurReels(slotScreens[0], 1);
            if (slotScreens[0]) slotScreens[0]->setReelsDirection(1);
            return;
    }
}

void LightningRewindMachine::setReversalAnim() {
    if (application) {
        for (int id : kStoppedSounds) application->jukeBoxStop(id);
        application->jukeBox(kReverseSound, false, "sounds/", false);
        for (int id : kStoppedAfter) application->jukeBoxStop(id);
    }
    // The backdrop ships with 2002, so 2016 finds it too.
    if (engine::Sprite* backdrop = engine::Sprite::create("ZXKLightningRewind/black_bg.png")) {
        backdrop->setTag(kBackdropTag);
        backdrop->setOpacity(150);
        backdrop->setScale(2.1f);
        backdrop->setPosition(
            visibleOrigin.x + visibleSize.width - backdrop->getContentSize().width / 2,
            visibleOrigin.y + visibleSize.height / 2 + 60);
        addChild(backdrop, 4);
    }
    // Without its frame the emblem is an empty sprite, so the series still goes on.
    engine::Sprite* emblem = engine::Sprite::createWithSpriteFrameName("rev.png");
    if (!emblem) emblem = engine::Sprite::create();
    engine::Node* holder = this;
    if (slotScreens[0] && slotScreens[0]->getPhysicalReels().size() > 1) {
        if (engine::Node* parent = slotScreens[0]->getPhysicalReels()[1]->getParent())
            holder = parent;
    }
    emblem->setTag(kEmblemTag);
    emblem->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    emblem->setScale(0.25f);
    holder->addChild(emblem, 5);
    if (engine::ParticleSun* sun = engine::ParticleSun::create()) {
        sun->setPosition(0.75f * emblem->getContentSize().width,
                         0.75f * emblem->getContentSize().height);
        emblem->addChild(sun);
    }
    // The actions take 0.5 + 1 + 1 + 0.5 = 3 seconds and bring the emblem from 0.25 to full size
    // and back to 0.25. The callback has to come last: it starts the replay and removes the
    // emblem.
    emblem->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 1.0f),
        engine::EaseBackInOut::create(engine::RotateBy::create(1.0f, 720)),
        engine::EaseBackInOut::create(engine::RotateBy::create(1.0f, -720)),
        engine::ScaleBy::create(0.5f, 0.25f),
        engine::CallFuncN::create([this](engine::Node* node) { reversalAnimCB(node); })));
}

void LightningRewindMachine::reversalAnimCB(engine::Node* node) {
    // The direction has to be in place before spin sets the reels moving.
    if (slotScreens[0]) slotScreens[0]->setReelsDirection(-1);
    spin();
    if (node) node->removeFromParent();
    removeChildByTag(kBackdropTag);
}

std::vector<engine::Sprite*> LightningRewindMachine::setResult(int stop, int reel, int reelSet) {
    // The layout follows the rewind, not the reel's own scroll.
    SlotScreen* grid = slotScreens[0];
    // A reel outside the grid skips the direction but is still passed on to placeResult.
    if (grid && reel >= 0 && reel < static_cast<int>(grid->getPhysicalReels().size()))
        grid->getPhysicalReels()[static_cast<size_t>(reel)]->setDirectn(haveReversal ? -1 : 1);
    return placeResult(stop, reel, reelSet, false);
}
