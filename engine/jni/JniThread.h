#pragma once

#include <jni.h>

namespace pine {

// The JNI environment of the calling thread. A thread the VM does not know yet is
// attached, and detached again when it ends. Null when the VM refuses the thread.
JNIEnv* currentJniEnv(JavaVM* vm);

}  // namespace pine
