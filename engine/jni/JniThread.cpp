#include "engine/jni/JniThread.h"

namespace pine {
namespace {

// A thread that attached itself leaves the VM when it ends, so that the VM does not
// keep a Java thread for a native one that is gone.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local AttachedThread attachedThread;

constexpr char kThreadName[] = "pine-native";

}  // namespace

JNIEnv* currentJniEnv(JavaVM* vm) {
    void* known = nullptr;
    jint state = vm->GetEnv(&known, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(known);
    if (state != JNI_EDETACHED) return nullptr;

    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>(kThreadName), nullptr};
    JNIEnv* env = nullptr;
#ifdef __ANDROID__
    jint attached = vm->AttachCurrentThread(&env, &args);  // Android's jni.h takes JNIEnv**
#else
    jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
#endif
    if (attached != JNI_OK) return nullptr;
    attachedThread.vm = vm;
    return env;
}

}  // namespace pine
