#pragma once

#include <string>

#include "engine/Layer.h"

const int SETTING_POPUP_TAG = 2619;

// The settings popup of the top bar: sound, music, notifications, account and support.
class SettingPopUp : public engine::Layer {
  public:
    static SettingPopUp* create();

    bool init() override;
    // A change of account logs in afresh and resets the game.
    void changeAccount();
    std::string facebookPageLink() const;
};
