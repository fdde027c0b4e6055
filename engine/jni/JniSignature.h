#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace pine {

// The Java types the bridge carries.
enum class JavaKind { Void, Boolean, Int, String };

// A static method's JNI signature, e.g. "(Ljava/lang/String;I)V".
struct MethodShape {
    std::vector<JavaKind> params;
    JavaKind result = JavaKind::Void;
};

// Nothing when the signature is malformed or names a type the bridge cannot carry.
std::optional<MethodShape> parseSignature(std::string_view signature);

}  // namespace pine
