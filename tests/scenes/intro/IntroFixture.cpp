/*
 * Scripts the server's answers for the intro's start-up calls and gives tests short ways to start
 * the intro, reach its layer and read its bar. SetUp() installs the good answers before a test
 * body runs, so a test overrides one by answering the same path again before it starts the chain.
 */
#include "IntroFixture.h"

#include "app/KZNatives.h"
#include "common/KZLayerTags.h"
#include "engine/Scene.h"

void IntroFixture::SetUp() {
    ServedGameFixture::SetUp();
    server.answer(kAppsNum, 200, R"({"result":1,"AppsNum":0})");
    server.answer(kApps, 200, R"({"result":1,"List":[]})");
    server.answer(kMemberInfo, 200, R"({"result":1,"Coin":100,"FaceBookShare":0})");
    answerInfo(0, 1);
    server.answer(kStart, 200, R"({"result":1,"IsShow":0,"NoticeText":"","IsUpdate":0,"AppVersion":1,"IsMTShow":0})");
    server.answer(kAppsADS, 200, R"({"result":1,"List":[]})");
    server.answer(kAppsADSDialog, 200, R"({"result":1,"List":[]})");
}

IntroScene* IntroFixture::startIntro() {
    pine::Scene* scene = IntroScene::createScene();
    if (!scene) return nullptr;
    director()->runWithScene(scene);
    return intro();
}

IntroScene* IntroFixture::intro() const {
    pine::Scene* running = pine::Director::getInstance()->getRunningScene();
    // Null as well when the child with that tag is of another type.
    return running ? dynamic_cast<IntroScene*>(running->getChildByTag(KZLayerTag::Intro)) : nullptr;
}

void IntroFixture::engineStart() { KZNatives::engineStart(); }

// Needs a running intro: intro() is null once the title screen has taken over.
float IntroFixture::percent() const { return intro()->getLoadingBar()->getPercentage(); }

void IntroFixture::answerInfo(int isUpdateDirect, int appVersion) {
    server.answer(kInfo, 200,
                  R"({"result":1,"Ad_Full_Show_Num":3,"IsUpdateDirect":)" + std::to_string(isUpdateDirect) +
                      R"(,"App_Version":)" + std::to_string(appVersion) + R"(,"IsShowTnk":0})");
}
