// Machine 2028's construction, its scene built once during the staged loading, and its
// tear-down.
#include <string>

#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/QMCAppHelper.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "engine/AudioEngine.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "machines/reel_view/JackpotHandler.h"
#include "machines/reel_view/JackpotView.h"
#include "machines/reel_view/QMCElementMatrix.h"
#include "machines/reel_view/QMElementView.h"
#include "machines/reel_view/QMReel.h"
#include "machines/reel_view/QMReelView.h"
#include "machines/reel_view/QMReelsContainer.h"
#include "machines/reel_view/ZXKPowerRespin.h"

namespace {

using Rules = ZXKPowerRespinRules;

// Shared by dataInitialization2028, which preloads these effects, and the destructor, which
// unloads them, so a name added here is covered at both ends.
const char* const kSounds[] = {"qmt_jackpot_grand",   "qmt_jackpot_major", "qmt_jackpot_minor",
                               "qmt_jackpot_mini",    "qmt_respins_awarded", "powerReSpinIcon",
                               "qmt_jackpot_win_sound"};

std::string soundPath(const char* name) {
    return engine::StringFormat::format("sounds/%s.mp3", name);
}

// An empty sprite replaces a missing frame, so callers can position, fade and add the result
// without a null check.
engine::Sprite* frameOrEmpty(const char* name) {
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name)) return sprite;
    return engine::Sprite::create();
}

}  // namespace

// Resets the round's state and prepares the data that the scene is built from. It has to run
// before setSlotScrns, which builds nothing while totalSlots is 0, and before
// buildPowerRespinScene, which fills the matrix from initialWindow.
void ZXKPowerRespin::dataInitialization2028() {
    powerRespinActive = false;
    wildAnimating = false;
    rowY.clear();
    payLineCount = Rules::kLines;
    respinsLeft = 0;
    addJackScore = addJackWin = displayedJackScore = totalJackScore = 0;
    totalSlots = 1;
    freeSpinCount = 0;
    // A server strip of at least two entries is taken as it stands; later records go
    // through the template's checks.
    if (physicalReel.size() >= 2) matrix->strip = physicalReel;
    initialWindow.assign(Rules::kInitialWindow, Rules::kInitialWindow + Rules::kWindow);
    matrix->machineCode = Rules::kCode;
    for (const char* name : kSounds) engine::AudioEngine::preloadEffect(soundPath(name));
}

// Ties symbol codes to their animation files. Of the codes in kCodes, 2103 and 2148 have no
// animation here.
void ZXKPowerRespin::loadAnimations() {
    loadAnimation(2118, "/18/18.gaf");
    loadAnimation(2104, "/4/4.gaf");
    loadAnimation(2102, "/2/2.gaf");
    loadAnimation(2105, "/5/5.gaf");
    loadAnimation(2106, "/6/6.gaf");
    loadAnimation(2107, "/7/7.gaf");
    loadAnimation(2116, "/16/16.gaf");
    loadAnimation(2121, "/x/x.gaf");
    loadAnimation(2122, "/2x/2x.gaf");
    loadAnimation(2145, "/Major/Major.gaf");
    loadAnimation(2146, "/Mini/Mini.gaf");
    loadAnimation(2147, "/Minor/Minor.gaf");
}

// Builds the scene once: reelsBuilt goes from 0 to 1 at the end, so a later call returns at once.
// The parameter is ignored.
void ZXKPowerRespin::setSlotScrns(int) {
    if (reelsBuilt != 0 || totalSlots <= 0) return;
    // The free-spin coin's animation is loaded in every asset mode.
    loadAnimation(2119, "/18_coin/18_coin.gaf");
    // Comes before the scene, which walks reelViews and places, fills and measures against
    // reelsContainer.
    constructReelsContainer();
    buildPowerRespinScene();
    reelsBuilt = 1;
}

// Builds the scene from back to front in data order: columns and first window, jackpot panel with
// the round's counter panel, foreground, then the popup layer. Later steps use the positions and
// sizes set by earlier ones, so they cannot be moved freely.
void ZXKPowerRespin::buildPowerRespinScene() {
    // The reel views' models are the matrix's columns: the draw fills them, the round keeps
    // its sticky icons in them.
    for (QMReelView* reel : reelViews) {
        if (QMReel* model = reel->getModel()) {
            // The matrix keeps its own reference to the model, beside that of the reel view.
            model->retain();
            matrix->columns.push_back(model);
        }
    }
    if (reelBackground && reelsContainer) {
        // Puts the background against the right edge: with a visible width of 1024, an origin of 0
        // and a scaled width of 400, its centre is at 824. The bounding box is used because it
        // includes the scaling.
        reelBackground->setPosition(visibleSize.width + visibleOrigin.x -
                                        0.5f * reelBackground->getBoundingBox().size.width,
                                    0.5f * visibleSize.height + visibleOrigin.y);
        reelsContainer->setPosition(reelBackground->getPosition());
    }
    // Needs the columns pushed above; the views are laid out afterwards so that they show this
    // first window.
    matrix->fillMatrixWithElements(initialWindow);
    reLayoutSlotViewElements();
    changeTotalProbabilities();
    // Comes after the container has been placed, because the line sprites copy its position.
    setPaylines();

    jackpotHandler = JackpotHandler::create();
    jackpotHandler->setmachineCode(Rules::kCode);
    jackpotHandler->setcurrentBet(static_cast<int>(totalBetOf()));
    // The same factors as Rules::kTierFactors, as text for the tier table. Both arrays follow the
    // order of Rules::Tier, since tierValue uses a tier as an index into the handler's views.
    const char* factors[4] = {"500", "100", "50", "20"};
    const char* kinds[4] = {JackpotHandler::kGrand, JackpotHandler::kMajor, JackpotHandler::kMinor,
                            JackpotHandler::kMini};
    for (int i = 0; i < 4; ++i) jackpotHandler->tierTable[kinds[i]][JackpotHandler::kFactor] = factors[i];
    jackpotHandler->constructUI({kinds[0], kinds[1], kinds[2], kinds[3]}, 1, "fonts/Arial_Black.ttf");
    // Read after constructUI, together with the views below. It may be null, and the counter panel
    // then hangs on the handler itself.
    engine::Sprite* background = jackpotHandler->background;
    if (background) {
        const engine::Size size = background->getContentSize();
        // The centre lies 0.51 of the width in from the right, which leaves a gap of a hundredth
        // of the panel's width at that edge.
        background->setPosition(visibleSize.width - 0.51f * size.width,
                                visibleSize.height - 1.01f * size.height);
    }
    addChild(jackpotHandler, 3);
    for (JackpotView* view : jackpotHandler->views) {
        view->machineCode = Rules::kCode;
        view->keyAmount = totalBetOf();
    }
    layoutTiers();

    // The round later puts its respin counter on this panel and finds it there by tag.
    counterPanelSprite = frameOrEmpty("jackpot_centerBlank.png");
    if (background) {
        const engine::Size size = background->getContentSize();
        counterPanelSprite->setPosition(size.width / 2, size.height / 2);
        background->addChild(counterPanelSprite);
    } else {
        jackpotHandler->addChild(counterPanelSprite);
    }
    const engine::Size panel = counterPanelSprite->getContentSize();
    // The six slices lie on one another at the panel's centre and start transparent. The start of
    // a round stops their actions and hides them again, so that the counter stands alone.
    for (int i = 1; i <= 6; ++i) {
        engine::Sprite* icon =
            frameOrEmpty(engine::StringFormat::format("jackpot_slice_%d.png", i).c_str());
        icon->setPosition(panel.width / 2, panel.height / 2);
        icon->setOpacity(0);
        counterPanelSprite->addChild(icon);
        centreIcons.push_back(icon);
    }

    // Falls back to an empty sprite, because the code below scales it, measures it and hangs the
    // outer animation on it.
    engine::Sprite* front = engine::Sprite::create(assetPath() + "/reel_fg.png");
    if (!front) front = engine::Sprite::create();
    if (resizer) resizer->setFinalScaling(front);
    front->setPosition(visibleSize.width + visibleOrigin.x - 0.48f * front->getBoundingBox().size.width,
                       0.5f * visibleSize.height + visibleOrigin.y);
    front->setTag(kForegroundTag);
    foreground = front;
    sliceAlljackpotCenterIcons();
    engine::GAFAsset* outerAsset =
        engine::GAFAsset::create(assetPath() + "/outer_animation/outer_animation.gaf");
    // The animation is created running, then hidden and paused at once, so it waits on its tag
    // until it is wanted. A missing asset skips the block and leaves no child with that tag.
    if (engine::GAFObject* outer = outerAsset ? outerAsset->createObjectAndRun(true) : nullptr) {
        outer->setPosition(0, front->getContentSize().height);
        outer->setVisible(false);
        outer->pauseAnimation();
        front->addChild(outer, 0, kOuterAnimationTag);
    }
    addChild(front);

    YQUtils::getInstance()->reelViewMachineCode = Rules::kCode;
    totalJackScore = displayedJackScore = 0;

    // Added at z order 100, the popups lie above the jackpot panel at 3 and the line sprites at 5.
    engine::Sprite* layer = engine::Sprite::create("blank1024_768.png");
    if (!layer) layer = engine::Sprite::create();
    layer->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
    if (resizer) resizer->setFinalScaling(layer);
    addChild(layer, 100);
    popupLayer = layer;
    const float height = layer->getContentSize().height;
    engine::GAFAsset* popupAsset = engine::GAFAsset::create(
        "common_jackpots/qmt_common_jackpots/qmt_common_jackpots.gaf");
    popupAnimation = popupAsset ? popupAsset->createObject() : nullptr;
    if (popupAnimation) {
        // Placed at the layer's full height, as is the big win animation, so its origin is the top
        // left corner of the layer.
        popupAnimation->setPosition(0, height);
        layer->addChild(popupAnimation, 0, kPopupAnimationTag);
    }
    // The big win animation is loaded in asset mode 2 alone, and even there the pointer may end up
    // null when the asset is missing.
    if (assetMode() == 2) {
        engine::GAFAsset* bigAsset =
            engine::GAFAsset::create("common_jackpots/Jackpot_Win/Jackpot_Win.gaf");
        bigWinAnimation = bigAsset ? bigAsset->createObject() : nullptr;
        if (bigWinAnimation) {
            bigWinAnimation->setPosition(0, height);
            bigWinAnimation->setVisible(false);
            layer->addChild(bigWinAnimation, 7);
        }
    }
    if (reelsContainer) reelsContainer->createElementViewsLayer();
    // Started last, once the views have their machine code and bet.
    jackpotHandler->startJackpot(totalBetOf(), Rules::kCode, 3600, false, 0.1f);
}

// Adds the nine line images, transparent at first. They are stored in order, so the sprite of
// pl1.png is at index 0 and that of pl9.png at index 8.
void ZXKPowerRespin::setPaylines() {
    for (int n = 1; n <= Rules::kLines; ++n) {
        engine::Sprite* line = frameOrEmpty(engine::StringFormat::format("pl%d.png", n).c_str());
        if (resizer) resizer->setFinalScaling(line);
        if (reelsContainer) line->setPosition(reelsContainer->getPosition());
        line->setOpacity(0);
        payLineSprites.push_back(line);
        addChild(line, 5);
    }
}

// Sets grand over major on the left and minor over mini on the right. On a 300 x 200 panel with
// 100 x 40 images, grand is centred at (52, 171), major at (52, 130), minor at (248, 170) and mini
// at (248, 130).
void ZXKPowerRespin::layoutTiers() {
    engine::Sprite* background = jackpotHandler->background;
    if (!background) return;
    const engine::Size bg = background->getContentSize();
    const std::vector<JackpotView*>& views = jackpotHandler->views;
    // A missing image counts as size 0, so the tier below it moves up into its place.
    auto imageOf = [&views](size_t tier) {
        return tier < views.size() && views[tier]->tierImage ? views[tier]->tierImage->getContentSize()
                                                             : engine::Size(0, 0);
    };
    for (size_t tier = 0; tier < views.size() && tier < 4; ++tier) {
        engine::Sprite* image = views[tier]->tierImage;
        if (!image) continue;
        const engine::Size size = image->getContentSize();
        const bool left = tier < 2;
        const float x = left ? size.width / 2 + 2 : bg.width - size.width / 2 - 2;
        float y = bg.height - size.height / 2 - 10;
        if (tier == 0) y += 1;
        if (tier == 1) y -= imageOf(0).height;
        if (tier == 3) y -= imageOf(2).height;
        image->setPosition(x, y);
        if (CustomLabel* label = views[tier]->valueLabel) {
            // The label is anchored at its outer side, so a longer amount grows towards the middle
            // of the panel and does not run off its edge.
            label->setAnchorPoint(engine::Vec2(left ? 0.0f : 1.0f, 0.5f));
            label->setPosition((left ? 0.05f : 0.95f) * size.width, 0.31f * size.height);
        }
    }
}

// Gives back the preloaded sounds, lowers the game's showing-screen flag if this machine had
// raised it, and takes down the reels.
ZXKPowerRespin::~ZXKPowerRespin() {
    for (const char* name : kSounds) engine::AudioEngine::unloadEffect(soundPath(name));
    initialWindow.clear();
    lineViews.clear();
    // A round cut short (a forced return to the lobby) must not leave the game waiting.
    if (GameApplication* app = GameApplication::running(); app && showingScreenSet)
        app->setshowingScreen(false);
    if (reelsContainer) {
        // The jackpot is stopped before the reels' children are removed, and the pointer is
        // cleared so that nothing later in the tear-down uses the container.
        if (jackpotHandler) jackpotHandler->stopJackpot();
        reelsContainer->removeAllChildrenWithCleanup(true);
        reelsContainer->removeFromParent();
        reelsContainer = nullptr;
    }
}
