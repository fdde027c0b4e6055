#include "engine/Director.h"

#include "engine/HostTable.h"
#include "engine/Scene.h"
#include "engine/SilentAudioBackend.h"

namespace pine {
namespace {
Director* instance = nullptr;
}

Director* Director::getInstance() {
    if (!instance) instance = new Director();
    return instance;
}

void Director::destroyInstance() {
    delete instance;
    instance = nullptr;
}

Director::Director()
    : audio_(std::make_unique<Audio>(files_, std::make_unique<SilentAudioBackend>())),
      bridge_(std::make_shared<HostTable>()) {}

Director::~Director() {
    // A worker that promised the main thread a function still uses the services.
    mainQueue_.waitForPromises();
    // Scenes and pending objects die first: their destructors still reach the services.
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_ = nullptr;
    next_ = nullptr;
    AutoreleasePool::shared().drain();
    http_.reset();  // joins the worker: nothing is delivered after this
    textures_.clear();
    view_ = nullptr;
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
    if (view_ && view_->getDesignResolutionSize() == Size{} && designSize_ != Size{}) {
        view_->setDesignResolutionSize(designSize_.width, designSize_.height, policy_);
    }
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    designSize_ = {width, height};
    policy_ = policy;
    if (view_) view_->setDesignResolutionSize(width, height, policy);
}

Size Director::getWinSize() const {
    if (view_ && view_->getDesignResolutionSize() != Size{}) return view_->getDesignResolutionSize();
    return designSize_;
}

HttpClient& Director::http() {
    if (!http_) http_ = std::make_unique<HttpClient>(mainQueue_);
    return *http_;
}

SettingsStore& Director::settings() {
    if (!settings_) settings_ = std::make_unique<SettingsStore>(files_.writableFolder() / "settings.json");
    return *settings_;
}

void Director::runWithScene(Scene* scene) {
    if (running_ || !scene) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    scene->onEnter();
    if (onSceneStart) onSceneStart(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    next_ = scene;
}

void Director::swapScenes() {
    RefPtr<Scene> old = running_;
    running_ = next_;
    next_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
    }
    old = nullptr;  // the old scene dies here unless something still holds it
    running_->onEnter();
    if (onSceneStart) onSceneStart(running_.get());
}

bool Director::isAtRest() const {
    if (ended_ || !animating_) return true;
    return !next_ && mainQueue_.empty() && !scheduler_.hasRunnable() && !actions_.hasRunnable();
}

void Director::stepFrame() {
    if (ended_ || !animating_) return;
    // Game time is the end of the step being run, so that what happens in it is stamped
    // with the time it was due.
    totalTime_ += interval_;
    ++frames_;
    mainQueue_.runPending();
    float dt = static_cast<float>(interval_);
    scheduler_.update(dt);
    actions_.update(dt);
    if (next_) swapScenes();
    AutoreleasePool::shared().drain();
}

}  // namespace pine
