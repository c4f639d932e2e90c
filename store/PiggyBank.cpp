/*
 * Shows the piggy bank, sells its break and plays the break and the collect. The stage moves one
 * way, from Offer through ReadyToBreak and Breaking to AfterBreak: piggyInAppSucceed() makes the
 * first step, a tap on the pig or the hammer the second, and a timer the third. Tier and coins are
 * copied when the popup opens, and both counts run on the shared _count, first on the board and
 * later over the broken pig. Entry animations drive the opening, each passing on to its looped
 * sequence when it ends. Leaving is possible by the close button during Offer, or by the collect
 * after the break.
 */
#include "store/PiggyBank.h"

#include <cinttypes>
#include <cstdio>

#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"
#include "store/BuyPages.h"
#include "store/IAPHandler.h"

namespace {

const int kCloseTag = 2202;
const int kPigTag = 2366;
const int kBoardTag = 2365;
const int kBreakTag = 2367;
const int kInfoTag = 2368;
const int kHammerTag = 2368;  // shared with the info button
const int kPigAnimationTag = 1;
const int kPiggyPage = 165;
const float kBoardTick = 0.1f;
const float kCollectTick = 0.08f;
const float kCountDelay = 1.5f;
const float kRaysDelay = 0.35f;

// Sounds of the popup (folder "sounds/").
const int kClick = 1005;
const int kBackgroundMusic = 1060;
const int kBreakSound = 1061;
const int kBoardSound = 1062;
const int kBreakForSound = 1063;
const int kPigSound = 1064;
const int kSlideSound = 1065;
const int kPopUpScale = 1080;
const int kAmbience = 1002;
// These two ids go through play() like the sounds, but are used here to silence what is running
// before something new starts.
const int kStopEffects = 1090;
const int kStopMusic = 1091;

// Without a running application the call does nothing.
void play(int id, bool loop = false) {
    if (GameApplication* app = GameApplication::running()) app->jukeBox(id, loop, "sounds/", false);
}

engine::Sprite* sprite(const std::string& file) {
    engine::Sprite* made = engine::Sprite::create(file);
    // A missing picture gives an empty sprite, so callers place it without a null test.
    return made ? made : engine::Sprite::create();
}

// An animation placed over its parent by the top-left corner; nothing when its file is missing.
engine::GAFObject* animation(engine::Node* parent, const std::string& file, int z,
                             const std::string& sequence, bool looped) {
    engine::GAFAsset* asset = engine::GAFAsset::create(file);
    if (!asset) return nullptr;
    engine::GAFObject* object = asset->createObject();
    if (!object) return nullptr;
    object->setPosition(0, parent->getContentSize().height);
    parent->addChild(object, z);
    // With no sequence named, or one that cannot be played, the object is simply started from its
    // own timeline with the same looping.
    if (sequence.empty() || !object->playSequence(sequence, looped)) {
        object->setLooped(looped);
        object->start();
    }
    return object;
}

engine::GAFObject* piggyAnimation(engine::Node* parent, const char* name, int z,
                                  const std::string& sequence, bool looped) {
    char file[128];
    // The name serves as both folder and file: "qmt_home_piggy_pig" gives
    // "piggyBank/qmt_home_piggy_pig/qmt_home_piggy_pig.gaf".
    std::snprintf(file, sizeof file, "piggyBank/%s/%s.gaf", name, name);
    return animation(parent, file, z, sequence, looped);
}

engine::Label* ttfLabel(const std::string& text, const std::string& font, float size,
                        const engine::Size& fit) {
    engine::Label* label = CustomLabel::createWithTTF(text, font, size, fit, 10);
    // If the fitted label cannot be made, a plain one of the same font and size is used, which is
    // not held to the given box.
    return label ? label : engine::Label::createWithTTF(text, font, size);
}

const std::vector<std::string> kSoundFiles = {
    "sounds/piggy_bank_bg.mp3",     "sounds/piggy_break.mp3",
    "sounds/piggy_entry_board.mp3", "sounds/piggy_entry_break_for.mp3",
    "sounds/piggy_entry_pig.mp3",   "sounds/piggy_slide.mp3",
};

bool musicOn() {
    // Counts as on while the player has stored no choice.
    return QMUserDefault::getInstance()->getBoolForKey("music", true);
}

}  // namespace

PiggyBank* PiggyBank::create(int) {
    // The argument is ignored; the popup reads its tier from the player's data.
    return engine::createAndInit<PiggyBank>();
}

PiggyBank::PiggyBank() : _sounds(kSoundFiles) {
    if (!musicOn()) return;
    for (const std::string& file : _sounds) engine::AudioEngine::preloadEffect(file);
}

PiggyBank::~PiggyBank() {
    unscheduleAllCallbacks();
    if (musicOn()) {
        for (const std::string& file : _sounds) engine::AudioEngine::unloadEffect(file);
    }
    GameApplication* app = GameApplication::running();
    // When a promotion led here, the end of this popup also takes the promotion's entry off the
    // popup list. Clearing the flag first makes that happen once.
    if (app && app->promotionOpenedFeature) {
        app->promotionOpenedFeature = false;
        PopUps::getInstance()->removePopUPIndex(POPUP_PROMOTION);
    }
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool PiggyBank::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 160))) return false;
    _breaking = false;
    userDataInfo* data = userDataInfo::getInstance();
    // Tier and coins are copies for the popup's whole life. afterBreak() still counts the paid
    // coins from them after the server has been told to empty the piggy.
    _tier = data->getpiggy_bank_id();
    _coins = data->getpiggy_bank_coins();
    _product = storepages::piggyProductForTier(_tier);
    _count = storepages::PiggyCountUp(_coins);
    // Whatever was playing is silenced before the popup's own music starts in a loop.
    play(kStopMusic);
    play(kStopEffects);
    play(kBackgroundMusic, true);
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(true);

    engine::Director* director = engine::Director::getInstance();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::Size visible = director->getVisibleSize();
    _panel = sprite("blank1024_768.png");
    _panel->setPosition(origin.x + 0.5f * visible.width, origin.y + 0.5f * visible.height);
    ZXKResizer::getInstance()->setFinalScaling(_panel);
    addChild(_panel, 0, kPanelTag);
    engine::Size panel = _panel->getContentSize();
    // The buttons' menu comes first among the panel's children.
    _menu = engine::Menu::create();
    // With the menu at the panel's origin, positions of its buttons and of the panel's other
    // children share one coordinate system. The layout below depends on that.
    _menu->setPosition(0, 0);
    _panel->addChild(_menu, 1);

    engine::Sprite* tapText = sprite("piggyBank/bg_text_tap_to_break.png");
    tapText->setPosition(0.5f * panel.width, 0.9f * panel.height);
    // Hidden until a purchase makes the pig breakable.
    tapText->setVisible(false);
    _panel->addChild(tapText, 3, kTapTextTag);
    piggyAnimation(_panel, "qmt_home_piggy_bg_particle", 0, "", true);
    // The order matters: the board is placed by the pig button's width, and the buttons by the
    // board's box.
    buildPig(panel);
    buildBoard(panel);
    buildButtons(panel);

    scheduleOnce(schedule_selector(PiggyBank::addRays), kRaysDelay);
    setTag(kPopupTag);
    play(kPopUpScale);
    QMCAppHelper::getInstance()->fadeLayerAnimToPopup(this, 0.2f);
    return true;
}

void PiggyBank::buildPig(const engine::Size& panel) {
    _pigButton = BuyPages::imageButton("piggyBank/piggy_icon_bg.png", kPigTag,
                                       [this](engine::Ref*) { breakPiggy(); });
    _pigButton->setPosition(0.29f * panel.width, 0.5f * panel.height);
    // A tap on the pig does nothing until piggyInAppSucceed() enables the button.
    _pigButton->setEnabled(false);
    _menu->addChild(_pigButton, 0);
    // Played once, not looped, so that its end is reported; entryFinished() then recognises it by
    // the name set below.
    _pig = piggyAnimation(_pigButton, "qmt_home_piggy_pig", 1, "piggy_entry", false);
    if (_pig) {
        _pig->setTag(kPigAnimationTag);
        _pig->setName("piggy_entry");
        _pig->setAnimationFinishedPlayCallback([this](engine::GAFObject* a) { entryFinished(a); });
    }
    play(kPigSound);
}

void PiggyBank::buildBoard(const engine::Size& panel) {
    _board = sprite("piggyBank/piggy_bank_level.png");
    _board->setPosition(0.2f * panel.width + 0.9f * _pigButton->getContentSize().width,
                        0.75f * panel.height);
    _panel->addChild(_board, 1, kBoardTag);
    engine::Size board = _board->getContentSize();
    // Fitted with the full total, so the running value put in later by startBoardCount() has its
    // room.
    _coinsLabel =
        ttfLabel(GameManager::getCurrencyFormatOfNumber(_count.total()),
                 "fonts/HELVETICALTSTD-BOLD.OTF", 55, engine::Size(0.75f * board.width, 60));
    _coinsLabel->setColor(engine::Color3B(241, 147, 0));
    _coinsLabel->enableOutline(engine::Color4B(194, 65, 62, 255), 2);
    _coinsLabel->enableShadow(engine::Color4B(127, 2, 174, 255), engine::Size(0, -3), 3);
    _coinsLabel->setPosition(0.5f * board.width, 0.18f * board.height);
    // Hidden and small until startBoardCount() shows the label and lets it grow to full size.
    _coinsLabel->setVisible(false);
    _coinsLabel->setScale(0.4f);
    _board->addChild(_coinsLabel, 1);
    play(kBoardSound);
    engine::GAFObject* entry =
        piggyAnimation(_board, "qmt_home_piggy_board", 0, "board_entry", false);
    play(kBoardSound);
    if (entry) {
        entry->setName("board_entry");
        entry->setAnimationFinishedPlayCallback([this](engine::GAFObject* a) { entryFinished(a); });
    } else {
        // Without the board's animation the count starts at once.
        startBoardCount();
    }
}

void PiggyBank::buildButtons(const engine::Size& panel) {
    // The column is laid out from the board downwards: break button under the board, info button
    // under the break button, and the hammer at the break button's lower left.
    engine::Rect board = _board->getBoundingBox();
    _breakButton = BuyPages::imageButton("piggyBank/break_for.png", kBreakTag,
                                         [this](engine::Ref*) { breakButtonCB(); });
    engine::Size breakSize = _breakButton->getContentSize();
    // A button 100 high is placed 63 units below the board's lower edge.
    _breakButton->setPosition(board.getMinX() + 0.5f * breakSize.width,
                              board.getMinY() - 0.63f * breakSize.height);
    // A tier the table does not know buys nothing rather than a wrong pack.
    _breakButton->setEnabled(_product != 0);
    _menu->addChild(_breakButton, 1);
    engine::GAFObject* breakFor =
        piggyAnimation(_breakButton, "qmt_home_piggy_break_for", 0, "break_for_entry", false);
    play(kBreakForSound);
    if (breakFor) {
        breakFor->setName("break_for_entry");
        breakFor->setAnimationFinishedPlayCallback(
            [this](engine::GAFObject* a) { entryFinished(a); });
    } else {
        // With no animation, no end would be reported, so the price is shown now.
        showPrice();
    }

    engine::Rect breakBox = _breakButton->getBoundingBox();
    _infoButton =
        BuyPages::imageButton("piggyBank/tell_me_more.png", kInfoTag, [this](engine::Ref*) {
            play(kClick);
            setupTellMeMorePopup();
        });
    engine::Size infoSize = _infoButton->getContentSize();
    _infoButton->setPosition(board.getMinX() + 0.73f * infoSize.width,
                             breakBox.getMinY() - 0.8f * infoSize.height);
    _menu->addChild(_infoButton, 2);
    if (engine::GAFObject* tell =
            piggyAnimation(_infoButton, "qmt_home_piggy_tell_more", 0, "tell_more_entry", false)) {
        tell->setAnimationFinishedPlayCallback([](engine::GAFObject* a) {
            // The callback is taken off first, so the looped sequence does not call it again.
            a->setAnimationFinishedPlayCallback(nullptr);
            a->playSequence("tell_more_normal", true);
        });
    }

    // Created hidden and disabled, and brought in after a purchase. Pig and hammer both lead to
    // breakPiggy(), where the stage lets only the first tap through.
    _hammer = BuyPages::imageButton("piggyBank/piggy_hammer.png", kHammerTag,
                                    [this](engine::Ref*) { breakPiggy(); });
    // The lower right corner becomes the pivot for the hammer's scaling and swing.
    _hammer->setAnchorPoint(engine::Vec2(1, 0));
    _hammer->setPosition(breakBox.getMinX() + 0.39f * _hammer->getContentSize().width,
                         breakBox.getMinY());
    _hammer->setScale(0.4f);
    _hammer->setRotation3D(engine::Vec3(0, 0, 2));
    _hammer->setVisible(false);
    _hammer->setEnabled(false);
    _menu->addChild(_hammer, 2);

    _closeButton =
        BuyPages::imageButton("cross_button.png", kCloseTag, [this](engine::Ref*) { closeCB(); });
    _closeButton->setPosition(0.96f * panel.width, 0.89f * panel.height);
    BuyPages::raiseOnWideDevice(_closeButton);
    _menu->addChild(_closeButton, 5);
}

void PiggyBank::entryFinished(engine::GAFObject* animation) {
    // Removed before the next sequence starts, because a looped one could otherwise end up here
    // again on each round.
    animation->setAnimationFinishedPlayCallback(nullptr);
    // One handler serves three animations, told apart by the names they were given when built. The
    // board's end also starts the count, and the break button's end brings in the price.
    const std::string name = animation->getName();
    if (name == "piggy_entry") {
        animation->playSequence("piggy_normal", true);
    } else if (name == "board_entry") {
        startBoardCount();
        animation->playSequence("board_normal", true);
    } else if (name == "break_for_entry") {
        animation->playSequence("break_for_normal", true);
        showPrice();
    }
}

void PiggyBank::startBoardCount() {
    char text[32];
    // The count is a 64-bit unsigned number of at most 20 digits, so 32 bytes are enough.
    std::snprintf(text, sizeof text, "%" PRIu64, _count.shown());
    _coinsLabel->setString(text);
    _coinsLabel->setVisible(true);
    _coinsLabel->runAction(engine::ScaleTo::create(0.4f, 1.0f));
    schedule(schedule_selector(PiggyBank::boardTick), kBoardTick);
}

void PiggyBank::showPrice() {
    // Can be reached from buildButtons() or from entryFinished(); a second call must not add
    // another label and arrow.
    if (_priceLabel) return;
    engine::Size button = _breakButton->getContentSize();
    // The tier is itself the price text, so tier "4.99" reads "$4.99".
    _priceLabel = ttfLabel("$" + _tier, "fonts/TwCenMTCondensedExtraBold.ttf", 55,
                           engine::Size(0.27f * button.width, 60));
    _priceLabel->setColor(engine::Color3B(255, 255, 0));
    _priceLabel->setTextColor(engine::Color4B(255, 243, 0, 255));
    _priceLabel->enableOutline(engine::Color4B(25, 24, 0, 255), 2);
    _priceLabel->enableShadow(engine::Color4B(24, 1, 25, 255), engine::Size(0, -3), 3);
    // Added to the scale the fitting left, and only in height: 1.0 becomes 1.3.
    _priceLabel->setScaleY(_priceLabel->getScaleY() + 0.3f);
    _priceLabel->setPosition(0.83f * button.width, 0.49f * button.height);
    _breakButton->addChild(_priceLabel, 1);

    engine::Sprite* arrow = sprite("piggyBank/piggyArrow.png");
    engine::Rect breakBox = _breakButton->getBoundingBox();
    engine::Size arrowSize = arrow->getContentSize();
    arrow->setPosition(breakBox.getMaxX() + 0.48f * arrowSize.width,
                       breakBox.getMaxY() + 0.5f * arrowSize.height);
    // The arrow hangs on the panel, not on the button, so hiding the button leaves it on screen;
    // piggyInAppSucceed() finds it by this tag and hides it.
    _panel->addChild(arrow, 2, kArrowTag);
    if (engine::GAFObject* moving =
            piggyAnimation(arrow, "qmt_home_piggy_arrow", 0, "arrow_entry", false)) {
        moving->setAnimationFinishedPlayCallback([](engine::GAFObject* a) {
            a->setAnimationFinishedPlayCallback(nullptr);
            a->playSequence("arrow_normal", true);
        });
    }
}

void PiggyBank::addRays(float) {
    engine::Sprite* rays = sprite("piggyBank/piggy_bg_rays.png");
    engine::Size button = _pigButton->getContentSize();
    rays->setPosition(0.5f * button.width, 0.5f * button.height);
    rays->setOpacity(170);
    // Placed at order 0, behind the pig's animation at 1, and as a child of the button it slides
    // along with the pig.
    _pigButton->addChild(rays, 0);
    rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(5, 360)));
}

void PiggyBank::showCount() {
    // removePopup() clears the label, so a late call finds nothing to write to.
    if (!_coinsLabel) return;
    _coinsLabel->setString(GameManager::getCurrencyFormatOfNumber(_count.shown()));
}

void PiggyBank::boardTick(float) {
    bool counting = _count.tick();
    // Written before the test for the end, so the last value also reaches the label.
    showCount();
    if (counting) return;
    unschedule(schedule_selector(PiggyBank::boardTick));
    if (GameApplication* app = GameApplication::running()) app->jukeBoxStop(kBreakSound);
}

void PiggyBank::breakButtonCB() {
    play(kClick);
    // The click is heard in any case, but a purchase starts only during Offer and for a known
    // product. Nothing changes here yet: the popup moves on when piggyInAppSucceed() is called.
    if (_stage != Stage::Offer || _product == 0) return;
    IAPHandler::getInstance()->makePurchase(_product, kPiggyPage);
}

void PiggyBank::piggyInAppSucceed() {
    // A second success report finds a later stage and is ignored, so the server is not told twice
    // to empty the piggy.
    if (_stage != Stage::Offer) return;
    _stage = Stage::ReadyToBreak;
    // The board's count may still be running, and afterBreak() uses the same _count for the
    // collect.
    unschedule(schedule_selector(PiggyBank::boardTick));
    // The server empties the piggy; its reply refreshes the player's values, not these copies.
    ServerData::getInstance()->updateDataPiggyInitOnServer();
    play(kStopMusic);
    _board->setVisible(false);
    _breakButton->setVisible(false);
    _breakButton->setEnabled(false);
    _infoButton->setVisible(false);
    _hammer->setVisible(true);
    // After a purchase the only way out is the collect.
    _closeButton->setEnabled(false);
    _closeButton->setVisible(false);
    _pigButton->setEnabled(true);
    if (engine::Node* tapText = _panel->getChildByTag(kTapTextTag)) tapText->setVisible(true);
    _hammer->setEnabled(true);

    engine::Size panel = _panel->getContentSize();
    play(kSlideSound);
    // From 0.29 of the panel's width the pig slides by 0.23 to 0.52, close to the middle.
    _pigButton->runAction(engine::MoveBy::create(0.8f, engine::Vec2(0.23f * panel.width, 0)));
    engine::Rect board = _board->getBoundingBox();
    // Raised to 40 degrees here, the position from which breakPiggy() swings it down.
    _hammer->setRotation3D(engine::Vec3(0, 0, 40));
    _hammer->runAction(engine::ScaleTo::create(0.7f, 0.7f));
    // The move runs beside the scaling. Only when the hammer has arrived does the music stopped
    // above start again.
    _hammer->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.8f, engine::Vec2(board.getMidX(), 0.55f * board.getMidY())),
        engine::CallFunc::create([] { play(kBackgroundMusic, true); })));
    if (engine::Node* arrow = _panel->getChildByTag(kArrowTag)) arrow->setVisible(false);
}

void PiggyBank::breakPiggy() {
    if (_stage != Stage::ReadyToBreak || _breaking) return;
    // Stays true until collectCB(), which uses it to pay out once.
    _breaking = true;
    _stage = Stage::Breaking;
    play(kClick);
    play(kStopMusic);
    _pigButton->setEnabled(false);
    if (_pig) _pig->playSequence("piggy_break", false);
    play(kBreakSound);
    // The swing goes from 40 to -25 degrees in 0.4 seconds, and afterBreak() runs as it ends, so
    // the coins do not appear before the blow.
    _hammer->runAction(
        engine::Sequence::create(engine::RotateTo3D::create(0.4f, engine::Vec3(0, 0, -25)),
                                 engine::CallFunc::create([this] { afterBreak(); })));
}

void PiggyBank::afterBreak() {
    if (_pig) _pig->playSequence("piggy_afterbreak", true);
    // A fresh count from the copied coins, set to begin at 0 whatever the board's count had
    // reached.
    _count = storepages::PiggyCountUp(_coins);
    _count.restartFromZero();
    engine::Size panel = _panel->getContentSize();
    // From here _coinsLabel means this new label on the panel. The old one still belongs to the
    // hidden board, and showCount() now writes to the new one.
    _coinsLabel =
        engine::Label::createWithTTF(GameManager::getCurrencyFormatOfNumber(_count.total()),
                                     "fonts/TwCenMTCondensedExtraBold.ttf", 85);
    _coinsLabel->setColor(engine::Color3B(255, 255, 255));
    _coinsLabel->setString("0");
    _coinsLabel->setVisible(false);
    _coinsLabel->setPosition(0.5f * panel.width, 0.75f * panel.height);
    _panel->addChild(_coinsLabel, 4);
    // The button is there before the count starts, so the player can collect without waiting for
    // it.
    _collectButton = BuyPages::imageButton("piggyBank/btn_piggy_collect.png", 0,
                                           [this](engine::Ref*) { collectCB(); });
    _collectButton->setPosition(0.5f * panel.width, 0.05f * panel.width);
    _menu->addChild(_collectButton, 2);
    if (engine::Node* tapText = _panel->getChildByTag(kTapTextTag)) tapText->removeFromParent();
    // The info button shares its tag with the hammer, which stays on screen.
    _infoButton->setVisible(false);
    scheduleOnce(schedule_selector(PiggyBank::callIncrements), kCountDelay);
    play(kBackgroundMusic, true);
}

void PiggyBank::callIncrements(float) {
    _stage = Stage::AfterBreak;
    _coinsLabel->setVisible(true);
    // The first step is made by hand, so the label does not wait for the timer. If it already ends
    // the count, no timer may be started, because the one call that would stop it has passed.
    collectTick(0);
    if (!_count.finished()) schedule(schedule_selector(PiggyBank::collectTick), kCollectTick);
}

void PiggyBank::collectTick(float) {
    bool counting = _count.tick();
    showCount();
    if (counting) return;
    // Ends only the collect's timer; the board's count runs on a timer of its own.
    unschedule(schedule_selector(PiggyBank::collectTick));
    if (GameApplication* app = GameApplication::running()) app->jukeBoxStop(kBreakSound);
}

void PiggyBank::collectCB() {
    // A second tap finds the flag cleared and credits nothing.
    if (!_breaking) return;
    _breaking = false;
    play(kClick);
    // The server already holds the new balance: the coins are credited here only.
    if (GameApplication* app = GameApplication::running()) {
        // Pays the full total, not the value shown, so collecting halfway through the count loses
        // no coins.
        app->assignRewards(_count.total(), false, BUTTON_CLICK_PIGGY_BANK, false,
                           ChipsSource::Purchase);
    }
    removePopup();
}

void PiggyBank::closeCB() {
    // The popup's own stage decides: the showing-screen flag may have been cleared under it.
    if (_stage != Stage::Offer) return;
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
    // The popup's effects and music end before the click and the looped ambience start; in the
    // other order the stops could silence them too.
    play(kStopEffects);
    play(kStopMusic);
    play(kClick);
    play(kAmbience, true);
    // This may destroy the popup, so no member is used after it.
    removePopup();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void PiggyBank::removePopup() {
    // Keeps the object alive while it leaves its parent, which may hold the last reference.
    retain();
    enableUserIntraction();
    removeAllChildrenWithCleanup(true);
    // These labels and the pig were children and may be gone now; cleared pointers let showCount()
    // and the tests of _pig skip them.
    _coinsLabel = nullptr;
    _priceLabel = nullptr;
    _pig = nullptr;
    removeFromParentAndCleanup(true);
    release();
}

void PiggyBank::enableUserIntraction() {
    GameApplication* app = GameApplication::running();
    if (app) app->setshowingScreen(false);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // A machine layer is looked for first. When there is one the lobby is left alone, even if the
    // layer is not a GameScene.
    if (engine::Node* machineLayer = scene->getChildByTag(MACHINE_LAYER_TAG)) {
        if (auto* machine = dynamic_cast<GameScene*>(machineLayer)) {
            // The key listener and the input flag are both set, so the machine takes keys and play
            // again.
            if (machine->keyboardListener) machine->keyboardListener->setEnabled(true);
            machine->inputAllowed = true;
        }
        return;
    }
    // A scene without a lobby layer gives null here as well, and nothing more is done.
    auto* lobby = dynamic_cast<Lobby*>(scene->getChildByTag(LOBBY_LAYER_TAG));
    if (!lobby) return;
    lobby->setShowingScreen(false);
    lobby->setMachineListEnabled(true);
    lobby->setKeyboardEnabled(true);
    lobby->pauseResumeButtonGAFAnimations();
}
