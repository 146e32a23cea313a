#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/render/Font.h"
#include "engine/render/Gl.h"

namespace engine {

// Draws laid-out text from a font's distance-field atlas.
class TextDrawer {
public:
    // The font must outlive the drawer.
    bool Init(const Font& font, std::string& error);
    const Font& font() const { return *_font; }
    // `matrix` takes em units (y up) to clip space. The outline width is in em.
    void Draw(const TextLayout& layout, const Mat4& matrix, Color color, Color outlineColor, float outlineEm);
    int drawCalls() const { return _drawCalls; }
    long triangles() const { return _triangles; }
    void ResetStats() {
        _drawCalls = 0;
        _triangles = 0;
    }

private:
    const Font* _font = nullptr;
    gl::Program _program;
    GLint _matrix = -1, _color = -1, _outlineColor = -1, _outline = -1, _atlasUnit = -1;
    gl::Texture _atlas;
    gl::VertexArray _vao;
    gl::Buffer _vertices;
    std::vector<float> _scratch;
    int _drawCalls = 0;
    long _triangles = 0;
};

}  // namespace engine
