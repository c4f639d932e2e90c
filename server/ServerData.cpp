#include "server/ServerData.h"

#include "app/GameManager.h"
#include "app/JavaNativeCalls.h"
#include "app/userDataInfo.h"
#include "engine/Value.h"

namespace {
ServerData* s_instance = nullptr;
}

ServerData* ServerData::getInstance() {
    if (!s_instance) s_instance = new ServerData();
    return s_instance;
}

void ServerData::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

ServerData::ServerData() {
    initiateVariables();
}

void ServerData::initiateVariables() {
    _server_bet_factor_3reel = 20;
}

void ServerData::checkInternetAvailability(const std::function<void()>& action) {
    if (JavaNativeCalls::currentNetworkStatus() && action) action();
}

void ServerData::login(bool, bool) {}

void ServerData::updateData(std::string column, std::string column_value, std::string data,
                            std::string action) {
    const std::string userId = userDataInfo::getInstance()->getuser_id();
    if (userId.empty()) return;
    engine::ValueMap body{
        {"user_id", engine::Value(userId)}, {"session_token", engine::Value("")},
        {"action", engine::Value(action)},  {"column", engine::Value(column)},
        {"data", engine::Value(data)},      {"column_value", engine::Value(column_value)}};
    // The body goes as far as the cipher; the transport is not here yet.
    JavaNativeCalls::EncryptJson(GameManager::convertValueToString(engine::Value(body)));
}

void ServerData::updateOriginalSource(std::string column, std::string value) {
    updateData(column, value, "", "singlereplace");
}
