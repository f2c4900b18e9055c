/*
 * Compiles a vertex and a fragment shader, links them and keeps the result only if each step
 * succeeds. Compile joins the dialect's header, the defines and the source into one string, and
 * failures are logged with the driver's text. Build may be called again: a failed attempt leaves
 * the earlier program in place, while a successful one replaces it and makes locations fetched
 * before it stale.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

#include "engine/core/Debug.h"

namespace Engine::Gl {
namespace {

std::string Prefix(GlslDialect dialect) {
    return dialect == GlslDialect::Core330 ? "#version 330 core\n"
                                           : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length counts the terminator and is 0 when there is no log; one zeroed char then still
    // yields an empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(1, length)));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint Compile(const std::string& name, GLenum stage, const std::string& source, GlslDialect dialect,
               const std::string& defines) {
    GLuint shader = glCreateShader(stage);
    // GLSL requires #version before anything else, so the defines can only follow it.
    const std::string full = Prefix(dialect) + defines + source;
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Debug::LogError("Shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                        " does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program::~Program() {
    if (_program) glDeleteProgram(_program);
}

bool Program::Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
                    GlslDialect dialect, const std::string& defines) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, dialect, defines);
    // The fragment stage is not tried once the vertex stage has failed.
    GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource, dialect, defines) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Debug::LogError("Shader " + name + " does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    if (_program) glDeleteProgram(_program);
    _program = program;
    return true;
}

}  // namespace Engine::Gl
