#include "tests/support/EngineTest.h"

#include <cstdlib>
#include <filesystem>

#include "engine/AssetCatalog.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/FontMetrics.h"
#include "engine/JavaSide.h"
#include "engine/Log.h"
#include "engine/MainLoopQueue.h"
#include "engine/MessageBox.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/gaf/GAFAssetTable.h"
#include "engine/network/HttpClient.h"
#include "engine/network/ScriptedTransport.h"

namespace testing_support {

void EngineTest::SetUp() {
    engine::Director::getInstance()->reset();
    engine::network::HttpClient::destroyInstance();
    // No test reaches the network by accident: requests wait for a scripted answer
    // unless the test installs a real transport itself.
    engine::network::ScriptedTransport::install();
    engine::Log::clear();
    engine::Clock::reset();
    engine::Random::seed(5489);
    engine::srand(1);
    engine::seedArc4random(5489);
    engine::JavaSide::clear();
    engine::AudioEngine::reset();
    // Sounds are assets like any other: the catalogue decides whether they exist.
    engine::AudioEngine::setFileExistsHook([](const std::string& path) {
        return engine::FileUtils::getInstance()->isFileExist(path);
    });
    engine::MainLoopQueue::clear();
    engine::GAFAssetTable::clear();
    engine::MessageBox::clear();
    engine::Node::setAssertOnMisuse(true);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    // Tests see missing assets fail as on a device, unless they turn the catalogue off.
    engine::AssetCatalog::getInstance()->clear();
    engine::AssetCatalog::getInstance()->setActive(true);
    engine::FontMetrics::clear();
    char pattern[] = "/tmp/slots-test-XXXXXX";
    if (char* dir = mkdtemp(pattern)) _writable = std::string(dir) + "/";
    engine::UserDefault::destroyInstance();
    engine::FileUtils::getInstance()->clearVirtualFiles();
    engine::FileUtils::getInstance()->setSearchPaths({});
    engine::FileUtils::getInstance()->setWritablePath(_writable);
}

void EngineTest::TearDown() {
    // Replies still in flight reach nobody once the test is over.
    engine::network::HttpClient::destroyInstance();
    engine::Director::getInstance()->reset();
    engine::UserDefault::destroyInstance();
    // The Java side's answers may point into the fixture, which goes before the next test's
    // set-up, and a test without this fixture would reach them.
    engine::JavaSide::clear();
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
