/*
 * Draws queued flat shapes as instances of one unit quad. Init sets up the program, the fixed
 * corners and the per-instance attributes, and has to succeed before Flush is called. Instances
 * then gather on the CPU until Flush uploads them in the order they were added and draws them with
 * a single call, so a caller that changes blend or depth state must flush first.
 */
#include "engine/render/ShapeBatch.h"

#include <cstddef>
#include <cstdint>

#include "engine/render/Shaders.h"

namespace engine {

// Init computes attribute offsets by counting floats: 16 for the matrix plus four groups of 4
// makes 32. Padding or an extra field would shift what the shader reads.
static_assert(sizeof(ShapeInstance) == 32 * sizeof(float), "instances are packed floats");

bool ShapeBatch::Init(std::string& error) {
    _program = gl::Program(shaders::kShapeVertex, shaders::kShapeFragment, error);
    if (!_program) return false;
    _viewProjection = _program.Uniform("uViewProjection");
    _vao = gl::MakeVertexArray();
    _corners = gl::MakeBuffer();
    _instanceBuffer = gl::MakeBuffer();
    glBindVertexArray(_vao.get());
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, _corners.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.get());
    // Attributes 1 to 4 carry the matrix, four floats each, and 5 to 8 the quad, shape, colour and
    // params. With i = 4, the offset is 4 * 4 * 4 = 64 bytes, where `quad` begins.
    for (GLuint i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(1 + i);
        glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, sizeof(ShapeInstance),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(i * 4 * sizeof(float))));
        // Advances once per instance, so all four corners of a shape read the same values.
        glVertexAttribDivisor(1 + i, 1);
    }
    glBindVertexArray(0);
    return true;
}

void ShapeBatch::Flush(const Mat4& viewProjection) {
    if (_instances.empty()) return;
    _program.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, viewProjection.m.data());
    glBindVertexArray(_vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(ShapeInstance)), _instances.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_instances.size()));
    _triangles += 2 * static_cast<long>(_instances.size());
    glBindVertexArray(0);
    _instances.clear();
    ++_drawCalls;
}

ShapeInstance MakeShape(const Mat4& model, float x, float y, float w, float h, Color color, int code, float a,
                        float b) {
    return {
        model, {x, y, w, h}, {x, y, w, h}, {color.r, color.g, color.b, color.a}, {static_cast<float>(code), a, b, 0}};
}

}  // namespace engine
