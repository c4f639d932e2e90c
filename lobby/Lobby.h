#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ChipsFollower.h"
#include "engine/KeyCode.h"
#include "engine/Layer.h"
#include "engine/Types.h"
#include "engine/Value.h"
#include "engine/ui/Widget.h"
#include "lobby/CoinFlightRules.h"
#include "lobby/LobbyBottomBarTags.h"
#include "lobby/LobbyInput.h"

class CustomButton;
class GameApplication;
struct StartUpInputs;
class JXSlidingModule;
class QMUserDefault;
class TopBarLayer;
class ZXKResizer;

namespace engine {
class DrawNode;
class Event;
class GAFObject;
class EventListenerKeyboard;
class Label;
class MenuItem;
class Node;
class ProgressTimer;
class Ref;
class Scene;
class Texture2D;
class Touch;
namespace ui {
class ScrollView;
}
}  // namespace engine

// Which bottom-bar button a coin flight starts from; any other value starts at the hourly one.
enum buttonClick {
    BUTTON_CLICK_DEFAULT = 0,
    BUTTON_CLICK_FREE_COINS = 1,
    BUTTON_CLICK_DEAL_NO_DEAL = 2,
    BUTTON_CLICK_PIGGY_BANK = 3,
    BUTTON_CLICK_DAILY_CHALLENGE = 4,
    BUTTON_CLICK_MEGA_LOTTO = 5,
};

const int LOADING_LAYER_TAG = 2309;
const int COMING_SOON_BUTTON_TAG = 2225;
const int FLYING_COIN_Z = 2;
const int HOURLY_BOX_TAG = 2246;
const int HOURLY_PAGE_BACKGROUND_TAG = 100011;
const int HOURLY_PAGE_ART_TAG = 10001;
const int HOURLY_BOX_ANIMATION_TAG = 100010;
const int DAILY_LIGHT_TAG = 2331;
const int DAILY_WHEEL_TAG = 2314;
const int DAILY_STOPPER_TAG = 2316;
const int PAID_GRAND_WHEEL_TAG = 502;

// The scene the game starts in and every machine returns to: a loading layer, a build in
// stages spread over frames, the login's gates, the machine list, the bars and the start-up
// popups. Its jobs live in files of their own: loading and build (LobbyLoading.cpp), the
// machine list (LobbyMachineList.cpp), back key and tear-down (LobbyNavigation.cpp) and the bottom
// bar (LobbyBottomBar.cpp).
class Lobby : public engine::Layer, public LobbyInput {
  public:
    // The group that holds the lobby's Java message handlers.
    static constexpr const char* kSelectorGroup = "LobbySelectors";
    // The build's steps run until this much of a tick has passed.
    static constexpr int64_t kBuildBudgetMicros = 2000;
    static constexpr int kLastBuildStep = 4;

    // A new scene holding a new lobby layer; the argument is kept for the lobby's loader.
    static engine::Scene* createScene(int entryIndex);
    static Lobby* create(int entryIndex);

    using engine::Layer::init;
    bool init(int entryIndex);
    // The scene that replaces the lobby waits for it to go before it takes input.
    ~Lobby() override;
    void onEnter() override;
    void onExit() override;

    // Loading, gates and the staged build.
    void startLoadingMechanism(int entryIndex);
    // The login's gates; they act only on a first lobby still waiting for its build.
    virtual void setupLobbyUIsenceAccToServerResponse() override;
    void updateLoadingResource(float dt);
    // Runs build steps; -1 when the last one ran, else the step it started with.
    int setLobbyScene(int);
    bool isBuilt() const { return buildStep > kLastBuildStep; }
    bool waitsForGates() const { return buildStep == 0 && !isScheduled(loaderTick()); }
    void startUpdator();
    void updator(float dt);
    void setSomeScreen();

    // The Java messages of the lobby's selector group.
    static void assignrFromObjC(engine::Node* node, engine::Value value);
    // Frames are loaded again on demand afterwards.
    static void addPlists(engine::Node* node, engine::Value value);

    // The machine list.
    void setScrollView();
    void setScrollViewArray();
    std::vector<double> removeMachineWhoUnavailableOnHotNewAndLastPlayed(
        const std::vector<double>& codes) const;
    bool isOnScreen(engine::Node* node) const;
    void moveScrollViewToMachine(int machineCode);
    bool openMachineWithID(int machineCode);
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void setComingSoonPage();
    // The button of the machine in the list; null when the list has none.
    CustomButton* buttonOf(int machineCode) const;

    // Input and tear-down.
    using engine::Layer::onKeyReleased;
    void onKeyReleased(engine::KeyCode keyCode, engine::Event* event);
    void setTouchSwallowing(engine::Node* node);
    bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    void unscheduleTopbar();
    void removeSlidingbar();

    // The bottom bar (LobbyBottomBar.cpp): built once, laid out by the social login and
    // the buyer flag; menuCB is the dispatcher of its buttons by tag.
    engine::Node* constructBottomControlPannel();
    void menuCB(engine::Ref* sender);
    // The first verified purchase swaps free coins for the buyer wheel.
    void correctBonusCoinsUI(bool afterPurchase);
    void enableWatchAndEarn(engine::Node* node = nullptr, engine::Value value = {});
    void disableWatchAndEarn(engine::Node* node = nullptr, engine::Value value = {});
    // The hourly gift's page and the buyers' "2x" mark.
    void setHourlyPage();
    void createHourlyBonusTwoXImage();
    // The bar's button under the tag, null when the bar has none.
    engine::MenuItem* bottomButton(int tag) const;
    FlightButtons flightButtons() const;
    // The bar's buyer wheel is open: its paid steps, or 0 without it.
    void checkAndHandleJackPotNumbersBonusWheel();
    void rotatePaidBonusWheel();
    void rotatePaidSpinNowBonusWheel();
    uint64_t getPayWheelSpinNowCoins();
    int getPayWheelCoins();

    // The start-up popups (LobbyStartUp.cpp): what the lobby knows when its build ends, and
    // the timed deal over the lobby.
    StartUpInputs startUpInputs();
    void dealPopUpShow();

    // The hourly gift (LobbyHourlyGift.cpp).
    void hourlyMenuCB(engine::Ref* sender);
    static uint64_t getHourlygiftAmount();
    void openHourlyBoxWithAmount(float dt);
    void collectHoulryBonus(uint64_t coins, bool viaBox);

    // The daily wheel (LobbyDailyWheel.cpp); the callback runs once the spin has started.
    void setDailyBonusPage(std::function<void()> callback);
    void spinMenuCB(engine::Ref* sender, const std::function<void()>& callback);
    int getBonusWin();

    // Happy hours; the popup queue holds their popup.
    void setHappyHoursPop();
    void happyPopCB(engine::Ref* sender);

    // The coin flight and count-up (LobbyCoinFlight.cpp). A lobby credit goes to the chips
    // account first and the count-up runs to the stored total; false (nothing counts or
    // flies) when the account refuses the total at the cap.
    bool creditCoins(uint64_t coins, ChipsSource source, CountUpCaller caller);
    // Ten coins fly from the button of the kind to the top bar's counter; the count-up
    // starts as the first lands, the last ends the flight.
    void coinsAnimation(buttonClick click, uint64_t coins, bool showHourlyAd);
    // The count-up without a flight; a running one carries on to the new total.
    void startCountUp();
    bool isCountingUp() const;
    bool isCoinFlightRunning() const { return flyingCoins > 0; }
    void updateWinCoin(float dt);
    void setScoreLabel();
    // Refreshes the top bar's coins; with 0 also reports them to the server.
    void updateTotalChips(int flag);
    // Once a run, by a draw: the start-up queues the special offer.
    bool doShowSpecialOfferPop();
    void updatePiggySequence(const std::string& name);

    int getMachineIndex() const { return entryIndex; }
    bool getHaveHappyHours() const override { return _haveHappyHours; }
    void setHaveHappyHours(bool value) override { _haveHappyHours = value; }
    virtual bool getShowingScreen() const { return _showingScreen; }
    virtual void setShowingScreen(bool value) { _showingScreen = value; }

    static engine::SEL_SCHEDULE loaderTick();

    // What the popups switch off while they show.
    void setMachineListEnabled(bool enabled) override;
    void setKeyboardEnabled(bool enabled) override;
    void pauseResumeButtonGAFAnimations() override;
    bool getLayoutBuilt() const override { return layoutFlag; }
    bool hasDimOverlay() const override { return dimOverlay != nullptr; }

    GameApplication* application = nullptr;
    ZXKResizer* resizer = nullptr;
    QMUserDefault* record = nullptr;
    engine::Size visibleSize;
    engine::Vec2 visibleOrigin;
    engine::Rect safeArea;
    engine::DrawNode* dimOverlay = nullptr;
    // Forgotten when the build removes it.
    engine::ProgressTimer* loadingBar = nullptr;
    engine::Label* tipLabel = nullptr;
    int buildStep = 0;
    int entryIndex = -1;
    // Not owned: all belong to the lobby's node tree while they show.
    JXSlidingModule* carousel = nullptr;
    TopBarLayer* topBar = nullptr;
    engine::Node* bottomPanel = nullptr;
    engine::Node* hourlyButton = nullptr;
    engine::Label* hourlyLabel = nullptr;
    engine::ui::ScrollView* machineList = nullptr;
    std::vector<CustomButton*> machineButtons;
    std::vector<double> hotMachines;
    std::vector<double> newMachines;
    std::vector<int> favouriteMachines;
    std::vector<double> machineOrder;
    // Retained while the lobby lives.
    std::vector<engine::Texture2D*> retainedTextures;
    // Retained; registered each time the lobby enters.
    engine::EventListenerKeyboard* keyboardListener = nullptr;
    // Set by build step 1; with the first button's world position the on-boarding popup
    // places its hint beside the list.
    bool layoutFlag = false;
    engine::Vec2 firstButtonWorldPosition;
    // The chips as the lobby holds them: they follow the chips account; the count-up brings
    // shownCoins up to them.
    uint64_t targetCoins = 0;
    ChipsFollower coinsFollower{targetCoins};
    uint64_t shownCoins = 0;
    uint64_t countUpStep = 0;
    // The credit being flown in; the top bar raises it when the flight ends.
    uint64_t pendingBonusCoins = 0;
    bool showHourlyAdAfterFlight = false;
    int flyingCoins = 0;
    engine::MenuItem* piggyItem = nullptr;
    // The bottom bar's menu and optional buttons; null where the layout has none.
    engine::Node* bottomBackground = nullptr;
    engine::Node* bottomMenu = nullptr;
    engine::MenuItem* facebookItem = nullptr;
    engine::MenuItem* megaLottoItem = nullptr;
    engine::MenuItem* megaBonusItem = nullptr;
    engine::MenuItem* dailyChallengeItem = nullptr;
    engine::MenuItem* freeCoinsItem = nullptr;
    engine::MenuItem* buyerWheelItem = nullptr;
    engine::Vec2 bonusButtonPosition;
    bool builtAsBuyer = false;

    // The hourly gift: a press started a collection; the box's animation.
    bool hourlyCollecting = false;
    engine::GAFObject* hourlyBoxAnimation = nullptr;
    // The daily wheel's last spin.
    int dailyWinIndex = 0;
    int dailyWheelValue = 0;
    int dailyDaysBonus = 0;
    int dailyVipBonus = 0;
    // Reported when the spin started, credited when the wheel stops.
    uint64_t dailyWinPending = 0;

    // The daily page goes: the paid wheel follows, or 2606 leaves the queue. A win not yet
    // shown is credited first, since the server has it already.
    void closeDailyPage();

  private:
    void closeHourlyPage();
    void showDailyResult(int win);
    void creditDailyWin();

    engine::Node* openBarFeature(int tag, int z);
    void pauseBarAnimations(bool covered);
    void forgetBottomBar();
    // A coin reached the counter; it goes right after.
    void coinLanded(engine::Node* coin);
    void runBuildStep(int step);
    void buildStepZero();
    void buildStepOne();
    void buildStepThree();
    void buildStepFour();
    void placeButton(CustomButton* button, float& lastX, float& gap);

    bool _haveHappyHours = false;
    bool _showingScreen = false;
};
