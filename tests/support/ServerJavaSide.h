#pragma once

#include <string>

#include "engine/JavaSide.h"

namespace testing_support {

// The Java side the server client calls: the network state read from `online`, and request
// bodies left readable where the phone would seal them. For an EngineTest fixture, whose
// tear-down removes both before `online` goes.
inline void installServerJavaSide(const bool* online) {
    const std::string cls = engine::JavaSide::mainActivityClass();
    engine::JavaSide::registerBool(cls, "currentNetworkStatus", "()Z",
                                   [online](const std::string&) { return *online; });
    engine::JavaSide::registerString(cls, "encryptString", "(Ljava/lang/String;)Ljava/lang/String;",
                                     [](const std::string& text) { return text; });
}

}  // namespace testing_support
