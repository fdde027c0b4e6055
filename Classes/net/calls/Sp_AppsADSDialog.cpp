/*
 * Asks for the popup's apps by package name and fills AppsADSInfo::ADSDialogList, a list apart
 * from the one Sp_AppsADS fills, so neither call empties the other's.
 */
#include "net/calls/Sp_AppsADSDialog.h"

#include "net/KZServerAnswer.h"
#include "net/KZServerPages.h"
#include "net/holders/AppsADSInfo.h"

void Sp_AppsADSDialog::execute(const std::string& packageName) {
    post(KZServerPages::AppsADSDialog, {"PackageName", encoded(packageName).c_str(), nullptr});
}

void Sp_AppsADSDialog::readAnswer(const Json::Value& answer) {
    // The popup shows no picture: ImageUrl stays empty.
    KZServerAnswer::readList(answer, AppsADSInfo::ADSDialogList, [](AppsADSInfoItem& item, const Json::Value& ad) {
        // The item is already in the list at this point, so a throw in these lines leaves it there
        // partly filled.
        item.PackageName = KZServerAnswer::textField(ad, "PackageName");
        item.LinkUrl = KZServerAnswer::textField(ad, "LinkUrl");
        item.IconUrl = KZServerAnswer::textField(ad, "IconUrl");
        item.Title = KZServerAnswer::textField(ad, "Title");
        item.Content = KZServerAnswer::textField(ad, "Content");
    });
}
