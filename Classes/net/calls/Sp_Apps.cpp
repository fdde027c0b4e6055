#include "net/calls/Sp_Apps.h"

#include "net/holders/AppsInfo.h"
#include "common/KZBase64.h"
#include "net/KZServerAnswer.h"
#include "net/KZServerPages.h"

void Sp_Apps::execute(const std::string& packageName) {
    net = std::make_unique<NetManager>();
    net->setDelegate(this);
    std::string encoded = KZBase64::getInstance()->Base64Encode(packageName.c_str());
    net->execute(KZServerPages::Apps, {"PackageName", encoded.c_str(), nullptr});
}

void Sp_Apps::onSuccess(const std::string& answer) {
    Json::Value root;
    int result = KZServerAnswer::parse(answer, &root);
    if (result != KZServerAnswer::Done) {
        if (delegate) delegate->onSp_AppsFail(result);
        return;
    }
    AppsInfo::AppsList.clear();
    for (const Json::Value& entry : KZServerAnswer::listField(root, "List")) {
        const Json::Value& app = KZServerAnswer::listEntry(entry);
        AppsInfoItem* item = AppsInfoItem::create();
        AppsInfo::AppsList.emplace_back(item);
        item->PackageName = KZServerAnswer::textField(app, "PackageName");
        item->AppName = KZServerAnswer::textField(app, "AppName");
        item->AppContent = KZServerAnswer::textField(app, "AppContent");
        item->AppIconUrl = KZServerAnswer::textField(app, "AppIconUrl");
        item->LinkUrl = KZServerAnswer::textField(app, "LinkUrl");
    }
    if (delegate) delegate->onSp_AppsSuccess();
}

void Sp_Apps::onFail() {
    if (delegate) delegate->onSp_AppsFail(KZServerAnswer::NoAnswer);
}
