#pragma once

#include <string>

#include "engine/Layer.h"

namespace engine {
class Menu;
class MenuItem;
class Ref;
class Sprite;
}  // namespace engine

const int SETTING_POPUP_TAG = 2619;
const int SETTINGS_POPUP_TAG = SETTING_POPUP_TAG;
const int MUSIC_BUTTON_TAG = 2221;
const int SOUND_BUTTON_TAG = 2222;
const int SUPPORT_BUTTON_TAG = 2223;
const int LEADERBOARD_BUTTON_TAG = 2230;
const int ABOUT_US_BUTTON_TAG = 2243;
const int FACEBOOK_LOGIN_BUTTON_TAG = 2249;
const int FACEBOOK_LOGOUT_BUTTON_TAG = 2250;
const int FAN_PAGE_BUTTON_TAG = 2259;

// The settings popup of the top bar, in the lobby and in every machine: music and sound,
// support mail, leaderboard, about us, the social login and the fan page, with the app's
// versions. It stands on the top bar's parent; the back key of the lobby closes it.
class SettingPopUp : public engine::LayerColor {
  public:
    // The integer is the top bar's and changes nothing.
    static SettingPopUp* create(int unused = 0);
    ~SettingPopUp() override;

    bool init() override;
    void addMenuOnBG(engine::Sprite* background, engine::Menu* menu);
    void settingMenuCB(engine::Ref* sender);
    std::string facebookPageLink() const;
    // The fan page's web address, opened when the app link cannot be.
    static std::string fanPageWebAddress;

    bool isClosing() const { return _closing; }
    engine::Sprite* background = nullptr;

  private:
    engine::MenuItem* addButton(engine::Menu* menu, const char* picture, int tag, float x, float y);
    // The music and sound stored in the custom data, which goes to the server whole.
    void sendSoundSettings();
    void closeAtOnce();

    bool _closing = false;
};
