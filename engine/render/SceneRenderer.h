#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Font.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/ShapeBatch.h"
#include "engine/render/StillLayer.h"
#include "engine/render/TextDrawer.h"
#include "engine/render/UiPainter.h"

namespace engine {

class Camera;
class Scene;
struct SceneFrame;

// What one frame drew.
struct RenderStats {
    int meshes = 0;
    int sprites = 0;
    int particles = 0;
    int labels = 0;
    int uiItems = 0;
    int drawCalls = 0;
    long triangles = 0;        // into the picture
    long shadowTriangles = 0;  // into the shadow map
};

// Draws a scene into the current framebuffer: the background, the lit 3D view from the main
// camera with the sun's shadows, sprites and particles, the world-space labels, and the UI
// canvases on top. Needs a current OpenGL ES 3 context for its whole life.
class SceneRenderer {
public:
    // Null with the reason in `error` when the shaders or the font cannot be made.
    static std::unique_ptr<SceneRenderer> Create(const std::filesystem::path& fontFile, std::string& error);

    void Draw(const Scene& scene, int width, int height);
    const RenderStats& stats() const { return _stats; }
    const Font& font() const { return *_font; }
    // Why a way of drawing that a frame first needed could not be made, each said once.
    std::vector<std::string> TakeFailures() { return _meshes.TakeFailures(); }

    // Shadow map size in texels (a side); 0 turns shadows off.
    int shadowMapSize = 1536;

private:
    SceneRenderer() = default;
    void Collect(const Scene& scene, SceneFrame& frame);
    void DrawShadows(SceneFrame& frame);
    enum class Solids { All, Still, Moving };
    void DrawSolids(const SceneFrame& frame, Color top, Color bottom, int width, int height);
    // Whether the still layer holds `now`, drawn into it first when it does not yet.
    bool KeepStill(const SceneFrame& frame, const StillLayer::Contents& now);
    void DrawOpaque(const SceneFrame& frame, Solids which);
    void DrawSky(Color top, Color bottom);
    void DrawLabels(SceneFrame& frame, int width, int height);

    std::unique_ptr<Font> _font;
    MeshDrawer _meshes;
    ShapeBatch _shapes;
    TextDrawer _text;
    UiPainter _ui{_shapes, _text};
    gl::Program _background;
    GLint _backgroundTop = -1, _backgroundBottom = -1;
    gl::VertexArray _emptyVao;
    RenderStats _stats;
    // What the shadow map holds, to draw it again only when a caster or the sun moves.
    struct ShadowCaster {
        MeshDrawer::Key key;
        bool mirrored;
        Mat4 model;
        bool operator==(const ShadowCaster& o) const {
            return key == o.key && mirrored == o.mirrored && model.m == o.model.m;
        }
    };
    std::vector<ShadowCaster> _shadowCasters, _castersNow;
    Vec3 _shadowSun;
    Mat4 _shadowMatrix;
    int _shadowSize = 0;
    int _shadowUploads = 0;
    bool _shadowValid = false;
    int _shadowMapDraws = 0;
    StillLayer _still;
    StillLayer::Contents _stillNow, _stillLast;
};

}  // namespace engine
