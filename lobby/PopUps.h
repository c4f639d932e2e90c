#pragma once

#include "engine/Layer.h"

// The popup queue and the level curve; here only the connection-lost popup.
class PopUps : public engine::LayerColor {
  public:
    static PopUps* getInstance();
    static void destroyInstance();

    // On the running scene, else on the bridge node; one at a time.
    void showInternetLostPopUp();
    // Wherever it stands.
    void deactivateInternetPopup();

  private:
    PopUps() = default;
};
