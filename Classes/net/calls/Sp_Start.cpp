#include "net/calls/Sp_Start.h"

#include "net/KZServerAnswer.h"
#include "net/KZServerPages.h"
#include "net/holders/StartInfo.h"

void Sp_Start::execute(const std::string& packageName) {
    // The package name goes as it is here, unlike the other pages.
    post(KZServerPages::Start, {"PackageName", packageName.c_str(), nullptr});
}

void Sp_Start::readAnswer(const Json::Value& answer) {
    // IsShow reads as an integer (so true counts); the two others count only as the integer 1.
    if (KZServerAnswer::intField(answer, "IsShow", 0) == 1) StartInfo::IsShow = true;
    StartInfo::NoticeText = KZServerAnswer::textField(answer, "NoticeText");
    if (answer.get("IsUpdate", 0) == Json::Value(1)) StartInfo::IsUpdate = true;
    StartInfo::AppVersion = KZServerAnswer::intField(answer, "AppVersion", 0);
    if (answer.get("IsMTShow", 0) == Json::Value(1)) StartInfo::IsMTShow = true;
}
