/*
 * Turns laid-out glyphs into textured triangles and draws each layout with one call. Init uploads
 * the font's atlas once and keeps a pointer to the font, whose spread Draw needs to convert the
 * outline width. Draw rebuilds the vertices in a scratch list, uploads them and sets the uniforms
 * each time; it leaves blend and depth state to the caller.
 */
#include "engine/render/TextDrawer.h"

#include <algorithm>

#include "engine/render/Shaders.h"

namespace engine {

bool TextDrawer::Init(const Font& font, std::string& error) {
    _font = &font;
    _program = gl::Program(shaders::kTextVertex, shaders::kTextFragment, error);
    if (!_program) return false;
    _matrix = _program.Uniform("uMatrix");
    _color = _program.Uniform("uColor");
    _outlineColor = _program.Uniform("uOutlineColor");
    _outline = _program.Uniform("uOutline");
    _atlasUnit = _program.Uniform("uAtlas");
    _atlas = gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, _atlas.get());
    // The atlas has one byte per pixel with no padding between rows. Under the default alignment
    // of 4, a row 510 pixels wide would be read as 512 bytes and the picture would slant. The
    // default is put back after the upload for other textures.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.atlas().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _vao = gl::MakeVertexArray();
    _vertices = gl::MakeBuffer();
    glBindVertexArray(_vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.get());
    glEnableVertexAttribArray(0);
    // One attribute carries both pairs: x and y are the position, z and w the atlas coordinates.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

void TextDrawer::Draw(const TextLayout& layout, const Mat4& matrix, Color color, Color outlineColor, float outlineEm) {
    if (layout.glyphs.empty()) return;
    // Clearing keeps the capacity, so later texts of similar length need no new allocation.
    _scratch.clear();
    for (const GlyphQuad& g : layout.glyphs) {
        // Two triangles that share the diagonal from (x0, y0) to (x1, y1), whose corners are
        // therefore repeated.
        const float quad[6][4] = {{g.x0, g.y0, g.u0, g.v0}, {g.x1, g.y0, g.u1, g.v0}, {g.x1, g.y1, g.u1, g.v1},
                                  {g.x0, g.y0, g.u0, g.v0}, {g.x1, g.y1, g.u1, g.v1}, {g.x0, g.y1, g.u0, g.v1}};
        for (const auto& v : quad) _scratch.insert(_scratch.end(), v, v + 4);
    }
    _program.Use();
    glUniformMatrix4fv(_matrix, 1, GL_FALSE, matrix.m.data());
    glUniform4f(_color, color.r, color.g, color.b, color.a);
    glUniform4f(_outlineColor, outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a);
    // Outline width in distance-field values: the field runs 0.5 over one spread.
    const float outline = outlineEm > 0 ? std::min(outlineEm / _font->spreadEm() * 0.5f, 0.45f) : 0.0f;
    // With a spread of 0.2 em, an outline of 0.1 em gives 0.25. One of 0.2 em would give 0.5, the
    // whole range on one side of the glyph's edge, and is held at 0.45. Zero or negative widths
    // give no outline.
    glUniform1f(_outline, outline);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas.get());
    glUniform1i(_atlasUnit, 0);
    glBindVertexArray(_vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_scratch.size() * sizeof(float)), _scratch.data(),
                 GL_STREAM_DRAW);
    // Four floats make a vertex: 3 glyphs fill 72 floats, hence 18 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_scratch.size() / 4));
    _triangles += 2 * static_cast<long>(layout.glyphs.size());
    glBindVertexArray(0);
    ++_drawCalls;
}

}  // namespace engine
