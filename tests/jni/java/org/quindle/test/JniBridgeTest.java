package org.quindle.test;

import java.io.IOException;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.Objects;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;

// The game inside libquindle talking to a Java host activity over real JNI: every
// host call reaches its Java method with its arguments, and every native the host
// calls back is exported and does its work.
// Arguments: the asset folder. System properties quindle.hostClass: the host class;
// quindle.serverUrl: the server address the library is built with.
public final class JniBridgeTest {
    private interface Check {
        void run() throws Exception;
    }

    private static final String UPDATE_COIN = "/Game/Quindle/UpdateCoin.jsp";
    private static final String SHARE_REWARD = "/Game/Quindle/UpdateCoinFaceBookShare.jsp";

    private static Class<?> host;
    private static TestServer server;
    private static int passed;
    private static int failed;

    public static void main(String[] args) throws Exception {
        host = Class.forName(System.getProperty("quindle.hostClass"));
        System.loadLibrary("quindle");
        System.loadLibrary("quindle_test_driver");
        Path writable = Files.createTempDirectory("quindle-jni-");
        try (TestServer gameServer = new TestServer()) {
            server = gameServer;
            // As a phone's settings would name its server: every check below posts there.
            Files.writeString(writable.resolve("settings.json"),
                              "{\"UDKey_ServerUrl\": \"" + server.baseUrl() + "\"}\n");
            EngineDriver.launch(args[0], writable.toString());
            runAll();
        } finally {
            removeAll(writable);
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    private static void runAll() {
        check("stage 1 asks for an ad and hides the banner", JniBridgeTest::stage1HostCalls);
        // Before anything that needs the member identifier: the cache never empties.
        check("an empty member identifier is asked again", JniBridgeTest::emptyMemberIdAskedAgain);
        check("a known member identifier is not asked again", JniBridgeTest::memberIdCached);
        check("the settings store's server replaces the build's", JniBridgeTest::serverFromSettings);
        check("without that setting the build's server is used", JniBridgeTest::serverFromBuild);
        check("every native is exported", JniBridgeTest::everyNativeIsExported);
        check("wrappers without arguments reach their methods", JniBridgeTest::wrappersWithoutArguments);
        check("wrappers pass their arguments", JniBridgeTest::wrappersWithArguments);
        check("a dialog carries Korean and 4-byte text intact", JniBridgeTest::dialogText);
        check("JniAndroidInit's answer comes back", JniBridgeTest::androidInitAnswer);
        check("version and package name are asked once", JniBridgeTest::versionAndPackageCached);
        check("dialog results reach the current listener", JniBridgeTest::dialogResultsReachListener);
        check("a second dialog takes over the first one's answer", JniBridgeTest::secondDialogTakesOver);
        check("a dialog without listener: a press changes nothing", JniBridgeTest::nullListener);
        check("back on the main screen asks the host to exit", JniBridgeTest::backOnMainScreen);
        check("back while busy does nothing", JniBridgeTest::backWhileBusy);
        check("engine start without an intro layer does nothing", JniBridgeTest::engineStartWithoutIntro);
        check("an offer-wall credit goes to the server and shows its dialog", JniBridgeTest::offerWallCredit);
        check("an offer-wall credit without message", JniBridgeTest::offerWallCreditWithoutMessage);
        check("a share reward goes to the server and shows its dialog", JniBridgeTest::shareReward);
        check("many host calls in one native call", JniBridgeTest::manyHostCalls);
        check("engine start reaches the intro, once", JniBridgeTest::engineStartReachesTheIntro);
    }

    private static void check(String name, Check body) {
        HostLog.take();
        EngineDriver.takeAlertAnswers();
        server.refuseAll();
        server.takeRequests();
        try {
            body.run();
            ++passed;
            System.out.println("ok   " + name);
        } catch (Throwable t) {
            ++failed;
            System.out.println("FAIL " + name + ": " + t);
        }
    }

    // --- natives, through the host class as the Android host would call them

    private static void callNative(String name, Object... args) throws Exception {
        for (Method m : host.getDeclaredMethods()) {
            if (!m.getName().equals(name)) continue;
            try {
                m.invoke(null, args);
                return;
            } catch (InvocationTargetException e) {
                if (e.getCause() instanceof Exception cause) throw cause;
                throw (Error) e.getCause();
            }
        }
        throw new AssertionError("the host class declares no " + name);
    }

    private static void everyNativeIsExported() throws Exception {
        // Harmless on a busy stage with no dialog listener.
        EngineDriver.setScreen(123123);
        EngineDriver.showAlertView("", "", "", "", 0, 0);
        callNative("NativeJniEngineStart");
        callNative("NativeJniAlertDialogDone", 0);
        callNative("NativeJniAlertDialogCancel", 0);
        callNative("NativeJniOfferCoinUpdate", 0, "");
        callNative("NativeJniFaceBookShareSuccess");
        callNative("NativeJniOnBackPressed");
        settleServerCalls();  // both refused: no dialog
    }

    // --- the server address

    private static void serverFromSettings() {
        expectEqual(EngineDriver.serverUrl(), server.baseUrl(), "server");
    }

    // When the build's server is a loopback port this test can take, a credit must reach it.
    private static void serverFromBuild() throws Exception {
        String built = System.getProperty("quindle.serverUrl");
        EngineDriver.setServerSetting("");
        try {
            expectEqual(EngineDriver.serverUrl(), built, "server");
            Matcher loopback = Pattern.compile("http://127\\.0\\.0\\.1:(\\d+)/").matcher(built);
            if (!loopback.matches()) return;
            TestServer builtServer;
            try {
                builtServer = new TestServer(Integer.parseInt(loopback.group(1)));
            } catch (IOException taken) {
                System.out.println("     (port " + loopback.group(1) + " is taken: no post to the build's server)");
                return;
            }
            try (builtServer) {
                callNative("NativeJniOfferCoinUpdate", 3, "");
                settleServerCalls();
                expectEqual(builtServer.takeRequests(), List.of(UPDATE_COIN + " " + coinForm("회원-7", "3")),
                            "requests at the build's server");
                expectEqual(server.takeRequests(), List.of(), "requests elsewhere");
            }
        } finally {
            EngineDriver.setServerSetting(server.baseUrl());
        }
    }

    // --- host calls

    private static void stage1HostCalls() {
        expect(EngineDriver.runStage(1), "stage 1 runs");
        expectCalls(List.of("JniAdmobInterstitialLoad[]"));
        EngineDriver.stepFrames(120);  // past the stage banner
        expectCalls(List.of("JniShowAdBanner[false]"));
        expectEqual(EngineDriver.screen(), 3001, "screen identifier of stage 1");
    }

    private static void wrappersWithoutArguments() {
        String[] wrappers = {"JniAndroid_M_Authority", "JniAdmobInterstitialLoad", "JniShowFullBanner", "JniAppExit",
                             "JniShowFaceBookShare", "JniOfferWallPointCheck"};
        for (String wrapper : wrappers) {
            expect(EngineDriver.callHost(wrapper), "the driver knows " + wrapper);
            expectCalls(List.of(wrapper + "[]"));
        }
    }

    private static void wrappersWithArguments() {
        EngineDriver.showAndroidMarket("org.quindle.other");
        expectCalls(List.of("JniShowAndroidMarket[org.quindle.other]"));
        EngineDriver.showAndroidMarketLinkUrl("http://quindle.example/공지?id=3&lang=ko");
        expectCalls(List.of("JniShowAndroidMarketLinkUrl[http://quindle.example/공지?id=3&lang=ko]"));
        EngineDriver.showAdBanner(true);
        EngineDriver.showAdBanner(false);
        expectCalls(List.of("JniShowAdBanner[true]", "JniShowAdBanner[false]"));
        EngineDriver.showOffer(0);
        expectCalls(List.of("JniShowOffer[0]"));
    }

    private static void dialogText() {
        String title = "알림";
        String message = "코인이 부족합니다.\n무료 충전을 이용하세요! 🎁𝄞";
        EngineDriver.showAlertView(title, message, "확인", "", -1, 0);
        expectCalls(List.of("JniShowAlertDialog[알림, " + message + ", 확인, , -1]"));
    }

    private static void androidInitAnswer() {
        try {
            HostLog.initReady = true;
            expect(EngineDriver.androidInit(), "ready host gives true");
            HostLog.initReady = false;
            expect(!EngineDriver.androidInit(), "host not ready gives false");
            expectCalls(List.of("JniAndroidInit[]", "JniAndroidInit[]"));
        } finally {
            HostLog.initReady = true;
        }
    }

    private static void emptyMemberIdAskedAgain() {
        HostLog.memberId = "";
        expectEqual(EngineDriver.memberId(), "", "first answer");
        expectEqual(EngineDriver.memberId(), "", "second answer");
        expectCalls(List.of("JniGetMemberID[]", "JniGetMemberID[]"));
    }

    private static void memberIdCached() {
        HostLog.memberId = "회원-7";
        expectEqual(EngineDriver.memberId(), "회원-7", "first answer");
        HostLog.memberId = "someone else";
        expectEqual(EngineDriver.memberId(), "회원-7", "cached answer");
        expectCalls(List.of("JniGetMemberID[]"));
    }

    private static void versionAndPackageCached() {
        expectEqual(EngineDriver.version(), "12", "version");
        expectEqual(EngineDriver.version(), "12", "version again");
        expectEqual(EngineDriver.packageName(), "org.quindle.game", "package name");
        expectEqual(EngineDriver.packageName(), "org.quindle.game", "package name again");
        expectCalls(List.of("JniGetVersion[]", "JniGetPackageName[]"));
    }

    // --- natives and their effects

    private static void dialogResultsReachListener() throws Exception {
        EngineDriver.showAlertView("", "구매하시겠습니까?", "예", "아니오", 3, 1);
        callNative("NativeJniAlertDialogDone", 3);
        callNative("NativeJniAlertDialogCancel", 4);
        expectEqual(EngineDriver.takeAlertAnswers(), "1:done:3 1:cancel:4", "answers");
    }

    private static void secondDialogTakesOver() throws Exception {
        EngineDriver.showAlertView("", "first", "ok", "", 1, 1);
        EngineDriver.showAlertView("", "second", "ok", "", 2, 2);
        callNative("NativeJniAlertDialogDone", 1);
        expectEqual(EngineDriver.takeAlertAnswers(), "2:done:1", "answers");
    }

    private static void nullListener() throws Exception {
        EngineDriver.showAlertView("", "listener", "ok", "", 5, 1);
        EngineDriver.showAlertView("", "코인 적립", "확인", "", 0, 0);
        callNative("NativeJniAlertDialogDone", 0);
        callNative("NativeJniAlertDialogCancel", 0);
        expectEqual(EngineDriver.takeAlertAnswers(), "", "answers");
    }

    private static void backOnMainScreen() throws Exception {
        EngineDriver.setScreen(1001);
        callNative("NativeJniOnBackPressed");
        expectCalls(List.of("JniAppExit[]"));
    }

    private static void backWhileBusy() throws Exception {
        EngineDriver.setScreen(123123);
        callNative("NativeJniOnBackPressed");
        EngineDriver.stepFrames(1);
        expectCalls(List.of());
        expect(EngineDriver.sceneHolds(3001), "stage 1 still runs");
        expectEqual(EngineDriver.screen(), 123123, "screen identifier");
    }

    private static void engineStartWithoutIntro() throws Exception {
        EngineDriver.setScreen(3001);
        callNative("NativeJniEngineStart");
        EngineDriver.stepFrames(1);
        expectCalls(List.of());
        expect(EngineDriver.sceneHolds(3001), "stage 1 still runs");
        expectEqual(EngineDriver.screen(), 3001, "screen identifier");
    }

    private static void engineStartReachesTheIntro() throws Exception {
        expect(EngineDriver.runIntro(), "the intro runs");
        expectCalls(List.of("JniAndroid_M_Authority[]"));
        callNative("NativeJniEngineStart");
        expectCalls(List.of("JniAndroidInit[]"));
        settleServerCalls();  // the first call is refused: the chain stops there
        expectEqual(server.takeRequests(), List.of("/Apps/AppsNum.jsp "), "server requests");
        // A second report of the running engine starts no second chain.
        callNative("NativeJniEngineStart");
        settleServerCalls();
        expectCalls(List.of());
        expectEqual(server.takeRequests(), List.of(), "server requests");
        expect(EngineDriver.sceneHolds(1000), "the intro stays");
    }

    private static void offerWallCredit() throws Exception {
        server.answer(UPDATE_COIN, "{\"result\":1,\"Coin\":40}");
        callNative("NativeJniOfferCoinUpdate", 15, "무료 충전 보상 🎁");
        settleServerCalls();
        expectEqual(server.takeRequests(), List.of(UPDATE_COIN + " " + coinForm("회원-7", "15")), "server requests");
        expectCalls(List.of("JniShowAlertDialog[, 무료 충전 보상 🎁\n15코인 획득., 확인, , 0]"));
        expectEqual(EngineDriver.coins(), 40, "coins");
    }

    private static void offerWallCreditWithoutMessage() throws Exception {
        server.answer(UPDATE_COIN, "{\"result\":1,\"Coin\":45}");
        callNative("NativeJniOfferCoinUpdate", 5, null);
        settleServerCalls();
        expectEqual(server.takeRequests().size(), 1, "server requests");
        expectCalls(List.of("JniShowAlertDialog[, \n5코인 획득., 확인, , 0]"));
        expectEqual(EngineDriver.coins(), 45, "coins");
    }

    private static void shareReward() throws Exception {
        server.answer(SHARE_REWARD, "{\"result\":1,\"Coin\":60}");
        callNative("NativeJniFaceBookShareSuccess");
        settleServerCalls();
        expectEqual(server.takeRequests(), List.of(SHARE_REWARD + " " + coinForm("회원-7", "15")), "server requests");
        expectCalls(List.of("JniShowAlertDialog[, [페이스북 공유]\n15코인 획득., 확인, , 0]"));
        expectEqual(EngineDriver.coins(), 60, "coins");
    }

    // The form a coin page receives.
    private static String coinForm(String memberId, String amount) {
        return "MemberID=" + EngineDriver.base64(memberId) + "&Coin=" + EngineDriver.base64(amount);
    }

    // Runs frames until every server answer has been delivered to the game.
    private static void settleServerCalls() throws InterruptedException {
        for (int i = 0; i < 1000; ++i) {
            if (EngineDriver.pendingServerCalls() == 0) return;
            Thread.sleep(5);
            EngineDriver.stepFrames(1);
        }
        throw new AssertionError("server answers still missing");
    }

    private static void manyHostCalls() {
        EngineDriver.repeatHostCalls(1000);
        List<String> calls = HostLog.take();
        expectEqual(calls.size(), 2000, "calls that arrived");
        expectEqual(calls.get(0), "JniShowAlertDialog[제목, 내용 0, 확인, 취소, 0]", "first call");
        expectEqual(calls.get(1999), "JniGetVersion[]", "last call");
    }

    // --- expectations

    private static void expect(boolean condition, String what) {
        if (!condition) throw new AssertionError(what);
    }

    private static void expectEqual(Object actual, Object expected, String what) {
        if (!Objects.equals(actual, expected)) {
            throw new AssertionError(what + ": expected <" + expected + "> but was <" + actual + ">");
        }
    }

    private static void expectCalls(List<String> expected) { expectEqual(HostLog.take(), expected, "host calls"); }

    private static void removeAll(Path dir) throws IOException {
        try (Stream<Path> paths = Files.walk(dir)) {
            for (Path p : paths.sorted(Comparator.reverseOrder()).toList()) Files.delete(p);
        }
    }
}
