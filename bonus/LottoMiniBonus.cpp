/*
 * Plays the lotto from its intro card to the collection of the win. The win is drawn in init,
 * before anything moves, and the balls, labels and result card only show it. Control then passes
 * along a chain of delayed callbacks: logo, jar, info card, the ball draws, result, coin flight. A
 * free play starts at the tap, while a paid one waits for lotoInAppSucceed. Collecting a free win
 * rebuilds the same layer as a paid lotto; collecting a paid win removes it. Pointers to child
 * nodes are not owned, so they are set to null when the nodes they point to are removed.
 */
#include "bonus/LottoMiniBonus.h"

#include "app/BonusTimer.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/YQUtils.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "bonus/BonusCoinFlight.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Random.h"
#include "engine/RefString.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/gaf/GAFAsset.h"
#include "engine/gaf/GAFObject.h"
#include "lobby/LayerTags.h"
#include "lobby/Lobby.h"
#include "lobby/PopUps.h"
#include "server/ServerData.h"
#include "store/IAPHandler.h"

namespace {

using Flight = BonusCoinFlight;

const char* const kShared = "MegaLotto/";
const char* const kAnimations = "MegaLotto/GAFAnim/";
const float kFps = 24.0f;
// Serves twice: as the shuffle before the first pick and as the length of each pick. With two
// draws the result comes 5 + 2 * (5 + 0.7) + 0.1 = 16.5 seconds after the play starts.
const float kDrawSeconds = 5.0f;
const float kBallSeconds = 0.7f;
const float kToResultSeconds = 0.1f;
// Scheduling and unscheduling the countdown must use the same key.
const char* const kUpdatorKey = "lotto_countdown";

// Sounds.
const int kLobbyMusic = 1002;
const int kClick = 1005;
const int kCoinSound = 1012;
const int kPopUpScale = 1080;
const int kLottoMusic = 1081;
const int kPlayStarts = 1082;
const int kOpening = 1083;
const int kJarSound = 1084;
const int kPlayButton = 1085;
const int kShuffleLoop = 1086;

const char* const kSoundFiles[] = {"sounds/lottoBallSelect.mp3", "sounds/lottoIntroSFX.mp3",
                                   "sounds/lottoResultSFX.mp3", "lotto_glass_ball landing.mp3",
                                   "lottobutton.mp3"};

// Sound counts as on until the player has stored a choice.
bool soundOn() {
    return QMUserDefault::getInstance()->getBoolForKey("sound", true);
}

// Gives 0 when no application is running, which selects the ordinary layout.
int deviceClass() {
    GameApplication* app = GameApplication::running();
    return app ? app->DeviceClassCode : 0;
}

engine::Label* ballLabel(const std::string& text, float size, int outline) {
    engine::Label* label = engine::Label::createWithTTF(text, "fonts/arial_black.ttf", size);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), outline);
    return label;
}

engine::MenuItem* button(const std::string& file, const engine::Vec2& position, int tag,
                         const engine::MenuItem::Callback& callback) {
    return QMCAppHelper::getInstance()->createMenuItemAndPosition(file, file, position, callback,
                                                                  tag, false, false);
}

void addInMenu(engine::Node* parent, engine::MenuItem* item, int z) {
    // With the menu at the parent's origin, an item's position reads directly in the parent's
    // coordinates.
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(0, 0);
    parent->addChild(menu, z);
}

void finalScaling(engine::Node* node) {
    ZXKResizer::getInstance()->setFinalScaling(node);
}

}  // namespace

LottoMiniBonus* LottoMiniBonus::createMegaLotto(Lobby* lobby) {
    auto* lotto = new LottoMiniBonus();
    lotto->_lobby = lobby;
    // A failed init deletes the layer by hand, since it has not been handed to the autorelease
    // pool yet. The destructor runs in that case too, so it has to cope with a layer that is only
    // partly set up.
    if (!lotto->init()) {
        delete lotto;
        return nullptr;
    }
    lotto->autorelease();
    return lotto;
}

LottoMiniBonus::LottoMiniBonus() = default;

LottoMiniBonus::~LottoMiniBonus() {
    unscheduleAllCallbacks();
    _baseValue = _multiplier = _win = 0;
    // Pairs with the retain in addGAFAAnimToMap: the map holds one reference to each asset.
    for (auto& entry : _assets) entry.second->release();
    _assets.clear();
    Flight::play(kLobbyMusic, true);
    if (soundOn()) {
        for (const std::string& file : _sounds) engine::AudioEngine::unloadEffect(file);
    }
    GameApplication* app = GameApplication::running();
    // The promotion's popup entry is dropped only if a promotion opened this feature, and the flag
    // is cleared so that a later lotto does not drop it again.
    if (app && app->promotionOpenedFeature) {
        app->promotionOpenedFeature = false;
        PopUps::getInstance()->removePopUPIndex(POPUP_PROMOTION);
    }
}

bool LottoMiniBonus::init() {
    if (!engine::Layer::init()) return false;
    setTag(kLayerTag);
    _sounds.assign(std::begin(kSoundFiles), std::end(kSoundFiles));
    // The mode has to be known before the steps below: dataInitilization picks the second weights
    // by it, and modeSprite picks the art folder by it.
    _free = BonusTimer::getInstance()->getHaveLottoBonus();
    _purchased = false;
    dataInitilization();
    // The assets must be in the map before the first addGAFAnimToNode, which adds nothing for an
    // id it cannot find.
    addGAFAAnimToMap();
    if (soundOn()) {
        for (const std::string& file : _sounds) engine::AudioEngine::preloadEffect(file);
    }
    Flight::play(kOpening);
    QMCAppHelper::getInstance()->disableTouchEventFrom(this);

    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    setContentSize(size);
    _background = modeSprite("bg.png");
    _background->setPosition(0.5f * size.width, 0.5f * size.height);
    addChild(_background, 0);
    addGAFAnimToNode(_background, kBackground, 1, true);
    addGamePlayLayer();
    return true;
}

engine::Sprite* LottoMiniBonus::modeSprite(const std::string& file) const {
    return Flight::sprite(std::string(kShared) + (_free ? "Free/" : "Paid/") + file);
}

// Tables and draw

void LottoMiniBonus::dataInitilization() {
    // Runs once for the first play and again from turnPaid, each time after _free has been set. It
    // ends by drawing the result, so the weights have to be filled in first.
    _values = Rules::values();
    _multipliers = Rules::multipliers();
    _colours = Rules::colours();
    _drawn.clear();
    _drawsLeft = Rules::kDraws;
    _firstWeights = Rules::firstWeights();
    _secondWeights = Rules::secondWeights(!_free);
    calculateResult();
}

void LottoMiniBonus::calculateResult() {
    // Two separate draws pick the base value and the multiplier, and playAt turns the pair into
    // the win. No later step draws the win again; the colours picked during the show do not affect
    // it.
    int first = Rules::indexFor(_firstWeights, engine::Random::next31());
    int second = Rules::indexFor(_secondWeights, engine::Random::next31());
    Rules::Play play = Rules::playAt(!_free, first, second);
    _baseValue = play.baseValue;
    _multiplier = play.multiplier;
    _win = play.win;
}

// Animations

void LottoMiniBonus::addGAFAAnimToMap() {
    struct Entry {
        int id;
        const char* file;
        bool always;
    };
    const Entry entries[] = {{kBallShuffle, "ballShuffleAnim.gaf", true},
                             {kBallSelect, "ballSelectAnim.gaf", true},
                             {kLogo, "logo.gaf", true},
                             {kStagePanel, "stagePanelAnim.gaf", false},
                             {kBackPanel, "backPanelAnim.gaf", false},
                             {kBackground, "BGAnim.gaf", false},
                             {kStageLight, "stageLightAnim.gaf", false}};
    const bool lowMemory = QMCAppHelper::getInstance()->getLowMemory();
    for (const Entry& entry : entries) {
        // On a device low on memory the decorative animations are left out and the three marked as
        // always are still loaded. An asset that is skipped or fails to load has no entry in the
        // map, and the play goes on without it.
        if (!entry.always && lowMemory) continue;
        if (_assets.count(entry.id)) continue;
        engine::GAFAsset* asset = engine::GAFAsset::create(std::string(kAnimations) + entry.file);
        if (!asset) continue;
        // The map outlives this call, so it needs its own reference to the asset.
        asset->retain();
        _assets[entry.id] = asset;
    }
}

// Gives null for a missing node, asset or object, so callers must check the result before using
// it. The id doubles as the child's tag.
engine::GAFObject* LottoMiniBonus::addGAFAnimToNode(engine::Node* node, int id, int z, bool run) {
    auto found = _assets.find(id);
    if (!node || found == _assets.end()) return nullptr;
    engine::GAFObject* object =
        run ? found->second->createObjectAndRun(true) : found->second->createObject();
    if (!object) return nullptr;
    object->setFps(kFps);
    // The node's height as y puts the object's origin at the node's top left corner.
    object->setPosition(0, node->getContentSize().height);
    node->addChild(object, z, id);
    return object;
}

// The presentation

void LottoMiniBonus::addGamePlayLayer() {
    engine::Size size = getContentSize();
    _gameLayer = engine::Layer::create();
    addChild(_gameLayer, 1);
    addGAFAnimToNode(_gameLayer, kStageLight, 1, true);

    _stage = modeSprite("stage.png");
    _stage->setPosition(0.5f * size.width, 0.5f * _stage->getContentSize().height);
    _gameLayer->addChild(_stage, 0);
    addGAFAnimToNode(_stage, kBackPanel, 1, true);
    if (!_free) addGAFAnimToNode(_stage, kStagePanel, 0, true);
    finalScaling(_stage);

    engine::Sprite* card = Flight::sprite(std::string(kShared) + "Common/gameText.png");
    card->setPosition(0.5f * size.width, 0.5f * size.height);
    // Without the logo animation this stays 0 and the card shows for half a second. A logo of 48
    // frames at 24 a second keeps it up for 2 + 0.5 = 2.5 seconds.
    float frames = 0;
    if (engine::GAFObject* logo = addGAFAnimToNode(card, kLogo, 1, false)) {
        logo->setLooped(false);
        logo->start();
        frames = float(logo->getTotalFrameCount());
    }
    finalScaling(card);
    _gameLayer->addChild(card, 1);
    // The card runs its own sequence, so the next step comes from the card's callback, which
    // removes the card and then builds the jar.
    card->runAction(engine::Sequence::create(
        {engine::DelayTime::create(frames / kFps + 0.5f), engine::CallFunc::create([this, card] {
             card->removeFromParentAndCleanup(true);
             createGameUI();
         })}));
    Flight::play(kLottoMusic, true);
}

void LottoMiniBonus::createGameUI() {
    engine::Size size = getContentSize();
    _jar = modeSprite("ballsJar.png");
    // Starts above the screen, at twice its height, and drops to 0.56 of it in 0.3 seconds.
    _jar->setPosition(0.52f * size.width, 2 * size.height);
    finalScaling(_jar);
    _gameLayer->addChild(_jar, 2);
    engine::Size jar = _jar->getContentSize();
    Flight::animation(_jar, std::string(kShared) + (_free ? "Free/" : "Paid/") + "glow.gaf", 2,
                      true, true);
    // Black and fully transparent for now; each pick fades it in to darken the jar and out again
    // when the ball is shown.
    _blackOverlay = Flight::sprite(std::string(kShared) + "blackImage.png");
    _blackOverlay->setPosition(0.5f * jar.width, 0.5f * jar.height);
    _blackOverlay->setColor(engine::Color3B(0, 0, 0));
    _blackOverlay->setOpacity(0);
    _jar->addChild(_blackOverlay, 2);
    // The balls stand still on their first frame behind the jar's art, at z -1, until
    // startGamePlay sets them going and raises them. The pointer may be null.
    _shuffle = addGAFAnimToNode(_jar, kBallShuffle, -1, false);
    if (_shuffle) _shuffle->gotoAndStop(1);
    _jar->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.3f, engine::Vec2(0.52f * size.width, 0.56f * size.height)),
         engine::DelayTime::create(0.2f), engine::CallFunc::create([this] { showInfoPopUp(); })}));
    Flight::play(kJarSound);
}

void LottoMiniBonus::showInfoPopUp() {
    _infoDim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 180));
    addChild(_infoDim, 5);
    engine::Size dim = _infoDim->getContentSize();
    _closeButton = button("cross_button.png", engine::Vec2(0.95f * dim.width, 0.95f * dim.height),
                          0, [this](engine::Ref*) { closeLotto(); });
    finalScaling(_closeButton);
    if (deviceClass() == 8001) {
        // Added to the scale that finalScaling has just set, so the order of the two matters.
        _closeButton->setScaleX(_closeButton->getScaleX() + 0.3f);
        _closeButton->setScaleY(_closeButton->getScaleY() + 0.3f);
    }
    addInMenu(_infoDim, _closeButton, 2);

    engine::Sprite* card = Flight::sprite(
        std::string(kShared) + (_free ? "Common/freeInfoPopUp.png" : "Common/paidInfoPopUp.png"));
    engine::Size cardSize = card->getContentSize();
    // Starts below the screen; the eased move at the end brings it up.
    card->setPosition(0.5f * dim.width, -0.7f * cardSize.height);
    _infoDim->addChild(card, 1);
    std::string play =
        std::string(kShared) + (_free ? "Common/playBTN.png" : "Common/paidPlayBtn.png");
    _playButton = button(play, engine::Vec2(0, 0), 0,
                         [this](engine::Ref* sender) { playButtonClickEventListner(sender); });
    _playButton->setPosition(0.5f * cardSize.width, 0.4f * _playButton->getContentSize().height);
    addInMenu(card, _playButton, 1);
    if (!_free && !_purchased) {
        // The placeholder text is there to be measured: its size becomes the label's fixed box, so
        // the label keeps its place while the digits change.
        _countdownLabel = engine::Label::createWithTTF("00:00:00", "fonts/CarterOne.ttf", 32);
        engine::Size text = _countdownLabel->getContentSize();
        _countdownLabel->setDimensions(text.width, text.height);
        _countdownLabel->setPosition(0.68f * cardSize.width + 0.4f * text.width,
                                     0.21f * cardSize.height);
        card->addChild(_countdownLabel, 10);
        // Runs only while a paid play is still for sale. A free play has nothing to wait for, and
        // a bought one must not be closed by the countdown.
        schedule([this](float dt) { updator(dt); }, kUpdatorKey);
    }
    finalScaling(card);
    card->setScaleX(card->getScaleX() - 0.05f);
    card->setScaleY(card->getScaleY() - 0.05f);
    card->runAction(engine::EaseBackOut::create(
        engine::MoveTo::create(0.5f, engine::Vec2(0.5f * dim.width, 0.45f * dim.height))));
    Flight::play(kPopUpScale);
    // Covers a purchase verified while the jar was still coming in: lotoInAppSucceed found no card
    // then and only set _purchased. The play starts here and takes the new card away at once.
    if (_purchased) startGamePlay();
}

void LottoMiniBonus::playButtonClickEventListner(engine::Ref*) {
    // The card's presence marks the time when play may be pressed; startGamePlay clears the
    // pointer, so a late tap does nothing.
    if (_closed || !_infoDim) return;
    if (_free) {
        Flight::play(kPlayButton);
        startGamePlay();
        return;
    }
    Flight::play(kClick);
    // The win already drawn is what the purchase buys, so it is recorded before the purchase is
    // started. The draws begin only when lotoInAppSucceed is called.
    userDataInfo::getInstance()->lotto_paid_coins = _win;
    _purchasePending = true;
    IAPHandler::getInstance()->makePurchase(kPaidProduct, kPaidPage);
}

void LottoMiniBonus::lotoInAppSucceed() {
    // A second success for the same play, or one that comes after closing, is ignored, so the
    // draws are not started twice.
    if (_closed || _purchased) return;
    _purchasePending = false;
    // The countdown has to stop before the play starts: it would otherwise close the lotto in the
    // middle of the draws once the free play came due. The label goes away with the card, so its
    // pointer is cleared too.
    unschedule(kUpdatorKey);
    _countdownLabel = nullptr;
    _purchased = true;
    // Bought before the card is up: the play starts as it shows.
    if (_infoDim) startGamePlay();
}

void LottoMiniBonus::updator(float) {
    // The purchase ended without a verdict that plays: the card may be bought again.
    if (_purchasePending && !IAPHandler::hasBusyOverlay(getScene())) _purchasePending = false;
    BonusTimer* timer = BonusTimer::getInstance();
    std::string left = timer->updateTimeForLottoBonus();
    // While the free play is not due, only the label changes. Once it is due the paid card closes,
    // and a lotto opened after that reads the same flag in init and is free.
    if (!timer->getHaveLottoBonus()) {
        if (_countdownLabel) _countdownLabel->setString(left);
        return;
    }
    // A purchase on its way keeps the card open.
    if (IAPHandler::hasBusyOverlay(getScene())) return;
    closeLotto();
}

// The draws

void LottoMiniBonus::startGamePlay() {
    // Removing the dim layer takes the card and both buttons with it, so all their pointers are
    // cleared together.
    if (_infoDim) {
        _infoDim->removeFromParentAndCleanup(true);
        _infoDim = nullptr;
        _playButton = nullptr;
        _closeButton = nullptr;
    }
    // Captures nothing and takes the object as its argument, because the animation may call it
    // after this method has returned. It clears the callback first so that the switch to the loop
    // happens once.
    auto toLoop = [](engine::GAFObject* shuffle) {
        shuffle->setAnimationFinishedPlayCallback(nullptr);
        // Lifts the balls from behind the jar's art to in front of it, still below the overlay and
        // the drawn balls at z 2.
        shuffle->setLocalZOrder(1);
        // An asset without a sequence of that name loops its whole timeline instead.
        if (!shuffle->playSequence("loop", true)) {
            shuffle->setLooped(true);
            shuffle->start();
        }
        Flight::play(kShuffleLoop);
    };
    if (_shuffle) {
        // If there is no opening sequence, no finish would ever be reported, so the loop starts
        // directly.
        if (_shuffle->playSequence("start", false)) {
            _shuffle->setAnimationFinishedPlayCallback(toLoop);
        } else {
            toLoop(_shuffle);
        }
    }
    // The first pick is timed by the layer and not by the end of the animation, so the play goes
    // on even when the shuffle is missing.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kDrawSeconds),
                                 engine::CallFunc::create([this] { ballSelectAnimation(); })));
    Flight::play(kPlayStarts);
}

void LottoMiniBonus::ballSelectAnimation() {
    // Ends the chain. This method and addAndMoveSelectedBall call each other in turn until no
    // draws or colours are left.
    if (_colours.empty() || _drawsLeft <= 0) {
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kToResultSeconds),
            engine::CallFunc::create([this] { displayGamePlayResult(); })));
        return;
    }
    _select = addGAFAnimToNode(_jar, kBallSelect, 2, false);
    if (_select) _select->setTag(kSelectTag);
    // The index is kept in a member because addAndMoveSelectedBall uses it five seconds later;
    // _colours must not change in between.
    _colourIndex = int(engine::Random::uniformInt(0, int64_t(_colours.size()) - 1));
    if (_select) _select->playSequence(_colours[size_t(_colourIndex)] + "_ball", false);
    if (_blackOverlay) _blackOverlay->runAction(engine::FadeTo::create(0.2f, 120));
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kDrawSeconds),
                                 engine::CallFunc::create([this] { addAndMoveSelectedBall(); })));
    // Counted down now, before the delayed addAndMoveSelectedBall reads it. With two draws the
    // first ball sees 1 and the second sees 0.
    --_drawsLeft;
}

void LottoMiniBonus::addAndMoveSelectedBall() {
    if (_blackOverlay) _blackOverlay->runAction(engine::FadeTo::create(0.2f, 0));
    // A copy is needed, because the entry is erased two lines further on and the name is still
    // used after that. Erasing it keeps the next pick from taking the same entry.
    const std::string colour = _colours[size_t(_colourIndex)];
    engine::Sprite* ball = Flight::sprite(std::string(kShared) + colour + ".png");
    _colours.erase(_colours.begin() + _colourIndex);
    _drawn.push_back(colour);
    engine::Size jar = _jar->getContentSize();
    engine::Size size = ball->getContentSize();
    const bool large = deviceClass() == 8001;
    float shift = 0;
    // The draw that leaves one to go shows the base value and moves left; otherwise the ball shows
    // the multiplier and moves right. Both balls are remembered for displayGamePlayResult, which
    // moves them onto the result panel.
    if (_drawsLeft == 1) {
        ball->setPosition(0.48f * jar.width, 0.78f * jar.height);
        engine::Label* label =
            ballLabel(YQUtils::getNumString(uint64_t(_baseValue), false)->getString(),
                      _free ? 35.0f : 27.0f, 1);
        label->setPosition(0.5f * size.width, 0.55f * size.height);
        ball->addChild(label, 1);
        _valueBall = ball;
        shift = large ? -250.0f : -300.0f;
    } else {
        ball->setPosition(0.5f * jar.width, 0.78f * jar.height);
        engine::Label* label = ballLabel(std::to_string(_multiplier), 45.0f, 2);
        label->setPosition(0.52f * size.width, 0.55f * size.height);
        ball->addChild(label, 1);
        _multiplierBall = ball;
        shift = large ? 360.0f : 300.0f;
    }
    _jar->addChild(ball, 2);
    // The next pick, or the result, starts when the ball has finished its move.
    ball->runAction(
        engine::Sequence::create(engine::MoveBy::create(kBallSeconds, engine::Vec2(shift, 0)),
                                 engine::CallFunc::create([this] { ballSelectAnimation(); })));
    // The sprite replaces the animated ball, and the next pick adds a new animation.
    if (_select) {
        _select->removeFromParentAndCleanup(true);
        _select = nullptr;
    }
}

void LottoMiniBonus::displayGamePlayResult() {
    Flight::play(kJarSound);
    _resultDim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 180));
    _gameLayer->addChild(_resultDim, 1);
    engine::Size size = getContentSize();
    _resultCard = Flight::sprite(std::string(kShared) + "Common/winPopUpBase.png");
    _resultCard->setPosition(0.5f * size.width, 0.5f * size.height);
    finalScaling(_resultCard);
    _resultDim->addChild(_resultCard, 1);
    engine::Size card = _resultCard->getContentSize();
    engine::Sprite* panel = Flight::sprite(std::string(kShared) + "Common/resultInfoPanel.png");
    panel->setPosition(0.5f * card.width, 0.4f * card.height);
    _resultCard->addChild(panel, 1);
    engine::Size panelSize = panel->getContentSize();
    _winLabel =
        engine::Label::createWithTTF(YQUtils::getNumString(uint64_t(_win), false)->getString(),
                                     "fonts/arial_black.ttf", _free ? 50.0f : 40.0f);
    _winLabel->setColor(engine::Color3B(255, 255, 0));
    _winLabel->enableOutline(engine::Color4B(0, 128, 0, 255), 2);
    _winLabel->setPosition(0.5f * panelSize.width, 0.23f * panelSize.height);
    panel->addChild(_winLabel, 2);
    std::string collect = std::string(kShared) + "Common/collect.png";
    _collectButton = button(collect, engine::Vec2(0, 0), 0, [this](engine::Ref* sender) {
        collectButtonClickEventListner(sender);
    });
    _collectButton->setPosition(0.5f * card.width, 0.4f * _collectButton->getContentSize().height);
    addInMenu(_resultCard, _collectButton, 2);

    struct Arrival {
        engine::Sprite* ball;
        float x;
    };
    for (const Arrival& arrival : {Arrival{_valueBall, 0.31f}, Arrival{_multiplierBall, 0.75f}}) {
        engine::Sprite* ball = arrival.ball;
        if (!ball) continue;
        // Taking the ball out of the jar could drop its last reference, so it is held until the
        // panel has it. Its old actions are stopped by hand, since it is removed without cleanup.
        ball->retain();
        ball->stopAllActions();
        ball->removeFromParentAndCleanup(false);
        panel->addChild(ball, 3);
        ball->release();
        ball->runAction(engine::Sequence::create(
            engine::MoveTo::create(
                0.5f, engine::Vec2(arrival.x * panelSize.width, 0.81f * panelSize.height)),
            engine::CallFunc::create([ball] {
                ball->setScaleX(ball->getScaleX() - 0.1f);
                ball->setScaleY(ball->getScaleY() - 0.1f);
            })));
    }
    QMCAppHelper::getInstance()->easyBackOutAnimToPopup(panel, 0.2f);
}

// Collection

void LottoMiniBonus::collectButtonClickEventListner(engine::Ref*) {
    // The button is disabled further down, so a second tap during the coin flight cannot collect
    // again.
    if (!_collectButton || !_collectButton->isEnabled()) return;
    Flight::play(kPlayButton);
    if (_free) {
        // A free win is reported and the free play used up at the tap, before the coins fly.
        // turnPaid reads the flag cleared here to choose the next mode. A paid win skips this,
        // because its purchase has already informed the server.
        ServerData::getInstance()->collectBonus("megacash_ball", _win);
        BonusTimer::getInstance()->setTime("mega_cash_ball_time", 86400);
        BonusTimer::getInstance()->setHaveLottoBonus(false);
    }
    _collectButton->setEnabled(false);
    Flight::play(kCoinSound);
    engine::Size card = _resultCard->getContentSize();
    // The coins are added to this layer, while the start point lies on the scaled card deeper in
    // the tree, so it is converted through world space.
    engine::Vec2 start = convertToNodeSpace(
        _resultCard->convertToWorldSpace(engine::Vec2(0.65f * card.width, 0.25f * card.height)));
    // Must be set before the flight is launched, since the last coin looks for it.
    _afterCollect = [this] { afterCollect(); };
    addbonusCoinsLbl(start);
}

void LottoMiniBonus::addbonusCoinsLbl(const engine::Vec2& start) {
    engine::Size size = getContentSize();
    Flight::Path flight;
    flight.start = start;
    flight.end = engine::Vec2(0.15f * size.width, size.height);
    flight.control = flight.end;
    flight.scale = 1.1f;
    flight.z = 501;
    Flight::launch(this, flight, [this](engine::Node* coin, int number) {
        coin->removeFromParentAndCleanup(true);
        // Each coin removes itself, and the one with the highest number runs the step. The step is
        // moved to a local and the member emptied first, so it runs once. Nothing of the layer is
        // touched after the call, because for a paid win the step removes the layer.
        if (number == Flight::kCoins - 1 && _afterCollect) {
            std::function<void()> step = std::move(_afterCollect);
            _afterCollect = nullptr;
            step();
        }
    });
}

void LottoMiniBonus::afterCollect() {
    GameApplication* app = GameApplication::running();
    if (_purchased) {
        // The purchase road already sent the server the balance with this win.
        userDataInfo::getInstance()->lotto_paid_coins = 0;
        if (app) {
            app->assignRewards(uint64_t(_win), false, BUTTON_CLICK_MEGA_LOTTO, true,
                               ChipsSource::BonusGame);
        } else {
            // Without a running application the win goes straight to the account, so it is still
            // credited.
            GameManager::getInstance()->chipsAccount().credit(uint64_t(_win),
                                                              ChipsSource::BonusGame);
        }
        removeLotto();
        return;
    }
    // The server counts the free win already: nothing is sent.
    Flight::creditOnLobby(_lobby, uint64_t(_win), false);
    if (app) app->setshowingScreen(true);
    // The layer stays open after a free win and offers a paid play.
    turnPaid();
}

void LottoMiniBonus::turnPaid() {
    _baseValue = _multiplier = _win = 0;
    _colours.clear();
    _drawsLeft = Rules::kDraws;
    _values.clear();
    _multipliers.clear();
    _firstWeights.clear();
    _secondWeights.clear();
    if (_gameLayer) {
        // The jar, balls, result card and their children all hang below this layer and go with it,
        // so the pointers below must be cleared before the new play is built.
        _gameLayer->removeFromParentAndCleanup(true);
        _gameLayer = nullptr;
    }
    _jar = nullptr;
    _blackOverlay = nullptr;
    _shuffle = nullptr;
    _select = nullptr;
    _valueBall = _multiplierBall = nullptr;
    _resultDim = nullptr;
    _resultCard = nullptr;
    _collectButton = nullptr;
    _winLabel = nullptr;
    // Read again before dataInitilization, which chooses the weights and draws the new win by it.
    // The background is not part of the game layer, so it stays and only changes its texture.
    _free = BonusTimer::getInstance()->getHaveLottoBonus();
    dataInitilization();
    QMCAppHelper::getInstance()->setTextureForSprite(_background,
                                                     std::string(kShared) + "Paid/bg.png");
    addGamePlayLayer();
}

// Closing

void LottoMiniBonus::closeLotto() {
    // Checked here as well as in removeLotto, so that a repeated close makes no click sound.
    if (_closed) return;
    Flight::play(kClick);
    removeLotto();
}

void LottoMiniBonus::removeLotto() {
    if (_closed) return;
    // Set before anything is taken down, so a call that comes in during the removal returns at
    // once.
    _closed = true;
    // Leaving without a purchase must not keep the drawn win recorded as chips to be paid.
    userDataInfo::getInstance()->lotto_paid_coins = 0;
    if (GameApplication* app = GameApplication::running()) app->setshowingScreen(false);
    unscheduleAllCallbacks();
    // Leaving the parent may drop the last reference while this method is still running, so the
    // layer holds itself until the end. The textures are purged after the children are gone, when
    // their art is no longer in use. The release may run the destructor, so nothing may follow it.
    retain();
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
    engine::TextureCache::getInstance()->removeUnusedTextures();
    release();
}
