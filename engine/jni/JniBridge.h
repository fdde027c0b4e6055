#pragma once

#include <jni.h>

#include "engine/JavaBridge.h"

namespace pine {

// Calls static Java methods through a running Java VM. Any thread may call; a native
// thread is attached to the VM on its first call.
class JniJavaBridge : public JavaBridge {
public:
    explicit JniJavaBridge(JavaVM* vm) : vm_(vm) {}

    // The signature may use only Z, I and Ljava/lang/String; for the arguments and V,
    // Z, I and Ljava/lang/String; for the result, and the arguments must match it;
    // anything else fails without reaching Java. A class or method that is not there
    // fails quietly; an exception thrown by the method is described on standard error,
    // cleared, and fails the call.
    std::optional<JavaValue> callStatic(const std::string& classPath, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<JavaValue>& args) override;

private:
    JavaVM* vm_;
};

}  // namespace pine
