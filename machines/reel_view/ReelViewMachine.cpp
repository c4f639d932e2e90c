/*
 * Carries a spin of a three-reel machine from the draw to the payment. The matrix is the shared
 * state: it holds the strip, the weight tables and the drawn window, stored reel by reel.
 * generateResult draws into it, copies the window to the result views and puts timed stops on the
 * reel views; the last reel to land schedules slotDidStop, which pays. setSlotScrns has to build
 * the views before a spin can show anything. Strip and weights from the server replace the
 * built-in ones after a check, one list at a time.
 */
#include "machines/reel_view/ReelViewMachine.h"

#include <algorithm>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMCAppHelper.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/DrawNode.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "lobby/TopBarLayer.h"
#include "machines/reel_view/QMCElement.h"
#include "machines/reel_view/QMCElementMatrix.h"
#include "machines/reel_view/QMElementView.h"
#include "machines/reel_view/QMReel.h"
#include "machines/reel_view/QMReelView.h"
#include "machines/reel_view/QMReelsContainer.h"

namespace {

// Indexed by payout level, in the same order as reelWeights and the matrix's weightTables.
const char* const kPayoutKeys[ReelViewRules::kLevels] = {"payout_array_85", "payout_array_92",
                                                         "payout_array_97", "payout_array_140",
                                                         "payout_array_300"};

std::string textOf(const engine::ValueMap& record, const char* key) {
    auto found = record.find(key);
    return found == record.end() ? std::string() : found->second.asString();
}

// A list shorter than 36 stops counts as no difference, so a missing or cut-off list raises no
// alarm. Against 36 held values, 35 numbers give false and 37 give true.
bool listDiffers(const std::vector<int>& server, const std::vector<int>& held) {
    if (server.size() < static_cast<size_t>(ReelViewRules::kStops)) return false;
    return server != held;
}

// A missing frame gives a zero size, so the layout shrinks instead of reading through null.
engine::Size frameSize(const char* name) {
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(name);
    return frame ? frame->getContentSize() : engine::Size(0, 0);
}

}  // namespace

// The layout is copied with its pointers, not its tables, so those arrays must outlive the
// machine: codes is still read when server data is applied. reelWeights starts as the built-in
// weights, which means updateServerDataOnMachine finds nothing to change until other values are
// written there. dataInitialization creates the matrix and therefore comes before
// changeTotalProbabilities, which does nothing without one.
ReelViewMachine::ReelViewMachine(const Layout& machine) : GameScene(machine.code), layout(machine) {
    freeSpinCount = 0;
    for (int level = 0; level < ReelViewRules::kLevels; ++level) {
        std::copy(layout.weights[level], layout.weights[level] + ReelViewRules::kStops,
                  reelWeights[level]);
    }
    startLoadingMechanism(layout.code);
    payLineCount = 1;
    fadeInOutChked = false;
    dataInitialization();
    changeTotalProbabilities();
}

// Null entries are expected here, since loadAnimation stores failed loads too. The children go
// before the matrix is released, because the result views were given elements of its window.
ReelViewMachine::~ReelViewMachine() {
    for (auto& entry : gafAssets) {
        if (entry.second)
            entry.second->release();
        else
            log_printf("iterator->second->release(); null value");
    }
    gafAssets.clear();
    if (engine::Node* shadow = getChildByTag(kReelShadowTag)) {
        for (int tag : {1, 2}) {
            if (auto* anim = dynamic_cast<engine::GAFObject*>(shadow->getChildByTag(tag))) {
                anim->setVisible(false);
                anim->stop();
                anim->removeFromParent();
            }
        }
    }
    unscheduleAllCallbacks();
    removeAllChildrenWithCleanup(true);
    reelsContainer = nullptr;
    if (matrix) matrix->release();
}

bool ReelViewMachine::init() {
    return engine::Layer::init();
}

int ReelViewMachine::assetMode() {
    return GameManager::getInstance()->getDeviceClass() == 1 ? 1 : 2;
}

void ReelViewMachine::playEffect(int id, bool loop) {
    if (application) application->jukeBox(id, loop, "sounds/", false);
}

// A failed load is kept as a null entry, so the same key is not tried again. A loaded asset is
// retained here and released in the destructor.
void ReelViewMachine::loadAnimation(int key, const char* suffix) {
    if (gafAssets.count(key)) return;
    engine::GAFAsset* asset = engine::GAFAsset::create(assetPath() + suffix);
    if (asset) asset->retain();
    gafAssets[key] = asset;
}

void ReelViewMachine::dataInitialization() {
    matrix = QMCElementMatrix::initWithCapacityAndWindowSize(layout.capacity, layout.windowSize);
    helper = QMCAppHelper::getInstance();
    helper->setNumColumns(layout.columns);
    helper->setNumRows(layout.rows);
    payLineCount = 1;
    matrix->strip.assign(layout.strip, layout.strip + ReelViewRules::kStops);
    matrix->weightTables.clear();
    for (int level = 0; level < ReelViewRules::kLevels; ++level) {
        matrix->weightTables.emplace_back(layout.weights[level],
                                          layout.weights[level] + ReelViewRules::kStops);
    }
    matrix->machineCode = layout.code;
}

// The total has to match the table of the current payout level, so generateResult calls this
// before it shuffles, and a changed level or table counts from the next draw. A level outside the
// tables makes at() throw.
void ReelViewMachine::changeTotalProbabilities() {
    if (!matrix) return;
    matrix->payoutLevel = payoutLevel;
    const std::vector<int>& table = matrix->weightTables.at(static_cast<size_t>(payoutLevel));
    matrix->totalWeight = ReelViewRules::total(table.data(), static_cast<int>(table.size()));
}

// The strip and the weight tables are judged separately: a refused list is logged and the one in
// force stays, while the others can still be taken. The total weight is not touched here, as
// generateResult recomputes it before drawing.
void ReelViewMachine::updateServerDataOnMachine() {
    if (!physicalReel.empty() && physicalReel != matrix->strip) {
        if (ReelViewRules::acceptStrip(physicalReel, layout.codes, layout.codeCount)) {
            matrix->strip = physicalReel;
        } else {
            log_printf("machine record: physical_reel refused for %d (its own %d symbols only)",
                       machineCode, ReelViewRules::kStops);
        }
    }
    for (int level = 0; level < ReelViewRules::kLevels; ++level) {
        std::vector<int> table(reelWeights[level], reelWeights[level] + ReelViewRules::kStops);
        if (table == matrix->weightTables[static_cast<size_t>(level)]) continue;
        if (!ReelViewRules::soundTable(table)) {
            log_printf("machine record: %s refused (its 36 stops cannot be drawn from)",
                       kPayoutKeys[level]);
            continue;
        }
        matrix->weightTables[static_cast<size_t>(level)] = table;
    }
}

// Compares without changing anything: if the record's strip or one of its weight tables differs
// from the matrix, a marker appears at the right edge, at nine tenths of the height.
void ReelViewMachine::checkValueClintAndServer(engine::ValueMap record) {
    std::string reel = textOf(record, "physical_reel");
    bool different = listDiffers(GameManager::extractIntVectorFromSring(reel), matrix->strip);
    for (int level = 0; level < ReelViewRules::kLevels; ++level) {
        const std::vector<int> weights =
            GameManager::extractIntVectorFromSring(textOf(record, kPayoutKeys[level]));
        if (listDiffers(weights, matrix->weightTables[static_cast<size_t>(level)]))
            different = true;
    }
    if (!different) return;
    engine::Sprite* marker = engine::Sprite::create("spinglow2.png");
    if (!marker) return;
    marker->setPosition(visibleSize.width - marker->getContentSize().width / 2,
                        0.9f * visibleSize.height);
    addChild(marker, 50);
}

void ReelViewMachine::setSlotScrns(int) {
    if (reelsBuilt > 0) return;
    constructReelsContainer();
    reelsBuilt = 1;
}

// Builds the container, then for each reel its model, result views, stencil and blur strip. The
// container gets its size and machineCode before setReelImages, which needs both, and the window
// is filled before the result views are made, so they have elements to take.
void ReelViewMachine::constructReelsContainer() {
    YQUtils::getInstance()->reelViewMachineCode = machineCode;
    // Loaded here, not in the constructor, where the machine's own loader is not yet reached.
    if (assetMode() == 2) loadAnimations();
    reelBackground = engine::Sprite::create(assetPath() + "/reel_bg.png");
    if (reelBackground) {
        resizer->setFinalScaling(reelBackground);
        placeReelBackground(reelBackground);
        addChild(reelBackground);
    }
    const engine::Size w0 = frameSize("reel_0.png"), w1 = frameSize("reel_1.png");
    auto* container = QMReelsContainer::create();
    container->setContentSize(
        engine::Size(2 * w0.width + w1.width, std::max(w0.height, w1.height)));
    container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    container->machineCode = machineCode;
    container->setReelImages(helper->getResourcePath());
    const float height = container->getContentSize().height;
    // Reel by reel, top index first within a reel: with 3 rows, reel 2 row 1 is entry 2 * 3 + 1 =
    // 7. Every later window index relies on this order.
    std::vector<int> startWindow;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < layout.rows; ++j) startWindow.push_back(startCode(i, j));
    }
    matrix->fillMatrixWithElements(startWindow);
    rowY.clear();
    for (int i = 0; i < 3; ++i) {
        // The container makes no frames for a machine code it does not know; the outer frame's
        // width then stands in.
        engine::Sprite* frame = container->frames.size() > static_cast<size_t>(i)
                                    ? container->frames[static_cast<size_t>(i)]
                                    : nullptr;
        const float width = frame ? frame->getContentSize().width : w0.width;
        QMReel* model = QMReel::createReel();
        model->reelIndex = i;
        QMReelView* view = QMReelView::create();
        view->setContentSize(engine::Size(width, height));
        view->setPosition(frame ? frame->getPositionX() : 0, height / 2);
        view->setModel(model);
        view->reelIndex = i;
        view->curve = layout.curve[i];
        view->xScale = layout.xScale[i];
        for (int j = 0; j < layout.rows; ++j) {
            const size_t index = static_cast<size_t>(i * layout.rows + j);
            QMElementView* result = QMElementView::initWithFrameAndNumber(
                engine::Vec2(width * view->xScale, height / 2), startCode(i, j), false, 0, "");
            if (!result) continue;
            result->setElement(matrix->window.size() > index ? matrix->window[index] : nullptr);
            result->reelIndex = i;
            result->rowIndex = j;
            result->centreY = height / 2;
            result->curve = view->curve;
            const engine::Size symbol = result->getBoundingBox().size;
            result->baseX = width * view->xScale + rowShiftX(i, j);
            result->setPosition(result->baseX,
                                height / 2 + rowOffset(j, symbol.width, symbol.height));
            if (restingTilt(j)) result->moveElement(1, false);
            view->addChild(result);
            view->resultViews.push_back(result);
            // The resting heights are taken from the first reel alone, and stopReelSpin lands all
            // three reels on them by row.
            if (i == 0) rowY.push_back(result->getPositionY());
        }
        // Clips the symbols to the reel's own rectangle. The stencil gives a shape, so its colour
        // is not seen.
        engine::DrawNode* stencil = engine::DrawNode::create();
        stencil->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(width, height),
                               engine::Color4F(1, 0, 1, 1));
        view->setStencil(stencil);
        engine::Node* blur = constructBlurReel(view);
        if (blur) {
            blur->setVisible(false);
            view->addChild(blur);
        }
        // May be null; stopReelSpin and rollUpdator test for that before using it.
        view->setBlurNode(blur);
        reelViews.push_back(view);
        container->reelViews.push_back(view);
        // Above the frames, below the shadows at 2 and the win line at 3.
        container->addChild(view, 1);
    }
    resizer->setFinalScaling(container);
    addChild(container, 1);
    reelsContainer = container;
}

// The count-up of the last win is stopped first and the score label jumps to its final value, so
// the old count cannot run on into the new spin. Free spins take no bet.
void ReelViewMachine::spin() {
    unschedule(schedule_selector(GameScene::updateWinCoin));
    if (!freeSpinMode) deductBet(currentBet);
    if (displayedScore != totalScore) {
        displayedScore = totalScore;
        setScoreLabel();
    }
    setReelOpacity(255);
    resetForSpin();
    removeExcitement();
    startSpinRolling();
}

void ReelViewMachine::startSpinRolling() {
    isRolling = true;
    excitementChecked = false;
    fadeInOutChked = false;
    currentWin = 0;
    currentWinForcast = 0;
    // Without this reset slotDidStop would return at once and the spin would go unpaid.
    stopHandled = false;
    startRolling(false);
    addWin = 0;
    displayedWin = currentWin;
    setWinLabel(false);
}

// Gives kBlank for a reel whose line index lies outside the window, or when there is no matrix, so
// callers always get three codes.
void ReelViewMachine::lineCodes(int* codes) const {
    for (int r = 0; r < 3; ++r) {
        const size_t index = static_cast<size_t>(layout.lineIndex[r]);
        codes[r] = matrix && index < matrix->window.size() ? matrix->window[index]->kindCode
                                                           : ReelViewRules::kBlank;
    }
}

// checkForFalseWin may draw again through this same method. The outer draw then has depth 1 and
// the inner one 2; the inner returns with depth 1 left and shows nothing, and the outer drops to 0
// and goes on to the views.
void ReelViewMachine::generateResult(int) {
    ++drawDepth;
    changeTotalProbabilities();
    matrix->shuffle();
    int codes[3];
    lineCodes(codes);
    // Despite the name, resultStops holds the symbol codes on the line, not stop numbers.
    std::copy(codes, codes + 3, resultStops);
    if (decidesDraw()) checkForFalseWin();
    --drawDepth;
    // A win-control redraw runs inside the first draw's decisions: only the draw kept is shown.
    if (drawDepth > 0) return;
    // Read again, because a redraw or showLineStops may have replaced the window since the first
    // reading.
    lineCodes(resultStops);
    preStopSetup();
    scheduleReelStop();
}

void ReelViewMachine::preStopSetup() {
    for (size_t i = 0; i < reelViews.size(); ++i) {
        std::vector<QMElementView*>& views = reelViews[i]->resultViews;
        for (size_t j = 0; j < views.size(); ++j) {
            // With 3 rows, view 2 of reel 1 takes window entry 1 * 3 + 2 = 5.
            const size_t index = i * static_cast<size_t>(layout.rows) + j;
            views[j]->stopAnimation();
            if (index < matrix->window.size()) views[j]->setElement(matrix->window[index]);
            views[j]->refreshImage("", false);
        }
    }
}

// Reels normally stop after 0.8, 1.2 and 1.6 seconds. On an exciting draw the effect starts at
// 1.2, as the second reel stops, and the third waits 1.2 + 4.8 = 6 seconds with the default
// layout. The actions run on the reel view itself, so stopAllActions on it cancels both the effect
// and the stop.
void ReelViewMachine::scheduleReelStop() {
    const int excitement = checkForExcitingElements();
    for (size_t k = 0; k < reelViews.size() && k < 3; ++k) {
        QMReelView* view = reelViews[k];
        float delay = 0.4f * static_cast<float>(k + 2);
        if (k == 2 && excitement == 2) {
            delay = 1.2f + layout.excitementDelay;
            view->runAction(engine::Sequence::create(engine::DelayTime::create(1.2f),
                                                     engine::CallFunc::create([this, view] {
                                                         playEffect(kExcitementSound);
                                                         addExcitement(view, 0, true, false);
                                                     })));
        }
        view->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::CallFunc::create([this, view] { stopReelSpin(view, false); })));
    }
}

// The tag is what removeExcitement searches for. Mirroring applies to the right reel alone, and if
// the asset cannot be made the spin goes on without the effect.
void ReelViewMachine::addExcitement(QMReelView* view, int number, bool mirrored, bool looped) {
    char path[96];
    std::snprintf(path, sizeof path, "/reel_Excitement%d/reel_Excitement%d.gaf", number, number);
    engine::GAFAsset* asset = engine::GAFAsset::create(assetPath() + path);
    engine::GAFObject* effect = asset ? asset->createObjectAndRun(looped) : nullptr;
    if (!effect) return;
    effect->setPosition(0, view->getContentSize().height);
    if (mirrored && view->reelIndex == 2) effect->setFlippedX(true);
    view->addChild(effect, 3, kExcitementTag);
}

void ReelViewMachine::removeExcitement() {
    for (QMReelView* view : reelViews) {
        while (engine::Node* effect = view->getChildByTag(kExcitementTag)) {
            effect->setVisible(false);
            effect->stopAllActions();
            effect->removeFromParent();
        }
    }
}

// A visible blur strip marks a reel that has not landed yet, so a quick stop does not land a reel
// twice. The result views start 30 units below their resting height and ease up past it and back,
// in 0.2 seconds or 0.1 when fast. The last reel then ends the rolling and schedules the payment,
// even if it had landed before.
void ReelViewMachine::stopReelSpin(QMReelView* view, bool fast) {
    float b = fast ? 0.1f : 0.2f;
    if (view->getBlurNode() && view->getBlurNode()->isVisible()) {
        view->stopSpin();
        playEffect(kReelStopSound);
        for (QMElementView* result : view->resultViews) {
            const size_t row = static_cast<size_t>(result->rowIndex);
            const float y = row < rowY.size() ? rowY[row] : result->getPositionY();
            result->setPosition(result->getPositionX(), y - 30);
            result->setVisible(true);
            result->runAction(engine::EaseBackOut::create(
                engine::MoveTo::create(b, engine::Vec2(result->getPositionX(), y))));
            // Passed by reference: a machine that raises b slows the landing of the views after
            // this one and delays the payment by the same value.
            afterLanding(result, b);
        }
    }
    if (view->reelIndex != 2) return;
    unschedule(schedule_selector(GameScene::rollUpdator));
    // Scheduling it again replaces the pending call: a quick stop in between pays once.
    scheduleOnce(schedule_selector(ReelViewMachine::slotDidStop), b);
    if (topBar) topBar->piggyPlaySequence("piggy_enable");
}

// stopHandled lets one call per spin through, so a quick stop after the payment pays nothing more.
// Auto spin goes on after 1.5 seconds with a win and 1 without, but not during free spins, when
// this method schedules nothing.
void ReelViewMachine::slotDidStop(float) {
    if (stopHandled) return;
    stopHandled = true;
    isRolling = false;
    activeScreens = 0;
    calculatePayment(true);
    if (isAutoSpinning && !freeSpinMode)
        scheduleOnce(schedule_selector(GameScene::autoSpinCB), currentWin != 0 ? 1.5f : 1.0f);
}

void ReelViewMachine::queueReels(QMReelView* view) {
    view->queueReels();
}

// Scrolls the reels still rolling and hides the blur strip of those that are not.
void ReelViewMachine::rollUpdator(float) {
    for (QMReelView* view : reelViews) {
        if (view->getRollingReel()) {
            queueReels(view);
        } else if (view->getBlurNode() && view->getBlurNode()->isVisible()) {
            view->getBlurNode()->setVisible(false);
        }
    }
}

// The waiting stops and the excitement start are cancelled before the reels are landed by hand;
// left in place, they would fire later on reels already at rest.
void ReelViewMachine::quickResetAndUpdateUI() {
    if (!quickStopAllowed()) return;
    if (reelsContainer) reelsContainer->setIsForceStop(true);
    unschedule(schedule_selector(GameScene::rollUpdator));
    for (QMReelView* view : reelViews) {
        view->stopAllActions();
        stopReelSpin(view, true);
    }
}

// Sets the flag and no more, since the anticipation is arranged in scheduleReelStop.
void ReelViewMachine::checkExcitement() {
    excitementChecked = true;
}

void ReelViewMachine::checkFadeInOut(int) {
    fadeInOutChked = true;
}

// Empty because results live in the matrix and the result views, not in a grid of sprites.
std::vector<engine::Sprite*> ReelViewMachine::setResult(int, int, int) {
    return {};
}

// The cast gives null while no container is built, and the call then does nothing.
void ReelViewMachine::setReelOpacity(uint8_t opacity) {
    if (auto* container = dynamic_cast<QMReelsContainer*>(reelsContainer))
        container->setFrameOpacity(opacity);
}

void ReelViewMachine::removeReelViewsGaf() {
    for (QMReelView* view : reelViews) {
        for (QMElementView* result : view->resultViews) result->removeAnimation();
    }
}

// View count / 2 sits at the reel's middle: with 5 views of height 100 the offsets run from -200
// to 200, with 6 from -300 to 200. If the frame is missing the height is 0 and the views all lie
// on one spot.
engine::Node* ReelViewMachine::blurStrip(QMReelView* reelView, const char* frame, int count,
                                         float heightFactor,
                                         const std::function<int(int)>& codeOf) {
    engine::Node* strip = engine::Node::create();
    engine::Sprite* symbol = engine::Sprite::createWithSpriteFrameName(frame);
    const float h = symbol ? symbol->getContentSize().height : 0;
    const engine::Size size = reelView->getContentSize();
    strip->setContentSize(engine::Size(size.width, heightFactor * h));
    strip->setPosition(0, size.height / 2);
    for (int i = 0; i < count; ++i) {
        QMElementView* view = QMElementView::initWithFrameAndNumber(
            engine::Vec2(size.width * reelView->xScale, static_cast<float>(i - count / 2) * h),
            codeOf(i), true, 0, "");
        if (!view) continue;
        // The tag keeps the view's place in the strip even when an earlier view could not be made
        // and was skipped.
        view->setTag(i);
        view->curve = reelView->curve;
        view->centreY = size.height / 2;
        strip->addChild(view);
    }
    return strip;
}

// Takes three line stops, one a reel, and needs a filled strip. The codes are gathered in window
// order, and the drawn stops, the window and resultStops are all updated together, so that they
// describe the same draw when generateResult goes on to show it.
void ReelViewMachine::showLineStops(const int* lineStops) {
    const int n = static_cast<int>(matrix->strip.size());
    const int above = layout.rows / 2;
    std::vector<int> codes;
    for (int reel = 0; reel < 3; ++reel) {
        for (int k = 0; k < layout.rows; ++k) {
            const int stop = ReelViewRules::windowStop(lineStops[reel], k, above, n);
            codes.push_back(matrix->strip[static_cast<size_t>(stop)]);
        }
        matrix->drawnStops[static_cast<size_t>(reel)] = lineStops[reel];
    }
    matrix->fillMatrixWithElements(codes);
    matrix->setElementPosition();
    lineCodes(resultStops);
}

// Does nothing when the machine has no shadow node or no animation under tag 1.
void ReelViewMachine::showShadowAnimation() {
    engine::Node* shadow = getChildByTag(kReelShadowTag);
    if (auto* anim =
            shadow ? dynamic_cast<engine::GAFObject*>(shadow->getChildByTag(1)) : nullptr) {
        anim->setVisible(true);
        anim->resumeAnimation();
    }
}
