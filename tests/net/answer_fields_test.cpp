/*
 * Runs one network call at a time against a scripted local server and checks what its answer
 * leaves in the static holders (AppsInfo, AppsADSInfo, MemberInfo, StartInfo). A test passes page
 * path, answer text and arguments to run(), which scripts the server, executes the call, waits for
 * delivery and returns the reported code; the test then reads the holders. Holder values carry
 * over from one call to the next inside a test, and many tests use this: a first answer sets
 * values, and a second shows which are replaced, reset or kept. The codes seen here are the
 * answer's own result, or -999 when the answer cannot be read through.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/holders/AppsADSInfo.h"
#include "net/holders/AppsInfo.h"
#include "CallTable.h"
#include "net/holders/MemberInfo.h"
#include "NetFixture.h"
#include "net/NetManager.h"
#include "ScriptedServer.h"
#include "net/calls/Sp_Apps.h"
#include "net/calls/Sp_AppsADS.h"
#include "net/calls/Sp_AppsADSDialog.h"
#include "net/calls/Sp_AppsNum.h"
#include "net/calls/Sp_Info.h"
#include "net/calls/Sp_MemberInfo.h"
#include "net/calls/Sp_Start.h"
#include "net/calls/Sp_UpdateOfferCoin.h"
#include "net/holders/StartInfo.h"

namespace {

// What the calls store from their answers, and what they leave alone.
class AnswerFieldsTest : public NetFixture {
protected:
    // The base set-up runs first; the URL set after it sends this test's posts to its own server.
    void SetUp() override {
        NetFixture::SetUp();
        NetManager::setBaseUrl(server.baseUrl());
    }

    // Runs one call against `answer` and gives its outcome.
    template <typename Call, typename... Args>
    std::optional<int> run(const std::string& path, const std::string& answer, Args... args) {
        // The answer must be scripted before execute() sends the request. outcome is declared
        // before call, so it is destroyed after the call that points to it. settle() has to finish
        // inside this function, because call dies on return and a destroyed call reports nothing.
        server.answer(path, 200, answer);
        CallOutcome outcome;
        Call call;
        call.setDelegate(&outcome);
        call.execute(args...);
        EXPECT_TRUE(settle());
        // One execution reports at most one code. With none, the optional returned is empty and
        // compares unequal to any expected number.
        EXPECT_LE(outcome.codes.size(), 1u);
        return outcome.code();
    }

    std::optional<int> apps(const std::string& answer) {
        return run<Sp_Apps>("/Apps/Apps.jsp", answer, std::string(kPackage));
    }
    std::optional<int> start(const std::string& answer) {
        return run<Sp_Start>("/Start/Start.jsp", answer, std::string(kPackage));
    }

    ScriptedServer server;
};

// The second answer succeeds without the field, and the 4 stored before becomes 0: a missing
// number is reset, not kept.
TEST_F(AnswerFieldsTest, AppsNum) {
    EXPECT_EQ(run<Sp_AppsNum>("/Apps/AppsNum.jsp", R"({"result":1,"AppsNum":4})"), 1);
    EXPECT_EQ(AppsInfo::AppsNum, 4);
    EXPECT_EQ(run<Sp_AppsNum>("/Apps/AppsNum.jsp", R"({"result":1})"), 1);
    EXPECT_EQ(AppsInfo::AppsNum, 0) << "the default";
}

// The second entry has a name only, so its other texts must come out empty instead of failing the
// call. PosX and PosY are in neither entry and stay 0.
TEST_F(AnswerFieldsTest, AppsFillsTheListInOrderWithEmptyTextsForMissingFields) {
    EXPECT_EQ(apps(R"({"result":1,"List":[
        {"PackageName":"a.b","AppName":"가","AppContent":"c","AppIconUrl":"http://x/i.png","LinkUrl":"market://a"},
        {"AppName":"나"}]})"),
              1);
    ASSERT_EQ(AppsInfo::AppsList.size(), 2u);
    const AppsInfoItem& first = *AppsInfo::AppsList[0];
    EXPECT_EQ(first.PackageName, "a.b");
    EXPECT_EQ(first.AppName, "가");
    EXPECT_EQ(first.AppContent, "c");
    EXPECT_EQ(first.AppIconUrl, "http://x/i.png");
    EXPECT_EQ(first.LinkUrl, "market://a");
    EXPECT_EQ(first.PosX, 0);
    EXPECT_EQ(first.PosY, 0);
    EXPECT_EQ(AppsInfo::AppsList[1]->AppName, "나");
    EXPECT_EQ(AppsInfo::AppsList[1]->AppIconUrl, "");
}

// The list is filled with two empty objects first, since only a list that held something can show
// that the second answer emptied it.
TEST_F(AnswerFieldsTest, AppsWithoutAListEmptiesItAndSucceeds) {
    ASSERT_EQ(apps(R"({"result":1,"List":[{},{}]})"), 1);
    ASSERT_EQ(AppsInfo::AppsList.size(), 2u);
    EXPECT_EQ(apps(R"({"result":1})"), 1);
    EXPECT_TRUE(AppsInfo::AppsList.empty());
}

TEST_F(AnswerFieldsTest, AFailedAppsCallLeavesTheListAsItWas) {
    ASSERT_EQ(apps(R"({"result":1,"List":[{"AppName":"kept"}]})"), 1);
    // This answer carries an empty List beside result 0. Had the call stored it, the list would
    // now be empty; the entry that remains shows that the list is left alone when the result is
    // not 1.
    EXPECT_EQ(apps(R"({"result":0,"List":[]})"), 0);
    ASSERT_EQ(AppsInfo::AppsList.size(), 1u);
    EXPECT_EQ(AppsInfo::AppsList[0]->AppName, "kept");
}

// Entries are stored as they are read, with no roll-back. The text "second" is not an object, so
// reading stops there with -999: "first" is already in the list and "third" is never reached.
TEST_F(AnswerFieldsTest, EntriesBeforeABadOneStayStored) {
    EXPECT_EQ(apps(R"({"result":1,"List":[{"AppName":"first"},"second",{"AppName":"third"}]})"), -999);
    ASSERT_EQ(AppsInfo::AppsList.size(), 1u);
    EXPECT_EQ(AppsInfo::AppsList[0]->AppName, "first");
}

TEST_F(AnswerFieldsTest, MemberInfoTakesTheStageFromTheSettingsStore) {
    EXPECT_EQ(run<Sp_MemberInfo>("/Game/Quindle/MemberInfo.jsp", R"({"result":1,"Coin":120,"FaceBookShare":1})",
                                 std::string(kMember)),
              1);
    EXPECT_EQ(MemberInfo::Coin, 120);
    EXPECT_EQ(MemberInfo::FaceBookShare, 1);
    EXPECT_EQ(MemberInfo::CurStage, 1) << "no stored stage";

    // The answers carry no stage. It comes from this settings key, with 1 when nothing is stored,
    // so writing 5 changes CurStage on the next call, while Coin and FaceBookShare, absent from
    // that answer, fall back to 0.
    director()->settings().setInteger("UDKey_CurStage", 5);
    EXPECT_EQ(run<Sp_MemberInfo>("/Game/Quindle/MemberInfo.jsp", R"({"result":1})", std::string(kMember)), 1);
    EXPECT_EQ(MemberInfo::CurStage, 5);
    EXPECT_EQ(MemberInfo::Coin, 0);
    EXPECT_EQ(MemberInfo::FaceBookShare, 0);
}

TEST_F(AnswerFieldsTest, InfoKeepsTheFieldsReadBeforeABadOne) {
    EXPECT_EQ(run<Sp_Info>("/Game/Quindle/Info.jsp",
                           R"({"result":1,"Ad_Full_Show_Num":3,"IsUpdateDirect":1,"App_Version":9,"IsShowTnk":1})"),
              1);
    EXPECT_EQ(MemberInfo::Ad_Full_Show_Num, 3);
    EXPECT_EQ(MemberInfo::IsUpdateDirect, 1);
    EXPECT_EQ(MemberInfo::App_Version, 9);
    EXPECT_EQ(MemberInfo::IsShowTnk, 1);

    // Fields are stored one by one in reading order. Ad_Full_Show_Num goes from 3 to 4, then the
    // text "no" ends the call; IsUpdateDirect keeps its 1, and App_Version keeps 9 although this
    // answer has none.
    EXPECT_EQ(run<Sp_Info>("/Game/Quindle/Info.jsp", R"({"result":1,"Ad_Full_Show_Num":4,"IsUpdateDirect":"no"})"),
              -999);
    EXPECT_EQ(MemberInfo::Ad_Full_Show_Num, 4) << "stored before the bad field";
    EXPECT_EQ(MemberInfo::IsUpdateDirect, 1);
    EXPECT_EQ(MemberInfo::App_Version, 9);
}

struct StartCase {
    const char* name;
    std::string answer;
    bool isShow, isUpdate, isMTShow;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StartCase; failures then show the case name instead of raw bytes.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class StartFlagsTest : public AnswerFieldsTest, public ::testing::WithParamInterface<StartCase> {};

// IsShow converts its value to an integer and compares it with 1, so true and 1.0 count but 2 does
// not. IsUpdate and IsMTShow also require the JSON type to be integer, so true and 1.0 leave them
// false. An answer of 0 does not clear a flag already true, so the false expectations need flags
// that are false when a case begins.
TEST_P(StartFlagsTest, IsShowReadsAsAnIntegerTheOthersMustBeTheInteger1) {
    const StartCase& c = GetParam();
    ASSERT_EQ(start(c.answer), 1);
    EXPECT_EQ(StartInfo::IsShow, c.isShow);
    EXPECT_EQ(StartInfo::IsUpdate, c.isUpdate);
    EXPECT_EQ(StartInfo::IsMTShow, c.isMTShow);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, StartFlagsTest,
    ::testing::Values(
        StartCase{"AllOne", R"({"result":1,"IsShow":1,"IsUpdate":1,"IsMTShow":1})", true, true, true},
        StartCase{"Booleans", R"({"result":1,"IsShow":true,"IsUpdate":true,"IsMTShow":true})", true, false, false},
        StartCase{"Reals", R"({"result":1,"IsShow":1.0,"IsUpdate":1.0,"IsMTShow":1.0})", true, false, false},
        StartCase{"Twos", R"({"result":1,"IsShow":2,"IsUpdate":2,"IsMTShow":2})", false, false, false},
        StartCase{"Missing", R"({"result":1})", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnswerFieldsTest, StartTexts) {
    ASSERT_EQ(start(R"({"result":1,"NoticeText":"공지","AppVersion":12})"), 1);
    EXPECT_EQ(StartInfo::NoticeText, "공지");
    EXPECT_EQ(StartInfo::AppVersion, 12);
}

TEST_F(AnswerFieldsTest, AdsFillSixTextsAndDialogAdsFiveWithoutAPicture) {
    // Each field holds a different letter, so the joined text shows a swapped or missing field at
    // once: "plitcn" for the six, "pltcn" without the picture. The same entry goes to both calls,
    // so the dialog call is given an ImageUrl and must ignore it.
    const std::string entry =
        R"({"PackageName":"p","LinkUrl":"l","ImageUrl":"i","Title":"t","Content":"c","IconUrl":"n"})";
    ASSERT_EQ(run<Sp_AppsADS>("/AppsADS/AppsADS.jsp", R"({"result":1,"List":[)" + entry + "]}", std::string(kPackage)),
              1);
    ASSERT_EQ(AppsADSInfo::ADSList.size(), 1u);
    const AppsADSInfoItem& ad = *AppsADSInfo::ADSList[0];
    EXPECT_EQ(ad.PackageName + ad.LinkUrl + ad.ImageUrl + ad.Title + ad.Content + ad.IconUrl, "plitcn");

    ASSERT_EQ(run<Sp_AppsADSDialog>("/AppsADS/AppsADSDialog.jsp", R"({"result":1,"List":[)" + entry + "]}",
                                    std::string(kPackage)),
              1);
    ASSERT_EQ(AppsADSInfo::ADSDialogList.size(), 1u);
    const AppsADSInfoItem& dialog = *AppsADSInfo::ADSDialogList[0];
    EXPECT_EQ(dialog.PackageName + dialog.LinkUrl + dialog.Title + dialog.Content + dialog.IconUrl, "pltcn");
    EXPECT_EQ(dialog.ImageUrl, "") << "the dialog list has no picture";
    EXPECT_EQ(AppsADSInfo::ADSList.size(), 1u) << "the other list is left alone";
}

TEST_F(AnswerFieldsTest, TheBalanceChangesOnlyOnSuccess) {
    MemberInfo::Coin = 50;
    const std::string page = "/Game/Quindle/UpdateCoin.jsp";
    // The refused answer carries Coin 0, which would overwrite the 50 if the call stored it before
    // looking at the result.
    EXPECT_EQ(run<Sp_UpdateOfferCoin>(page, R"({"result":-100,"Coin":0})", std::string(kMember), std::string("-10")),
              -100);
    EXPECT_EQ(MemberInfo::Coin, 50);
    EXPECT_EQ(run<Sp_UpdateOfferCoin>(page, R"({"result":1,"Coin":40})", std::string(kMember), std::string("-10")), 1);
    EXPECT_EQ(MemberInfo::Coin, 40);
}

TEST_F(AnswerFieldsTest, RefilledHoldersEmptyTheirListsAndKeepTheStartFlags) {
    ASSERT_EQ(apps(R"({"result":1,"List":[{"AppName":"a"},{"AppName":"b"}]})"), 1);
    // This takes a second reference to the item. The refill drops the list's own reference, which
    // leaves a count of 1 and the text "b" still readable.
    pine::RefPtr<AppsInfoItem> shown = AppsInfo::AppsList[1];  // a screen still shows it
    ASSERT_EQ(apps(R"({"result":1,"List":[{"AppName":"c"}]})"), 1);
    ASSERT_EQ(AppsInfo::AppsList.size(), 1u);
    EXPECT_EQ(AppsInfo::AppsList[0]->AppName, "c");
    EXPECT_EQ(shown->AppName, "b") << "an item in use outlives its list";
    EXPECT_EQ(shown->referenceCount(), 1u);

    ASSERT_EQ(start(R"({"result":1,"IsShow":1,"NoticeText":"one","IsUpdate":1,"AppVersion":2,"IsMTShow":1})"), 1);
    // All three flags are 0 here and still read true afterwards: an answer can raise them but not
    // lower them. NoticeText and AppVersion are overwritten each time.
    ASSERT_EQ(start(R"({"result":1,"IsShow":0,"NoticeText":"two","IsUpdate":0,"AppVersion":3,"IsMTShow":0})"), 1);
    EXPECT_TRUE(StartInfo::IsShow);
    EXPECT_TRUE(StartInfo::IsUpdate);
    EXPECT_TRUE(StartInfo::IsMTShow);
    EXPECT_EQ(StartInfo::NoticeText, "two");
    EXPECT_EQ(StartInfo::AppVersion, 3);

    const std::string ads = R"({"result":1,"List":[{"Title":"x"},{"Title":"y"}]})";
    ASSERT_EQ(run<Sp_AppsADS>("/AppsADS/AppsADS.jsp", ads, std::string(kPackage)), 1);
    ASSERT_EQ(run<Sp_AppsADS>("/AppsADS/AppsADS.jsp", R"({"result":1,"List":[]})", std::string(kPackage)), 1);
    EXPECT_TRUE(AppsADSInfo::ADSList.empty());
}

}  // namespace
