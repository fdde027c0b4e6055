/*
 * Checks how parseSignature reads a JNI method signature into a list of parameter kinds and a
 * result kind. One table holds signatures that must be read, the other those that must give no
 * value at all instead of a partly filled shape.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/jni/JniSignature.h"

namespace {

using pine::JavaKind;

struct ShapeCase {
    const char* signature;
    std::vector<JavaKind> params;
    JavaKind result;
};

const ShapeCase kShapes[] = {
    {"()V", {}, JavaKind::Void},
    {"()Z", {}, JavaKind::Boolean},
    {"()I", {}, JavaKind::Int},
    {"()Ljava/lang/String;", {}, JavaKind::String},
    {"(Z)V", {JavaKind::Boolean}, JavaKind::Void},
    {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
     {JavaKind::String, JavaKind::String, JavaKind::String, JavaKind::String, JavaKind::Int}, JavaKind::Void},
    {"(IZLjava/lang/String;)Ljava/lang/String;", {JavaKind::Int, JavaKind::Boolean, JavaKind::String},
     JavaKind::String},
};

class SignatureShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SignatureShape, IsRead) {
    auto shape = pine::parseSignature(GetParam().signature);
    // Stops the test when nothing was read, since the lines below look into the optional.
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->params, GetParam().params);
    EXPECT_EQ(shape->result, GetParam().result);
}

// These cases carry no names, so googletest numbers them 0 to 6 by their place in the table.
INSTANTIATE_TEST_SUITE_P(Signatures, SignatureShape, ::testing::ValuesIn(kShapes));

struct RefusedCase {
    const char* name;
    const char* signature;
};

// Some of these are valid JNI, such as "(J)V", "([I)V" and "(Ljava/lang/Object;)V", but use types
// outside the kinds read here. The others are malformed: "()VV" has text left after its result,
// and V may stand only as a result.
const RefusedCase kRefused[] = {
    {"Empty", ""},
    {"NoParameterList", "V"},
    {"NoResult", "()"},
    {"VoidParameter", "(V)V"},
    {"UnclosedParameters", "(I"},
    {"ClosedWithoutResult", "(I)"},
    {"TwoResults", "()VV"},
    {"LongParameter", "(J)V"},
    {"LongResult", "()J"},
    {"ObjectParameter", "(Ljava/lang/Object;)V"},
    {"StringWithoutSemicolon", "(Ljava/lang/String)V"},
    {"ArrayParameter", "([I)V"},
    {"StringResultWithoutSemicolon", "()Ljava/lang/String"},
};

class RefusedSignature : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSignature, GivesNothing) { EXPECT_EQ(pine::parseSignature(GetParam().signature), std::nullopt); }

INSTANTIATE_TEST_SUITE_P(Signatures, RefusedSignature, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
