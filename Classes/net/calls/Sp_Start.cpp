#include "net/calls/Sp_Start.h"

#include "net/KZServerAnswer.h"
#include "net/KZServerPages.h"
#include "net/holders/StartInfo.h"

void Sp_Start::execute(const std::string& packageName) {
    net = std::make_unique<NetManager>();
    net->setDelegate(this);
    net->execute(KZServerPages::Start, {"PackageName", packageName.c_str(), nullptr});
}

void Sp_Start::onSuccess(const std::string& answer) {
    Json::Value root;
    int result = KZServerAnswer::parse(answer, &root);
    if (result != KZServerAnswer::Done) {
        if (delegate) delegate->onSp_StartFail(result);
        return;
    }
    // IsShow reads as an integer (so true counts); the two others count only as the integer 1.
    if (KZServerAnswer::intField(root, "IsShow", 0) == 1) StartInfo::IsShow = true;
    StartInfo::NoticeText = KZServerAnswer::textField(root, "NoticeText");
    if (root.get("IsUpdate", 0) == Json::Value(1)) StartInfo::IsUpdate = true;
    StartInfo::AppVersion = KZServerAnswer::intField(root, "AppVersion", 0);
    if (root.get("IsMTShow", 0) == Json::Value(1)) StartInfo::IsMTShow = true;
    if (delegate) delegate->onSp_StartSuccess();
}

void Sp_Start::onFail() {
    if (delegate) delegate->onSp_StartFail(KZServerAnswer::NoAnswer);
}
