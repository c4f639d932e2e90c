/*
 * Lays the screens that surround the box game over its board: the page where a game is bought,
 * with its daily-bonus panel, and the welcome and how-to-play layers. closeWelcome leaves a free
 * game on the board and sends anything else to buyerPage, which either starts a game already owed
 * or builds the page. A verified purchase, the cross or the daily wheel then ends that page
 * through removePage, which also clears the node pointers the other methods test before use.
 * isBusy holds back the streak panel meanwhile, and each named timer is cancelled when its screen
 * goes.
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

// ---- The paid page

void ReveZuVuvuZorAv::startPaidGame() {
    // Both callers here take the page down first, so the board is uncovered when the new game's
    // data is set up. The owed count is not lowered at this point: a game broken off from here on
    // is still owed.
    blurValueFactor = 10;
    unschedule("boxGameDailyTimer");
    dataInitialization(false);
    game.valuesInPlay = game.valueList;
    paidInPlay = true;
    boxAnimation(true);
    // A bought game is played to its end.
    if (engine::ui::Button* close = closeButton()) {
        close->setEnabled(false);
        close->setVisible(false);
    }
    // buyerPage raises isBusy and lowers it only when the streak panel has finished rising. A game
    // that starts before that must lower it itself, or the flag would stay up on the board.
    isBusy = false;
}

// The debt is checked before anything is built, so with a game owed no page appears and no second
// purchase is offered. The page is assembled in three layers: the offer at order 0, the info
// dimmer at 2, and the info and streak panels at 3. The int argument is ignored.
void ReveZuVuvuZorAv::buyerPage(int) {
    // A game bought while the page was not up is played now, in place of the page.
    if (owedPaidGames() > 0) {
        removePage();
        startPaidGame();
        return;
    }
    isBusy = true;
    blurValueFactor = 10;
    if (GameManager::getInstance()->getDeviceClass() == 2) boxAnimation(false);
    const float W = visibleSize.width;
    const float H = visibleSize.height;
    const bool wide = wideDevice();
    const std::string P = kPaidValues;

    engine::LayerColor* page = dimmer(160);
    page->setPosition(0, 0);
    engine::Sprite* background = fitted(P + "buyer_background.png");
    if (!wide) background->setScale(background->getScaleX() - 0.2f, background->getScaleY() - 0.2f);
    background->setPosition(0.5f * W, 0.57f * H);
    // This is the unscaled size. The buttons are children of the background, so they are placed in
    // its own coordinates and shrink or grow with it.
    engine::Size size = background->getContentSize();
    buyButtonRef = button(P + "buy_button.png", P + "buy_button.png");
    buyButtonRef->setPosition(0.5f * size.width, 0.7f * buyButtonRef->getContentSize().height);
    // The press only starts the purchase and leaves the page standing. The game begins later, when
    // inAppSuceed finds the page still up.
    onRelease(buyButtonRef, [] {
        play(kClick);
        IAPHandler::getInstance()->makePurchase(kPaidProduct, kPaidPage);
    });
    background->addChild(buyButtonRef);
    pageCloseRef = button("cross_button.png", "cross_button.png");
    if (wide)
        pageCloseRef->setScale(pageCloseRef->getScaleX() + 0.3f, pageCloseRef->getScaleY() + 0.3f);
    engine::Size closeSize = pageCloseRef->getContentSize();
    pageCloseRef->setPosition(size.width + 0.5f * closeSize.width, 0.97f * size.height);
    onRelease(pageCloseRef, [this] { closePage(); });
    background->addChild(pageCloseRef, 0, kCloseTag);
    page->addChild(background);
    addChild(page, 22, kPaidPageTag);
    swallowTouches(page);
    // The final scale has to be read before it is set to 0, because the opening animation grows
    // back to exactly these values.
    float sx = background->getScaleX();
    float sy = background->getScaleY();
    background->setScale(0);
    background->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                                   engine::ScaleTo::create(0.2f, sx, sy)));

    boxgame::nodes::InfoPanel info = boxgame::nodes::infoPanel(P, visibleSize, wide, size);
    infoPanelRef = info.panel;
    countdownLabelRef = info.countdown;
    collectButtonRef = info.collect;
    infoCloseRef = info.close;
    infoDimmerRef = dimmer(220);
    onRelease(collectButtonRef, [this] { spinDailyWheel(); });
    onRelease(infoCloseRef, [this] { closeInfoPanel(); });
    BonusTimer* timer = BonusTimer::getInstance();
    timer->updateTimeForDaliyBonus();
    collectButtonRef->setEnabled(timer->getHaveDailyBonus());
    // Called once by hand so that the countdown shows a time at once instead of staying blank for
    // the first second. The one-second tick is scheduled only while the daily bonus is not ready
    // yet.
    updateDailyBonusTimer(0);
    if (!timer->getHaveDailyBonus()) {
        schedule([this](float dt) { updateDailyBonusTimer(dt); }, 1.0f, "boxGameDailyTimer");
    }
    infoDimmerRef->setVisible(false);
    infoDimmerRef->setPosition(0, 0);
    // At order 2 the dimmer covers the offer but stays below the info panel at 3, so the panel
    // remains bright while the purchase behind it is darkened.
    page->addChild(infoDimmerRef, 2, kDimLayerTag);
    page->addChild(infoPanelRef, 3);

    // Images exist for the counts the server sends while the free game is locked.
    int n =
        std::min(std::max(userDataInfo::getInstance()->deal_no_deal_consecutive_days_count, 0), 2);
    streakPanelRef = boxgame::nodes::streakPanel(P, n, animationsOn);
    engine::Size streak = streakPanelRef->getContentSize();
    // The panel waits below the screen's lower edge and rises to restY. With a height of 100 it
    // goes from -50 to 50 on a wide device and from -70 to 100 on others.
    streakPanelRef->setPosition(0.5f * W, (wide ? -0.5f : -0.7f) * streak.height);
    onRelease(streakPanelRef, [this] {
        if (!isBusy) openInfoPanel();
    });
    streakPanelRef->setVisible(false);
    page->addChild(streakPanelRef, 3);
    engine::ui::Button* panelRef = streakPanelRef;
    float restY = (wide ? 0.5f : 1.0f) * streak.height;
    // The panel stays hidden for the 0.3 seconds in which the background has not yet grown, then
    // rises. Its press handler ignores touches until the last step lowers isBusy, so the info
    // panel cannot be opened from a panel still in motion.
    streakPanelRef->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f), engine::Show::create(),
         engine::MoveTo::create(0.2f, engine::Vec2(panelRef->getPositionX(), restY)),
         engine::CallFunc::create([this, panelRef, P] {
             if (animationsOn) animation(panelRef, P + "paid_bg_anim/paid_bg_anim.gaf", true, 0, 1);
             isBusy = false;
         })}));
    play(kPopupSound);
    QMCAppHelper::getInstance()->fadeLayerAnimToPopup(page, 0.2f);
}

// Without a streak panel the list is empty. Bars are recognised by node name and sorted by x,
// since the order of children says nothing about their place: a green bar at x 40 and a yellow one
// at x 10 give yellow, green, and then the count's image name.
std::vector<std::string> ReveZuVuvuZorAv::streakImages() const {
    std::vector<std::string> images;
    if (!streakPanelRef) return images;
    std::vector<engine::Node*> bars;
    engine::Node* count = nullptr;
    for (engine::Node* child : streakPanelRef->getChildren()) {
        if (child->getName() == "count") count = child;
        if (child->getName() == "green" || child->getName() == "yellow") bars.push_back(child);
    }
    std::sort(bars.begin(), bars.end(), [](engine::Node* a, engine::Node* b) {
        return a->getPositionX() < b->getPositionX();
    });
    for (engine::Node* bar : bars) images.push_back(bar->getName());
    if (auto* image = dynamic_cast<engine::Sprite*>(count)) images.push_back(image->getImageName());
    return images;
}

// Runs from the tick and once directly from buyerPage. When the bonus becomes ready it enables the
// collect button and ends its own tick; a tick left running would enable the button again after
// spinDailyWheel had disabled it.
void ReveZuVuvuZorAv::updateDailyBonusTimer(float) {
    BonusTimer* timer = BonusTimer::getInstance();
    if (countdownLabelRef) countdownLabelRef->setString(timer->updateTimeForDaliyBonus());
    if (timer->getHaveDailyBonus() && collectButtonRef) {
        collectButtonRef->setEnabled(true);
        unschedule("boxGameDailyTimer");
    }
}

// While the panel is open the purchase button is disabled and the cross hidden, which leaves the
// panel's own two buttons to use. isBusy stops the streak panel from opening it a second time.
void ReveZuVuvuZorAv::openInfoPanel() {
    isBusy = true;
    play(kClick);
    if (buyButtonRef) buyButtonRef->setEnabled(false);
    if (pageCloseRef) pageCloseRef->setVisible(false);
    if (infoPanelRef) {
        float sx = infoPanelRef->getScaleX();
        float sy = infoPanelRef->getScaleY();
        infoPanelRef->setScale(0);
        infoPanelRef->setVisible(true);
        infoPanelRef->runAction(engine::ScaleTo::create(0.2f, sx, sy));
    }
    if (infoDimmerRef) infoDimmerRef->setVisible(true);
}

void ReveZuVuvuZorAv::closeInfoPanel() {
    isBusy = false;
    if (buyButtonRef) buyButtonRef->setEnabled(true);
    play(kClick);
    if (engine::Sprite* panel = infoPanelRef) {
        float sx = panel->getScaleX();
        float sy = panel->getScaleY();
        // The scale is put back once the panel is hidden, because openInfoPanel reads it as the
        // size to grow to. Left at 0, the panel would open to nothing.
        panel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 0),
                                                  engine::CallFunc::create([panel, sx, sy] {
                                                      panel->setVisible(false);
                                                      panel->setScale(sx, sy);
                                                  })));
    }
    if (infoDimmerRef) infoDimmerRef->setVisible(false);
    if (pageCloseRef) pageCloseRef->setVisible(true);
}

// Disabling the cross makes this run once per page. openInfoPanel hides the cross but leaves it
// enabled, so the call from the daily wheel's callback still passes the check.
void ReveZuVuvuZorAv::closePage() {
    if (!pageCloseRef || !pageCloseRef->isEnabled()) return;
    pageCloseRef->setEnabled(false);
    isBusy = false;
    play(kClick);
    // The page's own buttons go with it; the popup's close routine runs directly.
    stopAllActions();
    removePage();
    closePopup();
}

void ReveZuVuvuZorAv::removePage() {
    unschedule("boxGameDailyTimer");
    emptyAndRemove(getChildByTag(kPaidPageTag));
    // The nodes go with the page, so pointers kept to them would dangle. Null tells the tick, the
    // panel methods and streakImages that there is no page.
    buyButtonRef = pageCloseRef = streakPanelRef = infoCloseRef = collectButtonRef = nullptr;
    infoPanelRef = nullptr;
    infoDimmerRef = nullptr;
    countdownLabelRef = nullptr;
}

// Disabling the button first turns a second press into an early return. The page itself stays up
// until the lobby runs the callback.
void ReveZuVuvuZorAv::spinDailyWheel() {
    if (!collectButtonRef || !collectButtonRef->isEnabled()) return;
    collectButtonRef->setEnabled(false);
    isBusy = true;
    Lobby* lobby = dynamic_cast<Lobby*>(getParent());
    if (!lobby) return;
    emptyAndRemove(infoDimmerRef);
    infoDimmerRef = nullptr;
    // The lobby runs this as soon as its wheel turns, while the popup is still up.
    lobby->setDailyBonusPage([this] {
        // The spin may have unlocked a free game; then the page and the popup both close.
        // Otherwise the page is rebuilt, which reads the streak count and the countdown afresh.
        if (userDataInfo::getInstance()->getis_free_deal_no_deal_active()) {
            isBusy = false;
            closePage();
        } else {
            removePage();
            buyerPage(0);
            isBusy = false;
        }
    });
}

// With the page up, the purchase turns straight into a game. Without it no game starts here; the
// next call of buyerPage finds the debt and plays it.
void ReveZuVuvuZorAv::inAppSuceed() {
    blurValueFactor = 10;
    if (getChildByTag(kPaidPageTag)) {
        removePage();
        startPaidGame();
    }
    dropUnusedTextures();
}

// ---- The welcome and how-to-play screens

void ReveZuVuvuZorAv::addGirlWelcome(float) {
    if (GameManager::getInstance()->getDeviceClass() == 2) boxAnimation(false);
    app = GameApplication::running();
    const bool wide = wideDevice();
    const float reduction = wide ? 0 : 0.2f;
    welcomeLayerRef = dimmer(160);
    welcomeLayerRef->setPosition(0, 0);
    engine::Sprite* figure = fitted(std::string(kOffer) + "dealer_girl.png");
    welcomeGirlRef = figure;
    figure->setPosition(visibleSize.width - 0.5f * figure->getContentSize().width,
                        0.42f * visibleSize.height);
    figure->setTag(kWelcomeFigureTag);
    // With animations off the moving figure is stopped and the still picture is used as the
    // texture instead.
    if (engine::GAFObject* moving =
            animation(figure, std::string(kOffer) + "dealer_girl/dealer_girl.gaf", true, 0, 1)) {
        moving->setFlippedX(true);
        if (!animationsOn) moving->stop();
    }
    if (!animationsOn) figure->setTexture(std::string(kHome) + "welcome_girl.png");
    engine::Sprite* title = fitted(std::string(kHome) + "welcome_text.png");
    // The anchor at the lower right corner makes the title extend to the left of the figure and
    // grow out of that corner.
    title->setAnchorPoint(engine::Vec2(1, 0));
    title->setTag(kWelcomeTitleTag);
    title->setPosition(figure->getPositionX() - 0.2f * title->getContentSize().width,
                       0.47f * visibleSize.height);
    title->setScale(title->getScaleX() - reduction, title->getScaleY() - reduction);
    welcomeLayerRef->addChild(figure);
    welcomeLayerRef->addChild(title);
    if (animationsOn) animation(title, std::string(kHome) + "welcome/welcome.gaf", true, 10, 1);
    addChild(welcomeLayerRef, 500);
    play(kWelcomeSound);
    swallowTouches(welcomeLayerRef, [this] { closeWelcome(); });
    // The layer already stands at 0, 0, so the move serves as a wait of 0.2 seconds before the
    // opacity changes and the music starts.
    welcomeLayerRef->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.2f, engine::Vec2(0, 0)),
                                 engine::CallFuncN::create([](engine::Node* layer) {
                                     layer->setOpacity(220);
                                     play(kMusic, true);
                                 })));
    float sx = title->getScaleX();
    float sy = title->getScaleY();
    title->setScale(0);
    title->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                              engine::ScaleTo::create(0.2f, sx, sy)));
    scheduleOnce([this](float) { closeWelcome(); }, 15.0f, "gameInfoPage");
}

void ReveZuVuvuZorAv::closeWelcome() {
    // The touch and the time-out each close it; whichever comes second finds nothing.
    engine::LayerColor* layer = welcomeLayerRef;
    if (!layer) return;
    // Cleared before the teardown, so a second call made at any later moment returns at the check
    // above.
    welcomeLayerRef = nullptr;
    welcomeGirlRef = nullptr;
    unschedule("gameInfoPage");
    for (int tag : {kWelcomeFigureTag, kWelcomeTitleTag}) emptyAndRemove(layer->getChildByTag(tag));
    layer->stopAllActions();
    layer->removeFromParentAndCleanup(true);
    isBusy = false;
    // Only a free game goes on to the board from here. For the rest, buyerPage decides between an
    // owed game and the page.
    if (isFreeGame) {
        if (GameManager::getInstance()->getDeviceClass() == 2) boxAnimation(true);
    } else {
        buyerPage(0);
    }
}

void ReveZuVuvuZorAv::howToPlayGame(float) {
    if (howToPlayLayerRef) return;
    if (GameManager::getInstance()->getDeviceClass() == 2) boxAnimation(false);
    howToPlayLayerRef = dimmer(160);
    howToPlayLayerRef->setPosition(0, 0);
    howToPlayPicture = fitted(std::string(kHome) + "howtoplay.png");
    // Taken off both scales: 0.02 on a wide device without a side inset, nothing on a wide one
    // with an inset, and 0.27 on all others.
    float lower = wideDevice() ? (safeX == 0 ? 0.02f : 0) : 0.27f;
    howToPlayPicture->setScale(howToPlayPicture->getScaleX() - lower,
                               howToPlayPicture->getScaleY() - lower);
    // Half the height as drawn, so it must be worked out after the scale is set. A picture 600
    // high at scale 0.5 gives 150: it starts centred at -150, just below the screen, and rises to
    // 150, where its lower edge meets the screen's.
    float half = 0.5f * howToPlayPicture->getContentSize().height * howToPlayPicture->getScaleY();
    howToPlayPicture->setPosition(0.5f * visibleSize.width, -half);
    howToPlayLayerRef->addChild(howToPlayPicture);
    addChild(howToPlayLayerRef, 500);
    swallowTouches(howToPlayLayerRef, [this] { closeHowToPlay(true); });
    howToPlayLayerRef->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.2f, engine::Vec2(0, 0)),
        engine::CallFuncN::create([](engine::Node* layer) { layer->setOpacity(220); })));
    howToPlayPicture->runAction(
        engine::MoveTo::create(0.4f, engine::Vec2(0.5f * visibleSize.width, half)));
    scheduleOnce([this](float) { closeHowToPlay(false); }, 30.0f, "HowToPlay");
    play(kPopupSound);
}

// A touch slides the picture out first, while the time-out removes the layer at once. The field is
// cleared at the start, so finish works on its own copy of the pointer and runs once per opening.
void ReveZuVuvuZorAv::closeHowToPlay(bool slide) {
    engine::LayerColor* layer = howToPlayLayerRef;
    if (!layer) return;
    howToPlayLayerRef = nullptr;
    // Otherwise the old time-out could close a later opening: closed by touch after 10 seconds and
    // reopened at 20, the screen would vanish at 30.
    unschedule("HowToPlay");
    auto finish = [this, layer] {
        layer->stopAllActions();
        layer->removeFromParentAndCleanup(true);
        if (GameManager::getInstance()->getDeviceClass() == 2) boxAnimation(true);
    };
    if (!slide || !howToPlayPicture) {
        howToPlayPicture = nullptr;
        return finish();
    }
    play(kPopupSound);
    engine::Sprite* picture = howToPlayPicture;
    howToPlayPicture = nullptr;
    float half = 0.5f * picture->getContentSize().height * picture->getScaleY();
    picture->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.4f, engine::Vec2(0.5f * visibleSize.width, -half)),
        engine::CallFunc::create(finish)));
}
