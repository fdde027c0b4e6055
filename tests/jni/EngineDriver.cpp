// Natives of org.quindle.test.EngineDriver: reach into the game and the engine that
// live in libquindle, so that the JVM test can drive them.
#include <jni.h>

#include <map>
#include <string>

#include "common/KZBase64.h"
#include "env/KZEnvironment.h"
#include "env/KZEnvironmentAlertDelegate.h"
#include "app/KZSceneRouter.h"
#include "net/holders/MemberInfo.h"
#include "common/KZSettingsKeys.h"
#include "net/NetManager.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/jni/JavaStrings.h"

namespace {

// Notes every dialog result that reaches it, with its own number.
class NotingListener : public KZEnvironmentAlertDelegate {
public:
    explicit NotingListener(int number) : number_(number) {}
    void onKZEnvironmentAlertDone(int tag) override { note("done", tag); }
    void onKZEnvironmentAlertCancel(int tag) override { note("cancel", tag); }

private:
    // Both callbacks end here, so a result differs only in its word and in the number of the
    // listener it reached.
    void note(const char* what, int tag);
    int number_;
};

// Shared by both listeners, so it also keeps the order in which their results came. It grows until
// takeAlertAnswers empties it.
std::string answers;
// Static objects, so the pointer that showAlertView hands over stays valid however late the dialog
// is answered.
NotingListener firstListener(1);
NotingListener secondListener(2);

// Entries are number, word and tag, parted by single spaces. Listener 1 done with tag 7, then
// listener 2 cancelled with tag 8, gives "1:done:7 2:cancel:8".
void NotingListener::note(const char* what, int tag) {
    if (!answers.empty()) answers += ' ';
    answers += std::to_string(number_) + ":" + what + ":" + std::to_string(tag);
}

KZEnvironment* env() { return KZEnvironment::getInstance(); }
pine::Director* director() { return pine::Director::getInstance(); }

std::string text(JNIEnv* jni, jstring s) { return pine::toUtf8(jni, s); }

// Wrappers that callHost can reach by name. The pointer type admits just those without arguments
// or result; wrappers that take or return something are called by natives of their own below.
const std::map<std::string, void (KZEnvironment::*)()> kPlainWrappers = {
    {"JniAndroid_M_Authority", &KZEnvironment::JniAndroid_M_Authority},
    {"JniAdmobInterstitialLoad", &KZEnvironment::JniAdmobInterstitialLoad},
    {"JniShowFullBanner", &KZEnvironment::JniShowFullBanner},
    {"JniAppExit", &KZEnvironment::JniAppExit},
    {"JniShowFaceBookShare", &KZEnvironment::JniShowFaceBookShare},
    {"JniOfferWallPointCheck", &KZEnvironment::JniOfferWallPointCheck},
};

}  // namespace

// Builds the symbol by which the VM finds a native: DRIVER(coins) becomes
// Java_org_quindle_test_EngineDriver_coins. The name must match the Java method exactly, and one
// with an underscore would need JNI's "_1" spelling.
#define DRIVER(name) Java_org_quindle_test_EngineDriver_##name

extern "C" {

// Java looks JNI_OnLoad up in this library and in the ones it needs, which would find
// libquindle's and start a second application object.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_6; }

JNIEXPORT void JNICALL DRIVER(launch)(JNIEnv* jni, jclass, jstring assetDir, jstring writableDir) {
    // Both folders are set before the application starts, so that files touched during start-up
    // already resolve against them.
    director()->files().setResourceRoot(text(jni, assetDir));
    director()->files().setWritableFolder(text(jni, writableDir));
    pine::Application::getInstance()->applicationDidFinishLaunching();
}

JNIEXPORT jstring JNICALL DRIVER(serverUrl)(JNIEnv* jni, jclass) {
    return pine::newJavaString(jni, NetManager::getBaseUrl());
}

JNIEXPORT void JNICALL DRIVER(setServerSetting)(JNIEnv* jni, jclass, jstring baseUrl) {
    // Stores the setting and tells NetManager nothing; serverUrl shows the address NetManager then
    // answers with.
    director()->settings().setText(KZSettingsKeys::ServerUrl, text(jni, baseUrl));
}

JNIEXPORT jint JNICALL DRIVER(pendingServerCalls)(JNIEnv*, jclass) {
    return static_cast<jint>(director()->http().pendingCount());
}

JNIEXPORT jint JNICALL DRIVER(coins)(JNIEnv*, jclass) { return MemberInfo::Coin; }

JNIEXPORT jstring JNICALL DRIVER(base64)(JNIEnv* jni, jclass, jstring plain) {
    // The temporary string lives until the whole expression ends, so the pointer from c_str stays
    // valid during the encoding.
    return pine::newJavaString(jni, KZBase64::getInstance()->Base64Encode(text(jni, plain).c_str()));
}

JNIEXPORT void JNICALL DRIVER(stepFrames)(JNIEnv*, jclass, jint count) {
    // The frames run one after another on the calling thread before Java goes on. A count of zero
    // or less runs none.
    for (jint i = 0; i < count; ++i) director()->stepFrame();
}

JNIEXPORT jboolean JNICALL DRIVER(runStage)(JNIEnv*, jclass, jint n) {
    pine::Scene* scene = KZSceneRouter::createStageScene(n);
    // Without a scene the director is left untouched, so what was running goes on and Java gets
    // false.
    if (!scene) return JNI_FALSE;
    director()->replaceScene(scene);
    // One frame is stepped here, so Java does not have to call stepFrames before it looks at the
    // new scene.
    director()->stepFrame();
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL DRIVER(runIntro)(JNIEnv*, jclass) {
    pine::Scene* scene = KZSceneRouter::createFirstScene();
    if (!scene) return JNI_FALSE;
    director()->replaceScene(scene);
    director()->stepFrame();
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL DRIVER(sceneHolds)(JNIEnv*, jclass, jint tag) {
    pine::Scene* scene = director()->getRunningScene();
    // False covers two cases: no scene is running, or the running one has no child with this tag.
    return scene && scene->getChildByTag(tag) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL DRIVER(screen)(JNIEnv*, jclass) { return env()->getCurSceneScreen(); }
JNIEXPORT void JNICALL DRIVER(setScreen)(JNIEnv*, jclass, jint screen) { env()->setCurSceneScreen(screen); }

JNIEXPORT jboolean JNICALL DRIVER(callHost)(JNIEnv* jni, jclass, jstring wrapper) {
    auto it = kPlainWrappers.find(text(jni, wrapper));
    // An unknown name calls nothing and gives false. True says only that the wrapper was called,
    // since these wrappers return nothing.
    if (it == kPlainWrappers.end()) return JNI_FALSE;
    (env()->*(it->second))();
    return JNI_TRUE;
}

JNIEXPORT void JNICALL DRIVER(showAndroidMarket)(JNIEnv* jni, jclass, jstring packageName) {
    env()->JniShowAndroidMarket(text(jni, packageName));
}

JNIEXPORT void JNICALL DRIVER(showAndroidMarketLinkUrl)(JNIEnv* jni, jclass, jstring url) {
    env()->JniShowAndroidMarketLinkUrl(text(jni, url));
}

JNIEXPORT void JNICALL DRIVER(showAdBanner)(JNIEnv*, jclass, jboolean show) {
    // A jboolean is a byte, so it is compared with JNI_FALSE and each non-zero value counts as
    // true.
    env()->JniShowAdBanner(show != JNI_FALSE);
}

JNIEXPORT void JNICALL DRIVER(showOffer)(JNIEnv*, jclass, jint kind) { env()->JniShowOffer(kind); }

JNIEXPORT jboolean JNICALL DRIVER(androidInit)(JNIEnv*, jclass) {
    return env()->JniAndroidInit() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL DRIVER(memberId)(JNIEnv* jni, jclass) {
    return pine::newJavaString(jni, env()->getMemberID());
}

JNIEXPORT jstring JNICALL DRIVER(version)(JNIEnv* jni, jclass) { return pine::newJavaString(jni, env()->getVersion()); }

JNIEXPORT jstring JNICALL DRIVER(packageName)(JNIEnv* jni, jclass) {
    return pine::newJavaString(jni, env()->getPackageName());
}

JNIEXPORT void JNICALL DRIVER(showAlertView)(JNIEnv* jni, jclass, jstring title, jstring message,
                                             jstring positive, jstring negative, jint tag, jint listener) {
    // 1 and 2 pick a listener. Another number, such as 0, shows the dialog with a null delegate,
    // so its answer is not noted here.
    KZEnvironmentAlertDelegate* chosen = listener == 1 ? &firstListener : listener == 2 ? &secondListener : nullptr;
    env()->showAlertView(text(jni, title), text(jni, message), text(jni, positive), text(jni, negative), tag,
                         chosen);
}

JNIEXPORT jstring JNICALL DRIVER(takeAlertAnswers)(JNIEnv* jni, jclass) {
    // The text is copied into a Java string before the clear. A second call gives an empty string
    // until another answer is noted.
    jstring taken = pine::newJavaString(jni, answers);
    answers.clear();
    return taken;
}

JNIEXPORT void JNICALL DRIVER(repeatHostCalls)(JNIEnv*, jclass, jint count) {
    // All rounds run inside one native call, and the VM frees local references by itself only when
    // that call returns. A wrapper that kept one reference per call would hold 1000 of them after
    // 1000 rounds, which separate calls from Java would hide.
    for (jint i = 0; i < count; ++i) {
        env()->JniShowAlertDialog("제목", "내용 " + std::to_string(i), "확인", "취소", 0);
        env()->JniGetVersion();
    }
}

}  // extern "C"
