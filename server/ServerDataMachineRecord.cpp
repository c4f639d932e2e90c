#include "server/ServerData.h"

// Stands in for the machine-record request until the request itself is built.
void ServerData::loadSlotData(int machineCode, std::function<void(engine::Value)>, bool isReload,
                              bool retry) {
    record("loadSlotData", {std::to_string(machineCode), isReload ? "1" : "0", retry ? "1" : "0"});
}
