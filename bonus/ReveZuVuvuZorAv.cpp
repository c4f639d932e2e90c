/*
 * Runs a box game on one full-screen layer: the player takes a box of their own, opens others
 * stage by stage, and answers an offer between stages until a prize is paid. A box's tag is its
 * index into game.valueList, and later steps find the value by it. Control passes from a tap
 * through boxZoomedIn, openBoxItem, spinOrStop and decide, largely by delayed actions, to an
 * offer, the next pick or the final prize. isBusy is the shared lock over those delays. After
 * collection resetDealNoDealUi deals a new board on the same layer.
 */
#include "bonus/ReveZuVuvuZorAv.h"

#include <algorithm>
#include <cstdio>

#include "app/BonusTimer.h"
#include "app/CustomLabel.h"
#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "app/QMCAppHelper.h"
#include "app/QMUserDefault.h"
#include "app/ZXKResizer.h"
#include "app/userDataInfo.h"
#include "bonus/BoxGameNodes.h"
#include "bonus/BoxGameScreen.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/ParticlePresets.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/StringFormat.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/gaf/GAFObject.h"
#include "engine/ui/Button.h"
#include "lobby/CoinFlightRules.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyBottomBarTags.h"
#include "lobby/PopUpContext.h"
#include "lobby/PopUps.h"
#include "machines/reel_view/QMElementView.h"
#include "machines/reel_view/QMReelView.h"
#include "server/ServerData.h"
#include "store/IAPHandler.h"

using namespace boxgame::screen;

// A layer whose init fails is deleted here and the caller gets null. On success the layer is
// autoreleased, so it lives on only if something retains it, for instance by adding it as a child.
ReveZuVuvuZorAv* ReveZuVuvuZorAv::create(int source) {
    auto* layer = new ReveZuVuvuZorAv(source);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// With music on the whole sound list is preloaded; with only effects on, just the selection sound.
// The destructor makes the same choice when it unloads, so the two branches have to be kept in
// step.
ReveZuVuvuZorAv::ReveZuVuvuZorAv(int sourceArgument) : soundFiles(kSoundFiles) {
    source = sourceArgument;
    if (musicOn()) {
        for (const std::string& file : soundFiles) engine::AudioEngine::preloadEffect(file);
    } else if (soundOn()) {
        engine::AudioEngine::preloadEffect(soundFiles[kSelectionSound]);
    }
}

ReveZuVuvuZorAv::~ReveZuVuvuZorAv() {
    if (musicOn()) {
        for (const std::string& file : soundFiles) engine::AudioEngine::unloadEffect(file);
    } else if (soundOn() && soundFiles.size() > kSelectionSound) {
        engine::AudioEngine::unloadEffect(soundFiles[kSelectionSound]);
    }
    soundFiles.clear();
    // A promotion that opened this layer leaves a flag on the application. It is cleared in the
    // destructor along with the promotion's pop-up index, so this happens however the layer goes
    // away and not only through closePopup.
    GameApplication* application = GameApplication::running();
    if (application && application->promotionOpenedFeature) {
        application->promotionOpenedFeature = false;
        PopUps::getInstance()->removePopUPIndex(POPUP_PROMOTION);
    }
    unscheduleAllCallbacks();
}

bool ReveZuVuvuZorAv::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 220))) return false;
    setTag(MEGA_BONUS_LAYER_TAG);
    collectButtonRef = nullptr;
    countdownLabelRef = nullptr;
    // The free state is read here and handed to both calls. dataInitialization has to come first,
    // since createComponents fills the side boards from game.valueList.
    isFreeGame = userDataInfo::getInstance()->getis_free_deal_no_deal_active() ? 1 : 0;
    dataInitialization(isFreeGame != 0);
    createComponents(isFreeGame != 0, kHome);
    return true;
}

int ReveZuVuvuZorAv::owedPaidGames() {
    return engine::UserDefault::getInstance()->getIntegerForKey(kOwedGamesKey, 0);
}

void ReveZuVuvuZorAv::dataInitialization(bool isFree) {
    game.reset(isFree);
    drawnIndices.clear();
}

// Draws against drawnIndices but does not add its result: the caller has to push it before the
// next call and clear the list when its round of draws is over. addBoxitemOnPanel uses it to deal
// values to boxes, showBoxes to pick the order in which they appear.
int ReveZuVuvuZorAv::GetUniqueNumber() {
    return boxgame::uniqueIndex(drawnIndices, boxgame::sharedDraw);
}

// ---- The board

void ReveZuVuvuZorAv::createComponents(bool isFree, const std::string& folder) {
    blurValueFactor = 1;
    // Locked from the start: picks, the close button and the how-to button check isBusy, so none
    // of them reacts while the board is still coming in.
    isBusy = true;
    animationsOn = GameManager::getInstance()->getDeviceClass() == 2;
    app = GameApplication::running();
    play(kStopMusic);
    play(kStopEffects);
    play(kIntro);

    engine::Director* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    float safe = director->getSafeAreaRect().origin.x;
    // A left inset of 5 or less counts as none. One of 44 moves both side boards 44 inwards, as
    // the left one adds safeX and the right one subtracts it.
    safeX = safe > 5 ? safe : 0;
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    const bool wide = wideDevice();

    engine::Sprite* background = sprite(folder + "background.png");
    background->setPosition(0.5f * W, 0.5f * H);
    addChild(background);
    if (animationsOn) animation(background, folder + "mega_bonus_bg/mega_bonus_bg.gaf", true);

    for (bool left : {true, false}) {
        engine::Sprite* board = fitted(folder + "number_display_bg.png");
        if (left) board->setFlippedX(true);
        if (!wide) board->setScale(board->getScaleX() - 0.3f, board->getScaleY() - 0.22f);
        float w = board->getContentSize().width;
        float y = (wide ? 0.45f : 0.46f) * H;
        board->setPosition(left ? safeX + 0.3f * w : W - 0.3f * w - safeX, y);
        addChild(board, 3);
        if (animationsOn) animation(board, folder + "side_bar/side_bar.gaf", true);
        (left ? leftBoard : rightBoard) = board;
    }

    engine::Sprite* heading = fitted(folder + "heading_text.png");
    if (!wide) heading->setScale(heading->getScaleX() - 0.2f, heading->getScaleY() - 0.2f);
    float headingHeight = heading->getContentSize().height;
    heading->setPosition(0.5f * W, wide ? H - 0.45f * headingHeight
                                        : H - 0.45f * headingHeight - 0.14f * headingHeight);
    addChild(heading);

    std::string bottom = folder + "bottom_button_bg.png";
    playButton = button(bottom, bottom, bottom);
    ZXKResizer::getInstance()->setFinalScaling(playButton);
    playButton->setPosition(0.5f * W, 0.4f * playButton->getContentSize().height);
    playIcon = sprite(std::string(kHome) + "Play.png");
    engine::Size playSize = playButton->getContentSize();
    playIcon->setPosition(0.5f * playSize.width, 0.45f * playSize.height);
    playButton->addChild(playIcon);
    onRelease(playButton, [this] {
        if (!isBusy) howToPlayGame(0);
    });
    addChild(playButton);

    picksLeftText = fitted(std::string(kHome) + "you_have_text_0.png");
    picksLeftText->setPosition(0.5f * W,
                               H - headingHeight - 0.3f * picksLeftText->getContentSize().height);
    addChild(picksLeftText);

    engine::ui::Button* close = button("cross_button.png", "cross_button.png");
    ZXKResizer::getInstance()->setFinalScaling(close);
    if (wide) close->setScale(close->getScaleX() + 0.3f, close->getScaleY() + 0.3f);
    engine::Size closeSize = close->getContentSize();
    close->setPosition(W - 0.6f * closeSize.width, H - 0.85f * closeSize.height);
    close->addTouchEventListener(
        [this](engine::Ref* sender, TouchType type) { buttonTappedCallback(sender, type); });
    addChild(close, 1, kCloseTag);

    // The first half of valueList goes on the left board and the second half on the right;
    // resetDealNoDealUi splits it the same way. The item images depend on the mode: a free game
    // takes them from the board's folder, a paid one from kPaidValues.
    const std::string values = isFree ? folder : std::string(kPaidValues);
    game.valuesInPlay = game.valueList;
    std::vector<int> low(game.valueList.begin(), game.valueList.begin() + boxgame::kBoxes / 2);
    std::vector<int> high(game.valueList.begin() + boxgame::kBoxes / 2, game.valueList.end());
    leftMenu = engine::Menu::create();
    leftMenu->setPosition(0, 0);
    leftBoard->addChild(leftMenu);
    addMenuitemOnPanel(leftMenu, low, leftBoard, values, 0);
    rightMenu = engine::Menu::create();
    rightMenu->setPosition(0, 0);
    rightBoard->addChild(rightMenu);
    addMenuitemOnPanel(rightMenu, high, rightBoard, values, 1);

    boxBoard = sprite(folder + "blank_Box.png");
    boardHolder = engine::Node::create();
    boardHolder->setContentSize(boxBoard->getContentSize());
    ZXKResizer::getInstance()->setFinalScaling(boardHolder);
    if (!wide) {
        boardHolder->setScale(boardHolder->getScaleX() - 0.3f, boardHolder->getScaleY() - 0.22f);
    }
    boardHolder->setPosition(0.5f * W, 0.5f * H);
    boxBoard->setPosition(0, 0);
    boardHolder->addChild(boxBoard);
    addChild(boardHolder);
    addBoxitemOnPanel(boxBoard);

    // The resting places are stored before the boards are pushed off screen. runEntrance and
    // resetDealNoDealUi steer by them, so storing them after the two moves would bring the boards
    // to rest outside the view.
    leftHomeX = leftBoard->getPositionX();
    rightHomeX = rightBoard->getPositionX();
    leftBoard->setPositionX(-leftBoard->getContentSize().width);
    rightBoard->setPositionX(W + rightBoard->getContentSize().width);
    scheduleOnce([this](float) { runEntrance(); }, 0.1f, "boxGameEntrance");

    // At z 2 the dim layer covers the boxes and the close button (1) but stays under the side
    // boards (3), so the values can still be read while a reel at z 20 is open.
    dimLayer = dimmer(160);
    dimLayer->setPosition(0, 0);
    dimLayer->setVisible(false);
    addChild(dimLayer, 2, kDimLayerTag);
}

void ReveZuVuvuZorAv::addMenuitemOnPanel(engine::Menu* menu, const std::vector<int>& values,
                                         engine::Node* board, const std::string& folder, int side) {
    float boardWidth = board->getContentSize().width;
    for (size_t i = 0; i < values.size(); ++i) {
        int value = values[i];
        // The third image is the disabled look: decide disables the item of an opened value, and
        // the faded picture then shows by itself.
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            numbered(folder, value), numbered(folder, value), numbered(folder, value, "_fade.png"));
        if (!item) continue;
        float h = item->getContentSize().height;
        // Items start outside their board, left ones at minus one board width and right ones at
        // two, and the entrance brings them to the middle. With an item height of 100 the first
        // stands at y 90 and the next at 177, so neighbours overlap by 13.
        item->setPosition(side == 0 ? -boardWidth : 2 * boardWidth,
                          140 + float(i) * 0.87f * h - 0.5f * h);
        // The tag is the value itself, which is how valueItem finds the item later; two items with
        // the same value could not be told apart.
        item->setTag(value);
        menu->addChild(item);
    }
}

void ReveZuVuvuZorAv::addBoxitemOnPanel(engine::Node* board) {
    boxButtons.clear();
    engine::Size boardSize = board->getContentSize();
    float x = 0.17f * boardSize.width;
    float y = 0.1f * boardSize.height;
    std::string reel = std::string(kHome) + "reel.png";
    for (int n = 1; n <= boxgame::kBoxes; ++n) {
        engine::ui::Button* box = button(reel, reel, reel);
        box->setPosition(x, y);
        // The tag is the random index of the value hidden in the box, while n is only the number
        // painted on it. A box painted 1 with tag 7 holds valueList[7], so the painted number must
        // not be used to look up a value.
        int tag = GetUniqueNumber();
        drawnIndices.push_back(tag);
        box->setTag(tag);
        board->addChild(box);
        engine::Size size = box->getContentSize();
        // Four boxes make a row. Box 4 ends the first one; box 5 starts again at the first x, 0.98
        // of a box height further on, so rows overlap by 2%.
        if (n % 4 != 0) {
            x += size.width;
        } else {
            x = 0.17f * boardSize.width;
            y += 0.98f * size.height;
        }
        if (animationsOn) {
            if (engine::GAFObject* idle =
                    animation(box, std::string(kHome) + "small_reel/small_reel.gaf", false, 0,
                              kBoxAnimationTag, false)) {
                idle->gotoAndStop(1);
            }
        }
        box->setVisible(false);
        box->addTouchEventListener(
            [this](engine::Ref* sender, TouchType type) { buttonTappedCallback(sender, type); });
        CustomLabel* number = CustomLabel::createWithTTF(std::to_string(n), "fonts/Arimo-Bold.ttf",
                                                         30, engine::Size(30, 30), 10);
        if (number) {
            number->setTextNumber(n);
            number->setTag(tag);
            number->setPosition(0.77f * size.width, 0.82f * size.height);
            number->setTextColor(engine::Color4B::WHITE);
            number->enableOutline(engine::Color4B(24, 1, 25, 255), 2);
            number->enableShadow(engine::Color4B(24, 1, 25, 255), engine::Size(0, -3), 3);
            box->addChild(number);
        }
        boxButtons.push_back(box);
    }
    // The same list orders the entrance in showBoxes, so it must not carry the dealt tags over.
    drawnIndices.clear();
}

void ReveZuVuvuZorAv::removeChildsOnLayer(engine::Node* node) {
    if (node) node->removeAllChildrenWithCleanup(true);
}

void ReveZuVuvuZorAv::boxAnimation(bool start) {
    if (!animationsOn) return;
    for (engine::ui::Button* box : boxButtons) {
        auto* idle = dynamic_cast<engine::GAFObject*>(box->getChildByTag(kBoxAnimationTag));
        // The own box and opened boxes lost this child when they were tapped, so only boxes still
        // untouched animate.
        if (!idle) continue;
        if (start) {
            idle->playSequence("small_reel_start", true);
            idle->start();
        } else {
            idle->stop();
        }
    }
}

// Brings in what createComponents left off screen. The boards slide past their resting place and
// stop 10 units outside it, each item follows 0.2 s after the one before on its board, and
// showBoxes runs on its own delay beside them.
void ReveZuVuvuZorAv::runEntrance() {
    play(kBoardsIn);
    leftBoard->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f),
         engine::MoveTo::create(0.2f, engine::Vec2(leftHomeX + 10, leftBoard->getPositionY())),
         engine::MoveTo::create(0.2f, engine::Vec2(leftHomeX - 10, leftBoard->getPositionY())),
         engine::DelayTime::create(0.25f), engine::CallFunc::create([] { play(kItemsIn); })}));
    rightBoard->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f),
         engine::MoveTo::create(0.2f, engine::Vec2(rightHomeX - 10, rightBoard->getPositionY())),
         engine::MoveTo::create(0.2f, engine::Vec2(rightHomeX + 10, rightBoard->getPositionY()))}));
    for (engine::Menu* menu : {leftMenu, rightMenu}) {
        engine::Node* board = menu->getParent();
        float w = board->getContentSize().width;
        const std::vector<engine::Node*>& items = menu->getChildren();
        for (size_t i = 0; i < items.size(); ++i) {
            engine::Node* item = items[i];
            float y = item->getPositionY();
            item->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.4f + 0.2f * float(i)),
                 engine::MoveTo::create(0.12f, engine::Vec2(0.62f * w, y)),
                 engine::MoveTo::create(0.05f, engine::Vec2(0.5f * w, y))}));
        }
    }
    showBoxes(true);
}

// Pops the boxes up in random order, the k-th one 0.1 * k seconds after the first. thenWelcome
// separates the first opening of the layer from a rebuild after a game, which shows no welcome.
void ReveZuVuvuZorAv::showBoxes(bool thenWelcome) {
    boxBoard->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5f), engine::CallFunc::create([this, thenWelcome] {
            const std::vector<engine::Node*> boxes = boxBoard->getChildren();
            drawnIndices.clear();
            for (size_t k = 0; k < boxes.size() && k < size_t(boxgame::kBoxes); ++k) {
                int j = GetUniqueNumber();
                drawnIndices.push_back(j);
                if (size_t(j) >= boxes.size()) continue;
                engine::Node* box = boxes[size_t(j)];
                box->setScale(0.7f);
                auto* idle = dynamic_cast<engine::GAFObject*>(box->getChildByTag(kBoxAnimationTag));
                box->runAction(engine::EaseQuadIn::create(engine::Sequence::create(
                    {engine::DelayTime::create(0.1f * float(k)), engine::Show::create(),
                     engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(0.2f),
                     engine::CallFunc::create([this, idle] {
                         if (animationsOn && idle) {
                             idle->playSequence("small_reel_start", true);
                             idle->start();
                         }
                     })})));
            }
            drawnIndices.clear();
            if (thenWelcome) {
                // The last box starts at 0.1 * (kBoxes - 1) and takes 0.4 s, so the welcome
                // follows 0.9 s after the last box is done.
                float delay = boxes.empty() ? 1.2f : 0.1f * boxgame::kBoxes + 1.2f;
                scheduleOnce([this](float dt) { addGirlWelcome(dt); }, delay, "boxGameWelcome");
            }
        })));
}

// f is the place in from the screen edge as a share of the board's width. Each board runs to f and
// falls back by 0.05: with f 0.5, a width of 400 and no inset the left one goes to 200 and settles
// at 180. The whole move takes 1.5 times t.
void ReveZuVuvuZorAv::moveLeftAndRightPanel(float f, float t) {
    const float W = visibleSize.width;
    float lw = leftBoard->getContentSize().width;
    float ly = leftBoard->getPositionY();
    leftBoard->runAction(engine::Sequence::create(
        engine::MoveTo::create(t, engine::Vec2(safeX + f * lw, ly)),
        engine::MoveTo::create(t / 2, engine::Vec2(safeX + (f - 0.05f) * lw, ly))));
    float rw = rightBoard->getContentSize().width;
    float ry = rightBoard->getPositionY();
    rightBoard->runAction(engine::Sequence::create(
        engine::MoveTo::create(t, engine::Vec2(W - f * rw - safeX, ry)),
        engine::MoveTo::create(t / 2, engine::Vec2(W - (f - 0.05f) * rw - safeX, ry))));
}

void ReveZuVuvuZorAv::showPicksLeft() {
    if (picksLeftText) {
        picksLeftText->setTexture(
            numbered(std::string(kHome) + "you_have_text_", std::max(game.picksLeft, 0)));
    }
}

engine::ui::Button* ReveZuVuvuZorAv::boxWithTag(int tag) const {
    for (engine::ui::Button* box : boxButtons)
        if (box->getTag() == tag) return box;
    return nullptr;
}

engine::ui::Button* ReveZuVuvuZorAv::closeButton() const {
    return dynamic_cast<engine::ui::Button*>(getChildByTag(kCloseTag));
}

engine::MenuItem* ReveZuVuvuZorAv::valueItem(int value) const {
    for (engine::Menu* menu : {leftMenu, rightMenu}) {
        if (!menu) continue;
        if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(value))) return item;
    }
    return nullptr;
}

// One handler serves the boxes and the close button. It acts on release only and ignores taps
// while isBusy is set, so closing has to wait as well. A box must also be enabled and still listed
// in boxButtons, which noDealPressed shortens for the last stage.
void ReveZuVuvuZorAv::buttonTappedCallback(engine::Ref* sender, TouchType event) {
    if (event != TouchType::ENDED || isBusy) return;
    auto* tapped = dynamic_cast<engine::ui::Button*>(sender);
    if (!tapped) return;
    if (tapped->getTag() == kCloseTag) return closePopup();
    if (!tapped->isEnabled() ||
        std::find(boxButtons.begin(), boxButtons.end(), tapped) == boxButtons.end())
        return;
    stopLocked = false;
    // Held until boxZoomedIn for the own box, or until decide or an answered offer for an opened
    // one. A new path that ends without clearing it would leave the board dead.
    isBusy = true;
    play(kBoxSound);
    int tag = tapped->getTag();
    openedBoxTag = tag;
    game.picksLeft -= 1;
    engine::Node* idle = tapped->getChildByTag(kBoxAnimationTag);
    // A stage of one pick is the choice of the own box: it stays closed and turns golden, the
    // close button goes, and a free game tells the server that play has begun. In other stages the
    // tapped box gets a shadow and goes on to be opened.
    if (game.picksInStage == 1) {
        if (engine::ui::Button* close = closeButton()) {
            close->setVisible(false);
            close->setEnabled(false);
        }
        if (isFreeGame) ServerData::getInstance()->callDealNoDealService("PLAY", 0);
        ownBoxButton = tapped;
        if (idle) idle->removeFromParent();
        std::string golden = std::string(kHome) + "golden_reel.png";
        tapped->loadTextures(golden, golden, golden);
    } else {
        if (idle) idle->removeFromParent();
        engine::Sprite* shadow = sprite(std::string(kHome) + "reel_shadow.png");
        engine::Size size = tapped->getContentSize();
        shadow->setPosition(0.5f * size.width, 0.5f * size.height);
        tapped->addChild(shadow, 1);
    }
    showPicksLeft();
    engine::GAFObject* effect =
        animation(tapped, std::string(kZoom) + "zoom_reel_spin_effect/zoom_reel_spin_effect.gaf",
                  false, 10, tag);
    // Without the effect its finished callback would never come and isBusy would stay set, so the
    // next step is called directly.
    if (!effect) return boxZoomedIn(tapped);
    effect->setAnimationFinishedPlayCallback([this, tapped](engine::GAFObject* done) {
        done->setAnimationFinishedPlayCallback(nullptr);
        done->stop();
        boxZoomedIn(tapped);
    });
}

// Second half of a tap, run once the spin effect is over. The own box is only recorded and
// disabled, and the board is free again. Another box goes on to openBoxItem with isBusy still set,
// and decide later releases it or leads to an offer.
void ReveZuVuvuZorAv::boxZoomedIn(engine::ui::Button* box) {
    int tag = box->getTag();
    if (game.picksInStage == 1) {
        game.chooseOwnBox(tag);
        box->setEnabled(false);
        boxAnimation(true);
        isBusy = false;
        return;
    }
    boxAnimation(false);
    box->setEnabled(false);
    game.openedBoxes.push_back(tag);
    openBoxItem(tag, false, tag == game.ownBoxTag);
    int value = game.valueList[size_t(tag)];
    // The value is put on the box while the reel is in front of the board, so it is already there
    // when the reel closes.
    box->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f), engine::CallFunc::create([box, value] {
            engine::Sprite* shown = sprite(numbered(kZoom, value));
            engine::Size size = box->getContentSize();
            shown->setPosition(0.5f * size.width, 0.6f * size.height);
            shown->setScale(0.3f);
            box->addChild(shown);
        })));
}

void ReveZuVuvuZorAv::closePopup() {
    play(kStopMusic);
    play(kClick);
    if (Lobby* lobby = PopUpContext::runningLobby()) {
        lobby->setKeyboardEnabled(true);
        lobby->setShowingScreen(false);
        if (app) app->setshowingScreen(false);
        lobby->pauseResumeButtonGAFAnimations();
    }
    for (engine::ui::Button* box : boxButtons) {
        box->removeAllChildrenWithCleanup(true);
        box->removeFromParentAndCleanup(true);
    }
    boxButtons.clear();
    play(kLobbyMusic, true);
    // Stops a pending entrance or welcome, which would otherwise run after its nodes are gone.
    unscheduleAllCallbacks();
    // Removal from the parent may drop the last reference, and more code follows it, so the layer
    // holds on to itself until the release at the end.
    retain();
    emptyAndRemove(playButton);
    playButton = nullptr;
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
    dropUnusedTextures();
    release();
}

// ---- The zoom reel

void ReveZuVuvuZorAv::openBoxItem(int boxTag, bool reveal, bool isOwnBox) {
    // The result is fixed before the reel turns: the value comes from the tag and leaves play at
    // once, and the spin only shows it. A tag outside the boxes opens nothing, as it would index
    // past valueList. reveal marks the look into the own box after a deal.
    if (boxTag < 0 || boxTag >= boxgame::kBoxes) return;
    stopLocked = true;
    int value = game.valueList[size_t(boxTag)];
    zoomNode = nullptr;
    game.removeFromPlay(value);

    zoomNode = boxgame::nodes::zoomReelFrame(visibleSize);
    zoomNode->setTag(boxTag);
    engine::Size zoomSize = zoomNode->getContentSize();
    engine::Node* zoomSprite = zoomNode->getChildByTag(kZoomSpriteTag);
    engine::Size spriteSize = zoomSprite->getContentSize();
    auto* reelView = static_cast<QMReelView*>(zoomSprite->getChildByTag(kReelViewTag));
    blurStrip = constructBlurReel(reelView);
    reelView->addChild(blurStrip);
    reelView->setBlurNode(blurStrip);
    zoomReelViews.assign(1, reelView);

    // The value is a child of this layer, not of the reel frame, so its spot at 0.5 of the width
    // and 0.6 of the height goes through world space. This has to happen before getScaleEffect
    // shrinks the frame to a tenth, or the spot would be worked out from the small frame.
    engine::Vec2 at = convertToNodeSpace(
        zoomNode->convertToWorldSpace(engine::Vec2(0.5f * zoomSize.width, 0.6f * zoomSize.height)));
    QMElementView* valueView = QMElementView::initWithFrameAndNumber(
        at, boxTag, false, QMElementView::kImagePathKind, numbered(kZoom, value));
    if (valueView) {
        ZXKResizer::getInstance()->setFinalScaling(valueView);
        valueView->setVisible(false);
        addChild(valueView, 21, kValueViewTag);
        reelView->resultViews.assign(1, valueView);
    }
    valueViewRef = valueView;
    // A second, see-through copy of the value, which flyValue sends to the side board while the
    // view in the reel stays where it is.
    flyingValue = sprite(numbered(kZoom, value));
    flyingValue->setOpacity(150);
    flyingValue->setVisible(false);
    flyingValue->setPosition(at);
    addChild(flyingValue, 21);

    blurStrip->setVisible(true);
    reelView->startRollingReel();
    // This is the waiting speed; the first press on the button or the handle multiplies it by 9.
    reelView->setSpeed(kIdleSpeed);
    reelView->startSpin();

    if (animationsOn) {
        animation(zoomSprite, std::string(kZoom) + "zoom_reel_spin/zoom_reel_spin.gaf", false, 0,
                  kZoomSpriteTag, false);
    }
    std::string spinBg = std::string(kZoom) + "spin_bg.png";
    spinButtonRef = button(spinBg, spinBg);
    spinButtonRef->setPosition(0.5f * spriteSize.width, 0.2f * spriteSize.height);
    if (animationsOn) animation(spinButtonRef, std::string(kZoom) + "spin/spin.gaf", true, 0, 1);
    engine::Sprite* spinText = sprite(std::string(kZoom) + "spin_text.png");
    engine::Size spinSize = spinButtonRef->getContentSize();
    spinText->setPosition(0.5f * spinSize.width, 0.53f * spinSize.height);
    spinButtonRef->addChild(spinText, 0, kSpinTextTag);
    onRelease(spinButtonRef, [this] { spinOrStop(); });
    zoomSprite->addChild(spinButtonRef, 0, kSpinButtonTag);
    std::string handle = std::string(kZoom) + "handle.png";
    handleButton = button(handle, handle);
    handleButton->setAnchorPoint(engine::Vec2(1, 0));
    handleButton->setPosition(0.88f * spriteSize.width, 0.49f * spriteSize.height);
    if (animationsOn) {
        if (engine::GAFObject* lever =
                animation(handleButton, std::string(kZoom) + "reel_handle/reel_handle.gaf", false,
                          0, kLeverAnimationTag, false)) {
            lever->gotoAndStop(1);
            lever->playSequence("reel_spin_normal", false);
        }
    }
    onRelease(handleButton, [this] { spinOrStop(); });
    zoomSprite->addChild(handleButton);
    spinPending = true;

    getScaleEffect(zoomNode);
    addChild(zoomNode, 20);
    dimLayer->setVisible(true);
    // The layer darkens from 160 to 220 when the reel has almost finished growing, 0.3 s into an
    // effect of 0.36 s.
    dimLayer->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.3f), engine::CallFunc::create([this] {
                                     play(kReelShown);
                                     dimLayer->setOpacity(220);
                                 })));
    moveLeftAndRightPanel(wideDevice() ? 0.5f : 0.4f, 0.2f);
    // The label shows only for the own box, and in normal play only once more than two offers were
    // refused. It hangs on the dim layer and not on the reel, so closeZoomReel has to remove it by
    // its tag.
    if (isOwnBox && (reveal || game.offersRefused > 2)) {
        engine::Sprite* label = sprite(std::string(kHome) + "bottom_button_bg.png");
        engine::Sprite* locked = sprite(std::string(kHome) + "locked_reel.png");
        engine::Size size = label->getContentSize();
        locked->setPosition(0.5f * size.width, 0.4f * size.height);
        label->addChild(locked, 0, kReelViewTag);
        label->setPosition(0.5f * visibleSize.width, 0.6f * size.height);
        dimLayer->addChild(label, 5, kReelViewTag);
    }
    play(kStopMusic);
    play(kStopEffects);
    play(kIdleReelSound, true);
    // The decision after the stop needs the mode the reel was opened in.
    zoomNode->setName(reveal ? "reveal" : "pick");
}

engine::Node* ReveZuVuvuZorAv::constructBlurReel(QMReelView* view) {
    engine::Node* strip = engine::Node::create();
    // This picture only lends its height h, which sizes the strip and stands in for elements that
    // report no height of their own.
    engine::Sprite* probe = sprite(std::string(kZoom) + "5.png");
    float h = probe->getContentSize().height;
    float width = view->getContentSize().width;
    for (size_t i = 0; i < boxgame::kBlurValues.size(); ++i) {
        int value = boxgame::kBlurValues[i] * blurValueFactor;
        QMElementView* element = QMElementView::initWithFrameAndNumber(
            engine::Vec2(0, 0), value, false, QMElementView::kImagePathKind,
            numbered(kZoom, value));
        if (!element) continue;
        float hi = element->getContentSize().height > 0 ? element->getContentSize().height : h;
        // The column starts six heights below the strip's origin. With h 100 throughout, element 0
        // is at -550 and element 6 at 50, the first one inside a strip that is 600 high.
        element->setPosition(0.5f * width, (float(i) + 0.5f) * hi - 6 * h);
        element->curve = view->curve;
        element->centreY = 0.5f * view->getContentSize().height;
        element->setCascadeOpacityEnabled(true);
        view->strip.push_back(element);
        strip->addChild(element);
    }
    strip->setContentSize(engine::Size(width, 6 * h));
    strip->setCascadeOpacityEnabled(true);
    strip->setVisible(false);
    return strip;
}

// Grows a node from a tenth of its size, through 1.1, to its full size. The present scale is read
// first and every step is relative to it, so the scaling has to be final before the call: a node
// at 0.8 goes 0.08, 0.88, 0.8.
void ReveZuVuvuZorAv::getScaleEffect(engine::Node* node) {
    float sx = node->getScaleX();
    float sy = node->getScaleY();
    node->setOpacity(0);
    node->setScale(0.1f * sx, 0.1f * sy);
    node->runAction(engine::EaseQuadIn::create(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(0.21f, 255),
                              engine::ScaleTo::create(0.21f, 1.1f * sx, 1.1f * sy)),
        engine::ScaleTo::create(0.15f, sx, sy))));
}

// Serves the spin button and the handle alike, with two flags telling the presses apart. The first
// press finds spinPending set and speeds the reel up, the second stops it, and stopLocked swallows
// further ones. openBoxItem sets both flags, so a stop cannot come before a spin.
void ReveZuVuvuZorAv::spinOrStop() {
    if (zoomReelViews.empty() || !zoomNode) return;
    QMReelView* reelView = zoomReelViews.front();
    engine::Node* zoomSprite = zoomNode->getChildByTag(kZoomSpriteTag);
    auto* reelAnimation =
        zoomSprite ? dynamic_cast<engine::GAFObject*>(zoomSprite->getChildByTag(kZoomSpriteTag))
                   : nullptr;
    if (spinPending) {
        play(kStopMusic);
        play(kLever);
        spinPending = false;
        reelView->setSpeed(reelView->getSpeed() * 9);
        if (spinButtonRef) {
            if (auto* text =
                    dynamic_cast<engine::Sprite*>(spinButtonRef->getChildByTag(kSpinTextTag)))
                text->setTexture(std::string(kZoom) + "stop_text.png");
        }
        if (animationsOn) {
            if (auto* lever = dynamic_cast<engine::GAFObject*>(
                    handleButton ? handleButton->getChildByTag(kLeverAnimationTag) : nullptr)) {
                lever->playSequence("reel_spin_handle", false);
                lever->setAnimationFinishedPlayCallback([](engine::GAFObject* done) {
                    done->setAnimationFinishedPlayCallback(nullptr);
                    done->stop();
                });
            }
            if (reelAnimation) reelAnimation->playSequence("zoom_reel_spin_effect", true);
        }
        play(kRaceSound, true);
        stopLocked = false;
        return;
    }
    if (stopLocked) return;
    play(kStopMusic);
    stopLocked = true;
    // The stop is a swap: the real value appears as the strip disappears, so it does not matter
    // which element the strip had reached.
    if (valueViewRef) valueViewRef->setVisible(true);
    if (blurStrip) blurStrip->setVisible(false);
    reelView->stopRollingReel(true);
    reelView->stopSpin();
    play(kReelStop);
    if (animationsOn && reelAnimation) reelAnimation->playSequence("zoom_reel_spin_normal", false);
    const bool reveal = zoomNode->getName() == "reveal";
    const int tag = zoomNode->getTag();
    // The value sets off after 0.8 s and needs 0.7 s to land, 0.5 flying and 0.2 shrinking; decide
    // comes 0.9 s after it sets off. A gap shorter than the flight would let closeZoomReel remove
    // the sprite before it lands.
    zoomNode->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.8f), engine::CallFunc::create([this, tag, reveal] {
             flyValue(game.valueList[size_t(tag)], reveal);
         }),
         engine::DelayTime::create(0.9f),
         engine::CallFunc::create([this, reveal] { decide(reveal); })}));
}

void ReveZuVuvuZorAv::flyValue(int value, bool) {
    // The target is the value's item on its side board, brought into this layer's coordinates. A
    // value without an item there does not fly, but decide still runs, since spinOrStop has
    // scheduled it.
    engine::MenuItem* item = valueItem(value);
    if (!item || !flyingValue) return;
    engine::Vec2 target =
        convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition()));
    engine::Vec2 from = valueViewRef ? valueViewRef->getPosition() : flyingValue->getPosition();
    engine::TextureCache::getInstance()->addImage("spinglow2.png");
    if (engine::ParticleFlower* glow = engine::ParticleFlower::createWithTotalParticles(700)) {
        glow->setPosition(from);
        addChild(glow, 23, kParticleTag);
        glow->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, target),
                                                 engine::RemoveSelf::create()));
    }
    engine::Sprite* flying = flyingValue;
    // The value view was scaled to the screen in openBoxItem and the flying sprite was not, so it
    // borrows that scale to leave the reel at the same size.
    float sx = valueViewRef ? valueViewRef->getScaleX() : 1;
    float sy = valueViewRef ? valueViewRef->getScaleY() : 1;
    flying->setScale(sx, sy);
    flying->setVisible(true);
    flying->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.5f, target), engine::ScaleTo::create(0.2f, 0),
         engine::CallFunc::create([item, flying, sx, sy] {
             animation(item, std::string(kHome) + "side_bar_effect/side_bar_effect.gaf", false, 10);
             play(kValueLands);
             flying->setVisible(false);
             flying->setScale(sx, sy);
         })}));
}

// Settles the opened box after the stop and picks what follows: a reveal leads to a new game,
// picks left over unlock the board, a used-up stage brings an offer, and the final stage pays.
void ReveZuVuvuZorAv::decide(bool reveal) {
    if (!zoomNode) return;
    int tag = zoomNode->getTag();
    if (engine::MenuItem* item = valueItem(game.valueList[size_t(tag)])) item->setEnabled(false);
    game.eliminate(tag);
    if (reveal) {
        closeZoomReel();
        isBusy = true;
        // A reveal comes after a collected deal, and congratsPopUp has dropped the free state by
        // then, so the next game is set up as a paid one.
        resetDealNoDealUi(false);
        return;
    }
    if (!game.finalStage()) {
        closeZoomReel();
        moveLeftAndRightPanel(0.35f, 0.2f);
        // isBusy stays set under the offer; dealPressed and noDealPressed do nothing unless they
        // find it so.
        if (game.picksLeft == 0) {
            runAction(
                engine::Sequence::create(engine::DelayTime::create(0.2f),
                                         engine::CallFunc::create([this] { showOfferPopUp(); })));
        } else {
            isBusy = false;
            boxAnimation(true);
        }
        return;
    }
    if (tag == game.ownBoxTag) ownBoxButton = nullptr;
    payFinalPrize();
    // The reel closes at 1.5 s and the boards take 0.3 s more to settle, both before payFinalPrize
    // opens the result at 2.0 s.
    engine::Node* closing = zoomNode;
    closing->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.5f), engine::CallFunc::create([this] {
                                     closeZoomReel();
                                     moveLeftAndRightPanel(0.35f, 0.2f);
                                 })));
}

void ReveZuVuvuZorAv::payFinalPrize() {
    // The prize is asked for after decide has eliminated the opened box. Its item pulses 6 times
    // for 0.2 s, 1.2 s in all, which is over before the result opens.
    int prize = game.closedValue();
    if (engine::MenuItem* item = valueItem(prize)) {
        item->runAction(
            engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.2f),
                                                            engine::ScaleTo::create(0.1f, 1.0f)),
                                   6));
    }
    runAction(
        engine::Sequence::create(engine::DelayTime::create(2.0f), engine::CallFunc::create([this] {
                                     game.settleFinal();
                                     congratsPopUp(false);
                                 })));
}

// Takes the reel apart and readies the board again. The flying value and the value view are
// children of this layer and are removed one by one; the strip, the spin button and the handle go
// with zoomNode, so only their pointers are cleared. They have to be null afterwards, as other
// steps test them to see whether a reel is open.
void ReveZuVuvuZorAv::closeZoomReel() {
    if (flyingValue) flyingValue->removeFromParent();
    flyingValue = nullptr;
    if (valueViewRef) valueViewRef->removeFromParent();
    valueViewRef = nullptr;
    blurStrip = nullptr;
    spinButtonRef = nullptr;
    handleButton = nullptr;
    if (zoomNode) emptyAndRemove(zoomNode);
    zoomNode = nullptr;
    zoomReelViews.clear();
    play(kMusic, true);
    dimLayer->setVisible(false);
    while (engine::Node* label = dimLayer->getChildByTag(kReelViewTag)) label->removeFromParent();
    dimLayer->setOpacity(160);
    if (playButton) {
        // The scale is read before the pulse so that the button returns to its fitted size; three
        // rounds take 0.6 s.
        float sx = playButton->getScaleX();
        float sy = playButton->getScaleY();
        playButton->runAction(engine::Repeat::create(
            engine::Sequence::create(engine::ScaleTo::create(0.1f, sx + 0.1f, sy + 0.1f),
                                     engine::ScaleTo::create(0.1f, sx, sy)),
            3));
    }
}

// ---- Offers, the result, collection and reset

void ReveZuVuvuZorAv::showOfferPopUp() {
    dropUnusedTextures();
    // The offer has to be worked out first: the units, the history and the amount below are read
    // from the game after this call.
    game.bankerOffer();
    offerUnits = boxgame::unitsText(game.currentOffer, game.valueUnit);
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    offerLayerRef = dimmer(160);
    swallowTouches(offerLayerRef);
    addChild(offerLayerRef, 500);

    engine::Sprite* dealer = fitted(std::string(kOffer) + "dealer_girl.png");
    dealer->setPosition(0.4f * dealer->getContentSize().width, 0.42f * H);
    // Stays hidden until the background has grown in, 0.5 s after the pop-up opens.
    dealer->setVisible(false);
    if (animationsOn) {
        animation(dealer, std::string(kOffer) + "dealer_girl/dealer_girl.gaf", true);
    } else {
        dealer->setTexture(std::string(kHome) + "welcome_girl.png");
        dealer->setFlippedX(true);
    }
    offerLayerRef->addChild(dealer, 1);
    engine::Sprite* background = fitted(std::string(kOffer) + "dealer_popup_background.png");
    background->setPosition(0.55f * W, 0.5f * H);
    offerLayerRef->addChild(background, 1);
    engine::Size size = background->getContentSize();
    if (animationsOn) {
        animation(background,
                  std::string(kOffer) + "dealer_popup_background/dealer_popup_background.gaf",
                  true);
    }
    // The offers in the history run down the right side, each 1.7 label heights below the last and
    // cut to whole units: on a background 600 high with labels 30 high they stand at 390, 339 and
    // 288.
    float y = float(int(0.65f * size.height));
    for (int offer : game.offerHistory) {
        engine::Label* past = engine::Label::createWithTTF(std::to_string(offer), kAmountFont, 30);
        if (!past) {
            past = engine::Label::create();
            past->setString(std::to_string(offer));
        }
        past->setTag(offer);
        past->setPosition(0.91f * size.width, y);
        background->addChild(past);
        y = float(int(y - 1.7f * past->getContentSize().height));
    }
    engine::Label* amount =
        amountLabel(GameManager::getCurrencyFormatOfNumber(game.currentOffer), 60);
    amount->setPosition(0.45f * size.width, 0.72f * size.height);
    background->addChild(amount);
    engine::Label* units = unitsLabel(offerUnits, game.valueUnit, 60);
    units->setPosition(0.45f * size.width, 0.5f * size.height);
    background->addChild(units);

    dealButtonRef = button(std::string(kOffer) + "accept_button.png",
                           std::string(kOffer) + "accept_pressed_button.png",
                           std::string(kOffer) + "accept_pressed_button.png");
    engine::Size dealSize = dealButtonRef->getContentSize();
    dealButtonRef->setPosition(0.42f * size.width + 0.66f * dealSize.width,
                               0.66f * dealSize.height);
    onRelease(dealButtonRef, [this] { dealPressed(); });
    background->addChild(dealButtonRef);
    noDealButtonRef = button(std::string(kOffer) + "reject_button.png",
                             std::string(kOffer) + "reject_pressed_button.png",
                             std::string(kOffer) + "reject_pressed_button.png");
    engine::Size noDealSize = noDealButtonRef->getContentSize();
    noDealButtonRef->setPosition(0.42f * size.width - 0.66f * noDealSize.width,
                                 0.66f * noDealSize.height);
    onRelease(noDealButtonRef, [this] { noDealPressed(); });
    background->addChild(noDealButtonRef);
    for (engine::ui::Button* answer : {dealButtonRef, noDealButtonRef}) {
        if (engine::GAFObject* shine =
                animation(answer, std::string(kOffer) + "dealer_button/dealer_button.gaf", true)) {
            shine->setPosition(0, dealSize.height);
        }
    }

    // Read before the scale goes to 0. The growth ends on these and not on 1, because the
    // background was fitted to the screen.
    float sx = background->getScaleX();
    float sy = background->getScaleY();
    background->setScale(0);
    background->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.2f, sx, sy),
         engine::CallFunc::create([dealer] { dealer->setVisible(true); })}));
    play(kPopupSound);
    QMCAppHelper::getInstance()->fadeLayerAnimToPopup(offerLayerRef, 0.2f);
}

// isBusy works the other way round here: it is set while the offer is open, and the first answer
// clears it. A second tap, or one on the other button, in the 0.3 s before the layer goes then
// does nothing.
void ReveZuVuvuZorAv::dealPressed() {
    if (!isBusy || !offerLayerRef) return;
    isBusy = false;
    play(kClick);
    game.deal();
    engine::LayerColor* layer = offerLayerRef;
    runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                       engine::CallFunc::create([this, layer] {
                                           if (offerLayerRef == layer) offerLayerRef = nullptr;
                                           dealButtonRef = noDealButtonRef = nullptr;
                                           emptyAndRemove(layer);
                                           isBusy = true;
                                           congratsPopUp(true);
                                       })));
}

// Guards itself like dealPressed but leaves isBusy clear, so picking can go on. In the last stage
// the board is cut down to the boxes still closed, and the own box, disabled since it was chosen,
// can be opened as well.
void ReveZuVuvuZorAv::noDealPressed() {
    if (!isBusy || !offerLayerRef) return;
    isBusy = false;
    play(kClick);
    game.noDeal();
    if (game.finalStage()) {
        if (ownBoxButton) ownBoxButton->setEnabled(true);
        // Removed boxes have to leave boxButtons too, since closePopup and boxAnimation walk that
        // list and would touch nodes that are gone.
        std::vector<engine::ui::Button*> kept;
        for (engine::ui::Button* box : boxButtons) {
            if (box->getTag() == game.ownBoxTag || box->isEnabled()) {
                kept.push_back(box);
            } else {
                box->removeFromParentAndCleanup(true);
            }
        }
        boxButtons = kept;
        engine::Size board = boxBoard->getContentSize();
        for (engine::ui::Button* box : boxButtons) {
            float w = box->getContentSize().width;
            bool own = box->getTag() == game.ownBoxTag;
            // The own box goes left of the middle and any other goes right: on a board 800 wide,
            // boxes of 100 stand at 300 and 500. At double size each is 200 wide, so the two just
            // meet.
            box->setPosition(0.5f * board.width + (own ? -w : w), 0.5f * board.height);
            box->runAction(engine::ScaleTo::create(0.3f, 2.0f));
        }
    }
    showPicksLeft();
    engine::LayerColor* layer = offerLayerRef;
    runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                       engine::CallFunc::create([this, layer] {
                                           boxAnimation(true);
                                           if (offerLayerRef == layer) offerLayerRef = nullptr;
                                           dealButtonRef = noDealButtonRef = nullptr;
                                           emptyAndRemove(layer);
                                           dropUnusedTextures();
                                       })));
}

// Reports the win, then shows it. The free state is tested before it is cleared, and once it is
// cleared the resets that read it start a paid game. isDeal is kept because collectPressed needs
// it to decide whether to offer a look into the own box.
void ReveZuVuvuZorAv::congratsPopUp(bool isDeal) {
    dealt = isDeal;
    game.offerHistory.clear();
    userDataInfo* user = userDataInfo::getInstance();
    ServerData* server = ServerData::getInstance();
    if (user->getis_free_deal_no_deal_active()) {
        server->callDealNoDealService("COLLECT", int64_t(game.winAmount));
        user->setis_free_deal_no_deal_active(false);
        user->deal_no_deal_consecutive_days_count = 0;
    } else {
        server->callDealNoDealPaidChipsService(int64_t(game.winAmount));
        // The win is added here because the local balance is credited only in collectPressed; the
        // bare balance would leave the win out.
        uint64_t total = GameManager::getInstance()->getChips() + game.winAmount;
        server->updateData("coins",
                           engine::StringFormat::format("%lld", static_cast<long long>(total)), "",
                           "singlereplace");
        settlePaidGame();
    }
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    resultLayerRef = dimmer(160);
    swallowTouches(resultLayerRef);
    addChild(resultLayerRef, 500);
    engine::Sprite* background =
        fitted(std::string(kResult) + "congratulation_popup_background.png");
    background->setPosition(0.5f * W, 0.5f * H);
    resultLayerRef->addChild(background);
    engine::Size size = background->getContentSize();
    if (animationsOn) {
        animation(background,
                  std::string(kResult) +
                      "congratulation_popup_background/congratulation_popup_background.gaf",
                  true);
    }
    resultUnits = boxgame::unitsText(game.winAmount, game.valueUnit);
    game.winAmount = boxgame::roundedToUnits(game.winAmount, game.valueUnit);
    engine::Label* units = unitsLabel(resultUnits, game.valueUnit, 65);
    units->setPosition(0.5f * size.width, 0.62f * size.height);
    background->addChild(units);
    engine::Label* amount = amountLabel(GameManager::getCurrencyFormatOfNumber(game.winAmount), 85);
    amount->setPosition(0.5f * size.width, 0.42f * size.height);
    background->addChild(amount);
    play(kPopupSound);
    std::string collect = std::string(kResult) + "collect_button.png";
    resultCollectRef = button(collect, collect);
    resultCollectRef->setPosition(0.5f * size.width,
                                  0.8f * resultCollectRef->getContentSize().height);
    onRelease(resultCollectRef, [this] { collectPressed(); });
    background->addChild(resultCollectRef);
    QMCAppHelper::getInstance()->easyBackOutAnimToPopup(background, 0.2f);
    QMCAppHelper::getInstance()->fadeLayerAnimToPopup(resultLayerRef, 0.2f);
}

// The paid game's result is on its way to the server: it is owed no longer.
void ReveZuVuvuZorAv::settlePaidGame() {
    // Only a game marked as paid and in play counts, and the mark goes at once, so one game is
    // taken off once: 2 owed become 1, and 0 stays 0. The flush writes the count out now instead
    // of leaving it to a later save.
    if (!paidInPlay) return;
    paidInPlay = false;
    const int left = std::max(0, owedPaidGames() - 1);
    engine::UserDefault* device = engine::UserDefault::getInstance();
    device->setIntegerForKey(kOwedGamesKey, left);
    device->flush();
}

void ReveZuVuvuZorAv::collectPressed() {
    if (!resultCollectRef || !resultCollectRef->isEnabled()) return;
    // Disabled before anything is credited, so a second tap while the coins fly cannot add the win
    // again.
    resultCollectRef->setEnabled(false);
    // From the stored balance, not the lobby's shown total: that one lags in a count-up, which
    // then runs on to the new total.
    if (Lobby* lobby = PopUpContext::runningLobby()) {
        lobby->creditCoins(game.winAmount, ChipsSource::BonusGame, CountUpCaller::Reward);
        lobby->startCountUp();
        lobby->updateTotalChips(1);
    } else {
        GameManager* manager = GameManager::getInstance();
        manager->setChips(manager->getChips() + game.winAmount, ChipsSource::BonusGame);
    }
    play(kCoinsSound);
    engine::Node* background = resultCollectRef->getParent();
    engine::Size size = background->getContentSize();
    engine::Vec2 start = convertToNodeSpace(
        background->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.2f * size.height)));
    addbonusCoinsLbl(
        [this] {
            // Runs when the last coin has landed. The fields are cleared before the layer is
            // emptied, so they are not left pointing at removed nodes.
            engine::LayerColor* layer = resultLayerRef;
            resultLayerRef = nullptr;
            resultCollectRef = nullptr;
            // After a deal the own box is still closed, so the player may look into it, and its
            // tag is read before the pointer is dropped. After a final stage there is nothing left
            // to look into and a new game is set up at once.
            if (dealt && ownBoxButton) {
                isBusy = true;
                emptyAndRemove(layer);
                int tag = ownBoxButton->getTag();
                ownBoxButton = nullptr;
                openLeftSpinReel(tag, true);
                return;
            }
            ownBoxButton = nullptr;
            emptyAndRemove(layer);
            resetDealNoDealUi(userDataInfo::getInstance()->getis_free_deal_no_deal_active());
            if (engine::ui::Button* close = closeButton()) {
                close->setEnabled(true);
                close->setVisible(true);
            }
        },
        start);
}

// Sends ten coins off 0.1 s apart, each flying for 1 s, and calls back when the one tagged 9
// lands, about 1.9 s after the start.
void ReveZuVuvuZorAv::addbonusCoinsLbl(std::function<void()> callback, const engine::Vec2& start) {
    coinsLandedCallback = std::move(callback);
    engine::Vec2 end(0.15f * getContentSize().width, getContentSize().height);
    for (int i = 0; i < 10; ++i) {
        engine::Sprite* coin = sprite("lobby/coinSmall.png");
        coin->setPosition(start);
        float turn = 0.75f + float(engine::rand()) / 2147483648.0f;
        coin->runAction(engine::RepeatForever::create(
            engine::RotateBy3D::create(turn, engine::Vec3(0, 360, 0))));
        coin->runAction(engine::ScaleTo::create(1.0f, 1.1f));
        engine::BezierConfig path{start, start, end};
        coin->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.1f * float(i)), engine::BezierTo::create(1.0f, path),
             engine::CallFuncN::create([this](engine::Node* landed) {
                 // The tag is read before the coin is removed, since removal may free it.
                 bool last = landed->getTag() == 9;
                 landed->removeFromParentAndCleanup(true);
                 if (!last || !coinsLandedCallback) return;
                 // Moved out and cleared before the call, so the callback runs once and is free to
                 // start another flight.
                 std::function<void()> landedCallback = std::move(coinsLandedCallback);
                 coinsLandedCallback = nullptr;
                 landedCallback();
             })}));
        addChild(coin, 501, i);
    }
}

// Asks after a deal whether the player wants to look into the own box. The win has been credited
// by now, so neither answer pays: the spin button opens the reel with reveal set, and the back
// button goes straight to a new game.
void ReveZuVuvuZorAv::openLeftSpinReel(int boxTag, bool flag) {
    questionLayerRef = dimmer(160);
    swallowTouches(questionLayerRef);
    addChild(questionLayerRef, 500);
    engine::Sprite* background = fitted(std::string(kResult) + "confirmation_background.png");
    background->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
    questionLayerRef->addChild(background);
    engine::Size size = background->getContentSize();
    std::string back = std::string(kResult) + "back_button.png";
    questionBackRef = button(back, back);
    engine::Size backSize = questionBackRef->getContentSize();
    questionBackRef->setPosition(0.5f * size.width + 0.63f * backSize.width,
                                 1.1f * backSize.height);
    background->addChild(questionBackRef);
    std::string spin = std::string(kResult) + "spin_button.png";
    questionSpinRef = button(spin, spin);
    engine::Size spinSize = questionSpinRef->getContentSize();
    questionSpinRef->setPosition(0.5f * size.width - 0.63f * spinSize.width,
                                 1.1f * spinSize.height);
    questionSpinRef->setTag(boxTag);
    background->addChild(questionSpinRef);
    // Shared by both answers and copied into each handler, since this local is gone by the time
    // they run. It clears both button pointers, which makes a later press on either one return at
    // its first check.
    auto closeQuestion = [this] {
        engine::LayerColor* layer = questionLayerRef;
        questionLayerRef = nullptr;
        questionBackRef = questionSpinRef = nullptr;
        play(kClick);
        emptyAndRemove(layer);
    };
    onRelease(questionBackRef, [this, closeQuestion] {
        if (!questionBackRef || !questionBackRef->isEnabled()) return;
        questionBackRef->setEnabled(false);
        closeQuestion();
        resetDealNoDealUi(userDataInfo::getInstance()->getis_free_deal_no_deal_active());
    });
    onRelease(questionSpinRef, [this, closeQuestion, boxTag, flag] {
        if (!questionSpinRef || !questionSpinRef->isEnabled()) return;
        questionSpinRef->setEnabled(false);
        closeQuestion();
        openBoxItem(boxTag, true, flag);
    });
    QMCAppHelper::getInstance()->easyBackOutAnimToPopup(background, 0.2f);
    play(kPopupSound);
    QMCAppHelper::getInstance()->fadeLayerAnimToPopup(questionLayerRef, 0.2f);
}

// Puts the boards on their exact resting places, undoing both the entrance, which stops 10 units
// off, and moveLeftAndRightPanel. resetDealNoDealUi needs this before its MoveBy, which counts
// from where a board stands.
void ReveZuVuvuZorAv::placeBoardsHome() {
    leftBoard->setPositionX(leftHomeX);
    rightBoard->setPositionX(rightHomeX);
}

// Starts another game on the same layer, on fixed delays from here: the boards move out for 0.2 s
// and come back with new values, the boxes are dealt anew at 0.45 s, and at 2.6 s a free game
// unlocks the board while a paid one goes to buyerPage with isBusy still set.
void ReveZuVuvuZorAv::resetDealNoDealUi(bool isFree) {
    isBusy = true;
    isFreeGame = isFree ? 1 : 0;
    dropUnusedTextures();
    play(kStopEffects);
    play(kStopMusic);
    dataInitialization(isFree);
    std::vector<int> low(game.valueList.begin(), game.valueList.begin() + boxgame::kBoxes / 2);
    std::vector<int> high(game.valueList.begin() + boxgame::kBoxes / 2, game.valueList.end());
    placeBoardsHome();
    for (bool left : {true, false}) {
        engine::Sprite* board = left ? leftBoard : rightBoard;
        float w = board->getContentSize().width;
        float home = left ? leftHomeX : rightHomeX;
        std::vector<int> values = left ? low : high;
        board->runAction(engine::Sequence::create(
            {engine::MoveBy::create(0.2f, engine::Vec2(left ? -w : w, 0)),
             engine::CallFunc::create([this, board, left, values] {
                 // A reference to the member itself, so the new menu replaces leftMenu or
                 // rightMenu and not just a local pointer. The swap happens while the board is one
                 // width out from its resting place.
                 engine::Menu*& menu = left ? leftMenu : rightMenu;
                 if (menu) menu->removeFromParentAndCleanup(true);
                 menu = engine::Menu::create();
                 menu->setPosition(0, 0);
                 board->addChild(menu);
                 addMenuitemOnPanel(menu, values, board, kPaidValues, left ? 0 : 1);
                 play(kBoardsIn);
                 // The left board's sequence was started first with the same delay, so both menus
                 // are new by the time the right one gets here, and one pass can bring in the
                 // items of both.
                 if (!left) {
                     float bw = board->getContentSize().width;
                     for (engine::Menu* side : {leftMenu, rightMenu}) {
                         const std::vector<engine::Node*>& items = side->getChildren();
                         for (size_t i = 0; i < items.size(); ++i) {
                             float y = items[i]->getPositionY();
                             items[i]->runAction(engine::Sequence::create(
                                 {engine::DelayTime::create(0.4f + 0.25f * float(i)),
                                  engine::MoveTo::create(0.15f, engine::Vec2(0.62f * bw, y)),
                                  engine::MoveTo::create(0.05f, engine::Vec2(0.5f * bw, y))}));
                         }
                     }
                 }
             }),
             engine::MoveTo::create(0.2f, engine::Vec2(home, board->getPositionY())),
             engine::DelayTime::create(0.3f), engine::CallFunc::create([left] {
                 if (left) play(kItemsIn);
             })}));
    }
    boxBoard->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.45f), engine::CallFunc::create([this] {
                                     // The order matters: the animations are stopped and the
                                     // pointers dropped while the boxes still exist; then the
                                     // board is emptied and dealt again for the new game.
                                     boxAnimation(false);
                                     ownBoxButton = nullptr;
                                     boxButtons.clear();
                                     removeChildsOnLayer(boxBoard);
                                     addBoxitemOnPanel(boxBoard);
                                     showBoxes(false);
                                 })));
    runAction(
        engine::Sequence::create(engine::DelayTime::create(2.6f), engine::CallFunc::create([this] {
                                     if (isFreeGame) {
                                         isBusy = false;
                                     } else {
                                         buyerPage(0);
                                     }
                                     play(kMusic, true);
                                 })));
}
