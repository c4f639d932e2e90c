#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/ui/Widget.h"

class BonusTimer;
struct DailyChallengeTask;

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
namespace ui {
class Button;
class Layout;
class PageView;
}  // namespace ui
}  // namespace engine

// The daily-challenge popup, tag 2616: the day's six missions as cards, three to a page, the
// mission tabs above them and the time left until the next set. The active mission's gift
// box opens once it is complete, counts the reward up and credits it. The claim's timeline
// lives in DaliyChallengeClaim.cpp.
class DaliyChallenge : public engine::LayerColor {
  public:
    static constexpr int kTag = 2616;
    static constexpr int kLeftArrowTag = 2;
    static constexpr int kRightArrowTag = 3;
    static constexpr int kCloseTag = 2202;
    // On a card: its text, the box's animation and the reward's display.
    static constexpr int kCardLabelTag = 12;
    static constexpr int kBoxAnimationTag = 13;
    static constexpr int kRewardDisplayTag = 14;
    static constexpr int kRewardLabelTag = 101;
    // The claim's steps, in seconds after the tap.
    static constexpr float kCollectAfter = 2.5f;
    static constexpr float kNextCardAfter = 4.0f;
    static constexpr float kCreditAfterCountUp = 3.0f;
    static constexpr float kCountUpInterval = 0.05f;
    static constexpr float kOpenCardAfter = 0.4f;

    // None when the layer cannot be initialised.
    static DaliyChallenge* create();

    ~DaliyChallenge() override;
    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual std::vector<engine::Node*> getnodeVec() const { return nodeVec; }
    virtual void setnodeVec(const std::vector<engine::Node*>& strips) { nodeVec = strips; }

    // Closes at once and gives input back to the screen under it.
    void removePopUp();
    // The arrows and the close button, on release.
    void buttonTappedCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The gift box of the active, complete mission, on release: the claim.
    void giftBoxTapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // From the gift box's tap until the reward is credited; the close and the daily reset
    // wait for it.
    bool isClaimInProgress() const { return claimInProgress; }
    int getMissionNumber() const { return missionNumber; }
    float getPageCount() const { return pageCount; }
    engine::ui::PageView* getPageView() const { return pageView; }
    engine::ui::Button* getLeftArrow() const { return leftArrow; }
    engine::ui::Button* getRightArrow() const { return rightArrow; }
    engine::ui::Button* getCloseButton() const { return closeButton; }
    engine::Label* getCountdownLabel() const { return countdownLabel; }
    // The card of the task at the index, on its page; none when there is no such card.
    engine::Sprite* cardAt(int taskIndex) const;

  private:
    void createComponent();
    void createHeadingComponents();
    void enableDisableArrowButton();
    void initalStageOfPageLayoutBar(const engine::Size& size, const engine::Vec2& position,
                                    engine::Node* bar);
    void addElementOnPageLayout(engine::ui::Layout* layout, int firstTask, int page);
    void addCardButton(engine::Sprite* card, const DailyChallengeTask& task, bool active, int page);
    void updatorForTime(float dt);
    void setupTaskProgressUI(const DailyChallengeTask& task, engine::Sprite* card);
    void setSpriteGreyScaled(engine::Sprite* sprite);
    void setSpriteOriginalColor(engine::Sprite* sprite);
    void greyCardLabel(engine::Label* label);
    void rotateRewardAmt(engine::Node* display, int64_t reward);
    void openNextTaskAfterCompletedCurrentTask(int taskIndex, int page);
    void openNextCard(engine::Sprite* card, int taskIndex);
    void collectTask(int taskIndex);
    engine::Size backgroundSize() const;

    bool claimInProgress = false;
    BonusTimer* bonusTimer = nullptr;
    engine::ui::PageView* pageView = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* blankStrip = nullptr;
    engine::Label* countdownLabel = nullptr;
    engine::ui::Button* leftArrow = nullptr;
    engine::ui::Button* rightArrow = nullptr;
    engine::ui::Button* closeButton = nullptr;
    float pageCount = 0;
    int missionNumber = 0;
    int cardCounter = 0;
    std::vector<engine::Node*> nodeVec;  // children of the background
};
