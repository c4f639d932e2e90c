#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/Value.h"

enum PopUpId {
    POPUP_LOCAL_NOTIFICATION_REWARD = 2802,
    POPUP_PUSH_NOTIFICATION_REWARD = 2803,
};

// The popup coordinator: the queue of pending popups, shown one at a time on the lobby or
// the machine.
class PopUps : public engine::LayerColor {
  public:
    static PopUps* getInstance();
    static void destroyInstance();

    void addPopUpIndex(int id);
    void showPopUpAccToIndex(int id);
    void checkAndAssignOffer(engine::Node* node, const engine::Value& value);
    void showInternetLostPopUp();
    void deactivateInternetPopup();

    // Pending popup ids in arrival order; the head is the popup on screen.
    std::vector<int> popupQueue;

  private:
    PopUps() = default;
};
