/*
 * Runs the bonus wheel's layer over the lobby: a free spin when the timer says one is due,
 * otherwise a paid view with a countdown to the next. buildWheel assembles what both views share.
 * A spin fixes its segment and pay before the wheel turns; showResult raises the bar, collect
 * flies the coins, and the last landing leads to afterCollection, which credits the pay and brings
 * the paid view back. The flags _spinning, _purchasePending, _resultShown and _collecting keep
 * these steps from overlapping, and repeating work is scheduled under named keys so that each can
 * be stopped alone.
 */
#include "bonus/BuyerCompensateWheel.h"

#include <cinttypes>
#include <cstdio>

#include "app/BonusTimer.h"
#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "bonus/BonusCoinFlight.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/gaf/GAFObject.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "store/IAPHandler.h"

namespace {

using Flight = BonusCoinFlight;

const char* const kCommon = "lobby/ZX_FinalBonusWheel/Wheel_Common/";
const char* const kBeforeWheel = "lobby/ZX_FinalBonusWheel/Before_Wheel/";
const char* const kPaidWheel = "lobby/ZX_FinalBonusWheel/Paid_Wheel/";
const char* const kPaidStoreId = "com.brivant.tamberlyn_pack3";
// Stems of files in "sounds/", spelled as the files are. The constructor preloads them and the
// destructor unloads them, both from this list, so the two stay in balance.
const char* const kEffects[] = {"compansate_Spin", "JACKPOTWINV", "compansate_Win"};

// Sounds.
const int kClick = 1005;
const int kLobbyMusic = 1002;
const int kCoinSound = 1012;
const int kFreeMusic = 1041;
const int kPaidMusic = 1042;
const int kSpinSound = 1043;
const int kWinSound = 1044;
const int kJackpotSound = 1052;
const int kStopEffects = 1090;
const int kStopMusic = 1091;

const int kBackKey = 6;
const float kClimbSeconds = 1.0f;
// The delay before the first climb, so the counters start moving almost at once instead of after a
// full kClimbSeconds.
const float kClimbDelay = 0.007f;
const float kCountUpSeconds = 0.05f;
const float kBarSeconds = 0.2f;
const float kRebuildSeconds = 1.2f;
const float kBackKeyHandOver = 0.2f;
// The angle of one segment; wheelRotationAnimation multiplies it by the segment's number to find
// where to stop.
const float kSegmentDegrees = 360.0f / float(BuyerCompensateWheelRules::kSegments);

const char* const kClimbKey = "jackpot_climb";
const char* const kFallKey = "jackpot_fall";
const char* const kCountdownKey = "free_spin_countdown";
const char* const kCountUpKey = "balance_count_up";

std::string path(const char* folder, const std::string& file) {
    return std::string(folder) + file;
}

std::string thousands(uint64_t value) {
    return GameManager::getCurrencyFormatOfNumber(value);
}

Lobby* runningLobby() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Null when no scene runs, when nothing carries the tag, or when the tagged node is not a
    // Lobby; callers test for it.
    return scene ? dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG)) : nullptr;
}

engine::Label* fittedLabel(const std::string& text, const std::string& font, float size,
                           const engine::Size& fit) {
    engine::Label* label = CustomLabel::createWithTTF(text, font, size, fit, 10);
    return label ? label : engine::Label::createWithTTF(text, font, size);
}

// A drawing node of the visible size, centred on its anchor and fitted to the screen.
engine::Node* holder(const engine::Size& visible) {
    engine::DrawNode* node = engine::DrawNode::create();
    node->setContentSize(visible);
    // Scaling works about the anchor, so the holder grows or shrinks around its middle, and its
    // position means that middle. Children are laid out in a space of the visible size.
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    ZXKResizer::getInstance()->setFinalScaling(node);
    return node;
}

}  // namespace

BuyerCompensateWheel* BuyerCompensateWheel::create() {
    return engine::createAndInit<BuyerCompensateWheel>();
}

BuyerCompensateWheel::BuyerCompensateWheel() {
    for (const char* effect : kEffects) {
        char file[64];
        std::snprintf(file, sizeof file, "sounds/%s.mp3", effect);
        engine::AudioEngine::preloadEffect(file);
    }
}

BuyerCompensateWheel::~BuyerCompensateWheel() {
    for (const char* effect : kEffects) {
        char file[64];
        std::snprintf(file, sizeof file, "sounds/%s.mp3", effect);
        engine::AudioEngine::unloadEffect(file);
    }
    // The children go before the texture cache is swept: a texture still held by a sprite would
    // count as used and stay in memory.
    unscheduleAllCallbacks();
    removeAllChildrenWithCleanup(true);
    engine::TextureCache::getInstance()->removeUnusedTextures();
    GameApplication* app = GameApplication::running();
    // Done in the destructor, so it happens whichever way the layer is closed.
    if (app && app->promotionOpenedFeature) {
        app->promotionOpenedFeature = false;
        PopUps::getInstance()->removePopUPIndex(POPUP_PROMOTION);
    }
}

bool BuyerCompensateWheel::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 220))) return false;
    QMCAppHelper::getInstance()->disableTouchEventFrom(this);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleased(int(key), event);
    };
    // The listener is bound to this layer, which the lambda captures, so it does not outlive it.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, this);
    setTag(kLayerTag);

    // Built before the view, because buildPaidView shows the close button through _closeButton.
    buildCloseButton();
    Flight::play(kStopEffects);
    BonusTimer* timer = BonusTimer::getInstance();
    // The timer is brought up to date first, so that the answer below, which chooses the view, is
    // a current one.
    timer->updateTimeForBuyerCompensateBonus();
    if (timer->getHaveBuyerCompensateBonus()) {
        buildFreeView();
    } else {
        buildPaidView();
    }
    // Built after the view, because the label's text and place depend on _paidView, and
    // buildPaidView may itself end up with the free view.
    buildBottomBar();
    buildBalanceBox();
    return true;
}

void BuyerCompensateWheel::buildCloseButton() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    _closeButton = QMCAppHelper::getInstance()->createMenuItemAndPosition(
        "lobby/buyPages/close_btn.png", "lobby/buyPages/close_btn.png",
        engine::Vec2(origin.x + 0.95f * visible.width, origin.y + 0.94f * visible.height),
        [this](engine::Ref* sender) { spinMenuCB(sender); }, kCloseTag, false, false);
    ZXKResizer::getInstance()->setFinalScaling(_closeButton);
    GameApplication* app = GameApplication::running();
    if (app && app->DeviceClassCode == 8001) {
        _closeButton->setScaleX(_closeButton->getScaleX() + 0.3f);
        _closeButton->setScaleY(_closeButton->getScaleY() + 0.3f);
    }
    _closeMenu = engine::Menu::create(_closeButton);
    // With the menu at the origin, the button's position counts in the layer's own coordinates.
    _closeMenu->setPosition(0, 0);
    addChild(_closeMenu, 50);
}

// Views

void BuyerCompensateWheel::clearView() {
    // The callbacks stop first, since they write to labels that are about to go. The close button,
    // bottom bar and balance box are left alone: they belong to the layer and outlive a change of
    // view.
    stopCounters();
    unschedule(kCountdownKey);
    if (_background) _background->removeFromParentAndCleanup(true);
    if (_wheelHolder) _wheelHolder->removeFromParentAndCleanup(true);
    if (_panelHolder) _panelHolder->removeFromParentAndCleanup(true);
    while (engine::Node* sign = getChildByTag(kDueSignTag)) sign->removeFromParentAndCleanup(true);
    if (engine::Node* arrow = getChildByTag(kArrowTag)) arrow->removeFromParentAndCleanup(true);
    // These nodes went with their holders, so pointers to them are dropped. showCounters,
    // countdownTick and the spin code test for null before using theirs.
    _background = nullptr;
    _wheelHolder = nullptr;
    _wheelBackground = nullptr;
    _wheelArt = nullptr;
    _winningMark = nullptr;
    _bigWheelAnimation = nullptr;
    _panelHolder = nullptr;
    _spinButton = nullptr;
    _countdownLabel = nullptr;
    for (engine::Label*& label : _counterLabels) label = nullptr;
}

engine::Node* BuyerCompensateWheel::buildWheelHolder(float heightFraction) {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    _wheelHolder = holder(visible);
    _wheelBackground = Flight::sprite(path(kCommon, "free_wheel_bg.png"));
    // Puts the background's left edge at 0.3 of the visible width when the holder is at scale 1:
    // for a width of 1000 and a background 400 wide, the centre is at 300 + 200 = 500.
    float x = 0.3f * visible.width + 0.5f * _wheelBackground->getContentSize().width;
    _wheelHolder->setPosition(x, heightFraction * visible.height);
    addChild(_wheelHolder, 8);
    engine::Vec2 centre(0.5f * visible.width, 0.5f * visible.height);
    _wheelBackground->setPosition(centre);
    _wheelHolder->addChild(_wheelBackground, 0);
    // The art is a sibling of the background, not its child, so it turns alone while background,
    // mark and button stay still.
    _wheelArt = Flight::sprite(path(kCommon, "Rotation_Freewheel.png"));
    _wheelArt->setPosition(centre);
    _wheelHolder->addChild(_wheelArt, 1, kWheelArtTag);
    return _wheelHolder;
}

// What both views show: the background, the wheel with its mark and spin button, the jackpot
// panel.
void BuyerCompensateWheel::buildWheel(bool paid) {
    // Clearing first lets this be called over a standing view, as happens after each collection.
    clearView();
    // Set before the panel is built, since buildJackpotPanel picks its animation and label places
    // by it.
    _paidView = paid;
    Flight::play(paid ? kPaidMusic : kFreeMusic, true);
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = paid ? engine::Vec2() : director->getVisibleOrigin();
    _background = Flight::sprite(
        path(kCommon, paid ? "PaidSpinWheelBuuyerBG.png" : "FreeSpinWheelBuuyerBG.png"));
    _background->setPosition(origin.x + 0.5f * visible.width, origin.y + 0.5f * visible.height);
    addChild(_background, 0);

    buildWheelHolder(paid ? 0.52f : 0.51f);
    // The middle of the background's top edge, in the holder's coordinates.
    engine::Vec2 wheelTop = _wheelBackground->getPosition() +
                            engine::Vec2(0, 0.5f * _wheelBackground->getContentSize().height);
    _bigWheelAnimation = Flight::animation(
        _wheelBackground,
        path(kBeforeWheel, "ZX_BonusBuyer_BeforeFreeBigWheel/ZX_BonusBuyer_BeforeFreeBigWheel.gaf"),
        1, true, true);
    engine::Sprite* mark = Flight::sprite(path(kCommon, "winning_mark.png"));
    // The mark's centre lies 0.4 of its height below the wheel's top edge, so a tenth of it sticks
    // out: a mark 100 high reaches 10 above the wheel.
    mark->setPosition(wheelTop - engine::Vec2(0, 0.4f * mark->getContentSize().height));
    // Above the art in both views: with an equal z of 1, the node added later is drawn on top.
    _wheelHolder->addChild(mark, paid ? 1 : 2);
    _winningMark = mark;
    if (paid) {
        // The tag lets wheelRotationAnimation stop and hide this animation and showResult start it
        // again. It is null when its file does not load, and the mark then stands without it.
        if (engine::GAFObject* markAnimation = Flight::animation(
                mark, path(kPaidWheel, "ZX_BonusBuyer_WiningMark/ZX_BonusBuyer_WiningMark.gaf"), 1,
                true, true))
            markAnimation->setTag(kAnimationTag);
    }
    const std::string button = path(kCommon, paid ? "paid_spin_btn.png" : "free_spin_btn.png");
    // The tag decides what a tap does: spinMenuCB sends kFreeSpinTag to freeSpin and kPaidSpinTag
    // to requestPaidSpin.
    _spinButton = QMCAppHelper::getInstance()->createMenuItemAndPosition(
        button, button, _wheelBackground->getPosition(),
        [this](engine::Ref* sender) { spinMenuCB(sender); }, paid ? kPaidSpinTag : kFreeSpinTag,
        false, false);
    const std::string glowFile =
        paid ? path(kPaidWheel,
                    "ZX_BonusBuyer_PaidBeforeSpinBtn/ZX_BonusBuyer_PaidBeforeSpinBtn.gaf")
             : path(kBeforeWheel,
                    "ZX_BonusBuyer_BeforeFreeSpinBtn/ZX_BonusBuyer_BeforeFreeSpinBtn.gaf");
    if (engine::GAFObject* glow = Flight::animation(_spinButton, glowFile, 1, true, true))
        glow->setTag(kAnimationTag);
    engine::Menu* menu = engine::Menu::create(_spinButton);
    menu->setPosition(0, 0);
    _wheelHolder->addChild(menu, 10);
    // Comes after the wheel, because the panel is placed by _wheelHolder's position.
    buildJackpotPanel();
}

void BuyerCompensateWheel::buildFreeView() {
    buildWheel(false);
    // Needs the labels and the _paidView that buildWheel has just set.
    startCounters();
}

void BuyerCompensateWheel::buildPaidView() {
    buildWheel(true);
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();

    engine::Node* arrowHolder = engine::Node::create();
    arrowHolder->setContentSize(visible);
    ZXKResizer::getInstance()->setFinalScaling(arrowHolder);
    // The animation hangs from the holder's top-left corner, so the holder is moved by the
    // difference. On a 1000 by 600 screen it stands at (130, 30), which puts that corner at (130,
    // 630) at scale 1.
    arrowHolder->setPosition(0.63f * visible.width - 0.5f * visible.width,
                             1.05f * visible.height - visible.height);
    Flight::animation(arrowHolder,
                      path(kPaidWheel, "ZX_BonusBuyer_PaidArrow/ZX_BonusBuyer_PaidArrow.gaf"), 0,
                      true, true);
    addChild(arrowHolder, 8, kArrowTag);

    engine::Sprite* sign = Flight::sprite(path(kCommon, "ZX_Buyer_FreeSpinDue_In.png"));
    ZXKResizer::getInstance()->setFinalScaling(sign);
    engine::Size signSize = sign->getContentSize();
    // Sign and clock share the middle of the screen: a sign 200 wide has its centre 80 to the
    // left, and the clock, 0.85 of that width further on, 90 to the right.
    sign->setPosition(origin.x + 0.5f * visible.width - 0.4f * signSize.width,
                      origin.y + 0.5f * signSize.height);
    Flight::animation(sign,
                      path(kPaidWheel, "ZX_BonusBuyer_FreeSpinText/ZX_BonusBuyer_FreeSpinText.gaf"),
                      1, true, true);
    addChild(sign, 10, kDueSignTag);
    engine::Sprite* clock = Flight::sprite(path(kCommon, "ZX_BuyerClock.png"));
    ZXKResizer::getInstance()->setFinalScaling(clock);
    clock->setPosition(sign->getPosition().x + 0.5f * signSize.width + 0.35f * signSize.width,
                       sign->getPosition().y);
    // The same tag as the sign's on purpose: clearView removes nodes with this tag until none is
    // left, so both go.
    addChild(clock, 10, kDueSignTag);
    _countdownLabel = engine::Label::createWithTTF("23:59:59", "fonts/Arimo-Bold.ttf", 30);
    // Anchored at its left edge, so the text's start stays put when digits of another width come
    // in.
    _countdownLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    engine::Size clockSize = clock->getContentSize();
    _countdownLabel->setPosition(0.25f * clockSize.width, 0.44f * clockSize.height);
    clock->addChild(_countdownLabel, 1);

    // Fills in the real time at once instead of a second later. It may also find the free spin due
    // and build the free view, which clears the nodes made above.
    countdownTick(0);
    if (!_paidView) return;  // the free spin was due: the free view stands instead
    // Scheduled only after that check, for on a free view the first tick would build the view all
    // over again.
    schedule([this](float dt) { countdownTick(dt); }, 1.0f, kCountdownKey);
    startCounters();
    // wheelRotationAnimation hid the button; after a collected spin it returns here.
    _closeButton->setVisible(true);
}

void BuyerCompensateWheel::buildJackpotPanel() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    _panelHolder = holder(visible);
    engine::Sprite* frame = Flight::sprite(path(kCommon, "ZX_BonusBuyer_BgFrame_Bg.png"));
    float left = _wheelHolder->getPosition().x - 0.5f * visible.width;
    // The terms reduce to the wheel's centre less half the frame's width, so at scale 1 the
    // frame's right edge meets the wheel's middle. With the wheel at 500 and a frame 400 wide, the
    // panel's centre is at 300. Its z of 7 tucks it behind the wheel at 8.
    _panelHolder->setPosition(left - 0.5f * frame->getContentSize().width + 0.5f * visible.width,
                              0.6f * visible.height);
    addChild(_panelHolder, 7);
    engine::Vec2 centre(0.5f * visible.width, 0.5f * visible.height);
    frame->setPosition(centre);
    _panelHolder->addChild(frame, 0);
    if (engine::GAFObject* frameAnimation =
            Flight::animation(frame,
                              "lobby/ZX_FinalBonusWheel/ZX_BonusByer_Common/ZX_BonusBuyer_BgFrame/"
                              "ZX_BonusBuyer_BgFrame.gaf",
                              1, true, true))
        frameAnimation->setTag(kFrameAnimationTag);
    engine::Sprite* panel = Flight::sprite(path(kCommon, "jackpot_Main.png"));
    panel->setPosition(centre);
    _panelHolder->addChild(panel, 1);
    std::string animation =
        _paidView ? path(kPaidWheel, "ZX_BonusBuyer_PaidJackpot/ZX_BonusBuyer_PaidJackpot.gaf")
                  : path(kBeforeWheel,
                         "ZX_BonusBuyer_BeforeFreeJackpot/ZX_BonusBuyer_BeforeFreeJackpot.gaf");
    if (engine::GAFObject* panelAnimation = Flight::animation(panel, animation, 1, true, true))
        panelAnimation->setTag(kPanelAnimationTag);

    struct Place {
        float x;
        float y;
        float size;
    };
    // Counters are numbered from 1, so entry 0 is a filler. y grows upwards: counter 1 is the
    // lowest row and counter 3 the highest.
    const Place places[Rules::kCounters + 1] = {{0, 0, 0},
                                                {_paidView ? 0.27f : 0.26f, 0.09f, 46},
                                                {_paidView ? 0.22f : 0.21f, 0.35f, 46},
                                                {0.2f, 0.62f, 47}};
    engine::Size size = panel->getContentSize();
    for (int i = 1; i <= Rules::kCounters; ++i) {
        engine::Label* label = fittedLabel("0", "fonts/Arimo-Bold.ttf", places[i].size, size);
        // Anchored on the left, so a number gaining digits grows to the right only.
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(places[i].x * size.width, places[i].y * size.height);
        label->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2, -2));
        panel->addChild(label, 2);
        _counterLabels[i] = label;
    }
}

void BuyerCompensateWheel::buildBottomBar() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::Sprite* bar = Flight::sprite(path(kCommon, "Buyerbottom_bar.png"));
    ZXKResizer::getInstance()->setFinalScaling(bar);
    // Starts out of sight. At scale 1 a bar 100 high has its centre 75 below the screen's bottom
    // and its top edge 25 below. placeBar(-0.75f, 0) brings it back to this place.
    bar->setPosition(origin.x + 0.5f * visible.width,
                     origin.y - 0.75f * bar->getContentSize().height);
    addChild(bar, 10);
    _bottomBar = bar;
    Flight::animation(
        bar, path(kCommon, "ZX_BonusBuyer_PaidWiningFrame/ZX_BonusBuyer_PaidWiningFrame.gaf"), 1,
        true, true);
    _win = 0;
    engine::Size barSize = bar->getContentSize();
    _collectButton = QMCAppHelper::getInstance()->createMenuItemAndPosition(
        path(kCommon, "collectbtn_main.png"), path(kCommon, "collectbtn_main.png"),
        engine::Vec2(0, 0), [this](engine::Ref* sender) { spinMenuCB(sender); }, kCollectTag, false,
        false);
    engine::Size collectSize = _collectButton->getContentSize();
    _collectButton->setPosition(barSize.width - 0.65f * collectSize.width, 0.5f * barSize.height);
    engine::Menu* menu = engine::Menu::create(_collectButton);
    menu->setPosition(0, 0);
    bar->addChild(menu, 10);
    engine::Size fit(barSize.width - 1.5f * collectSize.width,
                     barSize.height - 1.5f * collectSize.height);
    // The 5 is typed into this text and into showResult's format, while the product there uses
    // Rules::kPaidMultiple; a new multiple has to change all three.
    _barLabel = fittedLabel(_paidView ? "0  X   5  =  0" : "0", "fonts/Arimo-Bold.ttf", 50, fit);
    _barLabel->setPosition((_paidView ? 0.4f : 0.5f) * barSize.width, 0.5f * barSize.height);
    bar->addChild(_barLabel, 2);
}

void BuyerCompensateWheel::buildBalanceBox() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::Sprite* box = Flight::sprite("lobby/downloaderBg.png");
    ZXKResizer::getInstance()->setFinalScaling(box);
    engine::Size size = box->getContentSize();
    box->setPosition(origin.x + 0.3f * visible.width,
                     origin.y + visible.height - 0.56f * size.height);
    addChild(box, 50, kBalanceBoxTag);
    _balanceBox = box;
    _shown = GameManager::getInstance()->getChips();
    _balanceLabel = engine::Label::createWithTTF(thousands(_shown), "fonts/CarterOne.ttf", 25);
    _balanceLabel->setPosition(0.5f * size.width, 0.5f * size.height);
    box->addChild(_balanceLabel, 1, kBalanceLabelTag);
    engine::Sprite* coin = Flight::sprite("lobby/coinSmall.png");
    ZXKResizer::getInstance()->setFinalScaling(coin);
    coin->setPosition(
        box->getPosition().x - 0.5f * size.width - 0.16f * coin->getContentSize().width,
        box->getPosition().y - 3);
    // The coin is a child of the layer, not of the box, so collect can use its position directly
    // as the end of the flight.
    addChild(coin, 51);
    _coinIcon = coin;
}

void BuyerCompensateWheel::placeBar(float heightsAbove, float seconds) {
    if (!_bottomBar) return;
    engine::Director* director = engine::Director::getInstance();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::Vec2 to(_bottomBar->getPosition().x,
                    origin.y + heightsAbove * _bottomBar->getContentSize().height);
    // A move still under way would go on pulling the bar after it has been placed. heightsAbove
    // counts in heights of the bar, from the screen's bottom to the bar's centre; zero seconds
    // places it at once.
    _bottomBar->stopAllActions();
    if (seconds > 0) {
        _bottomBar->runAction(engine::MoveTo::create(seconds, to));
    } else {
        _bottomBar->setPosition(to);
    }
}

// Jackpot counters

void BuyerCompensateWheel::startCounters() {
    // Each counter gets a random start drawn from a range that depends on its base, and the bases
    // differ between the free and the paid view.
    const uint64_t* bases = Rules::bases(_paidView);
    for (int i = 1; i <= Rules::kCounters; ++i) {
        int64_t r = engine::Random::uniformInt(0, Rules::startRange(bases[i]));
        _counters[i] = Rules::start(bases[i], r);
    }
    showCounters();
    // Both keys are cleared first, so that whatever phase was running, exactly one climb follows.
    unschedule(kFallKey);
    unschedule(kClimbKey);
    schedule([this](float dt) { climbTick(dt); }, kClimbSeconds, engine::Scheduler::REPEAT_FOREVER,
             kClimbDelay, kClimbKey);
}

void BuyerCompensateWheel::stopCounters() {
    unschedule(kClimbKey);
    unschedule(kFallKey);
}

bool BuyerCompensateWheel::countersClimbing() const {
    return isScheduled(kClimbKey);
}

bool BuyerCompensateWheel::countersFalling() const {
    return isScheduled(kFallKey);
}

void BuyerCompensateWheel::climbTick(float) {
    bool changed = false;
    // climb stands to the left of the ||, so it runs for each counter. The other way round, the
    // first counter to change would keep the later ones from moving.
    for (int i = 1; i <= Rules::kCounters; ++i) changed = Rules::climb(_counters[i]) || changed;
    showCounters();
    if (changed) return;
    // No counter moved any more: the climb gives way to the fall. Scheduled without an interval,
    // the fall runs once a frame.
    unschedule(kClimbKey);
    schedule([this](float dt) { fallTick(dt); }, kFallKey);
}

void BuyerCompensateWheel::fallTick(float) {
    Rules::fall(_counters[1]);
    Rules::fall(_counters[2]);
    // The third counter alone decides when the fall ends; what fall returns for the other two is
    // ignored. Then startCounters draws new starts, shows them and begins the next climb.
    if (Rules::fall(_counters[3])) {
        showCounters();
        return;
    }
    unschedule(kFallKey);
    startCounters();
}

void BuyerCompensateWheel::showCounters() {
    // Labels are null while no panel stands; the values are kept all the same.
    for (int i = 1; i <= Rules::kCounters; ++i)
        if (_counterLabels[i]) _counterLabels[i]->setString(thousands(_counters[i].value));
}

// Gives the paid view back after a purchase without a spin. The counters climb on from where
// requestPaidSpin stopped them instead of drawing new starts. During a spin, or while they already
// climb, they are left as they are.
void BuyerCompensateWheel::startJackpotnumberIncrement() {
    // The purchase of the paid spin is over: the wheel is the player's again.
    if (_purchasePending) {
        _purchasePending = false;
        if (_closeButton) _closeButton->setVisible(true);
    }
    if (_spinning || countersClimbing()) return;
    unschedule(kFallKey);
    schedule([this](float dt) { climbTick(dt); }, kClimbSeconds, engine::Scheduler::REPEAT_FOREVER,
             kClimbDelay, kClimbKey);
}

// Spins

void BuyerCompensateWheel::spinMenuCB(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is null or not a node is ignored, and so is a tap that arrives once closing
    // has begun.
    if (!node || _closed) return;
    switch (node->getTag()) {
        case kFreeSpinTag:
            freeSpin();
            break;
        case kPaidSpinTag:
            requestPaidSpin();
            break;
        case kCloseTag:
            closeWithButton();
            break;
        case kCollectTag:
            collect();
            break;
        default:
            break;
    }
}

void BuyerCompensateWheel::freeSpin() {
    if (_spinning || _paidView) return;
    Flight::play(kStopMusic);
    Flight::play(kClick);
    // 86400 seconds are 24 hours. The free spin is marked as used before the wheel starts to turn,
    // not when the coins are collected.
    BonusTimer::getInstance()->setTime("buyer_compensate_hour", 86400);
    BonusTimer::getInstance()->setHaveBuyerCompensateBonus(false);
    wheelRotationAnimation();
    // Must follow wheelRotationAnimation: that call draws the segment and sets _win before it
    // returns. Sent earlier, the figure would be that of the result before.
    ServerData::getInstance()->collectBonus("daily_bell_bonus", int64_t(_win));
}

void BuyerCompensateWheel::requestPaidSpin() {
    if (_spinning || _purchasePending || !_paidView) return;
    // The counters stand still from here on, so the amounts takeResult reads are the ones left on
    // the screen.
    stopCounters();
    Flight::play(kClick);
    _jackpotWon = false;
    // The paid result is settled before the store is asked; the wheel later turns to
    // _preDrawnSegment and draws nothing new.
    _preDrawnSegment = Rules::segmentFor(Rules::kPaidWeights, engine::Random::next31());
    // Drawn whether or not it is used, so a request takes two numbers from the generator either
    // way.
    uint32_t second = engine::Random::next31();
    engine::UserDefault* device = engine::UserDefault::getInstance();
    // The first request on a device takes its segment from firstPaidSegment instead of the
    // weights. The flag is written out at once and at the request, so it also counts when the
    // purchase does not go through.
    if (!device->getBoolForKey(kFirstWinKey, false)) {
        device->setBoolForKey(kFirstWinKey, true);
        device->flush();
        _preDrawnSegment = Rules::firstPaidSegment(second);
    }
    takeResult(_preDrawnSegment, true);
    QMUserDefault::getInstance()->setStringForKey("Product_id", kPaidStoreId);
    // Set before the store is called, so an answer that comes back within the call already finds
    // the purchase pending. It blocks a second request and closing.
    _purchasePending = true;
    _closeButton->setVisible(false);
    if (GameApplication* app = GameApplication::running()) {
        app->purchaseNow(kPaidProduct, kPaidPage);
    } else {
        IAPHandler::getInstance()->makePurchase(kPaidProduct, kPaidPage);
    }
}

void BuyerCompensateWheel::drawFreeResult() {
    _jackpotWon = false;
    // One draw, mapped to a segment by the free weights. By now wheelRotationAnimation has stopped
    // the counters, so the pay uses fixed amounts.
    _segment = Rules::segmentFor(Rules::kFreeWeights, engine::Random::next31());
    takeResult(_segment, false);
}

// The segment's pay with the counters as they stand now.
void BuyerCompensateWheel::takeResult(int segment, bool paid) {
    // Entry 0 is a filler, since the counters are numbered from 1.
    uint64_t counters[Rules::kCounters + 1] = {0, _counters[1].value, _counters[2].value,
                                               _counters[3].value};
    Rules::Result result = Rules::resultOf(segment, counters, paid);
    // _win is the figure for the bar; _payWheelSpinNowCoins holds the coins that collect counts up
    // and credit pays out.
    _win = result.win;
    _jackpotWon = result.jackpot;
    _payWheelSpinNowCoins = result.pay;
    log_printf(paid ? "totalBonusCoins Paid %lld" : "totalBonusCoins Free %lld",
               static_cast<long long>(_win));
}

void BuyerCompensateWheel::wheelRotationAnimation() {
    // A second call during a spin does nothing, so the result cannot be drawn twice for one turn.
    if (_spinning || !_wheelArt) return;
    _spinning = true;
    _purchasePending = false;
    _wheelArt->stopAllActions();
    // Not enabled again here: the rebuilt view brings a new button.
    if (_spinButton) _spinButton->setEnabled(false);
    stopCounters();
    _closeButton->setVisible(false);
    if (_paidView) {
        if (engine::Node* arrow = getChildByTag(kArrowTag)) arrow->setVisible(false);
    } else {
        // After stopCounters, since the pay is read from the counters.
        drawFreeResult();
    }
    Flight::play(kStopMusic);
    Flight::play(kSpinSound);
    int segment = _segment;
    if (_paidView) {
        // afterCollection reads this flag to tell a free spin from a paid one.
        _freeSpinDone = false;
        if (_winningMark) {
            if (auto* markAnimation =
                    dynamic_cast<engine::GAFObject*>(_winningMark->getChildByTag(kAnimationTag))) {
                markAnimation->stop();
                markAnimation->setVisible(false);
            }
        }
        segment = _preDrawnSegment;
    } else {
        log_printf(" curBonusIndx    %d", _segment);
        _freeSpinDone = true;
    }
    // The turn is 2160 + 360 degrees less the segment's angle: segment 0 ends where the art began,
    // segment 2 two segments short of it. This relies on the art starting at rotation 0. The outer
    // ease stretches over the whole 12.1 s sequence, the closing 2 s delay included: with a
    // quadratic ease-out the callback at 10.1 s comes after about 7.2 s. Changing that delay
    // therefore changes the wheel's speed too.
    _wheelArt->runAction(engine::EaseQuadOut::create(engine::Sequence::create(
        {engine::EaseQuadOut::create(engine::Sequence::create(
             {engine::RotateBy::create(9.0f, 2160.0f),
              engine::RotateBy::create(1.0f, 360.0f - kSegmentDegrees * float(segment))})),
         engine::CallFunc::create([] {}), engine::DelayTime::create(0.1f),
         engine::CallFunc::create([this] { showResult(); }), engine::DelayTime::create(2.0f)})));
}

void BuyerCompensateWheel::showResult() {
    // From here collect accepts a tap: it asks for _resultShown and for _collecting to be clear.
    _spinning = false;
    _resultShown = true;
    _collecting = false;
    if (_bigWheelAnimation) _bigWheelAnimation->stop();
    if (_jackpotWon) Flight::play(kJackpotSound);
    if (_paidView) {
        if (_winningMark) {
            if (auto* markAnimation =
                    dynamic_cast<engine::GAFObject*>(_winningMark->getChildByTag(kAnimationTag))) {
                markAnimation->start();
                markAnimation->setVisible(true);
            }
        }
        char text[96];
        // The strings from thousands live until the end of this statement, so their c_str()
        // pointers hold for the call. Text beyond the buffer would be cut off, not overrun it.
        std::snprintf(text, sizeof text, "%s X 5  = %s", thousands(_win).c_str(),
                      thousands(_win * Rules::kPaidMultiple).c_str());
        _barLabel->setString(text);
        _barLabel->setPosition(0.37f * _bottomBar->getContentSize().width,
                               0.5f * _bottomBar->getContentSize().height);
        placeBar(0.75f, kBarSeconds);
        Flight::play(kWinSound);
        if (_spinButton) {
            if (engine::Node* glow = _spinButton->getChildByTag(kAnimationTag)) {
                glow->setVisible(true);
                if (auto* object = dynamic_cast<engine::GAFObject*>(glow)) object->start();
            }
        }
    } else {
        // The free win is shown as it is, without a multiple.
        _barLabel->setString(thousands(_win));
        _barLabel->setPosition(0.35f * _bottomBar->getContentSize().width,
                               0.5f * _bottomBar->getContentSize().height);
        placeBar(0.7f, kBarSeconds);
        Flight::play(kWinSound);
    }
}

// Collection

void BuyerCompensateWheel::collect() {
    // Pays once per result: credit clears both flags, and until then further taps fall through
    // here.
    if (!_resultShown || _collecting) return;
    _collecting = true;
    _shown = GameManager::getInstance()->getChips();
    // This only prepares the count-up on the label. The balance itself changes in credit, after
    // the last coin has landed.
    _target = _shown + _payWheelSpinNowCoins;
    _step = Rules::countUpStep(_payWheelSpinNowCoins);
    _coinsLanded = 0;
    Flight::play(kCoinSound);
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    Flight::Path flight;
    // The button sits in a menu on the moving bar. Its position is given in the menu's space, so
    // it goes through world coordinates into the layer's, where the coins fly.
    flight.start = convertToNodeSpace(
        _collectButton->getParent()->convertToWorldSpace(_collectButton->getPosition()));
    flight.control = engine::Vec2(0.75f * visible.width, 0.5f * visible.height);
    flight.end = _coinIcon->getPosition();
    flight.scale = 0.7f;
    // Above the balance box at 50 and the coin icon at 51.
    flight.z = 52;
    Flight::launch(this, flight, [this](engine::Node* coin, int number) {
        // launch leaves a landed coin in place, so it is removed here before its number is
        // handled.
        coin->removeFromParentAndCleanup(true);
        coinLanded(number);
    });
}

void BuyerCompensateWheel::coinLanded(int coin) {
    // Coins are numbered from 0, so with ten coins 0 to 8 pulse the icon and number 9 ends the
    // collection.
    if (coin < Flight::kCoins - 1) {
        // Growing by 1.2 and then by 1/1.2 returns to the size before. The pulse lasts 0.1 s, the
        // same as the gap between two coins.
        _coinIcon->runAction(engine::Sequence::create(engine::ScaleBy::create(0.05f, 1.2f),
                                                      engine::ScaleBy::create(0.05f, 1 / 1.2f)));
        // The first landing starts the count-up. If it has already finished when a later coin
        // lands, it is scheduled again and its first tick stops at the target.
        if (!isScheduled(kCountUpKey))
            schedule([this](float dt) { countUpTick(dt); }, kCountUpSeconds, kCountUpKey);
        return;
    }
    _coinIcon->stopAllActions();
    // The last pulse may be cut off half-way, so the scale is set back to 1 and fitted to the
    // screen anew.
    _coinIcon->setScale(1);
    ZXKResizer::getInstance()->setFinalScaling(_coinIcon);
    afterCollection();
}

void BuyerCompensateWheel::countUpTick(float) {
    _shown += _step;
    // The last step is cut to the target: from 1000 to 1250 in steps of 100 the label reads 1100,
    // 1200, 1250. Stopping the effects then ends the coin sound as well.
    if (_shown >= _target) {
        _shown = _target;
        unschedule(kCountUpKey);
        Flight::play(kStopEffects);
    }
    _balanceLabel->setString(thousands(_shown));
}

void BuyerCompensateWheel::afterCollection() {
    engine::Vec2 centre = _wheelBackground ? _wheelBackground->getPosition() : engine::Vec2();
    if (_freeSpinDone) {
        _freeSpinDone = false;
        // After a free spin the paid view replaces the wheel at once; this also shows the close
        // button again.
        buildPaidView();
        placeBar(-0.75f, 0);
        credit();
        _win = 0;
        // Read after credit, so the label takes the balance with the win already in it.
        _balanceLabel->setString(thousands(GameManager::getInstance()->getChips()));
        return;
    }
    if (engine::Node* arrow = getChildByTag(kArrowTag)) arrow->removeFromParentAndCleanup(true);
    if (_wheelArt) {
        _wheelArt->setPosition(centre);
        // The wheel goes back to its starting angle for the short time it still stands before the
        // rebuild.
        _wheelArt->setRotation(0);
    }
    credit();
    placeBar(-0.75f, 0);
    // The action runs on this layer, so it ends with it if the layer is closed within the 1.2 s.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRebuildSeconds),
                                       engine::CallFunc::create([this] { buildPaidView(); })));
}

void BuyerCompensateWheel::credit() {
    _resultShown = false;
    _collecting = false;
    // The pay is taken out of the member before it is handed on, so a repeated call would credit 0
    // coins.
    uint64_t pay = _payWheelSpinNowCoins;
    _payWheelSpinNowCoins = 0;
    // Only over the lobby, which reports the new total to the server.
    if (Lobby* lobby = runningLobby()) Flight::creditOnLobby(lobby, pay, true);
}

void BuyerCompensateWheel::countdownTick(float) {
    std::string text = BonusTimer::getInstance()->updateTimeForBuyerCompensateBonus();
    // A pending purchase whose busy overlay is gone has ended without a spin. This is checked once
    // a second by the countdown.
    if (_purchasePending && !IAPHandler::hasBusyOverlay(getScene())) purchaseEnded();
    if (!_paidView || BonusTimer::getInstance()->getHaveBuyerCompensateBonus()) {
        // A rebuild now would throw away the result or the wheel being paid for. The countdown
        // stays scheduled, so the next tick tries again.
        if (isPayingOut() || _purchasePending) return;
        unschedule(kCountdownKey);
        buildFreeView();
        return;
    }
    if (_countdownLabel) _countdownLabel->setString(text);
}

// A purchase that ends by a refusal, a message box or the store's silence gives the wheel back
// as the store's own error does.
void BuyerCompensateWheel::purchaseEnded() {
    startJackpotnumberIncrement();
}

// Closing

bool BuyerCompensateWheel::backKeyIgnored() const {
    // closeWithButton asks this too, so both ways of closing wait for a purchase or a payout to
    // finish.
    return _closed || _purchasePending || isPayingOut() || IAPHandler::hasBusyOverlay(getScene());
}

void BuyerCompensateWheel::onKeyReleased(int keyCode, engine::Event*) {
    if (keyCode != kBackKey || backKeyIgnored()) return;
    closeWithBackKey();
}

void BuyerCompensateWheel::closeWithButton() {
    if (_closed || backKeyIgnored()) return;
    // Set before anything is taken down, so that further taps and key releases are turned away.
    _closed = true;
    Flight::play(kClick);
    unscheduleAllCallbacks();
    Flight::play(kStopMusic);
    Flight::play(kStopEffects);
    Flight::play(kLobbyMusic, true);
    GameApplication* app = GameApplication::running();
    if (app) app->setshowingScreen(false);
    // Leaving the parent may drop the last reference; the extra one keeps the object alive until
    // release below, after which no member may be touched.
    retain();
    if (Lobby* lobby = runningLobby()) {
        if (_wheelHolder) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(
                _wheelHolder, true);
            _wheelHolder->removeFromParentAndCleanup(true);
            _wheelHolder = nullptr;
        }
        // The lobby gets its keys back at once here, since a tap leaves no key release behind that
        // could reach it. closeWithBackKey has to wait.
        lobby->setKeyboardEnabled(true);
        lobby->startUpdator();
        lobby->setShowingScreen(false);
        _paidView = false;
        lobby->pauseResumeButtonGAFAnimations();
    }
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
    release();
}

void BuyerCompensateWheel::closeWithBackKey() {
    // No check here: onKeyReleased has already asked backKeyIgnored.
    _closed = true;
    unscheduleAllCallbacks();
    Flight::play(kStopMusic);
    Flight::play(kStopEffects);
    Flight::play(kLobbyMusic, true);
    // The layer stops listening before its nodes are taken down.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    if (_wheelHolder) {
        _wheelHolder->removeFromParentAndCleanup(true);
        _wheelHolder = nullptr;
    }
    // The flag the close button clears too: the lobby's popups wait on it.
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
    retain();
    if (Lobby* lobby = runningLobby()) {
        lobby->startUpdator();
        // The same release would reach the lobby's own back key: it listens again shortly.
        engine::Node* handOver = engine::Node::create();
        // The wait runs on a node of the lobby because this layer is gone before it ends. For the
        // same reason the callback captures the lobby and not this; the node removes itself
        // afterwards.
        lobby->addChild(handOver);
        handOver->runAction(engine::Sequence::create({engine::DelayTime::create(kBackKeyHandOver),
                                                      engine::CallFunc::create([lobby] {
                                                          lobby->setKeyboardEnabled(true);
                                                          lobby->setShowingScreen(false);
                                                          lobby->pauseResumeButtonGAFAnimations();
                                                      }),
                                                      engine::RemoveSelf::create()}));
    }
    // The order matters as in closeWithButton: children first, then the layer itself, and release
    // last, since it may destroy the object.
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
    release();
}
