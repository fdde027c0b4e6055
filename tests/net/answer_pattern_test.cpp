/*
 * Runs every call in the shared call table through the same set of answers and checks the code
 * each one reports, then checks the request each one posts. A CallCase supplies the path, the
 * expected body, an answer with a wrongly typed field, and a start function that executes the call
 * and returns a handle owning it. Each test scripts the server, starts the call, lets settle()
 * deliver the answer and looks at the codes collected by CallOutcome. The last tests execute one
 * call object twice, where the two kinds of call differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "CallTable.h"
#include "NetFixture.h"
#include "net/NetManager.h"
#include "net/calls/Sp_AppsNum.h"
#include "net/calls/Sp_UpdateOfferCoin.h"
#include "ScriptedServer.h"

namespace {

struct AnswerCase {
    const char* name;
    int status;
    std::string body;  // "BAD_FIELD" / "BAD_ENTRY" / "LIST_NOT_ARRAY": built per call
    int code;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

// A whole-number result is passed on as it is, including 0 and -100. An answer without one, one
// that is not a single JSON object, or an HTTP error gives -999, even when the error's body says
// result 1.
const AnswerCase kAnswers[] = {
    {"OnlyResultOne", 200, R"({"result":1})", 1},
    {"ResultZero", 200, R"({"result":0})", 0},
    {"NotEnoughCoins", 200, R"({"result":-100})", -100},
    {"NotJson", 200, "<html>busy</html>", -999},
    {"TrailingGarbage", 200, R"({"result":1} x)", -999},
    {"EmptyBody", 200, "", -999},
    {"NoResult", 200, "{}", -999},
    {"ResultAsText", 200, R"({"result":"1"})", -999},
    {"ResultAsObject", 200, R"({"result":{}})", -999},
    {"Array", 200, "[1]", -999},
    {"Number", 200, "5", -999},
    {"Text", 200, R"("ok")", -999},
    {"Null", 200, "null", -999},
    {"HttpError", 500, R"({"result":1})", -999},
    {"FieldOfTheWrongType", 200, "BAD_FIELD", -999},
    {"ListEntryNotAnObject", 200, "BAD_ENTRY", -999},
    {"ListNotAList", 200, "LIST_NOT_ARRAY", -999},
};

// Every call with every answer that applies to it (the list answers to the calls that read a list).
std::vector<std::tuple<CallCase, AnswerCase>> callsAndAnswers() {
    std::vector<std::tuple<CallCase, AnswerCase>> cases;
    for (const CallCase& call : allCalls()) {
        for (const AnswerCase& answer : kAnswers) {
            // A call that reads no list would ignore a malformed List and succeed, so these two
            // answers go only to calls with hasList.
            bool aboutLists = answer.body == "BAD_ENTRY" || answer.body == "LIST_NOT_ARRAY";
            if (!aboutLists || call.hasList) cases.emplace_back(call, answer);
        }
    }
    return cases;
}

class AnswerPatternTest : public NetFixture, public ::testing::WithParamInterface<std::tuple<CallCase, AnswerCase>> {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        NetManager::setBaseUrl(server.baseUrl());
    }
    ScriptedServer server;
};

TEST_P(AnswerPatternTest, EndsInTheCodeOfTheAnswer) {
    const auto& [call, answer] = GetParam();
    // The test parameter is const and shared, so the placeholder is replaced in a copy.
    std::string body = answer.body;
    if (body == "BAD_FIELD") body = call.badField;
    // The good entry before the 7 makes the failure come from inside the list, not from its first
    // element.
    if (body == "BAD_ENTRY") body = R"({"result":1,"List":[{},7]})";
    if (body == "LIST_NOT_ARRAY") body = R"({"result":1,"List":{"a":{}}})";
    server.answer(call.path, answer.status, body);
    CallOutcome outcome;
    // The handle keeps the call alive until settle() has delivered; dropping it earlier would
    // silence the call.
    auto handle = call.start(&outcome);
    ASSERT_TRUE(settle());
    // Comparing the whole vector also catches a call that reports twice or not at all.
    EXPECT_EQ(outcome.codes, std::vector<int>{answer.code}) << "answer: " << body;
}

// GoogleTest needs unique names, so call and answer names are joined, as in a call's name followed
// by "_NotJson".
INSTANTIATE_TEST_SUITE_P(EveryCall, AnswerPatternTest, ::testing::ValuesIn(callsAndAnswers()), [](const auto& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
});

class CallRequestTest : public NetFixture, public ::testing::WithParamInterface<CallCase> {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        NetManager::setBaseUrl(server.baseUrl());
    }
    ScriptedServer server;
};

// Only the request matters here, so no answer is scripted and the outcome is not checked.
TEST_P(CallRequestTest, PostsItsPageWithItsFields) {
    CallOutcome outcome;
    auto handle = GetParam().start(&outcome);
    ASSERT_TRUE(settle());
    auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, GetParam().path);
    EXPECT_EQ(received[0].body, GetParam().body);
}

TEST_P(CallRequestTest, WithoutAListenerOutcomesAreDropped) {
    server.answer(GetParam().path, 200, R"({"result":1})");
    auto handle = GetParam().start(nullptr);
    EXPECT_TRUE(settle());
}

TEST_P(CallRequestTest, DestroyedInFlightItHearsNothing) {
    server.answer(GetParam().path, 200, R"({"result":1})");
    CallOutcome outcome;
    // reset() destroys the call right after it has sent its request, before settle() can deliver
    // anything. outcome is still alive, so a late report would show up in its codes.
    GetParam().start(&outcome).reset();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(outcome.codes.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryCall, CallRequestTest, ::testing::ValuesIn(allCalls()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class ExecuteAgainTest : public NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        NetManager::setBaseUrl(server.baseUrl());
    }
    ScriptedServer server;
};

// The second execute() replaces the first as far as the listener is concerned: two requests, but
// one code, {1} and not {1, 1}.
TEST_F(ExecuteAgainTest, AStartUpCallExecutedAgainHearsOnlyItsLastAnswer) {
    server.answer("/Apps/AppsNum.jsp", 200, R"({"result":1,"AppsNum":3})");
    CallOutcome outcome;
    Sp_AppsNum call;
    call.setDelegate(&outcome);
    call.execute();
    call.execute();
    ASSERT_TRUE(settle());
    EXPECT_EQ(outcome.codes, std::vector<int>{1});
}

// Here a repeat does not silence the earlier request, so each coin change reports its own result.
TEST_F(ExecuteAgainTest, ACoinCallExecutedAgainHearsEveryAnswer) {
    server.answer("/Game/Quindle/UpdateCoin.jsp", 200, R"({"result":1,"Coin":5})");
    CallOutcome outcome;
    Sp_UpdateOfferCoin call;
    call.setDelegate(&outcome);
    call.execute("member-1", "-10");
    call.execute("member-1", "-10");
    ASSERT_TRUE(settle());
    EXPECT_EQ(outcome.codes, (std::vector<int>{1, 1}));
}

}  // namespace
