/*
 * Tests the game's pages by calling GamePages directly, without HTTP: a page name and a form body
 * go in, a JSON value comes out. The fixture builds the pages over the sample configuration and an
 * empty store in memory, so each test starts without members. Tests create a member through the
 * MemberInfo page, then move the balance through the coin pages. Where it matters that nothing
 * changed, they look into the store itself and not at another answer.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CoinStore.h"
#include "GamePages.h"
#include "ResultCodes.h"
#include "SampleConfig.h"
#include "ServerTestSupport.h"

namespace {

using namespace quindle::server;

// Stands in the picture URLs and is not contacted. It ends in a slash, so a relative picture path
// can be appended as it is.
constexpr const char* kBase = "http://127.0.0.1:9/";

class GamePagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto parsed = parseServerConfig(sampleConfigJson(), &error);
        ASSERT_TRUE(parsed) << error;
        config = *parsed;
        // Replaces the sample's value before the pages are built, so the balances below do not
        // depend on the sample file.
        config.startingCoins = 20;
        // ":memory:" is SQLite's name for a database that lives in the process and vanishes with
        // its connection.
        store = CoinStore::open(":memory:", &error);
        ASSERT_TRUE(store) << error;
        pages = std::make_unique<GamePages>(config, *store);
    }

    Json::Value post(const std::string& page, const std::string& body) {
        auto answer = pages->answer(page, body, kBase);
        // EXPECT and not ASSERT, because this function returns a value. A page without an answer
        // fails here and yields null, so the caller's comparisons fail as well instead of
        // crashing.
        EXPECT_TRUE(answer) << page;
        return answer.value_or(Json::Value());
    }

    // A set ignores the order of the fields but shows a missing or an extra one alike.
    static std::set<std::string> members(const Json::Value& object) {
        auto names = object.getMemberNames();
        return {names.begin(), names.end()};
    }

    Json::Value enter(const std::string& member) {
        return post("Game/Quindle/MemberInfo.jsp", "MemberID=" + b64(member) + "&Version=3");
    }

    // Declared in this order so that they are destroyed in reverse: pages goes first, while the
    // store it was given still exists.
    ServerConfig config;
    std::unique_ptr<CoinStore> store;
    std::unique_ptr<GamePages> pages;
};

TEST_F(GamePagesTest, EachPageAnswersExactlyTheFieldsTheGameReads) {
    const std::string package = "PackageName=" + b64("org.quindle.game");
    struct Expected {
        std::string page, body;
        std::set<std::string> fields;
    };
    // The order matters: MemberInfo creates "m" with 20 coins, and the two coin pages after it
    // need that member to answer Done. Start.jsp takes the package name as plain text, where the
    // list pages want it in Base64.
    const Expected pagesAndFields[] = {
        {"Apps/AppsNum.jsp", "", {"result", "AppsNum"}},
        {"Apps/Apps.jsp", package, {"result", "List"}},
        {"Start/Start.jsp",
         "PackageName=org.quindle.game",
         {"result", "IsShow", "NoticeText", "IsUpdate", "AppVersion", "IsMTShow"}},
        {"AppsADS/AppsADS.jsp", package, {"result", "List"}},
        {"AppsADS/AppsADSDialog.jsp", package, {"result", "List"}},
        {"Game/Quindle/MemberInfo.jsp", "MemberID=" + b64("m") + "&Version=3", {"result", "Coin", "FaceBookShare"}},
        {"Game/Quindle/Info.jsp", "", {"result", "Ad_Full_Show_Num", "IsUpdateDirect", "App_Version", "IsShowTnk"}},
        {"Game/Quindle/UpdateCoin.jsp", coinBody("m", "-10"), {"result", "Coin"}},
        {"Game/Quindle/UpdateCoinFaceBookShare.jsp", coinBody("m", "15"), {"result", "Coin"}},
    };
    for (const Expected& e : pagesAndFields) {
        Json::Value answer = post(e.page, e.body);
        EXPECT_EQ(answer["result"], result::Done) << e.page;
        EXPECT_EQ(members(answer), e.fields) << e.page;
    }
    std::set<std::string> app = {"PackageName", "AppName", "AppContent", "AppIconUrl", "LinkUrl"};
    std::set<std::string> ad = {"PackageName", "LinkUrl", "ImageUrl", "Title", "Content", "IconUrl"};
    std::set<std::string> dialog = {"PackageName", "LinkUrl", "IconUrl", "Title", "Content"};
    Json::Value apps = post("Apps/Apps.jsp", package)["List"];
    ASSERT_EQ(apps.size(), config.apps.size());
    // The count page and the list must agree, since both describe the configured apps.
    EXPECT_EQ(post("Apps/AppsNum.jsp", "")["AppsNum"], static_cast<int>(config.apps.size()));
    EXPECT_EQ(members(apps[0]), app);
    EXPECT_EQ(members(post("AppsADS/AppsADS.jsp", package)["List"][0]), ad);
    EXPECT_EQ(members(post("AppsADS/AppsADSDialog.jsp", package)["List"][0]), dialog);
}

TEST_F(GamePagesTest, OwnPicturesAreAnsweredAsUrlsOfThisServer) {
    Json::Value apps = post("Apps/Apps.jsp", "PackageName=" + b64("x"))["List"];
    std::string icon = apps[0]["AppIconUrl"].asString();
    // The configuration holds a relative path; the answer is that path with the base address in
    // front.
    EXPECT_EQ(icon, std::string(kBase) + config.apps[0]["AppIconUrl"].asString());
    Json::Value ads = post("AppsADS/AppsADS.jsp", "PackageName=" + b64("x"))["List"];
    EXPECT_EQ(ads[0]["ImageUrl"].asString().rfind(kBase, 0), 0u);
}

TEST_F(GamePagesTest, CoinPagesMoveTheMembersBalance) {
    EXPECT_EQ(enter("m")["Coin"], 20);
    EXPECT_EQ(enter("m")["FaceBookShare"], 0);
    Json::Value spent = post("Game/Quindle/UpdateCoin.jsp", coinBody("m", "-10"));
    EXPECT_EQ(spent["Coin"], 10);
    // One coin more than the 10 left, so the spend is refused. The refusal carries no Coin field,
    // which a client could mistake for a new balance.
    Json::Value refused = post("Game/Quindle/UpdateCoin.jsp", coinBody("m", "-11"));
    EXPECT_EQ(refused["result"], result::NotEnoughCoins);
    EXPECT_FALSE(refused.isMember("Coin"));
    // 10 + 15 = 25, given once. The second try is refused, and the last two lines find the flag
    // set and still 25 coins.
    EXPECT_EQ(post("Game/Quindle/UpdateCoinFaceBookShare.jsp", coinBody("m", "15"))["Coin"], 25);
    EXPECT_EQ(post("Game/Quindle/UpdateCoinFaceBookShare.jsp", coinBody("m", "15"))["result"],
              result::ShareAlreadyCredited);
    EXPECT_EQ(enter("m")["FaceBookShare"], 1);
    EXPECT_EQ(enter("m")["Coin"], 25);
}

TEST_F(GamePagesTest, TheShareRewardIsTheServersOwn) {
    enter("m");
    // The body asks for 1000 but the configured reward is added to the 20, so the amount sent does
    // not decide it.
    EXPECT_EQ(post("Game/Quindle/UpdateCoinFaceBookShare.jsp", coinBody("m", "1000"))["Coin"], 20 + config.shareReward);
}

struct BadRequest {
    const char* name;
    std::string page;
    std::string body;
    int code;
};

void PrintTo(const BadRequest& c, std::ostream* out) { *out << c.name; }

// GamePagesTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class GamePagesBadRequestTest : public GamePagesTest, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(GamePagesBadRequestTest, IsRefusedAndChangesNothing) {
    enter("m");
    Json::Value answer = post(GetParam().page, GetParam().body);
    EXPECT_EQ(answer["result"], GetParam().code) << GetParam().body;
    // Reads the store directly. Any change to the coins or the flag of "m" would show, even behind
    // a refusal with the right code.
    EXPECT_EQ(store->find("m")->coin, 20);
    EXPECT_FALSE(store->find("m")->faceBookShare);
}

const std::string kCoin = "Game/Quindle/UpdateCoin.jsp";
const std::string kShare = "Game/Quindle/UpdateCoinFaceBookShare.jsp";

// Each case breaks one thing. 2147483648 is one past the largest 32-bit int, "5x" starts as a
// number but does not end as one, and "+5" shows that a sign is taken for spends alone. In
// AmountNotBase64 the bare 5 is a single symbol, too short to decode. The stranger's requests are
// well formed, hence their different code.
INSTANTIATE_TEST_SUITE_P(
    Requests, GamePagesBadRequestTest,
    ::testing::Values(BadRequest{"NoMember", kCoin, "Coin=" + b64("5"), result::BadRequest},
                      BadRequest{"NoAmount", kCoin, "MemberID=" + b64("m"), result::BadRequest},
                      BadRequest{"MemberNotBase64", kCoin, "MemberID=m!&Coin=" + b64("5"), result::BadRequest},
                      BadRequest{"AmountNotBase64", kCoin, "MemberID=" + b64("m") + "&Coin=5", result::BadRequest},
                      BadRequest{"AmountNotANumber", kCoin, coinBody("m", "ten"), result::BadRequest},
                      BadRequest{"AmountWithTail", kCoin, coinBody("m", "5x"), result::BadRequest},
                      BadRequest{"AmountEmpty", kCoin, coinBody("m", ""), result::BadRequest},
                      BadRequest{"AmountPastInt", kCoin, coinBody("m", "2147483648"), result::BadRequest},
                      BadRequest{"AmountPlusSign", kCoin, coinBody("m", "+5"), result::BadRequest},
                      BadRequest{"EmptyMember", kCoin, coinBody("", "5"), result::BadRequest},
                      BadRequest{"UnknownMember", kCoin, coinBody("stranger", "5"), result::UnknownMember},
                      BadRequest{"ShareWithoutAmount", kShare, "MemberID=" + b64("m"), result::BadRequest},
                      BadRequest{"ShareBadAmount", kShare, coinBody("m", "x"), result::BadRequest},
                      BadRequest{"ShareUnknownMember", kShare, coinBody("stranger", "15"), result::UnknownMember}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePagesTest, OtherPagesCheckTheirKeysToo) {
    // The plain package name has 16 characters, a length Base64 could have, so it is its content
    // that gets it refused.
    const std::pair<std::string, std::string> refused[] = {
        {"Game/Quindle/MemberInfo.jsp", "Version=3"},
        {"Game/Quindle/MemberInfo.jsp", "MemberID=" + b64("m")},
        {"Game/Quindle/MemberInfo.jsp", "MemberID=@@@@&Version=3"},
        {"Apps/Apps.jsp", ""},
        {"Apps/Apps.jsp", "PackageName=org.quindle.game"},
        {"AppsADS/AppsADS.jsp", "PackageName=%%"},
        {"AppsADS/AppsADSDialog.jsp", "Package=" + b64("x")},
        {"Start/Start.jsp", ""},
    };
    for (const auto& [page, body] : refused) {
        EXPECT_EQ(post(page, body)["result"], result::BadRequest) << page << " " << body;
    }
    // This test does not enter "m", so finding no such member shows that the MemberInfo request
    // without a Version was refused before it stored anything.
    EXPECT_FALSE(store->find("m")) << "no member was created";
    // A page that does not exist gives no value at all, unlike a bad request, which is answered
    // with a code. The caller can thus tell the two apart.
    EXPECT_FALSE(pages->answer("Game/Other/Info.jsp", "", kBase));
    EXPECT_FALSE(pages->answer("", "", kBase));
}

}  // namespace
