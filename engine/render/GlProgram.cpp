/*
 * Builds a GL program from two shader sources and owns it for the lifetime of the GlProgram. Both
 * shaders are compiled, attribute locations are fixed, and the program is linked; a failure at any
 * of these stages deletes what was created before it and returns null. A GL context must be
 * current for building, for the queries and for destruction.
 */
#include "engine/render/GlProgram.h"

#include <GLES2/gl2.h>

#include <vector>

namespace pine {
namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing NUL, so 1 means an empty log.
    if (length <= 1) return "no details";
    std::vector<char> text(static_cast<size_t>(length));
    if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, a value GL never gives to a real shader. `error` may be null when the
// caller wants no text.
GLuint compile(GLenum kind, const char* source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    if (error) *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::build(const char* vertexSource, const char* fragmentSource,
                                            std::span<const char* const> attributes, std::string* error) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return nullptr;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bindings take effect only at link time, so they have to come before glLinkProgram.
    for (size_t i = 0; i < attributes.size(); ++i) glBindAttribLocation(program, GLuint(i), attributes[i]);
    glLinkProgram(program);
    // The program keeps what it needs; the shaders go once it is linked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The log has to be read before the program that holds it is deleted.
        if (error) *error = "link: " + infoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

int GlProgram::attribute(const char* name) const { return glGetAttribLocation(id_, name); }
int GlProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace pine
