#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "net/calls/Sp_AppsADSDelegate.h"
#include "net/calls/Sp_AppsADSDialogDelegate.h"
#include "net/calls/Sp_AppsDelegate.h"
#include "net/calls/Sp_AppsNumDelegate.h"
#include "net/calls/Sp_InfoDelegate.h"
#include "net/calls/Sp_MemberInfoDelegate.h"
#include "net/calls/Sp_StartDelegate.h"
#include "net/calls/Sp_UpdateCoinFaceBookShareDelegate.h"
#include "net/calls/Sp_UpdateOfferCoinDelegate.h"

// Listens to any server call: 1 for success, else the failure code.
struct CallOutcome : Sp_AppsNumDelegate,
                     Sp_AppsDelegate,
                     Sp_MemberInfoDelegate,
                     Sp_InfoDelegate,
                     Sp_StartDelegate,
                     Sp_AppsADSDelegate,
                     Sp_AppsADSDialogDelegate,
                     Sp_UpdateOfferCoinDelegate,
                     Sp_UpdateCoinFaceBookShareDelegate {
    void onSp_AppsNumSuccess() override { heard(1); }
    void onSp_AppsNumFail(int c) override { heard(c); }
    void onSp_AppsSuccess() override { heard(1); }
    void onSp_AppsFail(int c) override { heard(c); }
    void onSp_MemberInfoSuccess() override { heard(1); }
    void onSp_MemberInfoFail(int c) override { heard(c); }
    void onSp_InfoSuccess() override { heard(1); }
    void onSp_InfoFail(int c) override { heard(c); }
    void onSp_StartSuccess() override { heard(1); }
    void onSp_StartFail(int c) override { heard(c); }
    void onSp_AppsADSSuccess() override { heard(1); }
    void onSp_AppsADSFail(int c) override { heard(c); }
    void onSp_AppsADSDialogSuccess() override { heard(1); }
    void onSp_AppsADSDialogFail(int c) override { heard(c); }
    void onSp_UpdateOfferCoinSuccess() override { heard(1); }
    void onSp_UpdateOfferCoinFail(int c) override { heard(c); }
    void onSp_UpdateCoinFaceBookShareSuccess() override { heard(1); }
    void onSp_UpdateCoinFaceBookShareFail(int c) override { heard(c); }

    void heard(int c) { codes.push_back(c); }
    std::optional<int> code() const { return codes.empty() ? std::nullopt : std::optional<int>(codes.back()); }
    std::vector<int> codes;
};

// One server call as the tests drive it.
struct CallCase {
    const char* name;
    std::string path;  // the page as the server sees it
    // Creates and executes the call, reporting to `outcome` (none: no listener);
    // the call lives as long as the handle returned.
    std::function<std::shared_ptr<void>(CallOutcome* outcome)> start;
    std::string body;      // what it posts
    std::string badField;  // a "result" 1 answer with a field of the wrong type
    bool hasList = false;
};

inline void PrintTo(const CallCase& c, std::ostream* out) { *out << c.name; }

// Every call, with the member, version and package of NetFixture.
const std::vector<CallCase>& allCalls();
