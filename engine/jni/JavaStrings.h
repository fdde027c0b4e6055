#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace pine {

// UTF-8 to the UTF-16 that Java strings hold. Nothing for text that is not UTF-8:
// overlong forms, encoded surrogates, code points past U+10FFFF, cut sequences.
std::optional<std::u16string> utf8ToUtf16(std::string_view utf8);
// UTF-16 to UTF-8. Java strings may hold lone surrogates; each becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

// A new local reference to a Java string with this text; null when the text is not
// UTF-8 or the VM could not make the string (its exception is then cleared).
// Built from UTF-16 because NewStringUTF takes modified UTF-8, which spells NUL and
// characters past U+FFFF differently.
jstring newJavaString(JNIEnv* env, std::string_view utf8);
// The text of a Java string in UTF-8; a null reference reads as empty.
std::string toUtf8(JNIEnv* env, jstring text);

}  // namespace pine
