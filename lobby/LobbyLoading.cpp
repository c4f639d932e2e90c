// The lobby's loading layer, the login's gates and the build in stages.

#include <cstdio>

#include "app/GameApplication.h"
#include "app/JavaBridge.h"
#include "app/LoadingTips.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/JavaSide.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NumberConvert.h"
#include "engine/ParticlePresets.h"
#include "engine/ProgressActions.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/View.h"
#include "lobby/JXSlidingModule.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "lobby/TopBarLayer.h"
#include "server/ServerData.h"
#include "store/IAPHandler.h"

namespace {

// Covers the lobby with a loading layer and builds the lobby beneath it in numbered steps.
// startLoadingMechanism shows the layer; on the first lobby of a launch the build then waits for
// setupLobbyUIsenceAccToServerResponse, otherwise it is scheduled at once. Each tick enters
// updateLoadingResource, and setLobbyScene runs as many steps as fit its time budget. buildStep
// carries the progress from tick to tick. The steps depend on their order: the last one takes the
// loading layer away and opens the finished lobby.
constexpr int kLoadingZ = 6;
constexpr int kLoadingBarTag = 2308;
// Seconds between build ticks after the login reply; a later lobby of the same launch builds on
// every frame instead.
constexpr float kWaitingTick = 0.5f;
constexpr int kStars = 5;

// Read from the device's store, so the last saved value already serves the splash before any reply
// arrives; 0 when none is saved. The value 1 selects the snow, the stars and the Christmas
// background.
int occasion() {
    return engine::UserDefault::getInstance()->getIntegerForKey("server_occasion", 0);
}

// A picture of the app, or the empty one: the loading layer stands even without its art.
engine::Sprite* picture(const std::string& file) {
    return QMCAppHelper::getInstance()->getSprite(file, "");
}

// The percentage is the absolute target, not an amount to add, so steps in a sequence must rise.
engine::ActionInterval* barStep(float seconds, float percent) {
    return engine::ProgressTo::create(seconds, percent);
}

}  // namespace

void Lobby::startLoadingMechanism(int index) {
    const float W = visibleSize.width, H = visibleSize.height;
    const float X0 = visibleOrigin.x, Y0 = visibleOrigin.y;
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    addChild(layer, kLoadingZ, LOADING_LAYER_TAG);
    setTouchSwallowing(layer);

    int deviceClass = application ? application->DeviceClassCode : 8000;
    char path[96];
    // Device class and occasion are written one after the other: class 8000 with occasion 0 gives
    // splash80000.png. If that file is missing, the layer stays plain black.
    std::snprintf(path, sizeof path, "splashScreenZX/splash%d%d.png", deviceClass, occasion());
    if (engine::Sprite* splash = engine::Sprite::create(path)) {
        engine::View* view = engine::Director::getInstance()->getOpenGLView();
        engine::Vec2 scale = resizer->getFinalScaling();
        // Stretches a 1136 by 640 picture over the whole frame, dividing out the scaling the
        // resizer applies. A frame of 2272 by 1280 with a scaling of 2 gives a factor of 1. The
        // tests for zero protect the division.
        if (deviceClass == 8001 && view && scale.x != 0 && scale.y != 0) {
            engine::Size frame = view->getFrameSize();
            splash->setScale(frame.width / (scale.x * 1136), frame.height / (scale.y * 640));
        }
        splash->setPosition(engine::Vec2(W / 2 + X0, H / 2 + Y0));
        layer->addChild(splash);
    }
    engine::Sprite* barBack = picture("splashScreenZX/loading_bg.png");
    barBack->setPosition(engine::Vec2(W / 2 + X0, 0.2f * H + Y0));
    layer->addChild(barBack);

    loadingBar = engine::ProgressTimer::create(picture("splashScreenZX/level_fill.png"));
    loadingBar->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint on the left edge and a change along x only make the bar fill from left to right
    // at full height.
    loadingBar->setMidpoint(engine::Vec2(0, 0.5f));
    loadingBar->setBarChangeRate(engine::Vec2(1, 0));
    loadingBar->setAnchorPoint(engine::Vec2(0, 0));
    loadingBar->setPosition(engine::Vec2(0, Y0 - 1));
    barBack->addChild(loadingBar, kLoadingZ, kLoadingBarTag);

    // The remainder keeps the index between 0 and kLoadingTipCount - 1.
    int tip = int(engine::Random::next31() % kLoadingTipCount);
    tipLabel = engine::Label::createWithTTF(kLoadingTips[tip], "fonts/arial.ttf", 30);
    if (tipLabel) {
        float lowerEdge = barBack->getBoundingBox().origin.y;
        tipLabel->setPosition(
            engine::Vec2(W / 2 + X0, lowerEdge - tipLabel->getContentSize().height - 8 + Y0));
        layer->addChild(tipLabel);
    }
    entryIndex = index;

    if (application && application->firstLobbyOfLaunch) {
        // The build waits for the login reply at three quarters.
        loadingBar->runAction(engine::Sequence::create(
            {barStep(0.8f, 10), barStep(0.8f, 25), barStep(0.8f, 50), barStep(0.8f, 75)}));
        // No tick is scheduled on this path; setupLobbyUIsenceAccToServerResponse starts it once
        // the gates are passed.
        return;
    }
    loadingBar->runAction(
        engine::Sequence::create({barStep(0, 10), barStep(0.01f, 25), barStep(0.02f, 50),
                                  barStep(0.02f, 75), barStep(0.02f, 100)}));
    // An interval of 0 ticks every frame, so this build goes as fast as the step budget allows.
    schedule(loaderTick(), 0);
}

void Lobby::setupLobbyUIsenceAccToServerResponse() {
    // A reply on a lobby that builds or stands already (a refresh login) has nothing to open.
    if (!waitsForGates()) return;
    engine::UserDefault* device = engine::UserDefault::getInstance();
    // The gates are tested in order, and each one that holds returns before the build is
    // scheduled. This function must therefore run again after the popup is dealt with, and it then
    // starts from the first gate.
    if (device->getIntegerForKey("privacy_popup_accepted", 0) == 0) {
        PopUps::getInstance()->showPopUpAccToIndex(POPUP_PRIVACY_POLICY);
        return;
    }
    ServerData* server = ServerData::getInstance();
    std::string version = device->getStringForKey("app_version");
    // With no stored version there is nothing to compare, and the gate is passed.
    if (!version.empty()) {
        float v = engine::NumberConvert::textToFloat(version.c_str());
        // All three conditions are needed: with version 2.3 against a current 2.5 the popup shows
        // at update status 0, but at status 1 the build goes on.
        if (server->getserver_show_version_check_popup() &&
            v < server->getserver_current_version() &&
            server->getserver_later_mandatory_update_status() < 1) {
            PopUps::getInstance()->showPopUpAccToIndex(POPUP_UPDATE_AVAILABLE);
            return;
        }
    }
    const std::string& advertisingId = userDataInfo::getInstance()->advertising_identifier;
    // The native side is asked again when the identifier is unavailable or is not the one stored
    // on the device.
    if (advertisingId == "N/A" ||
        advertisingId != device->getStringForKey("advertising_identifier"))
        SendMessageWithParams("setNativeParameters", engine::Value());

    application = GameApplication::running();
    if (loadingBar) {
        // The waiting sequence may still be on its way to 75; left running, it would pull the bar
        // against the new action.
        loadingBar->stopAllActions();
        // Stops short of 100, as the build is still running; the last step removes the bar
        // wherever it stands.
        loadingBar->runAction(barStep(2, 98));
    }
    schedule(loaderTick(), kWaitingTick);
}

void Lobby::updateLoadingResource(float) {
    // Any result but -1 means steps remain, and the tick stays scheduled. After -1 it is
    // unscheduled, so the report to the server is sent once per build.
    if (setLobbyScene(0) != -1) return;
    unschedule(loaderTick());
    ServerData::getInstance()->updateActiveGameMachineOnServer("Lobby", "Lobby");
}

int Lobby::setLobbyScene(int) {
    if (isBuilt()) return -1;
    const int start = buildStep;
    const int64_t t0 = engine::Clock::steadyMicros();
    // The budget is checked after a step, so each tick completes at least one, however long it
    // takes. If step 0 alone exceeds the budget, the call returns 0 and the next tick begins with
    // step 1.
    do {
        runBuildStep(buildStep);
        ++buildStep;
    } while (buildStep <= kLastBuildStep &&
             engine::Clock::steadyMicros() - t0 <= kBuildBudgetMicros);
    return isBuilt() ? -1 : start;
}

void Lobby::runBuildStep(int step) {
    log_printf("lobby build step %d", step);
    switch (step) {
        case 0:
            return buildStepZero();
        case 1:
            return buildStepOne();
        case 3:
            return buildStepThree();
        case 4:
            return buildStepFour();
        // Step 2 has no case of its own: it passes through here, does nothing and is still
        // counted.
        default:
            return;
    }
}

void Lobby::buildStepZero() {
    if (occasion() == 1) {
        if (engine::ParticleSnow* snow = engine::ParticleSnow::create()) {
            snow->setTexture(engine::TextureCache::getInstance()->addImage("star.png"));
            snow->setScale(1.5f);
            addChild(snow, 2);
        }
        const int w = int(visibleSize.width), h = int(visibleSize.height);
        for (int i = 0; i < kStars; ++i) {
            engine::Sprite* star = engine::Sprite::create("star1.png");
            if (!star) continue;
            star->setPosition(engine::Vec2(visibleSize.width / 2, 0.8f * visibleSize.height));
            star->setOpacity(0);
            // Between 0.5 and 1.5 seconds, drawn once per star, so that the stars do not blink
            // together.
            float wait = 0.5f + float(engine::rand()) / 2147483648.0f;
            // Runs at the end of the cycle, when the star has faded out, so the jump to a new
            // place and colour is not seen.
            auto moveAndTint = engine::CallFunc::create([star, w, h] {
                // The test avoids a remainder by zero when the width is 0.
                float x = float(w > 0 ? engine::Random::next31() % uint32_t(w) : 0);
                // Keeps the star in the upper part of the screen, from 0.6 to 0.9 of the height:
                // for 640 that is 384 to 576.
                float y = float(int(0.6 * h + 0.3 * h * engine::Random::uniformReal()));
                star->setPosition(engine::Vec2(x, y));
                star->setColor(engine::Color3B(uint8_t(engine::Random::next31() % 255),
                                               uint8_t(engine::Random::next31() % 255),
                                               uint8_t(engine::Random::next31() % 255)));
            });
            star->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::DelayTime::create(wait), engine::FadeIn::create(0.5f),
                 engine::RotateBy::create(0.5f, 90), engine::FadeOut::create(0.5f), moveAndTint})));
            addChild(star, 1);
        }
    }
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Empties the cache of what earlier screens left. It must stand before the loop below, which
    // would otherwise lose the wheel's pictures from the cache again.
    textures->removeAllTextures();
    for (const char* file : {"lobby/daily_spin_wheel/bg.png", "lobby/daily_spin_wheel/wheel.png"}) {
        if (engine::Texture2D* texture = textures->addImage(file)) {
            // This extra reference keeps the picture alive while no sprite uses it. The list
            // records what was retained, so each entry needs one matching release.
            texture->retain();
            retainedTextures.push_back(texture);
        }
    }
    // The handler belongs to the application and may still hang under the last scene.
    if (application && application->purchaseHandler) application->purchaseHandler->attachTo(this);
}

void Lobby::buildStepOne() {
    dimOverlay = engine::DrawNode::create(2);
    addChild(dimOverlay, 5);
    _showingScreen = false;
    // Both figures start equal, so the opening lobby shows the balance without counting up to it.
    shownCoins = targetCoins = application ? application->getChips() : 0;
    const char* background =
        occasion() == 1 ? "lobby/background_christmas.png" : "lobby/background.png";
    if (engine::Sprite* sprite = engine::Sprite::create(background)) {
        sprite->setPosition(engine::Vec2(visibleSize.width / 2 + visibleOrigin.x,
                                         visibleSize.height / 2 + visibleOrigin.y));
        addChild(sprite);
    }
    carousel = JXSlidingModule::create(this);
    if (carousel) {
        // The absolute value shifts the carousel to the right by the safe area's inset, whichever
        // sign the origin has.
        carousel->setPosition(engine::Vec2(std::abs(safeArea.origin.x), 0));
        carousel->fortuneSlideAdded = false;
        addChild(carousel, 1);
    }
    // Raised last, when the background and the carousel have been set up, because others take it
    // as the sign that the layout can be used.
    layoutFlag = true;
}

void Lobby::buildStepThree() {
    setScrollView();
    topBar = TopBarLayer::create(true);
    if (topBar) {
        // Drawn above the carousel, which has z order 1, and below the dim overlay at 5.
        addChild(topBar, 2, TOP_BAR_TAG);
        topBar->removeUpdator();
    }
    constructBottomControlPannel();
}

void Lobby::buildStepFour() {
    if (application) application->jukeBox(1002, true, "sounds/", false);
    startUpdator();
    // The bar and the tip both belong to the loading layer's tree. Their pointers are cleared
    // before the layer is removed, so neither is left pointing at a destroyed node.
    if (loadingBar) {
        loadingBar->removeFromParentAndCleanup(true);
        loadingBar = nullptr;
    }
    tipLabel = nullptr;
    removeChildByTag(LOADING_LAYER_TAG);
    // Within the build the tag is set only now, with the loading layer gone, so a search by it
    // does not meet a lobby still under construction.
    setTag(LOBBY_LAYER_TAG);
    setSomeScreen();
}
