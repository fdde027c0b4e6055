#include <jni.h>

#include <memory>

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/jni/JniBridge.h"

namespace {
// The application object, for the life of the library.
std::unique_ptr<AppDelegate> application;
}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    pine::Director::getInstance()->setJavaBridge(std::make_shared<pine::JniJavaBridge>(vm));
    pine::log(pine::LogLevel::Debug, "main", "libquindle loaded");
    application = std::make_unique<AppDelegate>();
    return JNI_VERSION_1_6;
}
