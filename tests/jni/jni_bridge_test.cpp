/*
 * Calls static methods of a Java probe class through JniJavaBridge on a real VM and checks what
 * comes back. The result is an optional: no value means the call failed, while a void method that
 * worked gives an empty JavaValue, so the two can be told apart. The tests share one VM but each
 * has its own bridge. They also check that a failed call leaves no exception behind and that a
 * native thread is attached just for its own lifetime.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "TestJvm.h"
#include "engine/jni/JniBridge.h"
#include "engine/jni/JniThread.h"

namespace {

constexpr const char* kProbe = "org/quindle/test/BridgeProbe";

class JniBridge : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no call is tried without a
    // VM.
    void SetUp() override { ASSERT_NE(testJvm(), nullptr); }

    std::optional<pine::JavaValue> call(const std::string& method, const std::string& signature,
                                        const std::vector<pine::JavaValue>& args = {}) {
        return bridge.callStatic(kProbe, method, signature, args);
    }
    // Nothing is left pending on the calling thread.
    bool exceptionPending() { return pine::currentJniEnv(testJvm())->ExceptionCheck(); }

    pine::JniJavaBridge bridge{testJvm()};
};

TEST_F(JniBridge, ResultsOfEachKindComeBack) {
    EXPECT_EQ(call("add", "(II)I", {40, 2}), pine::JavaValue{42});
    EXPECT_EQ(call("not", "(Z)Z", {false}), pine::JavaValue{true});
    EXPECT_EQ(call("not", "(Z)Z", {true}), pine::JavaValue{false});
    EXPECT_EQ(call("nothing", "()V"), pine::JavaValue{});
    EXPECT_EQ(call("echo", "(Ljava/lang/String;)Ljava/lang/String;", {std::string("코인")}),
              pine::JavaValue{std::string("코인")});
}

TEST_F(JniBridge, NullStringReadsAsEmpty) {
    // A Java null is a successful call with an empty string, so the caller cannot tell it from "".
    EXPECT_EQ(call("none", "()Ljava/lang/String;"), pine::JavaValue{std::string()});
}

struct FailedCall {
    const char* name;
    const char* classPath;
    const char* method;
    const char* signature;
    std::vector<pine::JavaValue> args;
};

// The cases fail at different points. "(IZ)I" comes with arguments that fit it, so it is the
// lookup that fails: JNI finds a method by its exact signature, result type included, which also
// rules out "(II)Z". The argument cases name a real method and differ from its signature in number
// or type. The last two reach Java and throw there.
const FailedCall kFailedCalls[] = {
    {"MissingClass", "org/quindle/test/NoSuchProbe", "nothing", "()V", {}},
    {"MissingMethod", kProbe, "nothingg", "()V", {}},
    {"WrongSignature", kProbe, "add", "(IZ)I", {1, true}},
    {"WrongResultType", kProbe, "add", "(II)Z", {1, 2}},
    {"UnsupportedType", kProbe, "add", "(JJ)J", {}},
    {"MalformedSignature", kProbe, "add", "(II", {1, 2}},
    {"TooFewArguments", kProbe, "add", "(II)I", {1}},
    {"TooManyArguments", kProbe, "nothing", "()V", {1}},
    {"ArgumentOfWrongType", kProbe, "add", "(II)I", {1, std::string("2")}},
    {"ThrowingVoidMethod", kProbe, "fail", "()V", {}},
    {"ThrowingStringMethod", kProbe, "failText", "()Ljava/lang/String;", {}},
};

class JniBridgeFailure : public JniBridge, public ::testing::WithParamInterface<FailedCall> {};

TEST_P(JniBridgeFailure, IsNothingAndLeavesNoException) {
    const FailedCall& c = GetParam();
    EXPECT_EQ(bridge.callStatic(c.classPath, c.method, c.signature, c.args), std::nullopt);
    EXPECT_FALSE(exceptionPending());
    // With an exception pending most JNI functions must not be called, so a correct sum shows that
    // the thread is usable again.
    EXPECT_EQ(call("add", "(II)I", {1, 2}), pine::JavaValue{3}) << "the next call still works";
}

INSTANTIATE_TEST_SUITE_P(Calls, JniBridgeFailure, ::testing::ValuesIn(kFailedCalls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JniBridge, SecondThreadAttachesItselfAndLeavesWhenItEnds) {
    constexpr const char* kNameSignature = "()Ljava/lang/String;";
    // Filled by the worker and compared after join, which makes its writes visible here. They
    // start without a value, so a failed call cannot match an expected result.
    std::optional<pine::JavaValue> firstName, secondName, sum, namedWhileRunning;
    std::thread worker([&] {
        firstName = call("threadName", kNameSignature);
        secondName = call("threadName", kNameSignature);
        sum = call("add", "(II)I", {2, 3});
        // Counted while the worker still runs, so it finds itself: 1. The same count after join
        // gives 0, because the thread detached when it ended.
        namedWhileRunning = call("liveThreadsNamed", "(Ljava/lang/String;)I", {std::string("pine-native")});
    });
    worker.join();

    EXPECT_EQ(firstName, pine::JavaValue{std::string("pine-native")});
    EXPECT_EQ(secondName, firstName) << "attached once, not again for each call";
    EXPECT_EQ(sum, pine::JavaValue{5});
    EXPECT_EQ(namedWhileRunning, pine::JavaValue{1});
    EXPECT_EQ(call("liveThreadsNamed", "(Ljava/lang/String;)I", {std::string("pine-native")}), pine::JavaValue{0});
    EXPECT_EQ(call("threadName", kNameSignature), pine::JavaValue{std::string("main")})
        << "the thread that created the VM keeps its own attachment";
}

}  // namespace
