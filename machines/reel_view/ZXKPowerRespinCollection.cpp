// The collection of machine 2028's finished round: tier popups, prize flights, counting labels,
// the big-win presentation, the credit and the end of the round.
#include <string>

#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/ParticlePresets.h"
#include "engine/RefString.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/Button.h"
#include "machines/reel_view/JackpotHandler.h"
#include "machines/reel_view/QMCElement.h"
#include "machines/reel_view/QMCElementMatrix.h"
#include "machines/reel_view/QMElementView.h"
#include "machines/reel_view/QMReel.h"
#include "machines/reel_view/QMReelView.h"
#include "machines/reel_view/QMReelsContainer.h"
#include "machines/reel_view/ZXKPowerRespin.h"
#include "server/ServerData.h"

namespace {

using Rules = ZXKPowerRespinRules;

// Pays out what the finished round left on the reels, one icon after another. checkRomovePopUp
// waits for the popup to close, then collectAmounttOnFinishPowerRespin walks the sticky views reel
// by reel; a tier icon first shows its popup, then a particle flies and prizeArrived books the
// prize. The steps are chained through the shared continuation, which a counting label calls when
// it reaches its total, so a count must end for the round to go on. After the last icon the win is
// credited directly or after the big-win presentation, and checkAndStartFreeSpinOnFinish clears
// the round and hands over to free spins or normal play.
constexpr int kClickSound = 1005;
constexpr int kCoinsNotifySound = 1011;
constexpr int kCoinMoreSound = 1012;
constexpr int kJackpotWinSound = 1058;
constexpr int kPopupLayerTag = 2310;
constexpr const char* kCollectImage = "common_jackpots/qmt_common_jackpots/collect_JackPot.png";

// Ties an icon's kindCode to its popup. The kind is also the animation sequence name, and with
// "_collect" appended it names the closing sequence. Mode 1 is kept for the grand, which
// collectClicked books by itself, so this table starts at 2.
struct TierPopup {
    int code;
    const char* kind;
    int tier;
    int mode;
    int sound;
};
const TierPopup kTierPopups[] = {{Rules::kMajor, "major", Rules::kMajorTier, 2, 1054},
                                 {Rules::kMinor, "minor", Rules::kMinorTier, 3, 1055},
                                 {Rules::kMini, "mini", Rules::kMiniTier, 4, 1056}};

// Falls back to plain digits when the formatter returns null, so a label gets a number either way.
std::string numString(uint64_t value, bool flag) {
    engine::RefString* text = YQUtils::getNumString(value, flag);
    return text ? text->getString() : std::to_string(value);
}

void stopSoundOf(GameApplication* app, int id) {
    if (app) app->jukeBoxStop(id);
}

}  // namespace

// Keeps the step from being a multiple of ten, so the last digit changes on each tick: 50 becomes
// 51. It also turns 0 into 1, which matters because a count with a zero step would not move and
// the continuation behind it would not run.
uint64_t ZXKPowerRespin::countingStep(uint64_t amount) const {
    uint64_t step = YQUtils::getCoinUpdatingFactor(amount, static_cast<uint64_t>(currentBet));
    if (step % 10 == 0) ++step;
    return step;
}

// Returns null without a bottom bar or without the tagged child. Callers cast and test the result,
// so counting and the continuation go on even when there is no label to write to.
engine::Node* ZXKPowerRespin::winLabel() const {
    return bottomBar ? bottomBar->getChildByTag(2306) : nullptr;
}

// Starts the tier popup: shade, counting label, then the animation with the collect button behind
// it. The callback is not called here; it travels through the button's listener into
// collectClicked, so the collection rests until the player presses collect.
void ZXKPowerRespin::animatePopUpGafAnim(QMElementView* view, const std::string& kind, int mode,
                                         uint64_t value, const std::function<void()>& callback) {
    popupShowing = true;
    removeChildByTag(kPopupLayerTag);
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 166));
    addChild(shade, 6, kPopupLayerTag);
    totalJackScore = displayedJackScore = 0;
    engine::Sprite* measure = engine::Sprite::create(kCollectImage);
    const float h = measure ? measure->getContentSize().height : 0;
    // The height is measured in collect-button heights, since both use the same image. At mode 2
    // to 4 the label sits 3.3 heights above the origin, and popupShown puts the button 1.2 heights
    // lower, at 2.1.
    const float level = mode == 1 ? 2.3f : 3.3f;
    const float width = reelsContainer ? reelsContainer->getContentSize().width : visibleSize.width;
    removeChildByTag(kCountingLabelTag);
    if (CustomLabel* label = CustomLabel::createWithTTF(
            "0", "fonts/arial_black.ttf", 60,
            engine::Size(0.7f * width, visibleOrigin.y + 2 * h), 10)) {
        label->setPosition(0.52f * visibleSize.width + visibleOrigin.x, visibleOrigin.y + level * h);
        addChild(label, 101, kCountingLabelTag);
    }
    totalJackScore = value;
    displayedJackScore = 0;
    addJackScore = countingStep(value);
    playEffect(kCoinMoreSound);
    schedule(schedule_selector(ZXKPowerRespin::updateJackCoin), winCountInterval);
    auto shown = [this, view, kind, mode, level, callback] {
        popupShown(kind, mode, level);
        if (auto* button = dynamic_cast<engine::ui::Button*>(getChildByTag(kCollectButtonTag))) {
            button->addClickEventListener([this, view, kind, mode, callback](engine::Ref* sender) {
                auto* pressed = dynamic_cast<engine::ui::Button*>(sender);
                // The button is disabled on its first press, so a second tap before it is removed
                // cannot book the same prize twice.
                if (!pressed || !pressed->isEnabled()) return;
                pressed->setEnabled(false);
                collectClicked(view, kind, mode, callback);
            });
        }
    };
    // Without the popup's animation the collect button shows at once: the round goes on.
    if (!popupAnimation) {
        shown();
        return;
    }
    // The popup animation object is shared by the tiers, so the callback of the previous sequence
    // is dropped before a new one plays. The new callback is set after start.
    popupAnimation->setAnimationFinishedPlayCallback(nullptr);
    if (!popupAnimation->playSequence(kind, false)) {
        shown();
        return;
    }
    popupAnimation->start();
    popupAnimation->setAnimationFinishedPlayCallback([shown](engine::GAFObject*) { shown(); });
}

// Ends the count early if the animation finished first: the label jumps to the full amount, so the
// player sees the whole prize before the collect button appears. The kind and mode are not needed
// here.
void ZXKPowerRespin::popupShown(const std::string&, int, float level) {
    if (popupAnimation) popupAnimation->setAnimationFinishedPlayCallback(nullptr);
    unschedule(schedule_selector(ZXKPowerRespin::updateJackCoin));
    stopSoundOf(application, kCoinMoreSound);
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kCountingLabelTag)))
        label->setString(numString(totalJackScore, false));
    removeChildByTag(kCollectButtonTag);
    engine::ui::Button* button = engine::ui::Button::create(kCollectImage);
    if (!button) return;
    const float height = button->getContentSize().height;
    button->setPosition(engine::Vec2(0.5f * visibleSize.width, (level - 1.2f) * height));
    if (resizer) resizer->setFinalScaling(button);
    addChild(button, 8, kCollectButtonTag);
}

// Books the grand at once, but leaves other tiers to the particle flight: for them prizeArrived
// adds the value to roundWin when it lands. Adding it here as well would pay the tier twice.
void ZXKPowerRespin::collectClicked(QMElementView* view, const std::string& kind, int mode,
                                    const std::function<void()>& callback) {
    if (popupAnimation) {
        popupAnimation->setAnimationFinishedPlayCallback(nullptr);
        if (popupAnimation->playSequence(kind + "_collect", false)) popupAnimation->start();
    }
    playEffect(kClickSound);
    removeChildByTag(kCountingLabelTag);
    if (mode == 1) {
        playEffect(kCoinMoreSound);
        continuation = callback;
        // The grand sets roundWin and the prize text instead of adding to them, so it has to be
        // booked before the icons are collected. The prizes that follow are added on top of it.
        roundWin = totalJackScore;
        roundPrizeText = "grand " + std::to_string(totalJackScore);
        tierPaid += static_cast<double>(totalJackScore);
        tierFinalPaid += static_cast<double>(Rules::kTierFactors[Rules::kGrandTier] * totalBetOf());
        addJackScore = countingStep(roundWin);
        // The win label gets at most one second to count. Whichever of the two callbacks finishes
        // first unschedules the ticking one, and the continuation runs from there.
        scheduleOnce(schedule_selector(ZXKPowerRespin::stopJackWinLabelCoin), 1.0f);
        schedule(schedule_selector(ZXKPowerRespin::updateJackWinLabelCoin), winCountInterval);
    }
    removeChildByTag(kCollectButtonTag);
    removeChildByTag(kPopupLayerTag);
    if (mode != 1 && view) {
        currentWin = 0;
        setPowerElementWinningAnim(view, 0, callback);
        popupShowing = false;
    }
}

// One tick of the popup or big-win label. The sum is clamped because the step rarely divides the
// total: with a total of 100 and a step of 11 the tenth tick gives 110, which is shown as 100.
void ZXKPowerRespin::updateJackCoin(float) {
    displayedJackScore += addJackScore;
    if (displayedJackScore >= totalJackScore) {
        displayedJackScore = totalJackScore;
        unschedule(schedule_selector(ZXKPowerRespin::updateJackCoin));
        stopSoundOf(application, kCoinMoreSound);
    }
    if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kCountingLabelTag)))
        label->setString(numString(displayedJackScore, false));
}

void ZXKPowerRespin::updateJackWinLabelCoin(float) {
    displayedJackScore += addJackScore;
    auto* label = dynamic_cast<engine::Label*>(winLabel());
    if (displayedJackScore >= roundWin) {
        unschedule(schedule_selector(ZXKPowerRespin::updateJackWinLabelCoin));
        displayedJackScore = roundWin;
        if (label) label->setString(numString(roundWin, false));
        // The continuation is copied before the call because the steps it starts may assign the
        // member again, which would destroy the function while it is running.
        std::function<void()> step = continuation;
        if (step) step();
        stopSoundOf(application, kCoinMoreSound);
    }
    if (label) label->setString(numString(displayedJackScore, true));
}

// Cuts the count short after its second. If the count already reached roundWin it is no longer
// scheduled and this returns, so the continuation does not run twice for one prize.
void ZXKPowerRespin::stopJackWinLabelCoin(float) {
    if (!isScheduled(schedule_selector(ZXKPowerRespin::updateJackWinLabelCoin))) return;
    unschedule(schedule_selector(ZXKPowerRespin::updateJackWinLabelCoin));
    displayedJackScore = roundWin;
    if (auto* label = dynamic_cast<engine::Label*>(winLabel()))
        label->setString(numString(roundWin, false));
    std::function<void()> step = continuation;
    if (step) step();
}

// Counts the free spins onto the counter panel and then runs the same continuation as the money
// counts. prizeArrived sets the step to 1, so going from 0 to 5 takes five ticks.
void ZXKPowerRespin::updateFreeSpinCoin(float) {
    displayedFreeSpinScore += addJackWin;
    engine::Node* counter =
        counterPanelSprite ? counterPanelSprite->getChildByTag(kFreeSpinCounterTag) : nullptr;
    auto* label =
        counter ? dynamic_cast<engine::Label*>(counter->getChildByTag(kFreeSpinCounterLabelTag))
                : nullptr;
    if (displayedFreeSpinScore >= totalFreeSpinScore) {
        if (label) label->setString(numString(displayedFreeSpinScore, false));
        std::function<void()> step = continuation;
        if (step) step();
        displayedFreeSpinScore = totalFreeSpinScore;
        unschedule(schedule_selector(ZXKPowerRespin::updateFreeSpinCoin));
        stopSoundOf(application, kCoinMoreSound);
    }
    if (label) label->setString(numString(displayedFreeSpinScore, false));
}

// Runs as a repeating poll until the popup is gone, and unschedules itself before the collection
// begins so that it starts once.
void ZXKPowerRespin::checkRomovePopUp(float) {
    if (popupShowing) return;
    unschedule(schedule_selector(ZXKPowerRespin::checkRomovePopUp));
    for (QMReelView* reel : reelViews) {
        QMReel* column = reel->getModel();
        if (!column) continue;
        const std::vector<QMCElement*>& kept = column->getElements(2);
        // Views and kept elements are paired by position, so this has to come before the sort
        // below changes the order of the views. The shorter of the two lists sets the limit.
        for (size_t i = 0; i < reel->stickyViews.size() && i < kept.size(); ++i)
            reel->stickyViews[i]->setElement(kept[i]);
        // Icons are collected in order of rising rowIndex, while collectIconIndex simply walks
        // this vector.
        std::stable_sort(reel->stickyViews.begin(), reel->stickyViews.end(),
                         [](const QMElementView* a, const QMElementView* b) {
                             return a->rowIndex < b->rowIndex;
                         });
    }
    collectReelIndex = collectIconIndex = 0;
    continuation = nullptr;
    collectAmounttOnFinishPowerRespin(0);
}

// Does one step per call: it collects the current icon, or moves to the next reel when the current
// one is used up. A reel with two sticky views is entered with index 0, 1 and 2; the third call
// finds no view and advances. An empty reel is passed at once.
void ZXKPowerRespin::collectAmounttOnFinishPowerRespin(float) {
    if (collectReelIndex < 3 && static_cast<size_t>(collectReelIndex) < reelViews.size()) {
        animateReelViewFunction(reelViews[static_cast<size_t>(collectReelIndex)], [this] {
            collectIconIndex = 0;
            ++collectReelIndex;
            collectAmounttOnFinishPowerRespin(0);
        });
        return;
    }
    // The total is final from here on. A win equal to the limit goes to the big-win presentation;
    // creditpowerSpinAmt repeats the same comparison, so both must change together or a win is
    // paid twice or not at all.
    lastRoundWin = static_cast<int64_t>(roundWin);
    if (roundWin < static_cast<uint64_t>(Rules::kBigWinTotalBets * totalBetOf()))
        creditpowerSpinAmt(0);
    else
        bigWinPresentation();
}

// Calls next only when the reel has no icons left. After a single icon it goes back to
// collectAmounttOnFinishPowerRespin instead, half a second later, with the same reel and a raised
// icon index.
void ZXKPowerRespin::animateReelViewFunction(QMReelView* reel, const std::function<void()>& next) {
    if (static_cast<size_t>(collectIconIndex) >= reel->stickyViews.size()) {
        next();
        return;
    }
    animateElementViewFunction(reel->stickyViews[static_cast<size_t>(collectIconIndex)], [this] {
        ++collectIconIndex;
        if (auto* label = dynamic_cast<engine::Label*>(winLabel()))
            label->setString(numString(roundWin, false));
        runAfter(0.5f, [this] { collectAmounttOnFinishPowerRespin(0); });
    });
}

// Major, minor and mini icons take the way through a popup and its collect button; other codes go
// straight to the flight. Both ways end in setPowerElementWinningAnim, which stores next as the
// continuation.
void ZXKPowerRespin::animateElementViewFunction(QMElementView* view,
                                                const std::function<void()>& next) {
    continuation = nullptr;
    const int code = view->getElement() ? view->getElement()->kindCode : 0;
    for (const TierPopup& popup : kTierPopups) {
        if (popup.code != code) continue;
        animatePopUpGafAnim(view, popup.kind, popup.mode, tierValue(popup.tier), next);
        playEffect(popup.sound);
        return;
    }
    setPowerElementWinningAnim(view, 0, next);
}

// Plays the icon's win and sends a particle to where the prize is counted. It returns at once;
// next is only stored here and runs when the count started by prizeArrived ends.
void ZXKPowerRespin::setPowerElementWinningAnim(QMElementView* view, int,
                                                const std::function<void()>& next) {
    continuation = next;
    const int code = view->getElement() ? view->getElement()->kindCode : 0;
    float wait = 1.5f;
    if (code == Rules::kFreeSpinCoin) {
        // The counter must exist before the flight lands, since updateFreeSpinCoin looks its label
        // up by tag. Setting freeSpinMode here makes the end of the round start the free spins.
        setFreeSpinView();
        freeSpinMode = true;
        auto found = gafAssets.find(2119);
        if (found != gafAssets.end() && found->second) {
            view->changeAnimation(found->second, true, 0);
            view->startAnimation(true);
        } else if (found == gafAssets.end()) {
            gafAssets[2119] = nullptr;
        }
        view->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.25f), engine::CallFunc::create([this, view] {
                // The number is drawn once and kept on the element, because prizeArrived reads it
                // from there for the counter and the prize text. The draw happens after 1.25
                // seconds, well before the particle leaves at 3.0.
                const int n = getFreeSpinNos();
                freeSpinCount += n;
                lastRoundFreeSpins += n;
                if (view->getElement()) view->getElement()->freeSpinCount = n;
                if (engine::Label* label = engine::Label::createWithTTF(
                        std::to_string(n), "fonts/arial_black.ttf", 37.5f)) {
                    const engine::Size size = view->getContentSize();
                    label->setPosition(0.5f * size.width, 0.65f * size.height);
                    label->setColor(engine::Color3B(109, 74, 48));
                    view->addChild(label, 10, kFreeSpinNumberTag);
                }
                if (view->rowIndex == 3) view->setLocalZOrder(11);
            }),
            engine::DelayTime::create(0.25f), engine::CallFunc::create([view] {
                engine::Node* anim = view->getChildByTag(QMElementView::kAnimationTag);
                if (auto* gaf = dynamic_cast<engine::GAFObject*>(anim)) gaf->stop();
            })));
        wait = 3.0f;
    }
    // The callbacks below hold a raw pointer through the wait and the flight, so the view is
    // retained against being removed meanwhile. Both branches release it after prizeArrived; a new
    // way out needs a release too.
    view->retain();
    runAfter(wait, [this, view, code] {
        auto* flower = engine::ParticleFlower::createWithTotalParticles(1000);
        if (flower) {
            if (engine::Texture2D* texture =
                    engine::TextureCache::getInstance()->addImage("spinglow2.png"))
                flower->setTexture(texture);
            flower->setPosition(view->convertToWorldSpace(engine::Vec2(0, 0)));
            engine::Vec2 target;
            if (code == Rules::kFreeSpinCoin && counterPanelSprite) {
                target = counterPanelSprite->convertToWorldSpace(engine::Vec2(0, 0));
            } else if (bottomBar) {
                const engine::Rect box = bottomBar->getBoundingBox();
                engine::Node* label = winLabel();
                const float half = label ? label->getContentSize().width / 2 : 0;
                // Aims at the middle of a win label flush with the bar's right edge: a bar from x
                // 0 with width 600 and a label 200 wide give x 500. A free-spin coin without a
                // counter panel also flies here.
                target = engine::Vec2(box.origin.x + box.size.width - half,
                                      box.origin.y + box.size.height / 2);
            }
            addChild(flower, 300);
            flower->runAction(engine::Sequence::create(
                engine::MoveTo::create(0.5f, target),
                engine::CallFunc::create([this, view] {
                    prizeArrived(view);
                    // The prize is booked on landing, while the particle stays another 1.1 seconds
                    // before it removes itself. The count does not wait for that.
                    view->release();
                }),
                engine::DelayTime::create(1.1f), engine::RemoveSelf::create()));
        } else {
            // Without a particle the prize is booked right away, so a missing effect does not stop
            // the collection.
            prizeArrived(view);
            view->release();
        }
    });
}

// Adds the landed prize to the round and starts the count whose end continues the collection. Free
// spins go to their own total and leave roundWin alone; coins and tiers raise roundWin.
void ZXKPowerRespin::prizeArrived(QMElementView* view) {
    const QMCElement* element = view->getElement();
    const int code = element ? element->kindCode : 0;
    stopSoundOf(application, kCoinMoreSound);
    stopSoundOf(application, kCoinsNotifySound);
    playEffect(kCoinsNotifySound);
    if (code == Rules::kFreeSpinCoin) {
        // The old total is taken as the starting point before the new spins are added, so the
        // counter goes on from what it showed.
        displayedFreeSpinScore = totalFreeSpinScore;
        addJackWin = 1;
        totalFreeSpinScore += static_cast<uint64_t>(element->freeSpinCount);
        roundPrizeText += std::string(roundPrizeText.empty() ? "" : " ") + "free spins " +
                          std::to_string(element->freeSpinCount);
        schedule(schedule_selector(ZXKPowerRespin::updateFreeSpinCoin), winCountInterval);
        return;
    }
    log_printf("totalWonPowerSpin  %llu", static_cast<unsigned long long>(roundWin));
    // The label counts on from the previous total: with 300 collected and a coin of 200 it starts
    // at 300, ends at 500, and its step is chosen for the 200.
    displayedJackScore = roundWin;
    const uint64_t before = roundWin;
    if (code == Rules::kCoin && element) {
        roundWin += static_cast<uint64_t>(element->getBonusElementValue());
    } else if (Rules::tierOf(code) >= 0) {
        const uint64_t value = tierValue(Rules::tierOf(code));
        roundWin += value;
        // Two sums are kept side by side: the tier value paid now, and the tier's fixed factor
        // times the total bet.
        tierPaid += static_cast<double>(value);
        tierFinalPaid += static_cast<double>(Rules::kTierFactors[Rules::tierOf(code)] * totalBetOf());
    }
    static const char* const kNames[4] = {"grand", "major", "minor", "mini"};
    const int tier = Rules::tierOf(code);
    roundPrizeText += std::string(roundPrizeText.empty() ? "" : " ") +
                      (tier >= 0 ? kNames[tier] : "coin") + " " + std::to_string(roundWin - before);
    // An icon that adds nothing still gets a step of at least 1, so the count ends on its first
    // tick and the next icon follows.
    addJackScore = countingStep(roundWin - displayedJackScore);
    scheduleOnce(schedule_selector(ZXKPowerRespin::stopJackWinLabelCoin), 1.0f);
    schedule(schedule_selector(ZXKPowerRespin::updateJackWinLabelCoin), winCountInterval);
}

// Counts the whole round win up from zero under the big-win animation. Nothing is credited yet;
// that happens in StopJackWinSpinAmt, one second after the animation ends.
void ZXKPowerRespin::bigWinPresentation() {
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 166));
    addChild(shade, 6, kBigWinLayerTag);
    playEffect(kJackpotWinSound);
    displayedJackScore = 0;
    totalJackScore = roundWin;
    const float width = reelsContainer ? reelsContainer->getContentSize().width : visibleSize.width;
    removeChildByTag(kCountingLabelTag);
    if (CustomLabel* label = CustomLabel::createWithTTF(
            "0", "fonts/arial_black.ttf", 60, engine::Size(0.7f * width, visibleOrigin.y + 186),
            10)) {
        label->setPosition(0.52f * visibleSize.width + visibleOrigin.x, visibleOrigin.y + 186);
        addChild(label, 101, kCountingLabelTag);
    }
    auto finished = [this] {
        unschedule(schedule_selector(ZXKPowerRespin::updateJackCoin));
        // StopJackWinSpinAmt pays totalJackScore, not roundWin, so the two must be equal when it
        // runs.
        totalJackScore = roundWin;
        if (auto* label = dynamic_cast<engine::Label*>(getChildByTag(kCountingLabelTag)))
            label->setString(numString(roundWin, false));
        stopSoundOf(application, kCoinMoreSound);
        scheduleOnce(schedule_selector(ZXKPowerRespin::StopJackWinSpinAmt), 1.0f);
    };
    addJackScore = countingStep(totalJackScore);
    playEffect(kCoinMoreSound);
    schedule(schedule_selector(ZXKPowerRespin::updateJackCoin), winCountInterval);
    // Checked after the count is scheduled, because finished also unschedules it. Without an
    // animation the label shows the full amount at once.
    if (!bigWinAnimation) {
        finished();
        return;
    }
    bigWinAnimation->setAnimationFinishedPlayCallback(nullptr);
    bigWinAnimation->start();
    bigWinAnimation->setVisible(true);
    bigWinAnimation->setAnimationFinishedPlayCallback([finished](engine::GAFObject* anim) {
        anim->setAnimationFinishedPlayCallback(nullptr);
        finished();
    });
}

// Takes the presentation down and credits the big win. The later call to creditpowerSpinAmt does
// not add it again, since a win of this size fails its upper limit.
void ZXKPowerRespin::StopJackWinSpinAmt(float) {
    removeChildByTag(kCountingLabelTag);
    removeChildByTag(kBigWinLayerTag);
    if (bigWinAnimation) {
        bigWinAnimation->setVisible(false);
        bigWinAnimation->stop();
    }
    playEffect(kCoinMoreSound);
    if (application) application->setChips(totalScore + totalJackScore, ChipsSource::Feature);
    creditedTotal += totalJackScore;
    // The shown balance closes a tenth of the gap per step: from 1000 to 1500 that is 50. The min
    // keeps the subtraction from going below zero when the display is already ahead.
    addScore = (totalScore - std::min(displayedScore, totalScore)) / 10;
    // The server's record is the one the next login reads: the big win reaches it too.
    if (serverData) serverData->updateData("coins", std::to_string(totalScore), "", "singlereplace");
    updateDailyChallengesData(roundWin, static_cast<int>(totalBetOf()));
    updateTournamentsData(roundWin);
    schedule(schedule_selector(GameScene::updateCoin), winCountInterval);
    scheduleOnce(schedule_selector(ZXKPowerRespin::creditpowerSpinAmt), 1.0f);
}

// Credits wins below the big-win limit and goes on to the end of the round. While a jackpot win
// view is still open it schedules itself again for the next frame and does nothing else.
void ZXKPowerRespin::creditpowerSpinAmt(float) {
    if (getChildByTag(kJackpotWinViewTag)) {
        scheduleOnce(schedule_selector(ZXKPowerRespin::creditpowerSpinAmt), 0);
        return;
    }
    for (int id = 1010; id <= 1019; ++id) stopSoundOf(application, id);
    if (roundWin > 0 && roundWin < static_cast<uint64_t>(Rules::kBigWinTotalBets * totalBetOf())) {
        currentWin = roundWin;
        creditedTotal += roundWin;
        if (serverData) {
            // The win is added by hand here because the record is sent before
            // setCurrentWinAnimation is called.
            serverData->updateData("coins", std::to_string(totalScore + roundWin), "",
                                   "singlereplace");
        }
        setCurrentWinAnimation(0);
    }
    if (application) application->setshowingScreen(false);
    showingScreenSet = false;
    schedule(schedule_selector(ZXKPowerRespin::checkAndStartFreeSpinOnFinish), 0);
}

// Polled on each frame until the big-win label is gone and the win count has ended, since the
// clean-up must not run under them. It then unschedules itself and takes the round apart once.
void ZXKPowerRespin::checkAndStartFreeSpinOnFinish(float) {
    if (getChildByTag(kBigWinLabelTag) || isWinCounting()) return;
    unschedule(schedule_selector(ZXKPowerRespin::checkAndStartFreeSpinOnFinish));
    powerRespinActive = false;
    matrix->roundActive = false;
    reLayoutSlotViewElements();
    bool stuck[3] = {};
    for (QMReelView* reel : reelViews) {
        if (QMReel* column = reel->getModel()) {
            column->held = false;
            for (const QMCElement* element : column->getElements(2)) {
                const int tier = Rules::tierOf(element->kindCode);
                // Tier 0 is the grand, so major, minor and mini at 1 to 3 land in slots 0 to 2.
                // This must be read before the row of kept elements is emptied below.
                if (tier > 0) stuck[tier - 1] = true;
            }
            column->setElements(2, {});
        }
        for (QMElementView* view : reel->stickyViews) {
            view->removeAnimation();
            view->stopAllActions();
            view->removeFromParent();
        }
        reel->stickyViews.clear();
    }
    lastRoundIcons = stickyCount;
    round = Rules::Round();
    YQUtils* utils = YQUtils::getInstance();
    const long long amount = totalBetOf();
    if (jackpotHandler) {
        if (stuck[0]) {
            utils->setMajorkind(false);
            jackpotHandler->resetAndStartFreshJackpot(amount, 1, 3600, false, 0.1f);
        }
        if (stuck[1]) {
            utils->setMinorkind(false);
            jackpotHandler->resetAndStartFreshJackpot(amount, 2, 3600, false, 0.1f);
        }
        if (stuck[2]) {
            utils->setMinikind(false);
            jackpotHandler->resetAndStartFreshJackpot(amount, 3, 3600, false, 0.1f);
        }
    }
    // Several tiers in one round count as one jackpot win. The local record stores the new sum,
    // while the server is sent an increment of 1.
    if (stuck[0] || stuck[1] || stuck[2]) {
        QMUserDefault* record = QMUserDefault::getInstance();
        record->setIntegerForKey("jackpot_win_count",
                                 record->getIntegerForKey("jackpot_win_count", 0) + 1);
        if (serverData) serverData->updateData("jackpot_win_count", "1", "", "singleincrement");
    }
    // More than eight sticky icons means all nine places of the three reels are filled, which is
    // the grand. It is judged by this count, not by an icon code as the other tiers are.
    if (stickyCount > 8) {
        utils->setGrandKind(false);
        if (jackpotHandler) jackpotHandler->resetAndStartFreshJackpot(amount, 0, 3600, false, 0.1f);
    }
    if (jackpotHandler) jackpotHandler->resumeJackpot();
    // setFreeSpinView raises this flag when it creates the counter, so it is lowered again before
    // the free spins start.
    isRolling = false;
    // The round's last stop handed over to the collection, not to a payment: no grid rolls.
    activeScreens = 0;
    wildAnimating = false;
    if (reelsContainer && reelsContainer->dimLayer) reelsContainer->dimLayer->setVisible(false);
    // Free spins take over here, so the normal button state is not restored; freeSpinStep does
    // that after the last one.
    if (freeSpinMode) {
        startFreeSpins();
        return;
    }
    if (counterPanelSprite) counterPanelSprite->removeChildByTag(kRoundCounterTag);
    sliceAlljackpotCenterIcons();
    if (!isAutoSpinning) setSpinButtonTextures(false);
}
