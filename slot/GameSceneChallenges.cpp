// The machine scene's daily-challenge gauge and its notices.

#include "slot/GameScene.h"

#include <string>

#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/ZXKResizer.h"
#include "engagement/DaliyChallenge.h"
#include "engagement/JXDailyChallenge.h"
#include "engine/ActionInterval.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/ProgressActions.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/Button.h"
#include "slot/GameSceneParts.h"
#include "slot/MachineTraits.h"

using namespace game_scene_parts;

namespace {

// Tags are the only link between the methods here: the set-up gives a node its number and later
// calls look the node up by it, so a lookup must cope with a node that was not built.
const int kChallengeButtonTag = 2602;
const int kChallengePopupTag = 2616;
const int kMenuChallengeItemTag = 2231;
const int kChallengeBadgeTag = 2258;
// This number is looked up among the gauge button's own children, so it need not differ from the
// tags used directly under the scene.
const int kGiftAnimationTag = 5;
const int kChallengePopupZ = 400;
const int kDeviceClassTablet = 8001;

const char* const kGiftAnimation = "dailyChallenges/dc_gift_anim/dc_gift_anim.gaf";
const char* const kChallengeIcon = "dailyChallenges/dc_bg_icon.png";

// A content size ignores the node's own scale, so multiplying by both scales gives the room the
// node takes in its parent. Call it after the resizer has scaled the node.
engine::Vec2 scaledSizeOf(engine::Node* node) {
    engine::Size size = node->getContentSize();
    return engine::Vec2(size.width * node->getScaleX(), size.height * node->getScaleY());
}

}  // namespace

// ----- Daily challenges -----

void GameScene::setupDailyChanllengeUI() {
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    int deviceClass = app() ? app()->DeviceClassCode : 0;
    bool tablet = deviceClass == kDeviceClassTablet;

    // One picture serves both button states. If it cannot be loaded the machine runs without a
    // gauge, which is why the other methods test challengeButton first.
    challengeButton = engine::ui::Button::create(kChallengeIcon, kChallengeIcon);
    if (!challengeButton) return;
    resizer->setFinalScaling(challengeButton);
    engine::Vec2 size = scaledSizeOf(challengeButton);
    float y = H - (tablet ? 1.1f : 0.8f) * size.y;
    // The start is half a width past the right edge and the move below brings the gauge in. A
    // gauge 100 wide starts at W + 50 and stops at W - 50; with the 0.42 slide it stops at W - 42,
    // so 8 units stay outside.
    float x = W + size.x / 2;
    float slide = size.x / 2;
    float slideTime = 0.5f;
    // The drop counts in gauge heights and applies off tablets only. It also shortens the slide,
    // leaving part of the gauge beyond the edge.
    if (float drop = traits().challengeGaugeDrop; !tablet && drop > 0) {
        y -= drop * size.y;
        slide = 0.42f * size.x;
    }
    // Tested after the drop so that it wins: y is set afresh, not adjusted. On a tablet the slide
    // and its time keep their first values.
    if (traits().lowChallengeGauge) {
        y = H - 2.15f * size.y;
        if (!tablet) {
            y = H - 2 * size.y;
            slide = 0.4f * size.x;
            slideTime = 0.6f;
        }
    }
    challengeButton->setPosition(x, y);
    addChild(challengeButton, 5, kChallengeButtonTag);
    challengeButton->runAction(engine::MoveTo::create(slideTime, engine::Vec2(W - slide, y)));

    // Children are laid out in the button's unscaled coordinates, because the button's scale
    // reaches them by itself. Using the scaled size from above would apply that scale twice.
    engine::Size inside = challengeButton->getContentSize();
    engine::Vec2 centre(inside.width / 2, inside.height / 2);
    if (engine::Sprite* back = engine::Sprite::create(kChallengeIcon)) {
        back->setPosition(centre);
        challengeButton->addChild(back);
    }
    JXDailyChallenge* challenges = JXDailyChallenge::getInstance();
    challengeProgress =
        engine::ProgressTimer::create(engine::Sprite::create("dailyChallenges/dc_fill_icon.png"));
    if (challengeProgress) {
        challengeProgress->setType(engine::ProgressTimer::Type::RADIAL);
        challengeProgress->setMidpoint(engine::Vec2(0.5f, 0.5f));
        challengeProgress->setPosition(centre);
        challengeButton->addChild(challengeProgress);
        float status = challenges->getStatusOfCurrentDailyChallenge();
        // The percentage is set as well as animated, so the gauge already holds its real value
        // before the half-second sweep from 0 begins.
        challengeProgress->setPercentage(status);
        challengeProgress->runAction(engine::ProgressFromTo::create(0.5f, 0, status));
    }
    // The "fast" sequence signals a reached milestone. restartGiftAnimation makes the same choice
    // again later, finding this object by its tag.
    if (engine::GAFObject* gift =
            playGaf(kGiftAnimation, challenges->isMileStoneAchived() ? "fast" : "normal", true)) {
        gift->setPosition(0, inside.height);
        challengeButton->addChild(gift, 1, kGiftAnimationTag);
    }
    challengeButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            challengeGaugeTouched(sender, type);
        });

    // The result bar waits out of sight behind a clipping window as large as itself;
    // showDailyTaskCompleteBarStatus slides it in and out.
    challengeResultBar = engine::Sprite::create("dailyChallenges/dc_result_bar.png");
    if (challengeResultBar) {
        engine::Size bar = challengeResultBar->getContentSize();
        // The stencil only marks which area may be drawn. Its white is never seen.
        engine::DrawNode* stencil = engine::DrawNode::create();
        stencil->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(bar.width, bar.height),
                               engine::Color4F(1, 1, 1, 1));
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        clip->setContentSize(bar);
        clip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The window's right edge falls on the button's centre. With a button 120 wide and a bar
        // of 200 the window is centred at -40 and spans -140 to 60. Its z of -1 puts it behind the
        // button, so the bar seems to come out from under the gauge.
        clip->setPosition(inside.width / 2 - bar.width / 2, 0.6f * bar.height);
        challengeButton->addChild(clip, -1);
        // At 1.5 widths the bar lies just right of the window: 200 wide, it spans 200 to 400 while
        // the window shows 0 to 200.
        challengeResultBar->setPosition(1.5f * bar.width, bar.height / 2);
        clip->addChild(challengeResultBar);
        challengeHeading =
            CustomLabel::createWithTTF("daily challenge task heading", "fonts/TT0504M_.TTF", 26,
                                       engine::Size(0.85f * bar.width, 0.85f * bar.height), 10);
        // The heading is a child of the bar, so it travels with the bar and is clipped with it.
        // Its text here is a placeholder until a task completes.
        if (challengeHeading) {
            challengeHeading->setAnchorPoint(engine::Vec2(0, 0.5f));
            challengeHeading->setPosition(0.05f * bar.width, bar.height / 2);
            challengeResultBar->addChild(challengeHeading, 2);
        }
    }
    // setScale replaces the scale instead of multiplying it. The position and slide above were
    // worked out from the resizer's scale and do not follow this value.
    if (!tablet) challengeButton->setScale(0.7f);
}

void GameScene::challengeGaugeTouched(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    // A touch reports several events; acting on the last one alone opens one popup per tap.
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    // While another screen is showing the tap is dropped whole: no popup, no sound and no change
    // to the gauge.
    if (app() && app()->getshowingScreen()) return;
    if (DaliyChallenge* popup = DaliyChallenge::create())
        addChild(popup, kChallengePopupZ, kChallengePopupTag);
    playSound(1005, false, "", false);
    if (challengeButton) {
        // Opening the popup calms the gift to "normal" whatever the milestone state. The next
        // restartGiftAnimation reads that state again.
        if (auto* gift = dynamic_cast<engine::GAFObject*>(
                challengeButton->getChildByTag(kGiftAnimationTag))) {
            gift->playSequence("normal", true);
            gift->start();
        }
    }
    // A full gauge is emptied once the player has looked, while one at 60 keeps its 60. Only the
    // picture changes here, not the challenge record.
    if (challengeProgress && challengeProgress->getPercentage() >= 100)
        challengeProgress->setPercentage(0);
}

// Stops the old sequence before choosing the new one, so that a milestone reached since the last
// start changes the speed. The cast gives null when the gift was never added, and then nothing
// happens.
void GameScene::restartGiftAnimation() {
    if (!challengeButton) return;
    auto* gift =
        dynamic_cast<engine::GAFObject*>(challengeButton->getChildByTag(kGiftAnimationTag));
    if (!gift) return;
    gift->stop();
    gift->playSequence(JXDailyChallenge::getInstance()->isMileStoneAchived() ? "fast" : "normal",
                       true);
    gift->start();
}

// Reports one win to several tasks. The amount tasks receive the sum won and a bet of 0; the
// counting tasks receive 1 and the real bet. A win of 0 reports nothing.
void GameScene::updateDailyChallengesData(uint64_t win, int bet) {
    if (win == 0) return;
    JXDailyChallenge* challenges = JXDailyChallenge::getInstance();
    // The amount tasks count what the caller paid: machines that pay per screen or per round
    // pass their own amount, which need not be currentWin.
    challenges->updateUserDailyChallgesRecord(DAILY_TASK_SMALL_WIN_AMOUNT, asAmount(win), 0);
    challenges->updateUserDailyChallgesRecord(DAILY_TASK_WIN_AMOUNT, asAmount(win), 0);
    challenges->updateUserDailyChallgesRecord(DAILY_TASK_WINS, 1, bet);
    // The stake is widened before it is multiplied: 25 times a bet of 100,000,000 is
    // 2,500,000,000, which a 32-bit int cannot hold.
    int64_t stake = bet;
    // A big win is also a ten-times win, so this branch records both, as the second is skipped. At
    // a bet of 100, a win of 2500 counts for both tasks, 1000 for the ten-times task alone and 999
    // for neither.
    if (asAmount(win) >= 25 * stake) {
        challenges->updateUserDailyChallgesRecord(DAILY_TASK_BIG_WINS, 1, bet);
        challenges->updateUserDailyChallgesRecord(DAILY_TASK_TEN_TIMES_WINS, 1, bet);
    } else if (asAmount(win) >= 10 * stake) {
        challenges->updateUserDailyChallgesRecord(DAILY_TASK_TEN_TIMES_WINS, 1, bet);
    }
}

void GameScene::showDailyTaskCompleteBarStatus(const std::string& heading) {
    if (challengeHeading) challengeHeading->setString(heading);
    if (challengeResultBar) {
        float width = challengeResultBar->getContentSize().width;
        float y = challengeResultBar->getPositionY();
        // A second notice may arrive while the first is still moving. Without the stop both
        // sequences would pull at the same position; with it the bar jumps back to its hidden
        // place and starts afresh.
        challengeResultBar->stopAllActions();
        challengeResultBar->setPositionX(1.5f * width);
        // Half a second in, two seconds at rest and half a second out, so the notice takes three
        // seconds and ends hidden again, ready for the next.
        challengeResultBar->runAction(
            engine::Sequence::create(engine::MoveTo::create(0.5f, engine::Vec2(width / 2, y)),
                                     engine::DelayTime::create(2.0f),
                                     engine::MoveTo::create(0.5f, engine::Vec2(1.5f * width, y))));
    }
    restartGiftAnimation();
    if (challengeProgress) {
        // The sweep starts from the value now shown, for example from 40 to 100. The gauge then
        // stays full until a tap empties it.
        challengeProgress->runAction(
            engine::ProgressFromTo::create(0.5f, challengeProgress->getPercentage(), 100));
    }
}

void GameScene::completedDcTask() {
    engine::Node* item = getChildByTag(kMenuChallengeItemTag);
    // An existing badge ends the call, so several completed tasks leave one badge and not a pile
    // of pulsing ones.
    if (!item || item->getChildByTag(kChallengeBadgeTag)) return;
    engine::Sprite* badge = engine::Sprite::create("lobby/BottomBar/badge_icon.png");
    if (!badge) return;
    engine::Size size = item->getContentSize();
    badge->setPosition(0.35f * size.width, 0.87f * size.height);
    item->addChild(badge, 1, kChallengeBadgeTag);
    // The pulse is measured from the badge's own scale, so it returns to exactly that size every
    // 0.4 seconds and does not creep.
    float scale = badge->getScale();
    badge->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.1f * scale), engine::ScaleTo::create(0.2f, scale))));
}
