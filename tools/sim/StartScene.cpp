/*
 * Turns a start name into a router call; any name other than the three fixed ones builds a stage.
 */
#include "StartScene.h"

#include "app/KZSceneRouter.h"
#include "env/KZRunState.h"

pine::Scene* createStartScene(const std::string& start, int stage) {
    if (start == "intro") return KZSceneRouter::createFirstScene();
    if (start == "main") return KZSceneRouter::createMainScene();
    if (start == "select") return KZSceneRouter::createStageSelectScene(false);
    // Stored first, so code that runs while the scene is built already finds the number.
    KZRunState::get().playingStage = stage;
    return KZSceneRouter::createStageScene(stage);
}
