/*
 * Packs transforms and materials into the forms that the passes of a frame share, and sets their
 * blending.
 */
#include "engine/render/SceneFrame.h"

namespace engine::drawing {

// Writes the upper three rows only; the bottom row stays as a default Mat4 has it.
Mat4 FromColumns(Vec3 x, Vec3 y, Vec3 z, Vec3 t) {
    Mat4 m;
    const Vec3 cols[4] = {x, y, z, t};
    for (int c = 0; c < 4; ++c) {
        m.at(0, c) = cols[c].x;
        m.at(1, c) = cols[c].y;
        m.at(2, c) = cols[c].z;
    }
    return m;
}

MeshInstance InstanceOf(const Mat4& model, const Material& m) {
    MeshInstance instance{model,
                          {},
                          {m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y},
                          {m.emission, 0, 0, 0}};
    instance.color[0] = m.color.r;
    instance.color[1] = m.color.g;
    instance.color[2] = m.color.b;
    instance.color[3] = m.color.a;
    return instance;
}

void SetBlend(BlendMode blend) {
    glEnable(GL_BLEND);
    if (blend == BlendMode::Additive) {
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        // The source already carries its alpha: at alpha 0.25 it is added whole to 0.75 of the
        // picture.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace engine::drawing
