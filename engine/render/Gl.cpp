/*
 * Wraps the GL calls that create objects, so that each new name goes straight into an owner that
 * will delete it. Program compiles both stages, links them and takes ownership only of a program
 * that linked. At any earlier failure it deletes what it made, stays empty and puts the reason in
 * error.
 */
#include "engine/render/Gl.h"

#include <vector>

namespace engine::gl {

namespace {

// Name and Generate must belong together, as the owner's type fixes the matching delete call.
template <class Name, void (*Generate)(GLsizei, GLuint*)>
Name Generated() {
    GLuint n = 0;
    Generate(1, &n);
    return Name(n);
}

}  // namespace

Buffer MakeBuffer() { return Generated<Buffer, glGenBuffers>(); }
VertexArray MakeVertexArray() { return Generated<VertexArray, glGenVertexArrays>(); }
Texture MakeTexture() { return Generated<Texture, glGenTextures>(); }
Framebuffer MakeFramebuffer() { return Generated<Framebuffer, glGenFramebuffers>(); }
Renderbuffer MakeRenderbuffer() { return Generated<Renderbuffer, glGenRenderbuffers>(); }

namespace {

// The compiler's or linker's message about `object`.
template <class GetInt, class GetLog>
std::string InfoLog(GLuint object, GetInt getInt, GetLog getLog) {
    GLint length = 0;
    getInt(object, GL_INFO_LOG_LENGTH, &length);
    // The length includes the closing null. A shader with no message reports 0, so one byte is
    // kept and the text comes out empty.
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program::Program(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The attached shaders are only marked for deletion here and go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program);
        return;
    }
    _program = Object<DeleteProgram>(program);
}

}  // namespace engine::gl
