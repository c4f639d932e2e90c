/*
 * Plays the engagement features after the last spin as a small state machine that advances one
 * frame per call. afterSpins prints the mission and challenge texts, goes to claim when the active
 * challenge has reached its target, then waits for the tournament round and reports true from
 * there on. enter restarts the clock that claim and roundOver hold against their limits. A limit
 * that runs out records a failure but still moves to the next step, so the caller has to ask
 * failed() as well as wait for true.
 */
#include "host/AutoplayEngagement.h"

#include <cstdio>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "engagement/DailyChallengePopupRules.h"
#include "engagement/DailyChallengeRules.h"
#include "engagement/DaliyChallenge.h"
#include "engagement/JXDailyChallenge.h"
#include "engagement/OnBoardingRules.h"
#include "engagement/QMOnBoarding.h"
#include "engagement/tournamentWin.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "slot/GameScene.h"

namespace host {
namespace {

using Phase = engine::ui::Widget::TouchEventType;

// A claim's timeline runs 5.5 s and its count-up a few more; a round lasts five minutes.
constexpr double kClaimLimit = 30;
constexpr double kRoundLimit = 360;

// The first active task in list order, or null when none is active. The pointer leads into the
// singleton's own list, so callers look it up anew instead of keeping it between frames.
const DailyChallengeTask* activeChallenge() {
    for (const DailyChallengeTask& task : JXDailyChallenge::getInstance()->tasks)
        if (task.isActive) return &task;
    return nullptr;
}

// Both phases go out in order, so a listener that acts on ENDED has had its BEGAN first.
void press(engine::ui::Widget* widget) {
    widget->dispatchTouchEvent(Phase::BEGAN);
    widget->dispatchTouchEvent(Phase::ENDED);
}

// The enabled gift box on the popup's card of the task: the claim's button.
engine::ui::Button* giftBox(DaliyChallenge* popup, const DailyChallengeTask& task) {
    engine::Sprite* card = popup->cardAt(task._id);
    if (!card) return nullptr;
    for (engine::Node* child : card->getChildren()) {
        // A card has other children too: the cast passes over whatever is not a button, and a
        // disabled button counts as no gift box.
        auto* button = dynamic_cast<engine::ui::Button*>(child);
        if (button && button->isEnabled()) return button;
    }
    return nullptr;
}

}  // namespace

AutoplayEngagement::AutoplayEngagement(Printer print) : _print(std::move(print)) {}

std::string AutoplayEngagement::missionText() {
    const QMOnBoarding* onBoarding = QMOnBoarding::getInstance();
    if (onBoarding->missions.empty()) return std::string();
    std::string text = "on-boarding:";
    for (const Task& task : onBoarding->missions) {
        std::string heading = task.description;
        // A heading may hold line breaks for the panel; spaces keep the printed text on one line.
        for (char& c : heading)
            if (c == '\n') c = ' ';
        // snprintf cuts an entry at 159 characters, so a very long heading loses the count and
        // state behind it. A task both completed and active reads "paid", as completion is tested
        // first.
        char one[160];
        // The count as the panel shows it.
        std::snprintf(one, sizeof one, " mission %d \"%s\" %s%s,", task._id, heading.c_str(),
                      onboarding::counterOf(task).c_str(),
                      task.isCompleted ? " paid"
                      : task.isActive  ? " active"
                                       : "");
        text += one;
    }
    text += onBoarding->is_done ? " done" : " under way";
    return text;
}

std::string AutoplayEngagement::challengeText() {
    const DailyChallengeTask* task = activeChallenge();
    if (!task) return std::string();
    char text[240];
    // The id is printed one higher, so id 0 reads "challenge 1".
    std::snprintf(text, sizeof text, "challenge %d: \"%s\" %d/%d, reward %lld%s", task->_id + 1,
                  task->taskHeading.c_str(), task->progress, task->initalWaitage,
                  static_cast<long long>(daily_challenge_popup::rewardOf(*task)),
                  daily_challenge::isTargetReached(*task) ? ", complete" : "");
    return text;
}

void AutoplayEngagement::enter(Step step) {
    _step = step;
    _inStep = 0;
}

bool AutoplayEngagement::afterSpins(GameScene& machine, double seconds) {
    _inStep += seconds;
    switch (_step) {
        case Step::Reading: {
            for (const std::string& line : {missionText(), challengeText()})
                if (!line.empty()) _print(line);
            const DailyChallengeTask* task = activeChallenge();
            // Completion is judged once, here: a challenge still short of its target goes straight
            // to the round and is not claimed later.
            enter(task && daily_challenge::isTargetReached(*task) ? Step::Claiming
                                                                  : Step::AwaitingRound);
            return false;
        }
        case Step::Claiming:
            if (claim(machine)) enter(Step::AwaitingRound);
            return false;
        case Step::AwaitingRound:
            if (roundOver(machine)) enter(Step::Done);
            // enter has just changed the step, so the frame that sees the round end already
            // returns true.
            return _step == Step::Done;
        case Step::Done:
            return true;
    }
    return true;
}

// Polled each frame; true means go on, whether claimed or timed out. The path is: the bar opens
// the popup, the gift box is tapped, the claim runs, the popup is closed, and its absence after
// the tap tells that all is over.
bool AutoplayEngagement::claim(GameScene& machine) {
    if (_inStep > kClaimLimit) {
        _failure = "the challenge's claim did not finish";
        _print("the challenge's claim did not finish");
        return true;
    }
    if (machine.isRolling || machine.isWinCounting()) return false;
    auto* popup = dynamic_cast<DaliyChallenge*>(machine.getChildByTag(DaliyChallenge::kTag));
    if (!popup) {
        // A missing popup has two meanings, and the tap tells them apart: before it the popup has
        // yet to open, after it the popup has closed.
        if (_giftTapped) {
            _print("challenge claimed: chips " + std::to_string(GameManager::getInstance()->getChips()));
            if (std::string next = challengeText(); !next.empty()) _print("next " + next);
            return true;
        }
        // The machine's challenge bar opens the popup.
        if (machine.challengeButton && machine.challengeButton->isEnabled()) {
            _print("opening the daily challenges");
            press(machine.challengeButton);
        }
        return false;
    }
    // Tested before the tap flag, so the close button is not pressed while the claim still runs.
    if (popup->isClaimInProgress()) return false;
    if (_giftTapped) {
        // Claimed: the popup closes as a player closes it.
        if (engine::ui::Button* close = popup->getCloseButton()) press(close);
        return false;
    }
    const DailyChallengeTask* task = activeChallenge();
    if (!task) return false;
    if (engine::ui::Button* gift = giftBox(popup, *task)) {
        _print("tapping the gift box of challenge " + std::to_string(task->_id + 1));
        press(gift);
        _giftTapped = true;
    }
    return false;
}

bool AutoplayEngagement::roundOver(GameScene& machine) {
    if (_inStep > kRoundLimit) {
        _failure = "the tournament round did not end";
        _print("the tournament round did not end");
        return true;
    }
    const GameApplication* app = GameApplication::running();
    // The round ends with the tournaments released; a top-three prize waits to be collected.
    if (!app || app->tournamentRunning || machine.finalRank == 0) return false;
    // The prize popup is a child of the machine; while it stands the round does not count as over.
    for (engine::Node* child : machine.getChildren())
        if (dynamic_cast<tournamentWin*>(child)) return false;
    char text[120];
    // Rank 2 adds ", prize collected", rank 7 does not; rank 0 was turned away above. The prize is
    // taken as collected because its popup is gone.
    std::snprintf(text, sizeof text, "tournament round over: rank %d%s", machine.finalRank,
                  machine.finalRank <= 3 ? ", prize collected" : "");
    _print(text);
    return true;
}

}  // namespace host
