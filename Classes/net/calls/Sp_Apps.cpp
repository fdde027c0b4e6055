/*
 * Asks for apps by package name and fills AppsInfo::AppsList from the answer.
 */
#include "net/calls/Sp_Apps.h"

#include "net/KZServerAnswer.h"
#include "net/KZServerPages.h"
#include "net/holders/AppsInfo.h"

void Sp_Apps::execute(const std::string& packageName) {
    // The encoded text is a temporary that lives until post returns; by then it has been copied
    // into the body.
    post(KZServerPages::Apps, {"PackageName", encoded(packageName).c_str(), nullptr});
}

void Sp_Apps::readAnswer(const Json::Value& answer) {
    // The old list is emptied only once a "result" 1 answer is here, so a failure code leaves it
    // as it was.
    KZServerAnswer::readList(answer, AppsInfo::AppsList, [](AppsInfoItem& item, const Json::Value& app) {
        item.PackageName = KZServerAnswer::textField(app, "PackageName");
        item.AppName = KZServerAnswer::textField(app, "AppName");
        item.AppContent = KZServerAnswer::textField(app, "AppContent");
        item.AppIconUrl = KZServerAnswer::textField(app, "AppIconUrl");
        item.LinkUrl = KZServerAnswer::textField(app, "LinkUrl");
    });
}
