#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/render/Gl.h"

namespace engine {

// One flat shape on the unit quad: `quad` is the part drawn and `shape` the rectangle the shape
// fills (x, y, width, height, in the same plane, which `model` places in the world or on the
// screen). Params: shader shape code, corner radius, line width (the shape's units).
struct ShapeInstance {
    Mat4 model;
    float quad[4];
    float shape[4];
    float color[4];
    float params[4];
};

// Draws many flat shapes with one call per batch.
class ShapeBatch {
public:
    bool Init(std::string& error);
    void Add(const ShapeInstance& instance) { _instances.push_back(instance); }
    bool empty() const { return _instances.empty(); }
    // Draws what was added with the current blend and depth state, then forgets it.
    void Flush(const Mat4& viewProjection);
    int drawCalls() const { return _drawCalls; }
    long triangles() const { return _triangles; }
    void ResetStats() {
        _drawCalls = 0;
        _triangles = 0;
    }

private:
    gl::Program _program;
    GLint _viewProjection = -1;
    gl::VertexArray _vao;
    gl::Buffer _corners;
    gl::Buffer _instanceBuffer;
    std::vector<ShapeInstance> _instances;
    int _drawCalls = 0;
    long _triangles = 0;
};

ShapeInstance MakeShape(const Mat4& model, float x, float y, float w, float h, Color color, int code, float a = 0,
                        float b = 0);

}  // namespace engine
