#pragma once

class GameScene;
class QMUserDefault;

namespace engine {
class Ref;
}

// The grand-wheel progress of one machine: each counted spin adds its bet to the total, and
// after the server's number of spins the wheel is ready and the top bar's button opens it.
// The machine scene makes one as it sets up and deletes it with itself.
class GrandWheel {
  public:
    static constexpr int kStatusTag = 2624;
    static constexpr int kBetLabelTag = 21011;
    // The status popup's loading bar and its count label, children of the bar's background.
    static constexpr int kStatusBarTag = 1;
    static constexpr int kStatusLabelTag = 2;

    explicit GrandWheel(GameScene* scene);
    virtual ~GrandWheel() = default;

    // One spin of this bet: counted while the target is not reached, then the activation check.
    void updateGrandWheelData(int bet);
    // Ready once spinCount has reached a target; a target of 0 is the feature off and never
    // ready. The second argument is not used.
    void checkForGrandWheelActivation(int spinCount, int betTotal);
    // The button: the status popup while counting, the wheel once ready.
    void checkAndSetGrandWheelOnParent();
    void setCurrentStatus();
    int getMultiplierForInGameWheelStatus();
    void menuCB(engine::Ref* sender);

    virtual float getFactor() const { return factor; }
    virtual void setFactor(float value) { factor = value; }
    virtual bool getGrandWheelActive() const { return grandWheelActive; }
    virtual void setGrandWheelActive(bool active) { grandWheelActive = active; }

  private:
    void startReadyLoop();

    float factor = 0;  // the target at construction / 1000
    bool grandWheelActive = false;
    GameScene* scene = nullptr;  // not owned: the scene owns the wheel
    QMUserDefault* userDefault = nullptr;
};
