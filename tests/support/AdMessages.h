#pragma once

#include <string>
#include <vector>

#include "engine/JavaSide.h"
#include "engine/JsonConvert.h"
#include "engine/Value.h"

namespace testing_support {

// The ad requests the game sends the Java side, each as "message network scene", and the
// parameters of the last "initialiseAllNetworkSdk". Installed over any earlier receiver; an
// EngineTest's tear-down removes it.
class AdMessages {
  public:
    void install() {
        engine::JavaSide::setMessageReceiver(
            [this](const std::string& name, const std::string& json) {
                engine::Value message = engine::JsonConvert::parseJsonText(json);
                engine::Value params;
                if (message.isMap()) {
                    auto it = message.asValueMap().find("calling_method_params");
                    if (it != message.asValueMap().end()) params = it->second;
                }
                if (name == "initialiseAllNetworkSdk") {
                    ++initialisations;
                    networks = params.isMap() ? params.asValueMap() : engine::ValueMap();
                    return;
                }
                if (name != "showIntertentialAdNative" && name != "showRewardVideoAdNative") return;
                std::string network, scene;
                if (params.isMap()) {
                    const engine::ValueMap& p = params.asValueMap();
                    if (p.count("Adnetwork")) network = p.at("Adnetwork").asString();
                    if (p.count("Scene")) scene = p.at("Scene").asString();
                }
                requests.push_back(name + " " + network + " " + scene);
            });
    }

    std::vector<std::string> requests;
    engine::ValueMap networks;
    int initialisations = 0;
};

}  // namespace testing_support
