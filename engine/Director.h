#pragma once

#include <functional>
#include <memory>

#include "engine/ActionManager.h"
#include "engine/Audio.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/GLView.h"
#include "engine/HttpClient.h"
#include "engine/JavaBridge.h"
#include "engine/MainThreadQueue.h"
#include "engine/Scheduler.h"
#include "engine/SettingsStore.h"
#include "engine/Texture.h"

namespace pine {

class Scene;

// Runs scenes frame by frame and owns the engine's services.
class Director {
public:
    static Director* getInstance();
    // Tears the engine down (running scene, pending objects, services); tests start afresh with it.
    static void destroyInstance();

    // --- the view
    GLView* getOpenGLView() const { return view_.get(); }
    // A view that comes without a design resolution of its own takes the director's.
    void setOpenGLView(GLView* view);
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // The application's design resolution: the size in points its screens are laid out
    // on. It goes to the view, and to any view set later; without one the engine has
    // no size (0 x 0).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size: the view's design resolution, or the director's while there is no view.
    Size getWinSize() const;

    // --- scenes
    void runWithScene(Scene* scene);
    // The old scene exits and dies at the end of the current frame; the new one enters then.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    bool hasPendingScene() const { return static_cast<bool>(next_); }

    // --- the frame loop, one fixed step of the animation interval per call
    void stepFrame();
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }
    // The next step would change nothing: the loop is stopped or has ended, or no action
    // or scheduled function of the running scene waits, nothing is posted for the main
    // thread and no scene waits to enter. A front end may then wait for input.
    bool isAtRest() const;
    double getTotalTime() const { return totalTime_; }
    uint64_t getFrameCount() const { return frames_; }

    // --- services
    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actions_; }
    EventDispatcher* getEventDispatcher() { return &events_; }
    MainThreadQueue* getMainThreadQueue() { return &mainQueue_; }
    // Started on first use; its completions arrive through the main-thread queue.
    HttpClient& http();
    Files& files() { return files_; }
    // Opened on first use from the writable folder.
    SettingsStore& settings();
    Audio& audio() { return *audio_; }
    TextureCache& textures() { return textures_; }
    JavaBridge& javaBridge() { return *bridge_; }
    void setJavaBridge(std::shared_ptr<JavaBridge> bridge) { bridge_ = std::move(bridge); }

    // Called when a scene starts running, after it has entered.
    std::function<void(Scene*)> onSceneStart;

private:
    Director();
    ~Director();
    void swapScenes();

    RefPtr<GLView> view_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    bool displayStats_ = false;
    double interval_ = 1.0 / 60;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    bool animating_ = true;
    bool ended_ = false;
    double totalTime_ = 0;
    uint64_t frames_ = 0;

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    MainThreadQueue mainQueue_;
    std::unique_ptr<HttpClient> http_;
    Files files_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Audio> audio_;
    TextureCache textures_;
    std::shared_ptr<JavaBridge> bridge_;
};

}  // namespace pine
