#include "TestJvm.h"

#include <string>

JavaVM* testJvm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + QUINDLE_TEST_JAR;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
        };
        JavaVMInitArgs args{JNI_VERSION_1_6, 2, options, JNI_FALSE};
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        jint made = JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args);
        return made == JNI_OK ? created : nullptr;
    }();
    return vm;
}

#ifdef __SANITIZE_ADDRESS__
// The Java VM faults on purpose and handles SIGSEGV itself, and keeps what it
// allocates for the life of the process, which the tests never end early.
extern "C" const char* __asan_default_options() { return "handle_segv=0"; }
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\n";
}
#endif
