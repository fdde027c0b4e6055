#pragma once

#include <string>

#include "ServedGameFixture.h"
#include "scenes/intro/IntroScene.h"

// The intro against a scripted server that answers all seven start-up calls with
// "result" 1 (no apps, no notices, no forced update) unless a test says otherwise.
class IntroFixture : public ServedGameFixture {
public:
    static constexpr const char* kAppsNum = "/Apps/AppsNum.jsp";
    static constexpr const char* kApps = "/Apps/Apps.jsp";
    static constexpr const char* kMemberInfo = "/Game/Quindle/MemberInfo.jsp";
    static constexpr const char* kInfo = "/Game/Quindle/Info.jsp";
    static constexpr const char* kStart = "/Start/Start.jsp";
    static constexpr const char* kAppsADS = "/AppsADS/AppsADS.jsp";
    static constexpr const char* kAppsADSDialog = "/AppsADS/AppsADSDialog.jsp";

protected:

    void SetUp() override;

    // Runs a new intro scene; its layer (tag 1000), or null.
    IntroScene* startIntro();
    // The intro layer of the running scene, if any.
    IntroScene* intro() const;
    // The host reports the running engine.
    void engineStart();
    float percent() const;
    // The Info.jsp answer with the forced-update switch and the newest version.
    void answerInfo(int isUpdateDirect, int appVersion);
};
