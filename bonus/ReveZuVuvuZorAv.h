#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bonus/BoxGameRules.h"
#include "engine/Layer.h"
#include "engine/ui/Widget.h"

class GameApplication;
class QMReelView;

namespace engine {
class Label;
class Menu;
class MenuItem;
class Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// Deal No Deal, the twelve-box game: the own box, then 4, 3 and 3 boxes opened on a zoom
// reel, a banker's offer after each stage, and in the end the box left closed. Free once per
// unlock of the daily wheel, otherwise bought on the paid page (page 166). Each paid game
// bought is owed under the device setting "paid_box_games_owed" until its result is reported,
// so none is lost to a closed game, a restart or a second purchase. The rules are
// boxgame's; this layer shows them.
class ReveZuVuvuZorAv : public engine::LayerColor {
  public:
    static constexpr const char* kOwedGamesKey = "paid_box_games_owed";
    static constexpr int kCloseTag = 2202;
    static constexpr int kPaidPageTag = 20001;
    static constexpr int kDimLayerTag = 99999;
    static constexpr int kBoxAnimationTag = 13;

    static ReveZuVuvuZorAv* create(int source = 0);
    explicit ReveZuVuvuZorAv(int source = 0);
    ~ReveZuVuvuZorAv() override;
    bool init() override;

    // Paid games bought and not yet played to their result.
    static int owedPaidGames();

    // The game model
    void dataInitialization(bool isFree);
    int GetUniqueNumber();

    // The board
    void createComponents(bool isFree, const std::string& folder);
    void addBoxitemOnPanel(engine::Node* board);
    void addMenuitemOnPanel(engine::Menu* menu, const std::vector<int>& values, engine::Node* board,
                            const std::string& folder, int side);
    void removeChildsOnLayer(engine::Node* node);
    void boxAnimation(bool start);
    void moveLeftAndRightPanel(float fraction, float time);
    void buttonTappedCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType event);

    // The zoom reel
    void openBoxItem(int boxTag, bool reveal, bool isOwnBox);
    engine::Node* constructBlurReel(QMReelView* view);
    void getScaleEffect(engine::Node* node);
    // The spin button's and the lever's press: spin, then stop.
    void spinOrStop();

    // Offers, the result, collection and reset
    void showOfferPopUp();
    void dealPressed();
    void noDealPressed();
    void congratsPopUp(bool isDeal);
    void collectPressed();
    void addbonusCoinsLbl(std::function<void()> callback, const engine::Vec2& start);
    void openLeftSpinReel(int boxTag, bool flag);
    void resetDealNoDealUi(bool isFree);

    // The paid page
    void buyerPage(int unused = 0);
    void updateDailyBonusTimer(float dt);
    // A purchase of page 166 was verified while the game is open: the page waiting plays it.
    void inAppSuceed();

    // The welcome and how-to-play screens
    void addGirlWelcome(float dt);
    void howToPlayGame(float dt);
    void closeWelcome();
    void closeHowToPlay(bool slide);

    // What a player sees, for tests and the host
    boxgame::Game& model() { return game; }
    bool paidGameInPlay() const { return paidInPlay; }
    engine::ui::Button* boxWithTag(int tag) const;
    engine::Node* offerLayer() const { return offerLayerRef; }
    engine::Node* resultLayer() const { return resultLayerRef; }
    engine::Node* questionLayer() const { return questionLayerRef; }
    engine::Node* welcomeLayer() const { return welcomeLayerRef; }
    engine::Node* howToPlayLayer() const { return howToPlayLayerRef; }
    engine::Node* paidPage() const { return getChildByTag(kPaidPageTag); }
    engine::ui::Button* dealButton() const { return dealButtonRef; }
    engine::ui::Button* noDealButton() const { return noDealButtonRef; }
    engine::ui::Button* collectButton() const { return resultCollectRef; }
    engine::ui::Button* spinButton() const { return spinButtonRef; }
    engine::ui::Button* ownBoxSpinButton() const { return questionSpinRef; }
    engine::ui::Button* ownBoxBackButton() const { return questionBackRef; }
    engine::ui::Button* buyButton() const { return buyButtonRef; }
    engine::ui::Button* pageCloseButton() const { return pageCloseRef; }
    engine::ui::Button* streakPanel() const { return streakPanelRef; }
    engine::ui::Button* infoCloseButton() const { return infoCloseRef; }
    engine::ui::Button* closeButton() const;
    engine::MenuItem* valueItem(int value) const;
    std::string offerUnitsText() const { return offerUnits; }
    std::string resultUnitsText() const { return resultUnits; }
    // The bars of the streak panel, left to right, and its count image.
    std::vector<std::string> streakImages() const;

    std::vector<std::string> soundFiles;
    boxgame::Game game;
    std::vector<int> drawnIndices;
    std::vector<engine::ui::Button*> boxButtons;
    std::vector<QMReelView*> zoomReelViews;
    engine::ui::Button* ownBoxButton = nullptr;
    engine::ui::Button* collectButtonRef = nullptr;
    engine::Label* countdownLabelRef = nullptr;
    GameApplication* app = nullptr;
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    float safeX = 0;
    engine::Node* boardHolder = nullptr;
    engine::Sprite* playIcon = nullptr;
    engine::Sprite* picksLeftText = nullptr;
    engine::Sprite* rightBoard = nullptr;
    engine::Sprite* leftBoard = nullptr;
    engine::Sprite* boxBoard = nullptr;
    engine::Node* welcomeGirlRef = nullptr;
    engine::ui::Button* handleButton = nullptr;
    engine::ui::Button* playButton = nullptr;
    engine::Menu* leftMenu = nullptr;
    engine::Menu* rightMenu = nullptr;
    int source = 0;  // kept, never read
    int blurValueFactor = 1;
    int isFreeGame = 0;
    bool isBusy = false;
    bool spinPending = false;
    bool stopLocked = false;
    bool animationsOn = false;
    engine::Node* zoomNode = nullptr;
    int openedBoxTag = 0;
    engine::LayerColor* dimLayer = nullptr;
    std::function<void()> coinsLandedCallback;

  private:
    void runEntrance();
    void showBoxes(bool thenWelcome);
    void placeBoardsHome();
    void showPicksLeft();
    void boxZoomedIn(engine::ui::Button* box);
    void flyValue(int value, bool reveal);
    void decide(bool reveal);
    void payFinalPrize();
    void closeZoomReel();
    void startPaidGame();
    void openInfoPanel();
    void closeInfoPanel();
    void spinDailyWheel();
    void closePage();
    // The page layer and the tick go; the page's node references are cleared.
    void removePage();
    void closePopup();
    void settlePaidGame();

    bool paidInPlay = false;  // a bought game is on the board
    bool dealt = false;       // the result came from an accepted offer
    engine::Node* valueViewRef = nullptr;
    engine::Sprite* flyingValue = nullptr;
    engine::Node* blurStrip = nullptr;
    engine::LayerColor* offerLayerRef = nullptr;
    engine::LayerColor* resultLayerRef = nullptr;
    engine::LayerColor* questionLayerRef = nullptr;
    engine::LayerColor* welcomeLayerRef = nullptr;
    engine::LayerColor* howToPlayLayerRef = nullptr;
    engine::Sprite* howToPlayPicture = nullptr;
    engine::ui::Button* dealButtonRef = nullptr;
    engine::ui::Button* noDealButtonRef = nullptr;
    engine::ui::Button* resultCollectRef = nullptr;
    engine::ui::Button* spinButtonRef = nullptr;
    engine::ui::Button* questionSpinRef = nullptr;
    engine::ui::Button* questionBackRef = nullptr;
    engine::ui::Button* buyButtonRef = nullptr;
    engine::ui::Button* pageCloseRef = nullptr;
    engine::ui::Button* streakPanelRef = nullptr;
    engine::ui::Button* infoCloseRef = nullptr;
    engine::Sprite* infoPanelRef = nullptr;
    engine::LayerColor* infoDimmerRef = nullptr;
    std::string offerUnits;
    std::string resultUnits;
    float leftHomeX = 0;
    float rightHomeX = 0;
};
