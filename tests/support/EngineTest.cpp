#include "tests/support/EngineTest.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Node.h"

namespace testing_support {

void EngineTest::SetUp() {
    engine::Director::getInstance()->reset();
    engine::Log::clear();
    engine::Node::setAssertOnMisuse(true);
    char pattern[] = "/tmp/slots-test-XXXXXX";
    if (char* dir = mkdtemp(pattern)) _writable = std::string(dir) + "/";
}

void EngineTest::TearDown() {
    engine::Director::getInstance()->reset();
    if (!_writable.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(_writable, ec);
    }
}

engine::Scene* EngineTest::runScene() {
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    frame();
    return scene;
}

}  // namespace testing_support
