/*
 * Creates its one instance on first request and frees it in destroyInstance; a later getInstance
 * makes a fresh one.
 */
#include "server/ServerCommunicator.h"

namespace {
ServerCommunicator* s_instance = nullptr;
}

ServerCommunicator* ServerCommunicator::getInstance() {
    if (!s_instance) s_instance = new ServerCommunicator();
    return s_instance;
}

void ServerCommunicator::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
