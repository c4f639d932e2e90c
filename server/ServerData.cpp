#include "server/ServerData.h"

#include <utility>

#include "app/JavaNativeCalls.h"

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
    _ping_time = 0;
    unansweredPingCount = 0;
}

void ServerData::record(const char* name, std::vector<std::string> args) {
    _sentCalls.push_back({name, std::move(args)});
}

void ServerData::updateData(std::string column, std::string columnValue, std::string data,
                            std::string action) {
    record("updateData",
           {std::move(column), std::move(columnValue), std::move(data), std::move(action)});
}

void ServerData::login(bool resetGame, bool refreshLobby) {
    record("login", {resetGame ? "true" : "false", refreshLobby ? "true" : "false"});
}

bool ServerData::isInternetAvailable() const {
    return JavaNativeCalls::currentNetworkStatus();
}

void ServerData::pingServer() {
    record("pingServer", {});
}
