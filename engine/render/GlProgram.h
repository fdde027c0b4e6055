#pragma once

#include <memory>
#include <span>
#include <string>

namespace pine {

// A linked vertex and fragment shader pair.
class GlProgram {
public:
    // Null, with the compiler's or linker's words in *error, when the sources do not build.
    // Attribute i of `attributes` is bound to location i.
    static std::unique_ptr<GlProgram> build(const char* vertexSource, const char* fragmentSource,
                                            std::span<const char* const> attributes, std::string* error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return id_; }
    // -1 when the program has no such attribute or uniform.
    int attribute(const char* name) const;
    int uniform(const char* name) const;

private:
    explicit GlProgram(unsigned id) : id_(id) {}
    unsigned id_;
};

}  // namespace pine
