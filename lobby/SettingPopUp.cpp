#include "lobby/SettingPopUp.h"

#include "engine/Ref.h"
#include "server/ServerData.h"

SettingPopUp* SettingPopUp::create() {
    return engine::createAndInit<SettingPopUp>();
}

bool SettingPopUp::init() {
    if (!engine::Layer::init()) return false;
    setTag(SETTING_POPUP_TAG);
    return true;
}

void SettingPopUp::changeAccount() {
    ServerData* server = ServerData::getInstance();
    server->isAppleLogin = false;
    server->login(true, true);
}

std::string SettingPopUp::facebookPageLink() const {
    return "fb://page/" + ServerData::getInstance()->fbAppPageId;
}
