// The claim of a completed mission: the box opens, the reward counts up and is credited, and
// the next mission's card opens.
#include <memory>

#include "app/ChipsAccount.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMCAppHelper.h"
#include "engagement/DailyChallengePopupRules.h"
#include "engagement/DailyChallengeRules.h"
#include "engagement/DaliyChallenge.h"
#include "engagement/EngagementParts.h"
#include "engagement/JXDailyChallenge.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "lobby/Lobby.h"
#include "server/ServerData.h"

using engagement_parts::playSound;

namespace {

const int kNewBoxAnimationTag = 2;

// The step belongs to the node that runs the action: if that node's actions are stopped during the
// delay, the step does not run.
engine::Action* after(float seconds, const std::function<void()>& step) {
    return engine::Sequence::create(engine::DelayTime::create(seconds),
                                    engine::CallFunc::create(step));
}

bool isWinTotal(const DailyChallengeTask& task) {
    return task.task_id == DAILY_TASK_WIN_AMOUNT || task.task_id == DAILY_TASK_SMALL_WIN_AMOUNT;
}

}  // namespace

// Starts the claim and lets delayed actions carry it on. Counted from the tap, the mission is
// marked collected and the reward starts counting at 2.5 seconds, the tick appears at 4, the next
// card opens at 4.4, and the reward is credited at 2.5 + 3 = 5.5.
void DaliyChallenge::giftBoxTapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || claimInProgress) return;
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    auto* card = button ? dynamic_cast<engine::Sprite*>(button->getParent()) : nullptr;
    engine::Node* page = card ? card->getParent() : nullptr;
    // The button's tag is the task index. All checks come before the first change of state, so an
    // unsuitable sender leaves the popup as it was.
    const int taskIndex = button ? button->getTag() : -1;
    std::vector<DailyChallengeTask>& tasks = JXDailyChallenge::getInstance()->tasks;
    if (!page || taskIndex < 0 || size_t(taskIndex) >= tasks.size()) return;
    const int pageIndex = page->getTag();
    // Taken by value now, because the steps run seconds later and should not hold a reference into
    // the shared task list.
    const int64_t reward = daily_challenge_popup::rewardOf(tasks[size_t(taskIndex)]);

    // The two locks end at different times: paging returns with
    // openNextTaskAfterCompletedCurrentTask at 4 seconds, while claimInProgress lasts until the
    // credit.
    pageView->setEnabled(false);
    claimInProgress = true;
    playSound(1066);
    button->setEnabled(false);
    if (auto* box = dynamic_cast<engine::GAFObject*>(button->getChildByTag(kBoxAnimationTag))) {
        box->playSequence("open", false);
        box->setAnimationFinishedPlayCallback(
            [](engine::GAFObject* done) { done->setAnimationFinishedPlayCallback(nullptr); });
    }

    const engine::Size size = card->getContentSize();
    if (engine::Node* display = card->getChildByTag(kRewardDisplayTag)) {
        // collectTask goes first, so the mission is already marked and its record updated when
        // rotateRewardAmt sends the new total.
        display->runAction(after(kCollectAfter, [this, display, taskIndex, reward, size] {
            collectTask(taskIndex);
            display->runAction(engine::MoveTo::create(
                1.0f, engine::Vec2(display->getPositionX(), 0.6f * size.height)));
            rotateRewardAmt(display, reward);
        }));
    }
    // The button is disabled, so the texture swapped in for that state is the one on show: the
    // tick takes the place of the box.
    button->runAction(after(kNextCardAfter, [this, button, taskIndex, pageIndex, size] {
        button->loadTextureDisabled("dailyChallenges/tick_mark.png");
        button->setEnabled(false);
        if (engine::Node* box = button->getChildByTag(kBoxAnimationTag)) {
            if (auto* animation = dynamic_cast<engine::GAFObject*>(box)) animation->stop();
            box->setVisible(false);
        }
        button->setPositionY(0.2f * size.height);
        openNextTaskAfterCompletedCurrentTask(taskIndex, pageIndex);
    }));
    if (auto* label = dynamic_cast<engine::Label*>(card->getChildByTag(kCardLabelTag))) {
        label->runAction(after(kNextCardAfter, [label, size] {
            label->setString("Mission Completed! Way To Go!");
            label->setTextColor(engine::Color4B(210, 246, 0, 255));
            label->setPositionY(0.4f * size.height);
        }));
    }
}

// Hands the active mark on: claiming index 1 sets task 1 collected and task 2 active. The last
// task has no follower, so only its own marks change. openNextTaskAfterCompletedCurrentTask later
// writes the same values again.
void DaliyChallenge::collectTask(int taskIndex) {
    std::vector<DailyChallengeTask>& tasks = JXDailyChallenge::getInstance()->tasks;
    if (taskIndex < 0 || size_t(taskIndex) >= tasks.size()) return;
    tasks[size_t(taskIndex)].isActive = 0;
    tasks[size_t(taskIndex)].collected = 1;
    if (size_t(taskIndex) + 1 < tasks.size()) tasks[size_t(taskIndex) + 1].isActive = 1;
    JXDailyChallenge::getInstance()->updateDailyChanllengeRecord();
}

void DaliyChallenge::rotateRewardAmt(engine::Node* display, int64_t reward) {
    // The server holds the credited total before the device adds it.
    const uint64_t total = GameManager::getInstance()->getChips() + uint64_t(reward);
    ServerData::getInstance()->updateData(
        "coins", engine::StringFormat::format("%lld", static_cast<long long>(total)), "",
        "singlereplace");
    display->setVisible(true);
    auto* label = dynamic_cast<engine::Label*>(display->getChildByTag(kRewardLabelTag));
    const int64_t step = daily_challenge_popup::countUpStep(reward);
    // Shared ownership keeps the running sum alive after this method returns, and copies of the
    // scheduled function go on using the same count.
    auto shown = std::make_shared<int64_t>(step);
    if (label) label->setString(GameManager::getCurrencyFormatOfNumber(uint64_t(step)));
    playSound(1012);
    schedule(
        [this, label, shown, step, reward](float) {
            *shown += step;
            // For a reward of 250 and a step of 100, the label starts at 100, the first tick shows
            // 200, and the second reaches 300. That is past the reward, so counting stops and the
            // exact 250 is shown.
            if (*shown < reward) {
                if (label)
                    label->setString(GameManager::getCurrencyFormatOfNumber(uint64_t(*shown)));
                return;
            }
            unschedule("rotateRewardAmt");
            if (label) label->setString(GameManager::getCurrencyFormatOfNumber(uint64_t(reward)));
        },
        kCountUpInterval, "rotateRewardAmt");
    // The credit waits for this timer and not for the count to reach its end. When no application
    // object is running, the chips account is credited directly.
    runAction(after(kCreditAfterCountUp, [this, display, reward] {
        display->setVisible(false);
        if (GameApplication* app = GameApplication::running()) {
            app->assignRewards(uint64_t(reward), false, BUTTON_CLICK_DAILY_CHALLENGE, false,
                               ChipsSource::Reward);
        } else {
            GameManager::getInstance()->chipsAccount().credit(uint64_t(reward),
                                                              ChipsSource::Reward);
        }
        // Cleared only after the credit, because closing the popup any earlier would stop this
        // very action.
        claimInProgress = false;
    }));
}

// After the last mission there is no card to open, yet the record is still updated and paging is
// switched on again.
void DaliyChallenge::openNextTaskAfterCompletedCurrentTask(int taskIndex, int page) {
    JXDailyChallenge* challenges = JXDailyChallenge::getInstance();
    std::vector<DailyChallengeTask>& tasks = challenges->tasks;
    if (taskIndex >= 0 && size_t(taskIndex) < tasks.size()) {
        tasks[size_t(taskIndex)].isActive = 0;
        tasks[size_t(taskIndex)].collected = 1;
    }
    if (taskIndex >= 0 && size_t(taskIndex) + 1 < tasks.size()) {
        tasks[size_t(taskIndex) + 1].isActive = 1;
        // Has to follow the new marks, since it asks for the mission count afresh to decide which
        // tabs are lit.
        createHeadingComponents();
        engine::ui::Layout* layout =
            pageView->getItem(daily_challenge_popup::pageOfNextCard(taskIndex, page));
        // A list the pages do not hold (more than six) has no card to open.
        auto* card =
            layout ? dynamic_cast<engine::Sprite*>(layout->getChildByTag(taskIndex + 1)) : nullptr;
        if (card)
            card->runAction(
                after(kOpenCardAfter, [this, card, taskIndex] { openNextCard(card, taskIndex); }));
        // After index 2 the next card is on the second page, so a tap on the right arrow is played
        // through to scroll there. After index 3 or 4 with two pages and the second showing, the
        // same call scrolls nowhere and only sets the arrows. A missing arrow makes it return at
        // once.
        if (taskIndex >= 2)
            buttonTappedCallback(rightArrow, engine::ui::Widget::TouchEventType::ENDED);
        playSound(1067);
    }
    challenges->updateDailyChanllengeRecord();
    pageView->setEnabled(true);
}

// Turns a locked card into the active one in place: colour, progress bar, text, and a gift box
// where the lock was.
void DaliyChallenge::openNextCard(engine::Sprite* card, int taskIndex) {
    const std::vector<DailyChallengeTask>& tasks = JXDailyChallenge::getInstance()->tasks;
    const int next = taskIndex + 1;
    if (size_t(next) >= tasks.size()) return;
    const DailyChallengeTask& task = tasks[size_t(next)];
    const engine::Size size = card->getContentSize();
    setSpriteOriginalColor(card);
    setupTaskProgressUI(task, card);
    if (auto* label = dynamic_cast<engine::Label*>(card->getChildByTag(kCardLabelTag))) {
        label->setString(task.taskHeading);
        label->setTextColor(engine::Color4B(0, 250, 255, 255));
        label->enableOutline(engine::Color4B(24, 1, 25, 255), 2);
        // A locked card already has its text at 0.47 of its height, which is also the active place
        // for the other kinds, so only the win-amount kinds have to move.
        if (isWinTotal(task)) label->setPositionY(0.4f * size.height);
    }
    // The lock carries the task index as its tag. Its x position is read before it is removed, and
    // the new box then takes over the same tag.
    engine::Node* lock = card->getChildByTag(next);
    engine::ui::Button* box =
        engine::ui::Button::create("dailyChallenges/gift_box.png", "dailyChallenges/gift_box.png");
    if (!box) return;
    box->setPosition(lock ? lock->getPositionX() : 0.5f * size.width, 0.16f * size.height);
    box->setEnabled(false);
    if (lock) {
        lock->setVisible(false);
        lock->removeFromParent();
    }
    card->addChild(box, 0, next);
    if (engine::GAFAsset* asset =
            engine::GAFAsset::create("dailyChallenges/gift_box_anim/gift_box_anim.gaf")) {
        if (engine::GAFObject* animation = asset->createObjectAndRun(true)) {
            animation->playSequence("normal", true);
            animation->setPosition(0, box->getContentSize().height);
            box->addChild(animation, 0, kNewBoxAnimationTag);
        }
    }
}
