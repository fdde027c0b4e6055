// The natives of the host activity. Their names follow the JNI rule for the host
// class, whose mangled path the build passes as QUINDLE_HOST_JNI_NAME.
#include <jni.h>

#include "app/KZNatives.h"
#include "engine/jni/JavaStrings.h"

#ifndef QUINDLE_HOST_JNI_NAME
#error "QUINDLE_HOST_JNI_NAME must name the host class as JNI export names spell it"
#endif

#define QUINDLE_JNI_EXPORT_NAME(cls, method) Java_##cls##_##method
#define QUINDLE_JNI_EXPORT(cls, method) QUINDLE_JNI_EXPORT_NAME(cls, method)
#define HOST_NATIVE(method) QUINDLE_JNI_EXPORT(QUINDLE_HOST_JNI_NAME, method)

// The second parameter is the activity or its class: the host may declare the natives
// static or not.
extern "C" {

JNIEXPORT void JNICALL HOST_NATIVE(NativeJniEngineStart)(JNIEnv*, jobject) { KZNatives::engineStart(); }

JNIEXPORT void JNICALL HOST_NATIVE(NativeJniAlertDialogDone)(JNIEnv*, jobject, jint tag) {
    KZNatives::alertDialogDone(tag);
}

JNIEXPORT void JNICALL HOST_NATIVE(NativeJniAlertDialogCancel)(JNIEnv*, jobject, jint tag) {
    KZNatives::alertDialogCancel(tag);
}

JNIEXPORT void JNICALL HOST_NATIVE(NativeJniOfferCoinUpdate)(JNIEnv* env, jobject, jint amount, jstring message) {
    std::string text = pine::toUtf8(env, message);
    KZNatives::offerCoinUpdate(amount, text);
    if (message) env->DeleteLocalRef(message);
}

JNIEXPORT void JNICALL HOST_NATIVE(NativeJniFaceBookShareSuccess)(JNIEnv*, jobject) {
    KZNatives::faceBookShareSuccess();
}

JNIEXPORT void JNICALL HOST_NATIVE(NativeJniOnBackPressed)(JNIEnv*, jobject) { KZNatives::onBackPressed(); }

}  // extern "C"
