// The server's replies that fill the player's state: the first byte picks the reply, the rest
// is its text. A logged-in game with a machine open takes them as the network would bring them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/GameApplication.h"
#include "app/GameManager.h"
#include "engine/Director.h"
#include "engine/JsonTree.h"
#include "engine/Scene.h"
#include "engine/network/HttpResponse.h"
#include "fuzz/FuzzWorld.h"
#include "lobby/CustomButton.h"
#include "lobby/LayerTags.h"
#include "server/ServerData.h"
#include "slot/GameScene.h"

namespace {

GameScene* openMachine() {
    static GameScene* machine = nullptr;
    if (machine) return machine;
    new GameApplication();
    engine::Scene* scene = CustomButton::getScene(2007);
    engine::Director::getInstance()->runWithScene(scene);
    // The machine builds itself in stages, a frame each.
    for (int i = 0; i < 30; ++i) engine::Director::getInstance()->advance(0);
    machine = dynamic_cast<GameScene*>(scene->getChildByTag(MACHINE_LAYER_TAG));
    if (!machine && !scene->getChildren().empty())
        machine = dynamic_cast<GameScene*>(scene->getChildren().front());
    if (!machine) std::abort();
    machine->retain();
    return machine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::startEngine();
    GameScene* machine = openMachine();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    ServerData* server = ServerData::getInstance();
    switch (data[0] % 4) {
        case 0:
            server->loginResp(engine::JsonTree::parse(text), nullptr);
            break;
        case 1: {
            engine::network::HttpResponse response(nullptr);
            response.setSucceed(true);
            response.setResponseCode(200);
            response.setResponseData(text);
            server->loadConfigReply(&response);
            break;
        }
        case 2:
            machine->machineRecordReply(GameManager::convertStringToValue(text.c_str()));
            break;
        default:
            machine->spinReportReply(GameManager::convertStringToValue(text.c_str()));
            break;
    }
    // The frame after the reply, as on the device.
    engine::Director::getInstance()->advance(0);
    return 0;
}
