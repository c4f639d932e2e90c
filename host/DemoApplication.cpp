/*
 * Builds a one-scene application whose layer timer drives tick once a second until the countdown
 * ends and a message goes to the Java side. Launching prepares the view and the font before any
 * label is made, then hands the scene to the director. The background and foreground callbacks
 * stop and restart the animation around a pause.
 */
#include "host/DemoApplication.h"

#include <memory>

#include "engine/AssetCatalog.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/JavaSide.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/View.h"

namespace host {
namespace {

constexpr const char* kFont = "fonts/arial.ttf";
constexpr int kLayerTag = 1101;

}  // namespace

bool DemoApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view the director already has is kept; only a missing one is created.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::View::create("MyApp"));
    director->getOpenGLView()->setDesignResolutionSize(1024, 768,
                                                       engine::ResolutionPolicy::EXACT_FIT);
    engine::AssetCatalog::getInstance()->declareFile(kFont);

    // The default of 0 makes the first run count as 1.
    int runs = engine::UserDefault::getInstance()->getIntegerForKey("demo_runs", 0) + 1;
    engine::UserDefault::getInstance()->setIntegerForKey("demo_runs", runs);
    log_printf("demo run %d", runs);

    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer, 0, kLayerTag);
    engine::Size visible = director->getVisibleSize();
    engine::Label* title = engine::Label::createWithTTF("Slots demo", kFont, 40);
    title->setPosition(visible.width / 2, visible.height * 0.7f);
    layer->addChild(title, 1, 1);
    _countdown = engine::Label::createWithTTF(std::to_string(_remaining), kFont, 60);
    _countdown->setPosition(visible.width / 2, visible.height / 2);
    layer->addChild(_countdown, 1, 2);
    layer->schedule([this](float) { tick(); }, 1.0f, "countdown");
    director->runWithScene(scene);
    return true;
}

// From 5, the label shows 4, 3, 2, 1 and, on the fifth tick, "Go!"; only that last tick goes past
// the return.
void DemoApplication::tick() {
    --_remaining;
    _countdown->setString(_remaining > 0 ? std::to_string(_remaining) : "Go!");
    if (_remaining > 0) return;
    // The timer belongs to the layer, which is the label's parent, and is found by the same key.
    // Left running, it would send the message again every second.
    _countdown->getParent()->unschedule("countdown");
    engine::LocalTime now = engine::Clock::localTime();
    char json[128];
    std::snprintf(json, sizeof json,
                  "{\"calling_method_name\":\"demoFinished\",\"calling_method_params\":"
                  "{\"hour\":%d,\"minute\":%d}}",
                  now.hour, now.minute);
    const std::string cls = engine::JavaSide::mainActivityClass();
    engine::JavaSide::callStaticVoid(cls, "demoFinished", "(Ljava/lang/String;)V", json);
    // The same JSON goes out once plain and once to be encrypted; only the length of the encrypted
    // text is logged.
    std::string sealed = engine::JavaSide::callStaticString(
        cls, "encryptString", "(Ljava/lang/String;)Ljava/lang/String;", json);
    log_printf("sealed message: %zu characters", sealed.size());
}

void DemoApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    // Settings are written out now, because a phone may end a background process without further
    // notice.
    engine::UserDefault::flushIfChanged();
}

void DemoApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

}  // namespace host

// The process-wide holder: a new application replaces the previous one.
void engine::applicationMain() {
    static std::unique_ptr<host::DemoApplication> app;
    // The old application is destroyed before the new one is built; assignment alone would have
    // both alive for a moment.
    app.reset();
    app = std::make_unique<host::DemoApplication>();
}
