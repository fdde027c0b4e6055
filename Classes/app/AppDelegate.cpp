#include "app/AppDelegate.h"

#include "env/KZEnvironment.h"
#include "app/KZSceneRouter.h"
#include "common/KZUtils.h"
#include "engine/Director.h"
#include "engine/Scene.h"

void AppDelegate::initGLContextAttrs() { pine::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8}); }

bool AppDelegate::applicationDidFinishLaunching() {
    pine::Director* director = pine::Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(pine::GLView::create("Quindle"));
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->getOpenGLView()->setDesignResolutionSize(720, 1280, pine::ResolutionPolicy::ShowAll);
    if (pine::Scene* scene = KZSceneRouter::createFirstScene()) director->runWithScene(scene);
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
