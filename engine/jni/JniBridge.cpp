/*
 * Calls a static Java method named by class path, method name and signature, and turns its answer
 * into a C++ value. The signature is parsed and compared with the arguments first, then the class
 * and method are looked up, the arguments converted, and the call made with the function that
 * matches the result type. Java exceptions are cleared at the step that raised them, so none is
 * left pending for the next JNI call. An empty optional stands for failure at any step.
 */
#include "engine/jni/JniBridge.h"

#include <utility>

#include "engine/jni/JavaStrings.h"
#include "engine/jni/JniSignature.h"
#include "engine/jni/JniThread.h"

namespace pine {
namespace {

// Deletes a local reference when it goes out of scope: a call from a native thread
// has no Java frame that would drop it, and a long one would pile them up.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    // The source gives up its reference, so that it is deleted once even when a vector moves its
    // elements.
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef& operator=(LocalRef&&) = delete;
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }

    template <typename T>
    T as() const { return static_cast<T>(ref_); }

private:
    JNIEnv* env_;
    jobject ref_;
};

// A lookup that misses is an answer, not a fault: its error is dropped unseen.
bool missed(JNIEnv* env, const void* found) {
    // Checks for an exception first, because a failed lookup leaves one pending as well as
    // returning null.
    if (!env->ExceptionCheck()) return found == nullptr;
    env->ExceptionClear();
    return true;
}

// True when the Java method threw: the exception is described and cleared.
bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// Says whether the value holds the C++ type for this Java kind; Void fits nothing, as it is no
// argument type.
bool fits(JavaKind kind, const JavaValue& value) {
    switch (kind) {
        case JavaKind::Boolean: return std::holds_alternative<bool>(value);
        case JavaKind::Int: return std::holds_alternative<int>(value);
        case JavaKind::String: return std::holds_alternative<std::string>(value);
        case JavaKind::Void: return false;
    }
    return false;
}

bool argumentsFit(const MethodShape& shape, const std::vector<JavaValue>& args) {
    if (shape.params.size() != args.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (!fits(shape.params[i], args[i])) return false;
    }
    return true;
}

// JNI has a separate call function for each result type, and `result` must be the one the method
// was looked up with. The answer is used only after `threw`, since it means nothing when an
// exception is pending.
std::optional<JavaValue> invoke(JNIEnv* env, jclass cls, jmethodID id, JavaKind result, const jvalue* args) {
    switch (result) {
        case JavaKind::Void:
            env->CallStaticVoidMethodA(cls, id, args);
            if (threw(env)) return std::nullopt;
            // A default value marks a void call that succeeded, as opposed to the empty optional
            // of a failed one.
            return JavaValue{};
        case JavaKind::Boolean: {
            jboolean answer = env->CallStaticBooleanMethodA(cls, id, args);
            if (threw(env)) return std::nullopt;
            return JavaValue{answer != JNI_FALSE};
        }
        case JavaKind::Int: {
            jint answer = env->CallStaticIntMethodA(cls, id, args);
            if (threw(env)) return std::nullopt;
            return JavaValue{static_cast<int>(answer)};
        }
        case JavaKind::String: {
            LocalRef answer(env, env->CallStaticObjectMethodA(cls, id, args));
            if (threw(env)) return std::nullopt;
            // A null String from Java arrives as an empty string, not as a failure.
            return JavaValue{toUtf8(env, answer.as<jstring>())};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<JavaValue> JniJavaBridge::callStatic(const std::string& classPath, const std::string& method,
                                                   const std::string& signature,
                                                   const std::vector<JavaValue>& args) {
    auto shape = parseSignature(signature);
    // Has to precede the call: JNI reads each jvalue as the signature says and does not check
    // which member was set.
    if (!shape || !argumentsFit(*shape, args)) return std::nullopt;
    JNIEnv* env = currentJniEnv(vm_);
    if (!env) return std::nullopt;

    LocalRef cls(env, env->FindClass(classPath.c_str()));
    if (missed(env, cls.as<jclass>())) return std::nullopt;
    jmethodID id = env->GetStaticMethodID(cls.as<jclass>(), method.c_str(), signature.c_str());
    if (missed(env, id)) return std::nullopt;

    std::vector<jvalue> values(args.size());
    // Owns the argument strings until `invoke` has returned; an early return on a failed
    // conversion releases those made so far.
    std::vector<LocalRef> strings;
    strings.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (const auto* flag = std::get_if<bool>(&args[i])) {
            values[i].z = *flag ? JNI_TRUE : JNI_FALSE;
        } else if (const auto* number = std::get_if<int>(&args[i])) {
            values[i].i = *number;
        } else {
            // `argumentsFit` has left std::string as the only other type, so this get cannot
            // throw.
            jstring text = newJavaString(env, std::get<std::string>(args[i]));
            if (!text) return std::nullopt;
            strings.emplace_back(env, text);
            values[i].l = text;
        }
    }
    return invoke(env, cls.as<jclass>(), id, shape->result, values.data());
}

}  // namespace pine
