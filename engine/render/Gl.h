/*
 * Gives GL object names an owner that can be moved but not copied, so that each name is deleted
 * once. The Make functions return such owners, and Program holds one for a linked program. Since
 * the destructors call GL, they must run while the context that made the objects is still current.
 */
#pragma once

// The one place that includes OpenGL ES; everything in engine/render includes this.
#include <GLES3/gl3.h>

#include <string>
#include <utility>

namespace engine::gl {

// Owns one GL object name and deletes it with `Delete` when it goes.
template <void (*Delete)(GLuint)>
class Object {
public:
    Object() = default;
    explicit Object(GLuint name) : _name(name) {}
    Object(Object&& o) noexcept : _name(std::exchange(o._name, 0)) {}
    Object& operator=(Object&& o) noexcept {
        // Assigning to itself would otherwise delete the object and then keep nothing.
        if (this != &o) {
            Reset();
            _name = std::exchange(o._name, 0);
        }
        return *this;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() { Reset(); }

    GLuint get() const { return _name; }
    explicit operator bool() const { return _name != 0; }
    void Reset() {
        // 0 means no object, as after a move, so nothing is deleted twice.
        if (_name) Delete(_name);
        _name = 0;
    }

private:
    GLuint _name = 0;
};

inline void DeleteBuffer(GLuint n) { glDeleteBuffers(1, &n); }
inline void DeleteVertexArray(GLuint n) { glDeleteVertexArrays(1, &n); }
inline void DeleteTexture(GLuint n) { glDeleteTextures(1, &n); }
inline void DeleteFramebuffer(GLuint n) { glDeleteFramebuffers(1, &n); }
inline void DeleteRenderbuffer(GLuint n) { glDeleteRenderbuffers(1, &n); }
inline void DeleteProgram(GLuint n) { glDeleteProgram(n); }

using Buffer = Object<DeleteBuffer>;
using VertexArray = Object<DeleteVertexArray>;
using Texture = Object<DeleteTexture>;
using Framebuffer = Object<DeleteFramebuffer>;
using Renderbuffer = Object<DeleteRenderbuffer>;

Buffer MakeBuffer();
VertexArray MakeVertexArray();
Texture MakeTexture();
Framebuffer MakeFramebuffer();
Renderbuffer MakeRenderbuffer();

// A linked program. Construction compiles and links; `error` says why it failed.
class Program {
public:
    Program() = default;
    // On failure the program stays empty, so test it with operator bool before use.
    Program(const char* vertexSource, const char* fragmentSource, std::string& error);

    explicit operator bool() const { return static_cast<bool>(_program); }
    // The glUniform calls act on the program in use, so call this before setting any.
    void Use() const { glUseProgram(_program.get()); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program.get(), name); }

private:
    Object<DeleteProgram> _program;
};

}  // namespace engine::gl
