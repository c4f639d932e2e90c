#include "server/ServerData.h"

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

void ServerData::loadAppConfigJSONData() {
    requestLog.push_back("loadAppConfigJSONData");
}

void ServerData::updateData(const std::string& key, const std::string& value,
                            const std::string& extra, const std::string& action) {
    requestLog.push_back("updateData " + key + "=" + value + " " + extra + " " + action);
}
