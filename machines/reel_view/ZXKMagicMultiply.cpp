/*
 * Runs a three-reel machine whose middle-row symbols can carry wheels that turn after the reels
 * stop. When a spin ends, the middle symbols are counted: win multipliers each turn a wheel, three
 * spin multipliers turn wheels that award free spins, and otherwise the base class finishes the
 * spin. The last wheel to finish triggers the payment, which in turn either schedules the next
 * free spin or closes the round. Multipliers, the count of finished wheels, the spins left and the
 * round's total are shared between these steps, so their order matters.
 */
#include "machines/reel_view/ZXKMagicMultiply.h"

#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/QMCAppHelper.h"
#include "app/ZXKResizer.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RefString.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/Button.h"
#include "machines/reel_view/QMCElement.h"
#include "machines/reel_view/QMCElementMatrix.h"
#include "machines/reel_view/QMElementView.h"
#include "machines/reel_view/QMReelView.h"
#include "machines/reel_view/QMReelsContainer.h"
#include "machines/reel_view/ZXKMagicMultiplyRules.h"

namespace {

using Rules = ZXKMagicMultiplyRules;

// Positions, not codes, are kept from repeating in the blur strip: 1, 5 and 8 all hold 6, so the
// same image can still appear twice running.
constexpr int kBlurCodes[10] = {1, 6, 5, 4, 2, 6, 5, 4, 6, 5};
constexpr int kMachineMusic = 1001;
constexpr int kStopMusic = 1091;
constexpr int kWheelSound = 1045;
constexpr int kFreeSpinWheelSound = 1029;
constexpr int kTripleSpinSound = 1050;
constexpr int kFreeSpinWinSound = 1049;

ReelViewMachine::Layout machineLayout(int code) {
    ReelViewMachine::Layout layout;
    layout.code = code;
    layout.capacity = 7;
    layout.windowSize = 9;
    layout.columns = 3;
    layout.rows = 3;
    // The window runs reel after reel with three rows each, so the middle row of a reel is at reel
    // * 3 + 1: 1, 4 and 7.
    layout.lineIndex[0] = 1;
    layout.lineIndex[1] = 4;
    layout.lineIndex[2] = 7;
    layout.strip = Rules::kStrip;
    layout.weights = Rules::kWeights;
    layout.codes = Rules::kCodes;
    layout.codeCount = 7;
    layout.excitementDelay = 4.8f;
    return layout;
}

}  // namespace

ZXKMagicMultiply* ZXKMagicMultiply::create(int code) {
    return engine::createAndInit<ZXKMagicMultiply>(engine::ctor(code));
}

engine::Scene* ZXKMagicMultiply::createScene(int code) {
    return createReelViewScene<ZXKMagicMultiply>(code);
}

ZXKMagicMultiply::ZXKMagicMultiply(int code) : ReelViewMachine(machineLayout(code)) {}

ZXKMagicMultiply::~ZXKMagicMultiply() = default;

// The first argument is the key this class later looks up in gafAssets. Symbols use their own
// code; 101 and 102 go on the texts of a win wheel, 103 and 104 on those of a free-spin wheel.
void ZXKMagicMultiply::loadAnimations() {
    loadAnimation(2104, "/4/4.gaf");
    loadAnimation(2105, "/5/5.gaf");
    loadAnimation(2106, "/6/6.gaf");
    loadAnimation(2107, "/7/7.gaf");
    loadAnimation(101, "/Win_Marker/Win_Marker.gaf");
    loadAnimation(103, "/Win_Marker/Win_Marker.gaf");
    loadAnimation(102, "/Win Multiplier Base Text/Win Multiplier Base Text.gaf");
    loadAnimation(104, "/Spin Multiplier Base Text/Spin Multiplier Base Text.gaf");
}

// The outer rows sit 0.9 symbol widths either side of the middle one, which has no offset.
float ZXKMagicMultiply::rowOffset(int row, float symbolWidth, float) const {
    return row == 0 ? 0.9f * symbolWidth : row == 2 ? -0.9f * symbolWidth : 0;
}

// Before a result exists the middle row reads win, spin, win multiplier, with blanks above and
// below.
int ZXKMagicMultiply::startCode(int reel, int row) const {
    if (row != 1) return ReelViewRules::kBlank;
    return reel == 1 ? Rules::kSpinMultiplier : Rules::kWinMultiplier;
}

void ZXKMagicMultiply::placeReelBackground(engine::Sprite* background) {
    background->setPosition(
        visibleSize.width + visibleOrigin.x - 0.48f * background->getContentSize().width,
        visibleSize.height / 2 + visibleOrigin.y + 55);
}

engine::Node* ZXKMagicMultiply::constructBlurReel(QMReelView* reelView) {
    int previous = -2;
    return blurStrip(reelView, "4.png", 11, 5.5f, [&previous](int i) {
        uint32_t r;
        // Draws again until the position differs from the last one. The start value of -2 lies
        // outside the range of -1 to 9, so the first draw is accepted at once.
        do {
            r = engine::Random::next31();
        } while (static_cast<int>(r % 11) - 1 == previous);
        previous = static_cast<int>(r % 11) - 1;
        // The clamp lets the first image follow itself through -1.
        const int code = kBlurCodes[previous < 0 ? 0 : previous];
        log_printf("Blurs num %d value %d", i, code);
        return code;
    });
}

// The first two reels' line codes decide the excitement, so the third reel's result plays no part.
// An empty window means there is no result to read yet and gives 0.
int ZXKMagicMultiply::checkForExcitingElements() {
    if (matrix->window.empty()) return 0;
    int codes[3];
    lineCodes(codes);
    return Rules::excitement(codes[0], codes[1]);
}

// Shows a near miss in place of a result: the rules choose one line stop per reel from the shared
// generator and the base class displays them.
void ZXKMagicMultiply::setFalseWin() {
    log_printf("False Win Called");
    ReelViewRules::SharedDraw next31;
    int lineStops[3];
    Rules::nearMiss(next31, lineStops);
    for (int stop : lineStops) {
        if (stop == 1) log_printf("Element fallingIdx  ------ %d", 0);
        log_printf("Element Number  ------ %d", stop);
    }
    showLineStops(lineStops);
}

// Row 1 of a reel's result views lies on the pay line. A reel out of range or one with fewer than
// two views gives null, so callers have to test the result.
QMElementView* ZXKMagicMultiply::middleView(int reel) const {
    if (reel < 0 || reel >= static_cast<int>(reelViews.size())) return nullptr;
    const std::vector<QMElementView*>& views = reelViews[static_cast<size_t>(reel)]->resultViews;
    return views.size() > 1 ? views[1] : nullptr;
}

// Clears what belongs to a single spin. The free-spin count and total are left alone because they
// run on through the whole round. Animations are hidden rather than removed, so a later win can
// show the same nodes again.
void ZXKMagicMultiply::resetForSpin() {
    for (int& m : multipliers) m = 0;
    if (engine::Node* shadow = getChildByTag(kReelShadowTag)) {
        for (int tag : {1, 2}) {
            if (engine::Node* anim = shadow->getChildByTag(tag)) anim->setVisible(false);
        }
    }
    for (int reel = 0; reel < 3; ++reel) {
        if (QMElementView* view = middleView(reel)) view->stopAnimation();
    }
    if (freeSpinWinPanel) {
        for (int tag : {2, 3}) {
            if (engine::Node* anim = freeSpinWinPanel->getChildByTag(tag)) anim->setVisible(false);
        }
    }
}

// With wheels turning, the base handling is skipped and wheelDone makes the payment later. Setting
// stopHandled makes a repeated stop call return early instead of starting the wheels and drawing
// their values a second time.
void ZXKMagicMultiply::slotDidStop(float dt) {
    if (stopHandled) return;
    if (getPostStopWheelRotating()) {
        stopHandled = true;
        return;
    }
    ReelViewMachine::slotDidStop(dt);
}

// Starts the wheels the middle row calls for and tells whether there were any. The counting loop
// must finish before the starting loop, since each wheel is given the full number to wait for.
// Three spin multipliers leave no reel for a win multiplier, so one stop never mixes the two
// kinds. A missing view or element counts as code 0.
bool ZXKMagicMultiply::getPostStopWheelRotating() {
    wheelsFinished = 0;
    int w = 0, f = 0;
    for (int reel = 0; reel < 3; ++reel) {
        QMElementView* view = middleView(reel);
        const int code = view && view->getElement() ? view->getElement()->kindCode : 0;
        w += code == Rules::kWinMultiplier;
        f += code == Rules::kSpinMultiplier;
    }
    removeAnimations();
    for (int reel = 0; reel < 3; ++reel) {
        if (QMElementView* view = middleView(reel)) view->stopAnimation();
    }
    removeExcitement();
    if (f == 3) playEffect(kTripleSpinSound);
    int started = 0;
    for (int reel = 0; reel < 3; ++reel) {
        QMElementView* view = middleView(reel);
        const int code = view && view->getElement() ? view->getElement()->kindCode : 0;
        if (code == Rules::kWinMultiplier && w > 0) {
            // The order passed on counts started wheels, not reels: with win multipliers on reels
            // 0 and 2, they get orders 0 and 1, so no gap is left for reel 1.
            setPostStopWinSpinRotating(view, reel, w, started++);
            isRolling = true;
        } else if (code == Rules::kSpinMultiplier && f == 3) {
            setPostStopFreeSpinRotating(view, 0, 3, started++);
            isRolling = true;
        }
    }
    return started > 0;
}

// Returns the wheel's value and keeps its segment in a field, so that the amount paid and the
// angle shown come from the same draw. The next wheel's draw overwrites the field, so it must be
// read straight after the call.
int ZXKMagicMultiply::generateWinSpinWheelIndex() {
    winWheelSegment = Rules::wheelSegment(engine::Random::next31());
    return Rules::kWheel[winWheelSegment];
}

int ZXKMagicMultiply::generateFreeSpinWheelIndex() {
    freeSpinWheelSegment = Rules::wheelSegment(engine::Random::next31());
    return Rules::kWheel[freeSpinWheelSegment];
}

void ZXKMagicMultiply::playSpinSound(float) {
    playEffect(kStopMusic);
    playEffect(kWheelSound);
}

// Turns a wheel and calls done 1.5 seconds after the delay. A symbol without a wheel node runs the
// same sequence with no rotation, so done is still called and wheelDone can reach its count.
void ZXKMagicMultiply::turnWheel(QMElementView* view, float delay, int segment,
                                 const std::function<void()>& done) {
    scheduleOnce(schedule_selector(ZXKMagicMultiply::playSpinSound), delay);
    engine::Node* wheel = view->getSprite() ? view->getSprite()->getChildByTag(100) : nullptr;
    // Every wheel symbol carries its wheel; without one the wheel finishes at once.
    engine::Node* turning = wheel ? wheel : view;
    // Segments are 60 degrees apart. The 1800 degrees of the first turn are five full circles and
    // leave the angle unchanged, so this second turn sets the resting place: segment 2 adds 240
    // degrees, segment 0 a full circle.
    const float rest = static_cast<float>(360 - 60 * segment);
    turning->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseQuadOut::create(engine::RotateBy::create(1.3f, wheel ? 1800.f : 0.f)),
        engine::EaseQuadOut::create(engine::RotateBy::create(0.2f, wheel ? rest : 0.f)),
        engine::CallFunc::create(done)));
}

// Draws the reel's multiplier before its wheel moves; the animation merely reveals it. Quick stop
// stays blocked from here until wheelDone has paid.
void ZXKMagicMultiply::setPostStopWinSpinRotating(QMElementView* view, int reel, int count,
                                                  int order) {
    removeAnimations();
    removeExcitement();
    quickStopBlocked = true;
    multipliers[reel] = generateWinSpinWheelIndex();
    const int segment = winWheelSegment;
    // Orders 0, 1 and 2 start after 0.5, 1.25 and 2.5 seconds. A turn takes 1.5 seconds, so they
    // end at 2.0, 2.75 and 4.0 and neighbouring wheels overlap.
    const float delay = order == 0 ? 0.5f : static_cast<float>(order) * 1.25f;
    engine::Sprite* symbol = view->getSprite();
    view->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([this, symbol] {
            engine::GAFAsset* asset = engine::GAFAsset::create(assetPath() + "/red/red.gaf");
            engine::GAFObject* red = asset ? asset->createObjectAndRun(true) : nullptr;
            if (red && symbol) {
                red->setPosition(0, symbol->getContentSize().height);
                // Tag 1 on the symbol marks the temporary effect. The blast takes over the same
                // tag once this one is removed, and stopBlastAnim later removes whatever carries
                // it.
                symbol->addChild(red, 0, 1);
            }
        })));
    turnWheel(view, delay, segment, [this, view, count] {
        if (application) application->jukeBoxStop(kWheelSound);
        engine::Sprite* symbol = view->getSprite();
        if (symbol) {
            symbol->removeChildByTag(1);
            engine::GAFAsset* blast =
                engine::GAFAsset::create(assetPath() + "/redBlast/redBlast.gaf");
            if (engine::GAFObject* anim = blast ? blast->createObjectAndRun(false) : nullptr) {
                anim->setPosition(0, symbol->getContentSize().height);
                symbol->addChild(anim, 0, 1);
            }
            if (assetMode() == 2) {
                for (int tag : {101, 102}) {
                    engine::Node* child = symbol->getChildByTag(tag);
                    // The count test comes first because operator[] on the map would insert an
                    // empty entry for a missing key.
                    engine::GAFAsset* asset = gafAssets.count(tag) ? gafAssets[tag] : nullptr;
                    engine::GAFObject* anim = asset ? asset->createObjectAndRun(true) : nullptr;
                    if (!child || !anim) continue;
                    anim->setPosition(0, child->getContentSize().height);
                    anim->setFps(24);
                    child->addChild(anim, 0, QMElementView::kAnimationTag);
                }
            }
        }
        view->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f),
            engine::CallFunc::create([this, count] { wheelDone(count, false); })));
    });
}

// Each of the three wheels adds its value to freeSpinCount, so wheels giving 2, 3 and 5 would
// award 10 spins. Adding, rather than assigning, keeps the spins still left when the symbols come
// up again during a round. The first wheel starts after 0.5 seconds and also plays the opening
// sound.
void ZXKMagicMultiply::setPostStopFreeSpinRotating(QMElementView* view, int, int count, int order) {
    freeSpinMode = true;
    float delay = static_cast<float>(order) * 1.25f;
    if (order == 0) {
        delay = 0.5f;
        playEffect(kFreeSpinWheelSound);
    }
    freeSpinCount += generateFreeSpinWheelIndex();
    turnWheel(view, delay, freeSpinWheelSegment, [this, view, count] {
        engine::Sprite* symbol = view->getSprite();
        if (symbol && assetMode() == 2) {
            // Each pair is the tag of a text on the symbol and the key of the animation laid over
            // it.
            const int keys[2][2] = {{101, 103}, {102, 104}};
            for (const auto& key : keys) {
                engine::Node* child = symbol->getChildByTag(key[0]);
                engine::GAFAsset* asset = gafAssets.count(key[1]) ? gafAssets[key[1]] : nullptr;
                engine::GAFObject* anim = asset ? asset->createObjectAndRun(true) : nullptr;
                if (!child || !anim) continue;
                anim->setFps(24);
                child->addChild(anim, 0, QMElementView::kAnimationTag);
            }
        }
        view->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f),
            engine::CallFunc::create([this, count] { wheelDone(count, true); })));
    });
}

// Called once for each wheel; nothing happens until the last of count has reported, because the
// payment needs the values of all of them on screen. Both branches clear isRolling before they
// pay.
void ZXKMagicMultiply::wheelDone(int count, bool freeSpins) {
    wheelsFinished += 1;
    if (wheelsFinished != count) return;
    if (freeSpins) {
        if (application) application->jukeBoxStop(kWheelSound);
        playEffect(kMachineMusic, true);
        // The panels have to exist before the payment, since freeSpinsGaf does nothing without
        // them.
        setFreeSpinView();
        // setFreeSpinView hides the information display only while building the panels, and
        // endFreeSpins shows it again, so a second round depends on this call.
        if (engine::Node* display = getChildByTag(kInformationDisplayTag))
            display->setVisible(false);
        isRolling = false;
        activeScreens = 0;
        calculatePayment(true);
        return;
    }
    isRolling = false;
    activeScreens = 0;
    playEffect(kMachineMusic, true);
    calculatePayment(true);
    quickStopBlocked = false;
    // In free-spin mode calculatePayment has already scheduled the next spin, and an auto spin as
    // well would start two. If the payment has just ended the round, the mode is off again and
    // auto spin carries on from here, waiting longer after a win.
    if (isAutoSpinning && !freeSpinMode)
        scheduleOnce(schedule_selector(GameScene::autoSpinCB), currentWin != 0 ? 1.5f : 1.0f);
}

// Without final it stores a forecast and changes nothing else. With final it marks the winning
// symbols, shows the win and decides what follows: another free spin or the end of the round. An
// ordinary spin also leaves through endFreeSpins, with no spins left.
void ZXKMagicMultiply::calculatePayment(bool final) {
    int codes[3];
    lineCodes(codes);
    const Rules::Pay pay = Rules::pay(codes, multipliers);
    // Widening the bet first makes the product 64 bits, so a large bet times a large multiple does
    // not overflow 32 bits.
    const uint64_t win = static_cast<uint64_t>(int64_t(currentBet) * pay.multiple);
    if (!final) {
        currentWinForcast = win;
        return;
    }
    lineElements.clear();
    for (int reel = 0; reel < 3; ++reel) {
        QMCElement* element = matrix->window[static_cast<size_t>(layout.lineIndex[reel])];
        lineElements.push_back(element);
        // Bit n of marks stands for reel n, so a value of 5 marks reels 0 and 2. This has to come
        // before addElementGafAnim, which animates the symbols carrying the mark.
        if (pay.marks & (1u << reel)) element->setACode(ReelViewRules::kWinMark);
    }
    currentWin = win;
    float delay = 0.1f;
    if (win == 0) {
        removeAnimations();
        delay = freeSpinMode ? 0.5f : 0.1f;
    } else if (!freeSpinMode) {
        setCurrentWinAnimation(0);
        addElementGafAnim();
    } else {
        // A win during free spins is added to the round's total; endFreeSpins presents the sum
        // once. The longer delay gives the win animations time before the next spin.
        freeSpinTotal += win;
        addElementGafAnim();
        freeSpinsGaf(true);
        delay = 1.7f;
    }
    if (freeSpinCount <= 0) {
        endFreeSpins();
        return;
    }
    freeSpinMode = true;
    // Counted down before the spin starts, so the panel shows the spins left after the coming one.
    // An award of 3 goes to 2, 1 and 0 with a spin scheduled each time; the following payment
    // finds 0 and ends the round.
    freeSpinCount -= 1;
    setFreeSpinView();
    setSpinButtonImages(true);
    scheduleOnce([this](float) { spin(); }, delay, "nextFreeSpin");
}

// Closes a round, and is also reached after an ordinary spin. There the mode is off, so the first
// block is skipped and the win already shown by calculatePayment is not shown again.
void ZXKMagicMultiply::endFreeSpins() {
    // The base scene credits nothing in free-spin mode: the mode ends before the total is.
    if (freeSpinMode && freeSpinTotal != 0) {
        freeSpinMode = false;
        currentWin = freeSpinTotal;
        setCurrentWinAnimation(0);
    }
    freeSpinMode = false;
    freeSpinCount = 0;
    if (engine::Node* display = getChildByTag(kInformationDisplayTag)) display->setVisible(true);
    if (freeSpinPanel) freeSpinPanel->setVisible(false);
    if (freeSpinWinPanel) freeSpinWinPanel->setVisible(false);
    // Runs before the total is cleared, so freeSpinTotal still holds the round's sum during this
    // call.
    checkAndSetAPopUp();
    freeSpinTotal = 0;
    // While auto spin is on, the button keeps its auto-spin look.
    if (!isAutoSpinning) setSpinButtonImages(false);
}

// Free spins borrow the auto-spin pictures; the pressed picture also serves as the disabled one.
void ZXKMagicMultiply::setSpinButtonImages(bool freeSpins) {
    if (!spinButton) return;
    const std::string base =
        freeSpins ? "GameButtons/BottomButtons/auto_spin" : "GameButtons/BottomButtons/spin";
    spinButton->loadTextures(base + ".png", base + "_pressed.png", base + "_pressed.png");
    if (engine::Node* glow = spinButton->getChildByTag(2318)) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(glow))
            QMCAppHelper::getInstance()->setTextureForSprite(sprite, "glow_white.png");
    }
}

// Builds both panels on first use and afterwards only shows them and refreshes their texts.
// endFreeSpins hides them without removing them, so the pointers stay usable for the next round.
void ZXKMagicMultiply::setFreeSpinView() {
    if (!freeSpinPanel || !freeSpinWinPanel) {
        if (engine::Node* display = getChildByTag(kInformationDisplayTag))
            display->setVisible(false);
        freeSpinPanel = engine::Sprite::createWithSpriteFrameName("free_spin_display.png");
        // An empty sprite stands in for a missing frame, so the layout below has a node to work on
        // and the panel is not built again at each call.
        if (!freeSpinPanel) freeSpinPanel = engine::Sprite::create();
        resizer->setFinalScaling(freeSpinPanel);
        freeSpinPanel->setPosition(
            visibleSize.width * 0.59f,
            visibleSize.height - 1.63f * freeSpinPanel->getContentSize().height);
        const engine::Size panel = freeSpinPanel->getContentSize();
        if (CustomLabel* count = CustomLabel::createWithTTF("20", "fonts/arial_black.ttf", 30,
                                                            engine::Size(panel.width, 30), 10)) {
            count->setColor(engine::Color3B(249, 244, 59));
            count->setPosition(0.17f * panel.width, 0.52f * panel.height);
            freeSpinPanel->addChild(count, 5, 1);
        }
        addChild(freeSpinPanel, 5);
        freeSpinWinPanel = engine::Sprite::createWithSpriteFrameName("free_spin_win.png");
        if (!freeSpinWinPanel) freeSpinWinPanel = engine::Sprite::create();
        const float betY = bottomBar ? bottomBar->getPositionY() : 0;
        freeSpinWinPanel->setPosition(visibleSize.width * 0.59f,
                                      betY + 0.85f * freeSpinWinPanel->getContentSize().height);
        const engine::Size win = freeSpinWinPanel->getContentSize();
        if (CustomLabel* label = CustomLabel::createWithTTF("$0", "fonts/DS-DIGIT.TTF", 30,
                                                            engine::Size(215, 30), 10)) {
            label->setColor(engine::Color3B::RED);
            label->setPosition(0.5f * win.width, 0.3f * win.height);
            freeSpinWinPanel->addChild(label, 5, 1);
        }
        // Tag 2 is drawn in front of the panel and tag 3 behind it. Both are created stopped and
        // hidden, and freeSpinsGaf finds them by these tags.
        const struct {
            const char* file;
            engine::Vec2 at;
            int tag;
            int z;
        } anims[] = {{"/Magic_Free_Spin_Coin_Anim/Magic_Free_Spin_Coin_Anim.gaf",
                      engine::Vec2(0, 1.6f * win.height), 2, 6},
                     {"/Magic_Free_Spin_Effect_Anim/Magic_Free_Spin_Effect_Anim.gaf",
                      engine::Vec2(55, win.height), 3, -1}};
        for (const auto& anim : anims) {
            engine::GAFAsset* asset = engine::GAFAsset::create(assetPath() + anim.file);
            engine::GAFObject* object = asset ? asset->createObject() : nullptr;
            if (!object) continue;
            object->setPosition(anim.at);
            object->setVisible(false);
            freeSpinWinPanel->addChild(object, anim.z, anim.tag);
        }
        addChild(freeSpinWinPanel, 5);
    }
    freeSpinPanel->setVisible(true);
    freeSpinWinPanel->setVisible(true);
    // Tag 1 is the text on either panel. The cast gives null if the label could not be created,
    // and the update is then skipped.
    if (auto* count = dynamic_cast<engine::Label*>(freeSpinPanel->getChildByTag(1)))
        count->setString(std::to_string(freeSpinCount));
    if (auto* label = dynamic_cast<engine::Label*>(freeSpinWinPanel->getChildByTag(1))) {
        engine::RefString* text =
            application ? application->getNumString(freeSpinTotal, false) : nullptr;
        // Falls back to plain digits when there is no application or it returns no text.
        label->setString(std::string("$") +
                         (text ? text->getString() : std::to_string(freeSpinTotal)));
    }
}

// Plays or stops the two panel animations together; if either is missing, neither is touched and
// no sound is played.
void ZXKMagicMultiply::freeSpinsGaf(bool show) {
    if (!freeSpinWinPanel) return;
    auto* coin = dynamic_cast<engine::GAFObject*>(freeSpinWinPanel->getChildByTag(2));
    auto* effect = dynamic_cast<engine::GAFObject*>(freeSpinWinPanel->getChildByTag(3));
    if (!coin || !effect) return;
    for (engine::GAFObject* anim : {coin, effect}) {
        if (show) {
            anim->start();
            anim->setVisible(true);
        } else {
            anim->stop();
            anim->setVisible(false);
        }
    }
    if (show) playEffect(kFreeSpinWinSound);
}

// Animates the middle symbols that calculatePayment marked as winning. The multiplier symbols are
// passed over because their wheels bring their own effects, and blanks have nothing to animate. A
// symbol with no loaded animation is animated by its own view instead.
void ZXKMagicMultiply::addElementGafAnim() {
    for (int reel = 0; reel < 3; ++reel) {
        QMElementView* view = middleView(reel);
        if (!view) continue;
        // Stops the actions of every reel that has a middle view, before the mark is tested, so
        // losing reels are halted too.
        reelViews[static_cast<size_t>(reel)]->stopAllActions();
        QMCElement* element = view->getElement();
        if (!element || element->getACode() != ReelViewRules::kWinMark) continue;
        const int code = element->kindCode;
        if (code == Rules::kSpinMultiplier || code == Rules::kWinMultiplier ||
            code == ReelViewRules::kBlank)
            continue;
        auto asset = gafAssets.find(code);
        if (asset != gafAssets.end() && asset->second) {
            view->changeAnimation(asset->second);
            view->startAnimation(true);
        } else {
            view->setACode(ReelViewRules::kWinMark);
            view->animateNow();
        }
    }
}

// Clears the symbol, excitement and line animations first so that the new effect does not run on
// top of them. Kind 2403 lights up every reel, the middle one in its own style; other kinds use
// the shadow animation.
void ZXKMagicMultiply::setWinAnimation(int kind, int) {
    for (int reel = 0; reel < 3; ++reel) {
        if (QMElementView* view = middleView(reel)) view->stopAnimation();
    }
    removeExcitement();
    removeAnimations();
    if (kind == 2403) {
        for (QMReelView* view : reelViews)
            addExcitement(view, view->reelIndex == 1 ? 1 : 0, true, true);
    } else {
        showShadowAnimation();
    }
    setReelOpacity(5);
    // Leaves the blast on the wheel symbols visible for one more second.
    scheduleOnce(schedule_selector(ZXKMagicMultiply::stopBlastAnim), 1.0f);
}

void ZXKMagicMultiply::stopBlastAnim(float) {
    for (int reel = 0; reel < 3; ++reel) {
        QMElementView* view = middleView(reel);
        if (view && view->getSprite()) view->getSprite()->removeChildByTag(1);
    }
}

// Ignored while win wheels turn: their callbacks have yet to report to wheelDone, which makes the
// payment and lifts the block.
void ZXKMagicMultiply::quickResetAndUpdateUI() {
    if (quickStopBlocked) return;
    ReelViewMachine::quickResetAndUpdateUI();
}
