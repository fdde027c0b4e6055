/*
 * Asks for promoted apps by package name and fills AppsADSInfo::ADSList from the answer.
 */
#include "net/calls/Sp_AppsADS.h"

#include "net/KZServerAnswer.h"
#include "net/KZServerPages.h"
#include "net/holders/AppsADSInfo.h"

void Sp_AppsADS::execute(const std::string& packageName) {
    post(KZServerPages::AppsADS, {"PackageName", encoded(packageName).c_str(), nullptr});
}

void Sp_AppsADS::readAnswer(const Json::Value& answer) {
    // A missing field becomes an empty text and its entry stays. A number in place of a text, say
    // a Title of 5, throws: the call fails with -999, and the entries read so far remain in the
    // list.
    KZServerAnswer::readList(answer, AppsADSInfo::ADSList, [](AppsADSInfoItem& item, const Json::Value& ad) {
        item.PackageName = KZServerAnswer::textField(ad, "PackageName");
        item.LinkUrl = KZServerAnswer::textField(ad, "LinkUrl");
        item.ImageUrl = KZServerAnswer::textField(ad, "ImageUrl");
        item.Title = KZServerAnswer::textField(ad, "Title");
        item.Content = KZServerAnswer::textField(ad, "Content");
        item.IconUrl = KZServerAnswer::textField(ad, "IconUrl");
    });
}
