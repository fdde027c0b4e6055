/*
 * Starts the engine and follows the application between foreground and background. The view is set
 * up before the first scene is built, and a return to the foreground undoes the pause and then
 * asks for offer-wall points.
 */
#include "app/AppDelegate.h"

#include "env/KZEnvironment.h"
#include "app/KZSceneRouter.h"
#include "common/KZUtils.h"
#include "engine/Director.h"
#include "engine/Scene.h"

void AppDelegate::initGLContextAttrs() { pine::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8}); }

void AppDelegate::setUpView() {
    pine::Director* director = pine::Director::getInstance();
    // A view that already exists is kept, so calling setUpView again does not create another.
    if (!director->getOpenGLView()) director->setOpenGLView(pine::GLView::create("Quindle"));
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->setDesignResolutionSize(kDesignSize.width, kDesignSize.height, pine::ResolutionPolicy::ShowAll);
}

bool AppDelegate::applicationDidFinishLaunching() {
    setUpView();
    // A null scene is skipped, and launching still reports success.
    if (pine::Scene* scene = KZSceneRouter::createFirstScene()) pine::Director::getInstance()->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    pine::Director::getInstance()->stopAnimation();
    KZUtils::pauseAllEffects();
    KZUtils::pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    pine::Director::getInstance()->startAnimation();
    KZUtils::resumeAllEffects();
    KZUtils::resumeBackgroundMusic();
    KZEnvironment::getInstance()->JniOfferWallPointCheck();
}
