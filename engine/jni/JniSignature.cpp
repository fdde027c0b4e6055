/*
 * Parses a JNI method signature from left to right into parameter kinds and a result kind.
 * `takeType` eats one type from the front of a shrinking view, and `parseSignature` calls it until
 * the closing bracket, then once more for the result.
 */
#include "engine/jni/JniSignature.h"

namespace pine {
namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

// Reads one type at the front of `rest` and drops it from there.
std::optional<JavaKind> takeType(std::string_view& rest, bool allowVoid) {
    if (rest.empty()) return std::nullopt;
    char code = rest.front();
    if (code == 'L') {
        if (!rest.starts_with(kStringType)) return std::nullopt;
        rest.remove_prefix(kStringType.size());
        return JavaKind::String;
    }
    rest.remove_prefix(1);
    switch (code) {
        case 'Z': return JavaKind::Boolean;
        case 'I': return JavaKind::Int;
        case 'V': return allowVoid ? std::optional(JavaKind::Void) : std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<MethodShape> parseSignature(std::string_view signature) {
    if (!signature.starts_with('(')) return std::nullopt;
    std::string_view rest = signature.substr(1);
    MethodShape shape;
    // Without a closing bracket the view runs empty, and `takeType` then fails, which ends the
    // loop.
    while (!rest.starts_with(')')) {
        auto param = takeType(rest, false);
        if (!param) return std::nullopt;
        shape.params.push_back(*param);
    }
    rest.remove_prefix(1);
    auto result = takeType(rest, true);
    // Text after the result is an error: "(I)V" passes, "(I)VI" does not.
    if (!result || !rest.empty()) return std::nullopt;
    shape.result = *result;
    return shape;
}

}  // namespace pine
