#include "net/calls/Sp_AppsADS.h"

#include "net/holders/AppsADSInfo.h"
#include "common/KZBase64.h"
#include "net/KZServerAnswer.h"
#include "net/KZServerPages.h"

void Sp_AppsADS::execute(const std::string& packageName) {
    net = std::make_unique<NetManager>();
    net->setDelegate(this);
    std::string encoded = KZBase64::getInstance()->Base64Encode(packageName.c_str());
    net->execute(KZServerPages::AppsADS, {"PackageName", encoded.c_str(), nullptr});
}

void Sp_AppsADS::onSuccess(const std::string& answer) {
    Json::Value root;
    int result = KZServerAnswer::parse(answer, &root);
    if (result != KZServerAnswer::Done) {
        if (delegate) delegate->onSp_AppsADSFail(result);
        return;
    }
    AppsADSInfo::ADSList.clear();
    for (const Json::Value& entry : KZServerAnswer::listField(root, "List")) {
        const Json::Value& ad = KZServerAnswer::listEntry(entry);
        AppsADSInfoItem* item = AppsADSInfoItem::create();
        AppsADSInfo::ADSList.emplace_back(item);
        item->PackageName = KZServerAnswer::textField(ad, "PackageName");
        item->LinkUrl = KZServerAnswer::textField(ad, "LinkUrl");
        item->ImageUrl = KZServerAnswer::textField(ad, "ImageUrl");
        item->Title = KZServerAnswer::textField(ad, "Title");
        item->Content = KZServerAnswer::textField(ad, "Content");
        item->IconUrl = KZServerAnswer::textField(ad, "IconUrl");
    }
    if (delegate) delegate->onSp_AppsADSSuccess();
}

void Sp_AppsADS::onFail() {
    if (delegate) delegate->onSp_AppsADSFail(KZServerAnswer::NoAnswer);
}
