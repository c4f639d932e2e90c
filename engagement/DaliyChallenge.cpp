/*
 * Builds the popup from the task list of JXDailyChallenge and runs its paging, countdown and
 * closing. init calls createComponent, which makes the tabs before the pages because the page loop
 * needs the pageCount that createHeadingComponents sets. The card of a listed task and the button
 * on it share one tag, the task's index, and cardAt and the claim rely on it. Arrow taps and drags
 * both end in enableDisableArrowButton, which matches tabs and arrows to the page. While
 * claimInProgress is set the close button does nothing, since removePopUp would stop the claim's
 * delayed steps.
 */
#include "engagement/DaliyChallenge.h"

#include <cmath>

#include "app/BonusTimer.h"
#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMCAppHelper.h"
#include "app/ZXKResizer.h"
#include "engagement/DailyChallengePopupRules.h"
#include "engagement/DailyChallengeRules.h"
#include "engagement/EngagementParts.h"
#include "engagement/JXDailyChallenge.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/TextureCache.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "slot/GameScene.h"

using daily_challenge_popup::CardKind;
using engagement_parts::playSound;
using engagement_parts::textLabel;

namespace {

const char* const kBoxOpenEffect = "sounds/GiftBoxOpen.mp3";
const char* const kMissionOpenEffect = "sounds/missionOpen.mp3";
const int kPromotionPopup = 2629;
const int kTallTablet = 8001;
const engine::Color4B kActiveText(0, 250, 255, 255);
const engine::Color4B kCollectedText(210, 246, 0, 255);
const engine::Color4B kDarkOutline(24, 1, 25, 255);

// A missing node measures 0 by 0, so the layout sums can use an optional button without testing it
// first.
engine::Size sizeOf(const engine::Node* node) {
    return node ? node->getContentSize() : engine::Size();
}

// One image serves for both the normal and the pressed look. Callers test the result before they
// use it, since no button may come back.
engine::ui::Button* imageButton(const std::string& image, int tag) {
    engine::ui::Button* button = engine::ui::Button::create(image, image);
    if (button) button->setTag(tag);
    return button;
}

}  // namespace

DaliyChallenge* DaliyChallenge::create() {
    return engine::createAndInit<DaliyChallenge>();
}

// Unloads the two effects that init preloaded. The promotion flag is cleared together with the
// removal of its index from PopUps, so the removal happens once for each time the flag is set.
DaliyChallenge::~DaliyChallenge() {
    unscheduleAllCallbacks();
    engine::AudioEngine::unloadEffect(kBoxOpenEffect);
    engine::AudioEngine::unloadEffect(kMissionOpenEffect);
    GameApplication* app = GameApplication::running();
    if (app && app->promotionOpenedFeature) {
        app->promotionOpenedFeature = false;
        PopUps::getInstance()->removePopUPIndex(kPromotionPopup);
    }
}

// If the colour layer cannot be set up, this fails before any listener or child is made.
// bonusTimer has to be set before createComponent, because that fills the countdown at once
// through updatorForTime, which does nothing while the timer is null.
bool DaliyChallenge::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 160))) return false;
    setTag(kTag);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing takes effect only for a touch that onTouchBegan has accepted by returning true.
    // Without both halves the screen behind the popup would react to taps as well.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    // Scene graph priority ties the listener to this layer's place in the drawing order, so the
    // popup's own buttons, drawn above it, are offered a touch before the layer swallows it.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    engine::AudioEngine::preloadEffect(kBoxOpenEffect);
    engine::AudioEngine::preloadEffect(kMissionOpenEffect);
    bonusTimer = BonusTimer::getInstance();
    createComponent();
    playSound(1080);
    QMCAppHelper::getInstance()->fadeLayerAnimToPopup(this, 0.2f);
    return true;
}

// Nothing under the popup takes a touch while it shows.
bool DaliyChallenge::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void DaliyChallenge::onTouchMoved(engine::Touch*, engine::Event*) {}

void DaliyChallenge::onTouchEnded(engine::Touch*, engine::Event*) {}

engine::Size DaliyChallenge::backgroundSize() const {
    return sizeOf(background);
}

void DaliyChallenge::createComponent() {
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    claimInProgress = false;
    // The count has to start at 0: cards take it as their tag, and the claim reads that tag back
    // as an index into the task list.
    cardCounter = 0;
    engine::Size screen = helper->getCalculationSize();
    background = helper->createWithSprite("dailyChallenges/dc_bg.png",
                                          engine::Vec2(screen.width / 2, screen.height / 2), 0);
    addChild(background);
    const engine::Size bg = backgroundSize();

    // This strip is the template for the tabs. createHeadingComponents copies its size and
    // position for each page, now and again on a rebuild after a claim, so it must exist first and
    // stay in place.
    blankStrip = helper->getSprite("dailyChallenges/dc_blank_mission.png", "");
    blankStrip->setAnchorPoint(engine::Vec2(0, 1));
    blankStrip->setPosition(0.1f * bg.width, 0.79f * bg.height);
    background->addChild(blankStrip);

    createHeadingComponents();

    auto tapped = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        buttonTappedCallback(sender, type);
    };
    closeButton = imageButton("lobby/buyPages/specialofferpopup/cross_button.png", kCloseTag);
    if (closeButton) {
        closeButton->setPosition(0.94f * bg.width, 0.86f * bg.height);
        GameApplication* app = GameApplication::running();
        // On this device class the button grows by 0.3 both ways, so a scale of 1 becomes 1.3.
        if (app && app->DeviceClassCode == kTallTablet)
            closeButton->setScale(closeButton->getScaleX() + 0.3f, closeButton->getScaleY() + 0.3f);
        closeButton->addTouchEventListener(tapped);
        background->addChild(closeButton);
    }
    leftArrow = imageButton("dailyChallenges/left_arrow.png", kLeftArrowTag);
    rightArrow = imageButton("dailyChallenges/right_arrow.png", kRightArrowTag);
    // The left arrow's width sets the inset on both sides, which keeps the arrows mirrored at 0.8
    // of a width from each edge. Without a left arrow the width is 0 and the right arrow sits on
    // the edge itself.
    const float arrowWidth = sizeOf(leftArrow).width;
    if (leftArrow) {
        leftArrow->setPosition(0.8f * arrowWidth, 0.322f * bg.height);
        leftArrow->addTouchEventListener(tapped);
        background->addChild(leftArrow);
    }
    if (rightArrow) {
        rightArrow->setPosition(bg.width - 0.8f * arrowWidth, 0.322f * bg.height);
        rightArrow->addTouchEventListener(tapped);
        background->addChild(rightArrow);
    }

    engine::Sprite* bar = helper->getSprite("dailyChallenges/DcBlank.png", "");
    bar->setPosition(0.5f * bg.width, 0.3f * bg.height);
    bar->setColor(engine::Color3B::YELLOW);
    background->addChild(bar);
    // This call creates pageView, so it has to come before the loop that inserts pages into it.
    initalStageOfPageLayoutBar(
        sizeOf(bar),
        engine::Vec2(bar->getContentSize().width / 2, bar->getContentSize().height / 2), bar);
    // Each layout is tagged with its page number, which giftBoxTapped reads back later. With three
    // tasks to a page, page 1 starts at task index 3.
    for (int p = 0; p < pageCount; ++p) {
        engine::ui::Layout* layout = engine::ui::Layout::create();
        layout->setContentSize(sizeOf(bar));
        layout->setAnchorPoint(engine::Vec2(0, 1));
        layout->setPositionX(p * sizeOf(bar).width);
        layout->setTag(p);
        addElementOnPageLayout(layout, daily_challenge_popup::kTasksPerPage * p, p);
        pageView->insertPage(layout, p);
    }

    countdownLabel = textLabel("00:00:00", "fonts/HELVETICALTSTD-BOLD.OTF", 23);
    countdownLabel->enableBold();
    countdownLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    countdownLabel->setTextColor(kActiveText);
    countdownLabel->setPosition(0.85f * bg.width, 0.77f * bg.height);
    background->addChild(countdownLabel);
    // The schedule first fires after a full second, so one direct call replaces the placeholder
    // text before the popup is seen.
    updatorForTime(0);
    schedule([this](float dt) { updatorForTime(dt); }, 1.0f, "updatorForTime");

    ZXKResizer::getInstance()->setFinalScalingAccToheight(background);
    helper->popUpOpenAnimation(background, false);

    // The opening page follows from missionNumber, which createHeadingComponents has set by now.
    // The final call reads the index back from pageView to settle tabs and arrows, so it has to
    // follow setCurrentPageIndex.
    bool firstPage = daily_challenge_popup::firstPageFor(missionNumber) == 0;
    if (leftArrow) leftArrow->setEnabled(!firstPage);
    if (rightArrow) rightArrow->setEnabled(firstPage);
    pageView->setCurrentPageIndex(firstPage ? 0 : 1);
    enableDisableArrowButton();
}

// Builds one strip of three tabs per page, and is called again by the claim to light the next tab.
// nodeVec holds plain pointers to children of the background, so it is emptied as soon as the old
// strips are removed and before new ones are added. pageCount and missionNumber are refreshed on
// the way.
void DaliyChallenge::createHeadingComponents() {
    for (engine::Node* strip : nodeVec) strip->removeFromParent();
    const bool rebuilt = !nodeVec.empty();
    nodeVec.clear();
    JXDailyChallenge* challenges = JXDailyChallenge::getInstance();
    pageCount = daily_challenge_popup::pageCountOf(challenges->tasks.size());
    missionNumber = challenges->getNumberOfTaskCompletionDailyChallenge();
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    const char* const tabs[] = {"dailyChallenges/01.png", "dailyChallenges/02.png",
                                "dailyChallenges/03.png"};
    const char* const litTabs[] = {"dailyChallenges/11.png", "dailyChallenges/12.png",
                                   "dailyChallenges/13.png"};
    // Shares of a wheel's own width by which it reaches back over its tab. At 0.75, three quarters
    // of the first wheel lie left of that tab's right edge. The third tab has no wheel, as no tab
    // follows it.
    const float connectorAt[] = {0.75f, 0.7f};
    for (int p = 1; p <= pageCount; ++p) {
        engine::Node* strip = engine::Node::create();
        strip->setAnchorPoint(engine::Vec2(0, 1));
        strip->setContentSize(sizeOf(blankStrip));
        strip->setPosition(blankStrip->getPosition());
        background->addChild(strip);
        nodeVec.push_back(strip);
        const engine::Size size = strip->getContentSize();
        float x = 8;
        for (int place = 0; place < 3; ++place) {
            // Missions are numbered from 1 across all pages: on the second strip the first tab
            // gets 3 * 2 - 2 + 0 = 4 and the last gets 6.
            const int mission = 3 * p - 2 + place;
            engine::Sprite* tab = helper->getSprite(tabs[place], "");
            tab->setAnchorPoint(engine::Vec2(0, 1));
            tab->setPosition(x, 0.5f * size.height);
            strip->addChild(tab);
            const engine::Size tabSize = tab->getContentSize();
            if (place < 2) {
                engine::Sprite* wheel = helper->getSprite("dailyChallenges/dc_wheel.png", "");
                wheel->setAnchorPoint(engine::Vec2(0, 1));
                wheel->setPosition(
                    x + tabSize.width - connectorAt[place] * wheel->getContentSize().width,
                    0.4f * size.height);
                strip->addChild(wheel, 10);
            }
            engine::Node* holder = tab;
            // With missionNumber at 4, tabs 1 to 4 are lit. The lit image lies over the plain one
            // at z-order 1, still under the wheels at 10. The name has to go onto the upper image,
            // or the lit tab would cover it.
            if (mission <= missionNumber) {
                engine::Sprite* lit = helper->getSprite(litTabs[place], "");
                lit->setAnchorPoint(engine::Vec2(0, 1));
                lit->setPosition(tab->getPosition());
                strip->addChild(lit, 1);
                holder = lit;
            }
            const engine::Size area = holder->getContentSize();
            engine::Label* name = textLabel(engine::StringFormat::format("MISSION %d", mission),
                                            "fonts/HelveticaLTStd-BoldObl_5.otf", 30,
                                            engine::Size(0.98f * area.width, 1.5f * area.height));
            name->enableItalics();
            name->setAnchorPoint(engine::Vec2(0, 1));
            name->setPosition(10.0f * place, 0.68f * area.height);
            name->setTextColor(engine::Color4B(251, 160, 255, 255));
            name->enableOutline(kDarkOutline, 2);
            name->enableShadow(kDarkOutline, engine::Size(0, -3), 3);
            holder->addChild(name);
            // Neighbouring tabs overlap by 30. If they were 200 wide, the three would start at 8,
            // 178 and 348.
            x += tabSize.width - 30;
        }
        strip->setVisible(p == 1);
    }
    // New strips start with the first one visible, but after a claim another page may be open, so
    // visibility is set again from pageView. On the first build there is no pageView yet and
    // nothing to correct.
    if (rebuilt) enableDisableArrowButton();
}

// Runs on every movement of the page view as well as after a rebuild, so it derives everything
// from pageView's current index and keeps no state of its own. A negative index counts as page 0.
void DaliyChallenge::enableDisableArrowButton() {
    if (!pageView) return;
    const int page = int(std::max<ssize_t>(pageView->getCurrentPageIndex(), 0));
    for (size_t i = 0; i < nodeVec.size(); ++i) nodeVec[i]->setVisible(int(i) == page);
    const int last = int(pageView->getPages().size()) - 1;
    if (leftArrow) leftArrow->setEnabled(page != 0);
    if (rightArrow) rightArrow->setEnabled(page == 0 || page < last);
}

// The claim also calls this directly with rightArrow to move on to the next page. A null sender
// fails the cast and returns before the click sound or any page change.
void DaliyChallenge::buttonTappedCallback(engine::Ref* sender,
                                          engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    playSound(1005);
    const int page = int(pageView->getCurrentPageIndex());
    const int last = int(pageView->getPages().size()) - 1;
    switch (node->getTag()) {
        case kLeftArrowTag:
            if (page > 0) {
                pageView->scrollToPage(page - 1);
                leftArrow->setEnabled(page - 1 != 0);
            } else {
                leftArrow->setEnabled(false);
            }
            rightArrow->setEnabled(true);
            break;
        case kRightArrowTag:
            leftArrow->setEnabled(true);
            if (page >= last) {
                rightArrow->setEnabled(false);
            } else {
                // The arrow is set for the page being scrolled to, not the one being left. With
                // two pages, a tap on page 0 leads to page 1, which is the last, so the right
                // arrow is switched off at once.
                pageView->scrollToPage(page + 1);
                rightArrow->setEnabled(page + 1 != last);
            }
            break;
        case kCloseTag:
            // The reward is credited by a delayed action on this layer, and removePopUp stops all
            // its actions. Closing during a claim would therefore drop the credit, so the tap is
            // ignored until the claim is over.
            if (claimInProgress) return;
            QMCAppHelper::getInstance()->easyBackInAnimToPopup(background, 0.2f);
            // The delay equals the 0.2 seconds of the closing animation, so the layer is removed
            // only once that has had its time.
            runAction(
                engine::Sequence::create(engine::DelayTime::create(0.2f),
                                         engine::CallFunc::create([this] { removePopUp(); })));
            break;
        default:
            break;
    }
}

void DaliyChallenge::initalStageOfPageLayoutBar(const engine::Size& size,
                                                const engine::Vec2& position, engine::Node* bar) {
    pageView = engine::ui::PageView::create();
    pageView->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    pageView->setContentSize(size);
    pageView->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    pageView->setPosition(position);
    pageView->setSwallowTouches(true);
    pageView->removeAllPages();
    // Dragging a page and scrollToPage both move the container, so this one event keeps the tabs
    // and arrows in step for either.
    pageView->addEventListener([this](engine::Ref*, engine::ui::ScrollView::EventType type) {
        if (type == engine::ui::ScrollView::EventType::CONTAINER_MOVED) enableDisableArrowButton();
    });
    bar->addChild(pageView, 10);
}

// Lays out a full page of cards even when the list is shorter. Pages must be filled in ascending
// order, because cardCounter runs on from one page to the next and has to stay equal to the task
// index.
void DaliyChallenge::addElementOnPageLayout(engine::ui::Layout* layout, int firstTask, int page) {
    const std::vector<DailyChallengeTask>& tasks = JXDailyChallenge::getInstance()->tasks;
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    float x = 0;
    for (int index = firstTask; index < firstTask + daily_challenge_popup::kTasksPerPage; ++index) {
        const CardKind kind = daily_challenge_popup::cardKindOf(tasks, size_t(index));
        const char* image = kind == CardKind::Missing     ? "dailyChallenges/task_3.png"
                            : kind == CardKind::Collected ? "dailyChallenges/task_1.png"
                                                          : "dailyChallenges/task_2.png";
        engine::Sprite* card = helper->createWithSprite(
            image, engine::Vec2(x, 0.5f * layout->getContentSize().height), cardCounter);
        card->setAnchorPoint(engine::Vec2(0, 0.5f));
        layout->addChild(card);
        const engine::Size size = card->getContentSize();
        // The next card starts 25/24 of a width further on, which leaves a gap of 1/24: a card 240
        // wide puts the next one at 250.
        x += size.width * 25 / 24;

        engine::Label* label = textLabel("", "fonts/arial_black.ttf", 18,
                                         engine::Size(0.6f * size.width, 0.75f * size.height));
        label->setTag(kCardLabelTag);
        card->addChild(label);
        // No task stands behind this card, so the loop moves on before the list is indexed. The
        // card gets neither button nor tick, and cardCounter does not advance for it.
        if (kind == CardKind::Missing) {
            label->setString("Your Next Mission Is Coming Soon");
            label->setPosition(0.5f * size.width, 0.33f * size.height);
            setSpriteGreyScaled(card);
            greyCardLabel(label);
            continue;
        }
        const DailyChallengeTask& task = tasks[size_t(index)];
        // These are DAILY_TASK_WIN_AMOUNT and DAILY_TASK_SMALL_WIN_AMOUNT. When active, their text
        // sits lower than that of the other kinds: on a card 300 high, at 120 instead of 141.
        const bool winTotal = task.task_id == 4 || task.task_id == 5;
        switch (kind) {
            case CardKind::Collected:
                label->setString("Mission Completed! Way To Go!");
                label->setPosition(0.5f * size.width, 0.4f * size.height);
                label->setTextColor(kCollectedText);
                break;
            case CardKind::Active:
                label->setString(task.taskHeading);
                label->setPosition(0.5f * size.width, (winTotal ? 0.4f : 0.47f) * size.height);
                label->setTextColor(kActiveText);
                label->enableOutline(kDarkOutline, 2);
                break;
            default:
                label->setString("Complete your current Mission to unlock the next one!");
                label->setPosition(0.5f * size.width, 0.47f * size.height);
                setSpriteGreyScaled(card);
                greyCardLabel(label);
                break;
        }
        // A locked card goes without a bar here and receives it from openNextCard when its turn
        // comes.
        if (kind != CardKind::Locked && daily_challenge_popup::showsProgressBar(task))
            setupTaskProgressUI(task, card);
        if (kind == CardKind::Collected) {
            engine::Sprite* tick = helper->getSprite("dailyChallenges/tick_mark.png", "");
            tick->setPosition(0.5f * size.width, 0.2f * size.height);
            card->addChild(tick);
        } else {
            addCardButton(card, task, kind == CardKind::Active, page);
        }
        // Advanced only at the end, because the card and then its button in addCardButton must
        // both be tagged with the same value.
        ++cardCounter;
    }
}

// Puts the gift box or the lock on a card, along with the hidden reward display. A mission counts
// as reached when showsProgressBar says no bar is needed. The button is enabled only if the
// mission is both active and reached, so a lock or an unfinished mission's box cannot start a
// claim.
void DaliyChallenge::addCardButton(engine::Sprite* card, const DailyChallengeTask& task,
                                   bool active, int) {
    const engine::Size size = card->getContentSize();
    const bool reached = daily_challenge_popup::showsProgressBar(task) == false;
    engine::ui::Button* button = imageButton(
        active ? "dailyChallenges/gift_box.png" : "dailyChallenges/lock_icon.png", cardCounter);
    if (!button) return;
    const float at = reached ? 0.18f : active ? 0.16f : 0.19f;
    button->setPosition(0.5f * size.width, at * size.height);
    card->addChild(button);
    const char* file = active ? "dailyChallenges/gift_box_anim/gift_box_anim.gaf"
                              : "dailyChallenges/lock_anim/lock_anim.gaf";
    if (engine::GAFAsset* asset = engine::GAFAsset::create(file)) {
        if (engine::GAFObject* animation = asset->createObjectAndRun(true)) {
            if (active) animation->playSequence(reached ? "fast" : "normal", true);
            // In the button's coordinates this point is its top left corner.
            animation->setPosition(0, button->getContentSize().height);
            animation->setTag(kBoxAnimationTag);
            button->addChild(animation);
        }
    }
    button->setEnabled(active && reached);

    engine::Sprite* display =
        QMCAppHelper::getInstance()->getSprite("dailyChallenges/win_number_display.png", "");
    display->setPosition(0.5f * size.width, 0.35f * size.height);
    display->setTag(kRewardDisplayTag);
    // Stays hidden until rotateRewardAmt shows it during the claim, which finds it by its tag. Its
    // z-order of 2 keeps it above the gift box.
    display->setVisible(false);
    card->addChild(display, 2);
    const engine::Size shown = display->getContentSize();
    const std::string amount =
        GameManager::getCurrencyFormatOfNumber(uint64_t(daily_challenge_popup::rewardOf(task)));
    engine::Label* reward = CustomLabel::createWithTTF(
        amount, "fonts/arial.ttf", 45, engine::Size(0.7f * shown.width, 0.7f * shown.height), 10);
    // The calls below use the label without testing it, so a plain one takes over when CustomLabel
    // gives none.
    if (!reward) reward = textLabel(amount, "fonts/arial.ttf", 45);
    reward->enableBold();
    reward->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2));
    reward->setTextColor(engine::Color4B(0, 255, 0, 255));
    reward->enableOutline(engine::Color4B::BLACK, 2);
    reward->setPosition(shown.width / 2, shown.height / 2);
    display->addChild(reward, 2, kRewardLabelTag);
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            giftBoxTapped(sender, type);
        });
}

void DaliyChallenge::updatorForTime(float) {
    // Before the first login there is no countdown to show.
    if (countdownLabel && bonusTimer && bonusTimer->isLoaded())
        countdownLabel->setString(bonusTimer->updateTimeForDaliyChanllenge());
}

// Serves cards at build time and also openNextCard, which adds the bar to a card that was locked
// until then. The frame sits slightly higher for the two win-amount kinds.
void DaliyChallenge::setupTaskProgressUI(const DailyChallengeTask& task, engine::Sprite* card) {
    QMCAppHelper* helper = QMCAppHelper::getInstance();
    const engine::Size size = card->getContentSize();
    const bool winTotal = task.task_id == 4 || task.task_id == 5;
    engine::Sprite* frame = helper->getSprite("dailyChallenges/progress_bg.png", "");
    frame->setPosition(0.5f * size.width, (winTotal ? 0.36f : 0.34f) * size.height);
    card->addChild(frame);
    engine::ProgressTimer* bar =
        engine::ProgressTimer::create(helper->getSprite("dailyChallenges/progress_bar.png", ""));
    if (bar) {
        bar->setType(engine::ProgressTimer::Type::BAR);
        bar->setAnchorPoint(engine::Vec2(0, 0));
        // A midpoint at x 0 with a change rate of 1 by 0 makes the bar grow from its left edge at
        // full height.
        bar->setMidpoint(engine::Vec2(0, 0.1f));
        bar->setBarChangeRate(engine::Vec2(1, 0));
        if (task.progress != 0) bar->setPercentage(daily_challenge::percentOf(task));
        frame->addChild(bar, 50);
    }
    // Negative values are raised to 0 before the cast, since -1 as an unsigned 64-bit number would
    // read 18446744073709551615.
    const std::string text = engine::StringFormat::format(
        "%s/%s", GameManager::abbreviateNumber(uint64_t(std::max(task.progress, 0))).c_str(),
        GameManager::abbreviateNumber(uint64_t(std::max(task.initalWaitage, 0))).c_str());
    engine::Label* counter =
        CustomLabel::createWithTTF(text, "fonts/arial_black.ttf", 18, size, 10);
    if (!counter) counter = textLabel(text, "fonts/arial_black.ttf", 18);
    // The counter is a child of the card, not of the frame, so the frame's position on the card
    // can be used as it is.
    counter->setPosition(frame->getPosition());
    card->addChild(counter);
}

// The sprite keeps its texture; the drawing shades it grey.
void DaliyChallenge::setSpriteGreyScaled(engine::Sprite* sprite) {
    if (sprite) sprite->setGreyScale(true);
}

void DaliyChallenge::setSpriteOriginalColor(engine::Sprite* sprite) {
    if (sprite) sprite->setGreyScale(false);
}

// The grey shading is switched on for the card's sprite, and the text gets its own grey here.
// openNextCard sets the active colours again when the card is unlocked.
void DaliyChallenge::greyCardLabel(engine::Label* label) {
    label->setTextColor(engine::Color4B(138, 138, 138, 255));
    label->enableOutline(engine::Color4B(52, 52, 52, 255), 2);
}

// Tags run across pages rather than starting over on each: with three cards to a page, index 4 is
// looked up on page 1 under tag 4.
engine::Sprite* DaliyChallenge::cardAt(int taskIndex) const {
    if (!pageView || taskIndex < 0) return nullptr;
    engine::ui::Layout* page = pageView->getItem(taskIndex / daily_challenge_popup::kTasksPerPage);
    return page ? dynamic_cast<engine::Sprite*>(page->getChildByTag(taskIndex)) : nullptr;
}

// Does not look at claimInProgress itself, so a caller other than the close button has to check
// isClaimInProgress first. Input goes back to the machine screen if the running scene has one,
// otherwise to the lobby.
void DaliyChallenge::removePopUp() {
    GameApplication* app = GameApplication::running();
    if (app) app->setshowingScreen(false);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene) {
        if (auto* machine = dynamic_cast<GameScene*>(scene->getChildByTag(MACHINE_LAYER_TAG))) {
            if (machine->keyboardListener) machine->keyboardListener->setEnabled(true);
            machine->popUpClosed = true;
        } else if (auto* lobby = dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG))) {
            lobby->setShowingScreen(false);
            lobby->setKeyboardEnabled(true);
            lobby->pauseResumeButtonGAFAnimations();
        }
    }
    unscheduleAllCallbacks();
    stopAllActions();
    // Leaving the parent may drop the last reference to this layer. The extra one keeps it alive
    // through the remaining calls, and because release may destroy it, nothing may touch a member
    // after that.
    retain();
    removeAllChildren();
    removeFromParent();
    // The children are gone by now, so textures that only they were using can be dropped from the
    // cache.
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
    release();
}
