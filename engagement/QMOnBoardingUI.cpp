/*
 * Draws on-boarding in one of two forms, chosen by the flag given to create(). The dark form is
 * the lobby welcome: a greeting, a bonus collected by tap or timer, then a featured machine that
 * opens by itself if nobody taps it. The clear form is the mission panel beside a running machine,
 * with its counter, bar, stars and toasts. Both work on the shared QMOnBoarding record. A report
 * merely animates the panel; updateToNextTask() completes and pays missions, and showNewTaskUI()
 * then redraws and uploads them.
 */
#include "engagement/QMOnBoardingUI.h"

#include "app/ChipsAccount.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "engagement/EngagementParts.h"
#include "engagement/OnBoardingRules.h"
#include "engagement/QMOnBoarding.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ProgressActions.h"
#include "engine/ProgressTimer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/View.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/Button.h"
#include "lobby/CustomButton.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/AppConfigMiscData.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"

using engagement_parts::playSound;
using engagement_parts::textLabel;

namespace {

const int kShrunkMachine = 2003;
const int kTallTablet = 8001;
const char* const kMissionFont = "fonts/HelveticaLTStd-BoldObl_5.otf";

engine::Action* after(float seconds, const std::function<void()>& step) {
    return engine::Sequence::create(engine::DelayTime::create(seconds),
                                    engine::CallFunc::create(step));
}

engine::Action* fadeInAfter(float wait, float fade) {
    return engine::Sequence::create(engine::DelayTime::create(wait), engine::FadeIn::create(fade));
}

int playerLevel() {
    return QMUserDefault::getInstance()->getIntegerForKey("level");
}

const AppConfigMiscData* miscData() {
    return ServerData::getInstance()->miscData.get();
}

// Goes through the running application when there is one and straight to the chips account
// otherwise, so the reward is credited either way.
void credit(uint64_t coins) {
    if (GameApplication* app = GameApplication::running()) {
        app->assignRewards(coins, true, BUTTON_CLICK_DEFAULT, false, ChipsSource::Reward);
    } else {
        GameManager::getInstance()->chipsAccount().credit(coins, ChipsSource::Reward);
    }
}

// The pointer leads into the vector itself, so it holds only while the list is neither resized nor
// reloaded. Null means that no mission is active.
Task* firstActive(std::vector<Task>& missions) {
    for (Task& task : missions)
        if (task.isActive) return &task;
    return nullptr;
}

}  // namespace

QMOnBoardingUI* QMOnBoardingUI::create(bool dark) {
    return engine::createAndInit<QMOnBoardingUI>(dark);
}

QMOnBoardingUI::~QMOnBoardingUI() {
    // The scheduled callbacks capture this layer and must not fire once it is gone.
    unscheduleAllCallbacks();
}

bool QMOnBoardingUI::init(bool dark) {
    // The flag sets the backdrop and the form alike: alpha 200 for the welcome, fully transparent
    // for the mission panel so that the machine stays visible.
    if (!initWithColor(dark ? engine::Color4B(0, 0, 0, 200) : engine::Color4B(0, 0, 0, 0))) {
        return false;
    }
    dataInitialization(dark);
    return true;
}

void QMOnBoardingUI::dataInitialization(bool welcome) {
    // Both fields are reset during creation, so a caller has to set them after create(). That is
    // early enough, as chooseMachineToPlay() and setUpUIMultipliers() read them later.
    placeBesideMachine = false;
    machineCode = 0;
    model = QMOnBoarding::getInstance();
    assetFolder = "onBoarding/";
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    const engine::Size screen = helper->getCalculationSize();
    if (welcome) {
        machineOpened = false;
        engine::Sprite* text = helper->getSprite(assetFolder + "welcome_text.png", "");
        ZXKResizer::getInstance()->setFinalScaling(text);
        text->setPosition(screen.width / 2, screen.height / 2);
        text->setOpacity(0);
        addChild(text, 2);
        // The bonus follows when the greeting has gone, 0.5 + 1.0 + 0.7 = 2.2 seconds from now.
        text->runAction(
            engine::Sequence::create(engine::FadeIn::create(0.5f), engine::DelayTime::create(1.0f),
                                     engine::FadeOut::create(0.7f),
                                     engine::CallFunc::create([this] { setupLobbyOnBoarding(); })));
        helper->disableTouchEventFrom(this);
    } else {
        setupMissionUI();
    }
    // endWelcome() takes the pop-up off the list under this same tag.
    setTag(kTag);
}

void QMOnBoardingUI::setupLobbyOnBoarding() {
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    const engine::Size screen = helper->getCalculationSize();
    // Collects on the player's behalf if the button is not tapped in time, so the welcome also
    // moves on when the button image could not be created.
    scheduleOnce([this](float dt) { collectCoin(dt); }, kAutoCollectAfter, "collectCoin");
    engine::Sprite* bonus = helper->getSprite(assetFolder + "weclome_bonus.png", "");
    ZXKResizer::getInstance()->setFinalScaling(bonus);
    bonus->setPosition(screen.width / 2, screen.height / 2);
    bonus->setOpacity(0);
    // The tags on the bonus and its button are how buttonTappedCallback() finds them again, as no
    // member holds either.
    addChild(bonus, 2, kBonusTag);
    const engine::Size size = bonus->getContentSize();
    engine::ui::Button* collect = engine::ui::Button::create(assetFolder + "collect_btn.png",
                                                             assetFolder + "tap_collect_btn.png");
    if (collect) {
        collect->setPosition(0.69f * size.width, 0.48f * size.height);
        collect->setOpacity(0);
        collect->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
                buttonTappedCallback(sender, type);
            });
        bonus->addChild(collect, 0, kCollectTag);
        collect->runAction(fadeInAfter(0.3f, 0.3f));
    }
    bonus->runAction(fadeInAfter(0.3f, 0.3f));
}

void QMOnBoardingUI::collectCoin(float) {
    // A tap has set this flag already, which turns the late timer into a no-op.
    if (model->is_welcome_bonus_collected) return;
    model->is_welcome_bonus_collected = true;
    // Plays the part of a finished tap, so tap and timer share one payment path. The null sender
    // does no harm because the callback does not use it.
    buttonTappedCallback(nullptr, engine::ui::Widget::TouchEventType::ENDED);
}

void QMOnBoardingUI::buttonTappedCallback(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    // Paid once, whether the tap or the timer comes first.
    if (type != engine::ui::Widget::TouchEventType::ENDED || bonusPaid) return;
    bonusPaid = true;
    engine::Node* bonus = getChildByTag(kBonusTag);
    auto* collect =
        bonus ? dynamic_cast<engine::ui::Button*>(bonus->getChildByTag(kCollectTag)) : nullptr;
    model->is_welcome_bonus_collected = true;
    if (collect) collect->setEnabled(false);
    playSound(1005);
    const AppConfigMiscData* misc = miscData();
    // The amount is clamped while still signed; a setting of -1 would otherwise turn into a huge
    // unsigned credit. Without server data the built-in default is paid.
    credit(uint64_t(std::max(
        misc ? misc->app_onboarding_welcome_coins : AppConfigMiscData::kDefaultWelcomeCoins, 0)));
    ServerData::getInstance()->updateData("app_onboarding.is_welcome_bonus_collected", "1", "",
                                          "singlereplace");
    auto fadeOut = [] {
        return engine::Sequence::create(engine::DelayTime::create(1.0f),
                                        engine::FadeTo::create(0.5f, 0));
    };
    if (collect) collect->runAction(fadeOut());
    // The next step hangs on the bonus's own fade and comes 1.0 + 0.5 = 1.5 seconds later. Without
    // a bonus sprite there is no action to carry it, so it runs at once.
    if (bonus) {
        bonus->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.0f), engine::FadeTo::create(0.5f, 0),
            engine::CallFunc::create([this] { chooseMachineToPlay(); })));
    } else {
        chooseMachineToPlay();
    }
}

// Offers the machine named by the server settings. Missing settings give code 0, which is outside
// the welcome range and so ends the welcome.
void QMOnBoardingUI::chooseMachineToPlay() {
    const AppConfigMiscData* misc = miscData();
    const int code = misc ? misc->app_onboarding_slot_machine : 0;
    // A code the factory cannot open offers no machine: the welcome ends with the bonus.
    if (code < onboarding::kFirstWelcomeMachine || code > onboarding::kLastWelcomeMachine ||
        !CustomButton::hasScene(code))
        return endWelcome();
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    ZXKResizer* resizer = ZXKResizer::getInstance();
    const engine::Size screen = helper->getCalculationSize();
    GameApplication* app = GameApplication::running();
    const bool tablet = app && app->DeviceClassCode == kTallTablet;
    engine::Sprite* pick = helper->getSprite(assetFolder + "game_to_start.png", "");
    resizer->setFinalScaling(pick);
    pick->setPosition((tablet ? 0.53f : 0.63f) * screen.width, 0.5f * screen.height);
    pick->setOpacity(0);
    addChild(pick, 2);

    featuredMachine = CustomButton::create(code);
    // The button can still fail to be created for a code that passed the checks; the welcome then
    // ends instead of leaving a layer with nothing to tap.
    if (!featuredMachine) return endWelcome();
    resizer->setFinalScaling(featuredMachine);
    featuredMachine->setScale(featuredMachine->getScaleX() + 0.15f,
                              featuredMachine->getScaleY() + 0.15f);
    const engine::Size button = featuredMachine->getContentSize();
    engine::Vec2 at(screen.width / 2, screen.height / 2);
    // In a lobby the featured button is placed from the position of the lobby's first button;
    // under another parent it falls back to the screen centre.
    if (auto* lobby = dynamic_cast<Lobby*>(getParent())) at = lobby->firstButtonWorldPosition;
    featuredMachine->setPosition(at.x, at.y - 0.42f * button.height);
    addChild(featuredMachine, 1, code);
    // Replaces the screen-relative place chosen above, keeping the text one and a half button
    // widths from the machine.
    if (placeBesideMachine) pick->setPositionX(at.x + 1.5f * button.width);
    engine::Sprite* hot = helper->getSprite("lobby/favouriteimage/hot.png", "");
    hot->setPosition(0.4f * button.width, 0.9f * button.height);
    featuredMachine->addChild(hot, 10);
    engine::Sprite* hand = helper->getSprite(assetFolder + "hand.png", "");
    resizer->setFinalScaling(hand);
    hand->setPosition(featuredMachine->getPositionX() + button.width / 2,
                      featuredMachine->getPositionY() - button.height / 2);
    hand->setVisible(false);
    addChild(hand, 2);
    if (engine::GAFAsset* asset =
            engine::GAFAsset::create(assetFolder + "hand_anim/hand_anim.gaf")) {
        if (engine::GAFObject* animation = asset->createObjectAndRun(true)) {
            animation->setPosition(0, hand->getContentSize().height);
            hand->addChild(animation);
        }
    }
    // The backdrop restarts from clear and dims again to 200, the alpha the welcome began with.
    setOpacity(0);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                       engine::FadeTo::create(0.3f, 200)));
    // The hand appears after the text has faded in, 0.8 + 0.5 = 1.3 seconds from now. The captured
    // pointer relies on the hand staying a child of this layer.
    pick->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.8f), engine::FadeIn::create(0.5f),
                                 engine::CallFunc::create([hand] { hand->setVisible(true); })));
    // Cleared before the timer is set, since openMachineForcely() does nothing while it is true.
    machineOpened = false;
    scheduleOnce([this](float dt) { openMachineForcely(dt); }, kAutoOpenAfter,
                 "openMachineForcely");
}

// Removal from the parent comes last because it may release this layer; callers return straight
// after and must not touch members.
void QMOnBoardingUI::endWelcome() {
    PopUps::getInstance()->removePopUPIndex(kTag);
    removeFromParent();
}

// Opens the featured machine by sending its button a finished touch, so the normal tap handling
// runs. The flag is raised first, so a second call has no effect.
void QMOnBoardingUI::openMachineForcely(float) {
    if (machineOpened || !featuredMachine) return;
    machineOpened = true;
    featuredMachine->touchEvent(featuredMachine, engine::ui::Widget::TouchEventType::ENDED);
}

// Builds the panel from the state as it stands and slides it in. Missions reached earlier are paid
// when the slide ends, so the player first sees the old state and then the change.
void QMOnBoardingUI::setupMissionUI() {
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    const engine::Size screen = helper->getCalculationSize();
    engine::Sprite* panel = helper->getSprite(assetFolder + "mission_bg.png", "");
    ZXKResizer::getInstance()->setFinalScaling(panel);
    const engine::Size size = panel->getContentSize();
    panel->setPosition(0.2f * size.width, 0.5f * screen.height + 25);
    addChild(panel, 2);
    mainNode = panel;

    engine::Sprite* blank = helper->getSprite(assetFolder + "bar_blank.png", "");
    blank->setPosition(0.51f * size.width, 0.32f * size.height);
    panel->addChild(blank);
    bar = engine::ProgressTimer::create(helper->getSprite(assetFolder + "bar_fill.png", ""));
    if (bar) {
        bar->setType(engine::ProgressTimer::Type::BAR);
        bar->setAnchorPoint(engine::Vec2(0, 0));
        // Midpoint and change rate together make the bar grow upwards from its bottom edge, at
        // full width.
        bar->setMidpoint(engine::Vec2(0.5f, 0));
        bar->setBarChangeRate(engine::Vec2(0, 1));
        bar->setPercentage(0);
        blank->addChild(bar, 50);
    }
    engine::Sprite* coin = helper->getSprite(assetFolder + "coin.png", "");
    coin->setPosition(0.5f * size.width, 0.45f * size.height);
    panel->addChild(coin);
    // The labels exist only if a mission is active now, which is why later updates test them
    // before use.
    if (Task* task = firstActive(model->missions)) {
        missionLabel = textLabel(task->description, kMissionFont, 16);
        missionLabel->setTextColor(engine::Color4B(78, 11, 11, 255));
        missionLabel->setPosition(0.5f * size.width, 0.14f * size.height);
        panel->addChild(missionLabel);
        counterLabel = textLabel(onboarding::counterOf(*task), kMissionFont, 20);
        counterLabel->enableOutline(engine::Color4B(78, 11, 11, 255), 1);
        counterLabel->setPosition(blank->getPosition());
        panel->addChild(counterLabel);
        if (bar) bar->setPercentage(onboarding::percentOf(*task));
    }
    setupStarsUIAccToTask(panel);

    // On a screen with a cut-out the panel rests further right by the unsafe margin: a margin of
    // 44 ends the slide at half the panel's width plus 44. Margins of 5 or less are ignored.
    float inset = 0;
    if (engine::View* view = engine::Director::getInstance()->getOpenGLView()) {
        const float left = view->getSafeAreaRect().origin.x - view->getVisibleOrigin().x;
        if (left > 5) inset = left;
    }
    panel->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, engine::Vec2(size.width / 2 + inset, panel->getPositionY())),
        engine::CallFunc::create([this] {
            // Payment comes before the lookup because it can change which mission is active. The
            // first toast is for a mission 1 without any progress.
            updateToNextTask();
            const Task* task = firstActive(model->missions);
            if (task && task->_id == 1 && task->progress == 0) setupToastAccToCondition(1);
        })));

    moreGames =
        engine::ui::Button::create(assetFolder + "more_games.png", assetFolder + "more_games.png");
    if (moreGames) {
        ZXKResizer::getInstance()->setFinalScaling(moreGames);
        moreGames->setScale(moreGames->getScaleX() - 0.2f, moreGames->getScaleY() - 0.2f);
        const float half = moreGames->getContentSize().width / 2;
        // Starts just past the right edge, by half the button's width, and slides in after the
        // panel's half second.
        moreGames->setPosition(screen.width + half, 0.4f * screen.height);
        moreGames->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::MoveTo::create(0.5f, engine::Vec2(screen.width - half, 0.4f * screen.height))));
        moreGames->addTouchEventListener(
            [this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type != engine::ui::Widget::TouchEventType::ENDED) return;
                // The parent is looked up at the time of the tap; under anything but a machine
                // scene the button does nothing.
                if (auto* machine = dynamic_cast<GameScene*>(getParent()))
                    machine->moveBackToLobby();
            });
        if (engine::GAFAsset* asset =
                engine::GAFAsset::create("onBoarding/more_games_anim/more_games_anim.gaf")) {
            if (engine::GAFObject* animation = asset->createObjectAndRun(true)) {
                animation->setPosition(0, moreGames->getContentSize().height);
                moreGames->addChild(animation);
            }
        }
        addChild(moreGames, 2);
    }
}

void QMOnBoardingUI::setupStarsUIAccToTask(engine::Node* panel) {
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    const engine::Size size = panel->getContentSize();
    const float xs[] = {0.25f, 0.5f, 0.75f};
    // stars[i] belongs to missions[i]; updateCurrentTaskUI() and showNewTaskUI() index them that
    // way, so the two orders must stay equal.
    stars.clear();
    for (size_t i = 0; i < model->missions.size(); ++i) {
        engine::Sprite* frame = helper->getSprite(assetFolder + "star_bg.png", "");
        // There are three places; a fourth or later mission would share the last one, which keeps
        // the index inside the array.
        frame->setPosition(xs[std::min<size_t>(i, 2)] * size.width, 0.051f * size.height);
        panel->addChild(frame);
        engine::Sprite* star = helper->getSprite(assetFolder + "star.png", "");
        star->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
        star->setVisible(model->missions[i].isCompleted != 0);
        frame->addChild(star);
        stars.push_back(star);
    }
}

void QMOnBoardingUI::setupToastAccToCondition(int type) {
    static const char* const kImages[] = {"onboarding_3.png", "onboarding_5.png",
                                          "onboarding_6.png", "onboarding_7.png",
                                          "onboarding_4.png", "onboarding_8.png"};
    // Types count from 1, so type 2 shows the second image. Type 0, the answer for no toast, is
    // dropped here, and callers need not test for it.
    if (type < 1 || type > 6 || !mainNode) return;
    toastsShown.push_back(type);
    engine::Sprite* toast =
        QMCAppHelper::getInstance()->getSprite(assetFolder + kImages[type - 1], "");
    const engine::Size panel = mainNode->getContentSize();
    toast->setPosition(panel.width + 0.4f * toast->getContentSize().width, 0.75f * panel.height);
    toast->setOpacity(0);
    mainNode->addChild(toast);
    // A toast lives 1 + 2 + 1 = 4 seconds and then removes itself from the panel.
    toast->runAction(
        engine::Sequence::create(engine::FadeIn::create(1.0f), engine::DelayTime::create(2.0f),
                                 engine::FadeOut::create(1.0f), engine::RemoveSelf::create()));
}

void QMOnBoardingUI::showCounter(const std::string& counter, float percent) {
    if (counterLabel) counterLabel->setString(counter);
    if (bar) bar->runAction(engine::ProgressTo::create(1.0f, percent));
}

// Runs after a counted report. It shows the new progress and, for a reached mission, previews the
// next one without completing or paying anything.
void QMOnBoardingUI::updateCurrentTaskUI() {
    Task* task = firstActive(model->missions);
    if (!task) return;
    const bool reached = task->isTargetReached();
    // The distance from the start of the vector is the mission's index, and so also that of its
    // star.
    const size_t index = size_t(task - model->missions.data());
    if (reached && index < stars.size()) stars[index]->setVisible(true);
    showCounter(onboarding::counterOf(*task), onboarding::percentOf(*task));
    // Worked out now and copied into the delayed steps, because the active mission and the level
    // may differ by the time they run.
    const onboarding::NextTexts next =
        reached ? onboarding::nextTextsAfter(task->_id, playerLevel()) : onboarding::NextTexts();
    setupToastAccToCondition(onboarding::toastAfterReport(*task));
    if (!reached || !mainNode) return;
    // The completion animation starts after 0.8 seconds and the next texts follow 0.8 later. With
    // mission 1 reached at level 3, the counter reads 5/5 first and 0/2 after 1.6 seconds.
    mainNode->runAction(after(0.8f, [this, next] {
        if (engine::GAFAsset* asset = engine::GAFAsset::create(
                "onBoarding/mission_complete_ani/mission_complete_ani.gaf")) {
            if (engine::GAFObject* animation = asset->createObjectAndRun(false)) {
                animation->setPosition(0, mainNode->getContentSize().height);
                mainNode->addChild(animation);
            }
        }
        mainNode->runAction(after(0.8f, [this, next] {
            if (!next.prepared) return;
            if (bar) bar->runAction(engine::ProgressTo::create(1.0f, 0));
            if (counterLabel) counterLabel->setString(next.counter);
            if (missionLabel) missionLabel->setString(next.description);
        }));
    }));
}

void QMOnBoardingUI::updateToNextTask() {
    const int64_t sum = onboarding::advance(model->missions, playerLevel());
    // A pass that pays nothing stops before the redraw and the upload. The test also keeps a
    // negative sum out of the unsigned conversion.
    if (sum <= 0) return;
    credit(uint64_t(sum));
    showNewTaskUI();
}

void QMOnBoardingUI::showNewTaskUI() {
    // One pass may complete two missions, so all the stars are refreshed rather than just one.
    for (size_t i = 0; i < stars.size() && i < model->missions.size(); ++i)
        stars[i]->setVisible(model->missions[i].isCompleted != 0);
    const Task* task = firstActive(model->missions);
    // A target of 0 or less is reached already: shown, and full.
    const bool reachedAlready = task && task->initalWaitage <= 0;
    if (task && (task->progress <= task->initalWaitage || reachedAlready)) {
        if (missionLabel) missionLabel->setString(task->description);
        if (counterLabel) counterLabel->setString(onboarding::counterOf(*task));
        // A newly started mission empties the bar; one whose target the level has already met
        // shows it full.
        if (bar) bar->runAction(engine::ProgressTo::create(0.5f, reachedAlready ? 100 : 0));
    }
    // No active mission left means that on-boarding is over: the panel leaves to the left and the
    // button to the right, both after one second.
    if (!task) {
        const engine::Size screen = QMCAppHelper::getInstance()->getCalculationSize();
        if (mainNode) {
            const float half = mainNode->getContentSize().width / 2;
            mainNode->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.0f),
                engine::MoveTo::create(1.0f, engine::Vec2(-half, mainNode->getPositionY()))));
        }
        if (moreGames) {
            const float half = moreGames->getContentSize().width / 2;
            moreGames->runAction(engine::Sequence::create(
                engine::DelayTime::create(1.0f),
                engine::MoveTo::create(
                    0.5f, engine::Vec2(screen.width + half, moreGames->getPositionY()))));
        }
        // From here on reports are ignored and isOnBoardingCompleted() answers true. The flag is
        // uploaded too, so that it can be loaded again.
        model->is_done = true;
        ServerData::getInstance()->updateData("app_onboarding.is_done", "1", "", "singlereplace");
        if (auto* machine = dynamic_cast<GameScene*>(getParent()))
            machine->updateStartTournamment();
    }
    // Needed on both paths, as the payment pass has changed completion, activity and perhaps
    // targets.
    model->updateOnBoardingMissionRecord();
}

void QMOnBoardingUI::setUpUIMultipliers() {
    // machineCode is 0 after creation, so it must be set before this call for the adjustment to
    // apply.
    if (machineCode != kShrunkMachine || !mainNode) return;
    // Taken off the current scale, so each further call would shrink the panel by another 0.2.
    mainNode->setScale(mainNode->getScaleX() - 0.2f, mainNode->getScaleY() - 0.2f);
    mainNode->setPositionX(-mainNode->getContentSize().width / 5);
}
