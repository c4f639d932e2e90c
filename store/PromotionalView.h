#pragma once

#include <string>

#include "engine/Layer.h"

namespace engine {
class Ref;
class Sprite;
}  // namespace engine

class Lobby;
class PromotionalModel;

// The popup of one server promotion, the handler's current one: its picture over a dark
// layer, an action button that follows its link and a close button. Its showing and each
// press of its link are reported to the server.
class PromotionalView : public engine::LayerColor {
  public:
    static constexpr int kActionTag = 10;
    static constexpr int kCloseTag = 11;

    static PromotionalView* create();

    bool init() override;
    // Builds the popup of the handler's current promotion; nothing without its picture.
    void showPromotionalImage();
    void removePromotionalView(bool keepShowing);
    // Opens the machine an internal link names: a code 2001-2028, or "hot" for a random one
    // of the lobby's hot list.
    void openLinkedData(const std::string& text);
    // The action button's press, or the tap on a picture without one.
    void followLink();
    void closePressed();

    engine::Sprite* getPicture() const { return _picture; }

  private:
    // The feature's lobby button pressed for the player; false without the word.
    bool openLobbyFeature(Lobby* lobby, const std::string& word);
    // The instant deal on screen, else the timed deal; false when neither could be shown.
    bool openSpecialDeal();

    engine::Sprite* _picture = nullptr;
};
