#include "net/calls/Sp_AppsADSDialog.h"

#include "net/holders/AppsADSInfo.h"
#include "common/KZBase64.h"
#include "net/KZServerAnswer.h"
#include "net/KZServerPages.h"

void Sp_AppsADSDialog::execute(const std::string& packageName) {
    net = std::make_unique<NetManager>();
    net->setDelegate(this);
    std::string encoded = KZBase64::getInstance()->Base64Encode(packageName.c_str());
    net->execute(KZServerPages::AppsADSDialog, {"PackageName", encoded.c_str(), nullptr});
}

void Sp_AppsADSDialog::onSuccess(const std::string& answer) {
    Json::Value root;
    int result = KZServerAnswer::parse(answer, &root);
    if (result != KZServerAnswer::Done) {
        if (delegate) delegate->onSp_AppsADSDialogFail(result);
        return;
    }
    AppsADSInfo::ADSDialogList.clear();
    for (const Json::Value& entry : KZServerAnswer::listField(root, "List")) {
        const Json::Value& ad = KZServerAnswer::listEntry(entry);
        AppsADSInfoItem* item = AppsADSInfoItem::create();
        AppsADSInfo::ADSDialogList.emplace_back(item);
        item->PackageName = KZServerAnswer::textField(ad, "PackageName");
        item->LinkUrl = KZServerAnswer::textField(ad, "LinkUrl");
        item->IconUrl = KZServerAnswer::textField(ad, "IconUrl");
        item->Title = KZServerAnswer::textField(ad, "Title");
        item->Content = KZServerAnswer::textField(ad, "Content");
    }
    if (delegate) delegate->onSp_AppsADSDialogSuccess();
}

void Sp_AppsADSDialog::onFail() {
    if (delegate) delegate->onSp_AppsADSDialogFail(KZServerAnswer::NoAnswer);
}
