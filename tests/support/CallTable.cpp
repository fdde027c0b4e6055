/*
 * Builds the table of server calls, pairing each page with a starter, the body expected from it
 * and an answer holding a wrongly typed field. A starter keeps the call's arguments; when run it
 * creates the call, attaches the listener if there is one, executes it and returns the handle that
 * keeps it alive.
 */
#include "CallTable.h"

#include "common/KZBase64.h"
#include "net/calls/Sp_Apps.h"
#include "net/calls/Sp_AppsADS.h"
#include "net/calls/Sp_AppsADSDialog.h"
#include "net/calls/Sp_AppsNum.h"
#include "net/calls/Sp_Info.h"
#include "net/calls/Sp_MemberInfo.h"
#include "net/calls/Sp_Start.h"
#include "net/calls/Sp_UpdateCoinFaceBookShare.h"
#include "net/calls/Sp_UpdateOfferCoin.h"

namespace {

std::string b64(const char* text) { return KZBase64::getInstance()->Base64Encode(text); }

// Arguments are held by value, so the closure owns its strings, and each run makes a new call from
// them.
template <typename Call, typename... Args>
std::function<std::shared_ptr<void>(CallOutcome*)> starter(Args... args) {
    return [args...](CallOutcome* outcome) {
        auto call = std::make_shared<Call>();
        // The listener goes in before execute, so even an outcome reported during execute would
        // reach it.
        if (outcome) call->setDelegate(outcome);
        call->execute(args...);
        // The type-erased pointer still destroys the object as a `Call`, since shared_ptr
        // remembers its original deleter.
        return std::shared_ptr<void>(call);
    };
}

}  // namespace

const std::vector<CallCase>& allCalls() {
    static const char* member = "member-1";
    static const char* package = "org.quindle.game";
    // Built once, on first use, so the returned reference stays valid. A trailing true sets
    // `hasList`; Start expects its package name as plain text, while the other package rows expect
    // it in Base64.
    static const std::vector<CallCase> calls = {
        {"AppsNum", "/Apps/AppsNum.jsp", starter<Sp_AppsNum>(), "", R"({"result":1,"AppsNum":"3"})"},
        {"Apps", "/Apps/Apps.jsp", starter<Sp_Apps>(std::string(package)), "PackageName=" + b64(package),
         R"({"result":1,"List":[{"PackageName":5}]})", true},
        {"MemberInfo", "/Game/Quindle/MemberInfo.jsp", starter<Sp_MemberInfo>(std::string(member)),
         "MemberID=" + b64(member) + "&Version=7", R"({"result":1,"Coin":"5"})"},
        {"Info", "/Game/Quindle/Info.jsp", starter<Sp_Info>(), "", R"({"result":1,"IsShowTnk":"1"})"},
        {"Start", "/Start/Start.jsp", starter<Sp_Start>(std::string(package)), std::string("PackageName=") + package,
         R"({"result":1,"NoticeText":5})"},
        {"AppsADS", "/AppsADS/AppsADS.jsp", starter<Sp_AppsADS>(std::string(package)), "PackageName=" + b64(package),
         R"({"result":1,"List":[{"Title":["x"]}]})", true},
        {"AppsADSDialog", "/AppsADS/AppsADSDialog.jsp", starter<Sp_AppsADSDialog>(std::string(package)),
         "PackageName=" + b64(package), R"({"result":1,"List":[{"IconUrl":1}]})", true},
        {"UpdateOfferCoin", "/Game/Quindle/UpdateCoin.jsp",
         starter<Sp_UpdateOfferCoin>(std::string(member), std::string("-10")),
         "MemberID=" + b64(member) + "&Coin=" + b64("-10"), R"({"result":1,"Coin":"90"})"},
        {"UpdateCoinFaceBookShare", "/Game/Quindle/UpdateCoinFaceBookShare.jsp",
         starter<Sp_UpdateCoinFaceBookShare>(std::string(member), std::string("15")),
         "MemberID=" + b64(member) + "&Coin=" + b64("15"), R"({"result":1,"Coin":[]})"},
    };
    return calls;
}
