#include "engine/Director.h"

#include <algorithm>

#include "engine/ActionManager.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/MainLoopQueue.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"
#include "engine/View.h"

namespace engine {
namespace {

// Time left over below this is rounding, not a frame.
constexpr double kFrameTolerance = 1e-9;

}  // namespace

Director* Director::makeInstance() {
    s_instance = new Director();
    return s_instance;
}

void Director::destroyInstance() {
    Director* director = s_instance;
    if (!director) return;
    director->dropScenes();
    AutoreleasePool::getInstance()->clear();
    UserDefault::flushIfChanged();
    delete director;
    s_instance = nullptr;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
    FrameCount::frames = 0;
}

Director::~Director() {
    dropScenes();
    // Nodes destroyed from here on find no director and leave the services alone.
    s_instance = nullptr;
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _eventDispatcher->removeAllEventListeners();
    if (_view) _view->release();
}

void Director::setOpenGLView(View* view) {
    if (view == _view) return;
    if (view) view->retain();
    if (_view) _view->release();
    _view = view;
}

Size Director::getVisibleSize() const {
    return _view ? _view->getVisibleSize() : Size(1024, 768);
}

Vec2 Director::getVisibleOrigin() const {
    return _view ? _view->getVisibleOrigin() : Vec2();
}

Size Director::getWinSize() const {
    return _view ? _view->getDesignResolutionSize() : Size(1024, 768);
}

Rect Director::getSafeAreaRect() const {
    return _view ? _view->getSafeAreaRect() : Rect(Vec2(), getVisibleSize());
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == _nextScene) return;
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
    FrameCount::endWork |= FrameCount::kEndScene;
}

// Takes a tree off the screen for good: exit hooks, clean-up, and the director's reference.
template <class T>
void Director::retire(T*& held) {
    T* old = held;
    if (!old) return;
    old->exitTree();
    old->cleanup();
    held = nullptr;
    old->release();
}

void Director::switchScene() {
    if (!_nextScene) return;
    Scene* next = _nextScene;
    _nextScene = nullptr;
    retire(_runningScene);
    _runningScene = next;
    next->enterTree();
}

void Director::setNotificationNode(Node* node) {
    if (node == _notificationNode) return;
    if (node) node->retain();
    retire(_notificationNode);
    _notificationNode = node;
    if (node) node->enterTree();
}

void Director::purgeCachedData() {
    for (auto& [name, hook] : _purgeHooks) hook();
    FileUtils::getInstance()->purgeCachedEntries();
}

// Going to the background is the last chance a phone may give to write the settings.
void Director::stopAnimation() {
    _held |= kStopped;
    UserDefault::flushIfChanged();
}

void Director::startAnimation() {
    if (!(_held & kStopped)) return;
    _held = uint8_t((_held & ~kStopped) | kZeroNext);
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) _frameTime = seconds;
}

void Director::addFrameHook(const std::string& name, std::function<void(float)> hook) {
    removeFrameHook(name);
    _frameHooks.push_back(FrameHook{name, std::move(hook), nullptr});
    noteHooksChanged();
}

void Director::addFrameHook(const std::string& name, void (*hook)(float), QuietPasses* quiet) {
    removeFrameHook(name);
    _frameHooks.push_back(FrameHook{name, nullptr, hook, quiet});
    noteHooksChanged();
}

void Director::removeFrameHook(const std::string& name) {
    _frameHooks.erase(std::remove_if(_frameHooks.begin(), _frameHooks.end(),
                                     [&](const FrameHook& h) { return h.name == name; }),
                      _frameHooks.end());
    noteHooksChanged();
}

void Director::addPurgeHook(const std::string& name, std::function<void()> hook) {
    _purgeHooks.erase(std::remove_if(_purgeHooks.begin(), _purgeHooks.end(),
                                     [&](const auto& h) { return h.first == name; }),
                      _purgeHooks.end());
    _purgeHooks.emplace_back(name, std::move(hook));
}

void Director::step(double dt) {
    if (!(dt >= 0)) {
        if (dt < 0)
            dt = 0;
        else  // not a number: the settings' count of time takes it in
            FrameCount::endWork |= FrameCount::kEndSettings;
    }
    // The clocks go on whether or not frames run.
    Clock::advance(dt);
    if (_held) {
        if (_held & (kStopped | kInFrame)) return;
        dt = 0;
    }
    _held = kInFrame;
    _deltaTime = float(dt);
    ++FrameCount::frames;

    _actionManager->update(_deltaTime);
    if (QuietPasses* quiet = _loneQuiet) {
        if (!quiet->quiet(_deltaTime)) _lonePlain(_deltaTime);
    } else {
        runFrameHooks();
    }
    AudioEngine::update(dt);
    _scheduler->runUpdateHooks(_deltaTime);
    _scheduler->runTimers(_deltaTime);
    const uint8_t work = FrameCount::endWork;
    if ((MainLoopQueue::s_queued.load(std::memory_order_acquire) |
         (work & ~FrameCount::kEndSettings)) != 0)
        endFrame(dt);
    else if (work != 0)
        // The settings alone count time: the other steps have nothing to do.
        UserDefault::frameEnded(dt);
    _held &= uint8_t(~kInFrame);
}

void Director::endFrame(double dt) {
    // Whatever gives the steps below work from here on sets its bit again; the settings clear
    // theirs when at rest.
    FrameCount::endWork = uint8_t((FrameCount::endWork & FrameCount::kEndSettings) |
                                  (_endsWatched ? 0 : FrameCount::kEndAlways));
    MainLoopQueue::drain();
    if (_nextScene) switchScene();
    AutoreleasePool::getInstance()->clear();
    UserDefault::frameEnded(dt);
    // A file that vanished or came meanwhile is seen from the next frame on.
    FileUtils::getInstance()->endFrame();
}

void Director::setEndsWatched(bool watched) {
    _endsWatched = watched;
    if (!watched) FrameCount::endWork |= FrameCount::kEndAlways;
}

void Director::runFrameHooks() {
    // A snapshot, as hooks may come and go meanwhile; a frame never runs inside another.
    if (_frameHooksChanged) {
        _frameHooksRunning = _frameHooks;
        _frameHooksChanged = false;
        // One plain hook that counts its passes is asked straight from the frame.
        if (_frameHooksRunning.size() == 1 && _frameHooksRunning[0].quiet &&
            _frameHooksRunning[0].plain) {
            _loneQuiet = _frameHooksRunning[0].quiet;
            _lonePlain = _frameHooksRunning[0].plain;
        }
    }
    for (const FrameHook& hook : _frameHooksRunning)
        if (!hook.quiet || !hook.quiet->quiet(_deltaTime)) hook(_deltaTime);
}

void Director::advance(double seconds) {
    if (seconds <= kFrameTolerance) {
        step(0);
        return;
    }
    double remaining = seconds;
    while (remaining > kFrameTolerance) {
        double dt = std::min(_frameTime, remaining);
        step(dt);
        remaining -= dt;
    }
}

void Director::dropScenes() {
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    retire(_runningScene);
    setNotificationNode(nullptr);
}

void Director::reset() {
    dropScenes();
    // Destructors may hand more objects to the pool; drain until it stays empty.
    for (int i = 0; i < 8 && AutoreleasePool::getInstance()->size(); ++i)
        AutoreleasePool::getInstance()->clear();
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    MainLoopQueue::clear();
    setOpenGLView(nullptr);
    _projection2D = false;
    _held &= kInFrame;
    _frameTime = 1.0 / 60.0;
    _deltaTime = 0;
}

}  // namespace engine
