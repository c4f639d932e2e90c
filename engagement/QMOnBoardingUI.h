#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/ui/Widget.h"

class QMOnBoarding;
class CustomButton;

namespace engine {
class Label;
class Node;
class ProgressTimer;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// The on-boarding layer, tag 2627. In the lobby it is the welcome: the bonus, collected by a
// tap or by itself after 5 s, then the server's machine, opened by a tap or by itself after
// another 5 s. In a machine it is the mission panel: the active mission, its bar and
// counter, a star per mission done, and the payment of each reached mission.
class QMOnBoardingUI : public engine::LayerColor {
  public:
    static constexpr int kTag = 2627;
    static constexpr int kBonusTag = 101;
    static constexpr int kCollectTag = 102;
    static constexpr float kAutoCollectAfter = 5.0f;
    static constexpr float kAutoOpenAfter = 5.0f;

    // The welcome when dark (black at alpha 200), the mission panel otherwise.
    static QMOnBoardingUI* create(bool dark);
    ~QMOnBoardingUI() override;

    using engine::LayerColor::init;
    bool init(bool dark);
    // One machine's panel stands smaller and further left.
    void setUpUIMultipliers();
    // Pays the reached missions and shows the next one; the last ends the on-boarding.
    void updateToNextTask();
    // After a counted report: the counter, the bar, the star and the toast.
    void updateCurrentTaskUI();
    // The collect button's release.
    void buttonTappedCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    int machineCode = 0;
    // Set before the popup is added: the machine-pick hint stands beside the machine button.
    bool placeBesideMachine = false;
    // The mission panel; none in the welcome.
    engine::Node* mainNode = nullptr;
    // Not owned: parts of the node tree while they show.
    CustomButton* featuredMachine = nullptr;
    engine::Label* missionLabel = nullptr;
    engine::Label* counterLabel = nullptr;
    engine::ProgressTimer* bar = nullptr;
    std::vector<engine::Sprite*> stars;
    engine::ui::Button* moreGames = nullptr;
    // The toast types shown so far, in order.
    std::vector<int> toastsShown;

  private:
    void dataInitialization(bool welcome);
    void setupLobbyOnBoarding();
    void collectCoin(float dt);
    void chooseMachineToPlay();
    void endWelcome();
    void openMachineForcely(float dt);
    void setupMissionUI();
    void setupStarsUIAccToTask(engine::Node* panel);
    void setupToastAccToCondition(int type);
    void showNewTaskUI();
    void showCounter(const std::string& counter, float percent);

    std::string assetFolder = "onBoarding/";
    QMOnBoarding* model = nullptr;
    bool machineOpened = false;
    bool bonusPaid = false;
};
