/*
 * Delays the pay after the reels stop while symbols slide onto blanks on the line. rollUpdator
 * either pays at once or starts the slides, and then the end of the last slide pays instead.
 * Before any pay is computed, changeResults rewrites the stops and result reels to what landed.
 * The last slide is recognised by lastSlidingReel together with the sprites' tags.
 */
#include "machines/classic_slide/SlideMachine.h"

#include "app/GameApplication.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "slot/QMElemnt.h"
#include "slot/SlotScreen.h"

namespace {

using Rules = PostStopSlideRules;

// A sprite that is no element gives 0, which is not the blank, so a reel with one on the line
// stays put.
int codeOf(engine::Sprite* sprite) {
    auto* element = dynamic_cast<QMElemnt*>(sprite);
    return element ? element->getECode() : 0;
}

}  // namespace

// Only the pointer is kept, so the sets must outlive the machine; null turns sliding off.
SlideMachine::SlideMachine(const Profile& profile, const PostStopSlideRules::Sliders* sliders)
    : ClassicMachine(profile), sliders(sliders) {}

void SlideMachine::rollUpdator(float dt) {
    if (updateReelSets(dt)) return;
    // Must come before the slide check, which sets the flag again when a reel slides.
    isRolling = false;
    unschedule(schedule_selector(GameScene::rollUpdator));
    if (getPostStopSliding()) return;
    payAfterStop();
}

// The payment runs first because the auto-spin delay depends on the currentWin it leaves: 1.5 s
// after a win, else 1 s.
void SlideMachine::payAfterStop() {
    calculatePayment(true);
    if (isAutoSpinning)
        scheduleOnce(schedule_selector(GameScene::autoSpinCB), currentWin != 0 ? 1.5f : 1.0f);
}

bool SlideMachine::getPostStopSliding() {
    if (!sliders || !slotScreens[0]) return false;
    const std::vector<std::vector<engine::Sprite*>> shown = slotScreens[0]->getResultReel();
    int started = 0;
    for (size_t reel = 0; reel < shown.size() && reel < 3; ++reel) {
        const std::vector<engine::Sprite*>& entry = shown[reel];
        if (entry.size() < 3) continue;
        const Rules::Slide slide =
            Rules::slideOf(*sliders, codeOf(entry[0]), codeOf(entry[1]), codeOf(entry[2]));
        if (slide == Rules::Slide::None) continue;
        isRolling = true;
        // The order counts sliding reels, not reel positions: if reels 0 and 2 slide, they get
        // orders 0 and 1 and move after 0.5 s and 1.25 s.
        setPostStopSliding(slide == Rules::Slide::Up, static_cast<int>(reel), started++);
    }
    return started > 0;
}

void SlideMachine::setPostStopSliding(bool up, int reel, int order) {
    const float delay = Rules::delayOf(order);
    // Later slides time their sound on a helper node whose tag carries the reel; for order 1 it
    // plays at 0.75 s. The first slide's sound plays directly at the end of this method.
    if (order > 0) {
        engine::Node* sound = engine::Node::create();
        sound->setTag(reel);
        sound->runAction(engine::Sequence::create(
            engine::DelayTime::create(Rules::soundAt(order)),
            engine::CallFuncN::create([this](engine::Node* node) { postStopSoundCB(node); })));
        addChild(sound);
    }
    // Each call overwrites this, so after the loop it names the last reel to slide.
    lastSlidingReel = reel;
    slides.push_back({reel, up});
    std::vector<engine::Sprite*> entry;
    if (slotScreens[0]) {
        const std::vector<std::vector<engine::Sprite*>> shown = slotScreens[0]->getResultReel();
        if (reel >= 0 && reel < static_cast<int>(shown.size())) entry = shown[size_t(reel)];
    }
    for (size_t k = 0; k < entry.size(); ++k) {
        engine::Sprite* sprite = entry[k];
        const float dy = up ? Rules::kRise : fallOf(static_cast<int>(k), entry);
        // The fade runs beside the sequence below, so it starts at once while the move waits out
        // its delay.
        sprite->runAction(engine::FadeIn::create(Rules::kFadeSeconds));
        sprite->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::EaseBackOut::create(
                engine::MoveBy::create(Rules::kMoveSeconds, engine::Vec2(0, dy))),
            engine::CallFuncN::create([this](engine::Node* node) { postStopAnimCB(node); })));
        // Reel 1 tags its sprites 1, 2 and 3; the end callback looks for the last reel's third
        // tag.
        sprite->setTag(reel + static_cast<int>(k));
    }
    if (order == 0 && application)
        application->jukeBox(Rules::kFirstSlideSound + reel, false, "sounds/", false);
}

void SlideMachine::postStopSoundCB(engine::Node* node) {
    if (!node) return;
    if (application)
        application->jukeBox(Rules::kFirstSlideSound + node->getTag(), false, "sounds/", false);
    node->removeFromParent();
}

void SlideMachine::postStopAnimCB(engine::Node* node) {
    if (!node) return;
    // Earlier slides used lower reels, so only the last slide's top sprite carries this tag.
    const bool last = node->getTag() == lastSlidingReel + 2;
    node->setTag(-1);
    // The other sprites end here, so the payment runs once and not once per sprite.
    if (!last) return;
    isRolling = false;
    payAfterStop();
}

void SlideMachine::changeResults() {
    if (!sliders || !slotScreens[0]) return;
    std::vector<std::vector<engine::Sprite*>> shown = slotScreens[0]->getResultReel();
    bool changed = false;
    for (size_t reel = 0; reel < shown.size() && reel < 3; ++reel) {
        std::vector<engine::Sprite*>& entry = shown[reel];
        if (entry.size() < 3) continue;
        const Rules::Slide slide =
            Rules::slideOf(*sliders, codeOf(entry[0]), codeOf(entry[1]), codeOf(entry[2]));
        if (slide == Rules::Slide::None) continue;
        // A rise lands the sprite from below, entry 0; a fall lands the one from above, entry 2.
        engine::Sprite* landed = entry[slide == Rules::Slide::Up ? 0 : 2];
        if (auto* element = dynamic_cast<QMElemnt*>(landed))
            resultStops[reel] = element->getElementIndex();
        // With one sprite left the reel fails the size check above, so a second call cannot slide
        // it again.
        entry = {landed};
        changed = true;
    }
    // shown is a copy, so the change has to be handed back to the screen.
    if (changed) slotScreens[0]->setResultReel(shown);
}

void SlideMachine::calculatePayment(bool final) {
    // Has to run before the base payment, so that it finds the landed symbols and not the blanks.
    changeResults();
    ClassicMachine::calculatePayment(final);
}
