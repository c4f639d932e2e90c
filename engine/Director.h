#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameCount.h"
#include "engine/QuietPasses.h"
#include "engine/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class Scene;
class Scheduler;
class TextureCache;
class View;

// The director owns the running scene, the notification node above every scene,
// the view and the engine's services, and runs the main loop.
//
// A frame is one call of step(dt), in this order: actions (then the frame hooks of
// the animation runtime and audio), per-frame update hooks, timed jobs, functions
// posted to the main loop, the pending scene switch, the release pool, the hand-over
// of the settings store's changes to its writer. advance(seconds) runs whole frames of the frame
// time, the last taking the remainder, so a test drives minutes of game time in milliseconds.
class Director {
  public:
    // Inline: nodes ask for it on every action they run or look up.
    static Director* getInstance() { return s_instance ? s_instance : makeInstance(); }
    // The director if it exists, without making one (for destructors at exit).
    static Director* peekInstance() { return s_instance; }
    static void destroyInstance();

    // The view.
    View* getOpenGLView() const { return _view; }
    void setOpenGLView(View* view);
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;
    Rect getSafeAreaRect() const;
    void setProjection2D() { _projection2D = true; }
    bool isProjection2D() const { return _projection2D; }

    // Scenes. Running and replacing take effect at the scene switch of the next frame.
    Scene* getRunningScene() const { return _runningScene; }
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getPendingScene() const { return _nextScene; }
    Node* getNotificationNode() const { return _notificationNode; }
    void setNotificationNode(Node* node);
    // Forgets unused sprite frames and textures and cached file lookups.
    void purgeCachedData();

    // Pausing: while stopped no frame runs; the first frame after a restart has delta 0.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return !(_held & kStopped); }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _frameTime; }

    // Services.
    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    TextureCache* getTextureCache() const;

    // The main loop.
    void step(double dt);
    void advance(double seconds);
    uint64_t getTotalFrames() const { return FrameCount::frames; }
    float getDeltaTime() const { return _deltaTime; }

    // Facilities that advance with frames (animation runtime, audio) hook into the
    // action phase; facilities with caches hook into purgeCachedData.
    void addFrameHook(const std::string& name, std::function<void(float)> hook);
    // One that counts its passes in `quiet`: the frames it tells quiet are counted there
    // alone, the others call it.
    void addFrameHook(const std::string& name, void (*hook)(float), QuietPasses* quiet);
    void removeFrameHook(const std::string& name);
    void addPurgeHook(const std::string& name, std::function<void()> hook);

    // A frame's end runs its steps only when one of them was given work since the last end (the
    // default); or every frame. The two run the same steps on the same frames.
    void setEndsWatched(bool watched);
    bool areEndsWatched() const { return _endsWatched; }

    // Tests: back to a fresh director (no scene, no jobs, no actions, default view).
    void reset();

    ~Director();

  private:
    Director();
    static Director* makeInstance();
    void switchScene();
    // The frame's last steps: posted functions, the scene switch, the release pool, the
    // settings' hand-over, the file answers.
    [[gnu::noinline]] void endFrame(double dt);
    template <class T>
    void retire(T*& held);
    void dropScenes();

    inline static Director* s_instance = nullptr;

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    View* _view = nullptr;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    Node* _notificationNode = nullptr;
    bool _projection2D = false;
    double _frameTime = 1.0 / 60.0;
    float _deltaTime = 0;
    // What keeps a frame from running as it comes, one word for the frame to look at: stopped,
    // within a frame, or the next frame's delta to be 0 after a restart.
    static constexpr uint8_t kStopped = 1;
    static constexpr uint8_t kInFrame = 2;
    static constexpr uint8_t kZeroNext = 4;
    uint8_t _held = 0;
    bool _endsWatched = true;
    struct FrameHook {
        std::string name;
        std::function<void(float)> callback;
        void (*plain)(float) = nullptr;
        QuietPasses* quiet = nullptr;
        void operator()(float dt) const {
            if (plain)
                plain(dt);
            else
                callback(dt);
        }
    };
    std::vector<FrameHook> _frameHooks;
    // The hooks a frame runs, copied again only after hooks came or went.
    std::vector<FrameHook> _frameHooksRunning;
    bool _frameHooksChanged = false;
    // The running hooks when they are one plain function that counts its passes; else none.
    QuietPasses* _loneQuiet = nullptr;
    void (*_lonePlain)(float) = nullptr;
    void noteHooksChanged() {
        _frameHooksChanged = true;
        _loneQuiet = nullptr;
    }
    void runFrameHooks();
    std::vector<std::pair<std::string, std::function<void()>>> _purgeHooks;
};

}  // namespace engine
