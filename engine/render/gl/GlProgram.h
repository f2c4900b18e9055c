#pragma once
// A linked GLSL program built from sources written once for both OpenGL 3.3 core and OpenGL ES
// 3.0 / WebGL2: the loader puts the right #version line (and ES precisions) in front.

#include <string>

#include "engine/render/gl/GlApi.h"

namespace Engine::Gl {

enum class GlslDialect { Core330, Es300 };

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False with a logged error naming `name` and the compiler's log. `defines` ("#define X\n"
    // lines) go after the version line, for variants of one source.
    bool Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
               GlslDialect dialect, const std::string& defines = {});
    void Use() const { glUseProgram(_program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }
    GLuint id() const { return _program; }

private:
    GLuint _program = 0;
};

}  // namespace Engine::Gl
