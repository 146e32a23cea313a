#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/math/Mat4.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshDrawer.h"

namespace engine {

// The part of the picture that stays put from frame to frame: the board, its walls and the
// ground, lit and shadowed, and the sky behind them. Drawn once into textures of its own and
// copied into each frame before anything that moves, so that a still camera over a still board
// shades each of its pixels once instead of every frame.
class StillLayer {
public:
    // Everything the layer's pixels depend on. Two frames with equal contents draw it alike.
    struct Contents {
        struct Item {
            MeshDrawer::Key key;
            bool mirrored = false;
            int order = 0;
            Mat4 model;
            Color color;
            float emission = 0;
            // Held, so that a texture made later at the same address cannot pass for it.
            std::shared_ptr<const Texture> texture;
            Vec2 textureOffset, textureScale;
        };
        int width = 0, height = 0, samples = 0;
        Mat4 viewProjection;
        Lighting lighting;
        int shadowMapDraws = 0;  // the shadow map is drawn again when a caster moves
        Color skyTop, skyBottom;
        std::vector<Item> items;

        void Clear() { items.clear(); }
        bool operator==(const Contents& o) const;
    };

    // False once the driver refused the layer's copies; the frame is then drawn whole each time.
    bool usable() const { return _usable; }
    bool Holds(const Contents& contents) const { return _valid && contents == _held; }

    // Binds the layer's own framebuffer, cleared, for the still part to be drawn into.
    void Begin(const Contents& contents);
    // Keeps what was drawn since Begin, and binds `target` again.
    void End(const Contents& contents, GLuint target);
    // Copies the kept colours and depths into the bound framebuffer.
    void Restore();

private:
    bool Make(int width, int height, int samples);
    bool MakeDrawBuffers();

    gl::Program _copy;
    GLint _uColor = -1, _uDepth = -1;
    gl::VertexArray _emptyVao;
    // Drawn into the multisampled buffers when the picture is, then resolved into the textures;
    // the buffers live only while the layer is drawn.
    gl::Framebuffer _drawFramebuffer, _keptFramebuffer;
    gl::Renderbuffer _drawColor, _drawDepth;
    gl::Texture _color, _depth;
    int _width = 0, _height = 0, _samples = -1;
    Contents _held;
    bool _valid = false;
    bool _usable = true;
};

}  // namespace engine
