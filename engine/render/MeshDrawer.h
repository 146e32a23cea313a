#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshShapes.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/render/Gl.h"
#include "engine/render/Shaders.h"

namespace engine {

struct MeshInstance {
    Mat4 model;
    float color[4];
    float uvTransform[4];  // scale u, scale v, offset u, offset v
    float params[4];       // emission
};

// The scene's lighting for one frame.
struct Lighting {
    Vec3 sunDirection{0.3f, -1.0f, 0.4f};  // the way the light travels
    Color sunColor{0.8f, 0.8f, 0.75f, 1};
    Color skyColor{0.5f, 0.5f, 0.55f, 1};
    Color groundColor{0.3f, 0.3f, 0.35f, 1};
    struct Point {
        Vec3 position;
        float range;
        Color color;
    };
    std::vector<Point> points;  // at most 8 are used
    Vec3 cameraPosition;
    Mat4 shadowMatrix;
    float shadowStrength = 0;  // 0: no shadows
};

// Uploads meshes once and draws them instanced, lit, with the sun's shadow map.
class MeshDrawer {
public:
    bool Init(std::string& error);

    // A mesh key: a built-in shape or an upload of renderers' own meshes. Meshes of the same
    // vertices share one upload, and so one instanced draw.
    struct Key {
        std::uint32_t custom = 0;  // 0: the built-in shape
        MeshShape shape = MeshShape::Box;
        friend bool operator<(const Key& a, const Key& b) {
            return a.custom != b.custom ? a.custom < b.custom : a.shape < b.shape;
        }
        friend bool operator==(const Key& a, const Key& b) { return a.custom == b.custom && a.shape == b.shape; }
    };
    // Keeps a renderer's mesh uploaded while it lives; the upload goes when the mesh does.
    Key Prepare(MeshShape shape, const std::shared_ptr<const Mesh>& custom);
    // Forgets uploads of custom meshes nobody holds any more.
    void Collect();

    void BeginShadowPass(int size);
    void DrawShadow(Key key, const std::vector<MeshInstance>& instances, const Mat4& lightViewProjection);
    void EndShadowPass();
    // Lights this frame with the shadow map of an earlier one.
    void KeepShadowMap() { _hasShadow = _shadowSize > 0; }
    // Counts the meshes uploaded, so that what was drawn with a mesh since gone is known stale.
    int uploads() const { return _uploads; }
    // Why programs built on demand since the last call could not be; they draw plainer instead.
    std::vector<std::string> TakeFailures() { return std::exchange(_failedPrograms, {}); }
    GLuint shadowTexture() const { return _shadowDepth.get(); }

    void SetLighting(const Lighting& lighting, const Mat4& viewProjection);
    void Draw(Key key, const std::shared_ptr<const Texture>& texture, const std::vector<MeshInstance>& instances);

    int drawCalls() const { return _drawCalls; }
    // Triangles drawn into the picture and into the shadow map.
    long triangles() const { return _triangles; }
    long shadowTriangles() const { return _shadowTriangles; }
    void ResetStats() {
        _drawCalls = 0;
        _triangles = 0;
        _shadowTriangles = 0;
    }

private:
    struct GpuMesh {
        gl::VertexArray vao;
        gl::Buffer vertices;
        gl::Buffer indices;
        GLsizei count = 0;  // indices
    };
    // A custom upload lives while any mesh drawn with it does.
    struct SharedMesh {
        GpuMesh gpu;
        std::uint32_t id = 0;
        std::string vertices;  // the bytes it was made from
        int owners = 0;
    };
    struct CustomMesh {
        std::weak_ptr<const Mesh> owner;
        SharedMesh* shared = nullptr;
    };
    struct GpuTexture {
        gl::Texture texture;
        std::weak_ptr<const Texture> owner;
    };
    GpuMesh Upload(const Mesh& mesh);
    void Release(CustomMesh& mesh);
    GpuMesh* Find(Key key);
    void Upload(const std::vector<MeshInstance>& instances);
    GLuint TextureFor(const std::shared_ptr<const Texture>& texture);

    // A lit program (for meshes or for traced balls) and its uniforms. Each comes in two: one adds
    // point lights, whose loop costs every pixel even when no light is near.
    struct LitProgram {
        LitProgram(bool pointLights, const char* vertex, const char* fragment)
            : pointLights(pointLights), vertex(vertex), fragment(fragment) {}
        bool Build(std::string& error);
        void Apply(const Lighting& lighting, const Mat4& viewProjection, bool shadows) const;
        gl::Program program;
        GLint viewProjection = -1, shadowMatrix = -1, texture = -1, textured = -1, shadowMap = -1, shadowStrength = -1;
        GLint sunDirection = -1, sunColor = -1, skyColor = -1, groundColor = -1, pointCount = -1;
        GLint pointPositionRange = -1, pointColor = -1, cameraPosition = -1, edgeCoverage = -1;
        bool pointLights;
        const char* vertex;
        const char* fragment;
        bool built = false;
    };
    // Builds `program` the first time it is asked for; false if it cannot be built.
    bool Ready(LitProgram& program);
    LitProgram _plain{false, shaders::kMeshVertex, shaders::kMeshFragment};
    LitProgram _pointLit{true, shaders::kMeshVertex, shaders::kMeshFragment};
    const LitProgram* _lit = &_plain;
    // Low spheres are traced, each on a square of two triangles instead of its eighty.
    LitProgram _ballPlain{false, shaders::kBallVertex, shaders::kBallFragment};
    LitProgram _ballPointLit{true, shaders::kBallVertex, shaders::kBallFragment};
    // The frame's light, for the ball program that takes it on first use; null until then.
    const LitProgram* _ball = nullptr;
    Lighting _lighting;
    Mat4 _viewProjection;
    bool _shadowsLit = false;
    const LitProgram* BallProgram();
    std::vector<std::string> _failedPrograms;
    GpuMesh _ballSquare;
    void DrawBalls(const LitProgram& ball, const std::vector<MeshInstance>& instances);
    gl::Program _shadowProgram;
    GLint _uShadowViewProjection = -1;
    gl::Buffer _instanceBuffer;
    std::vector<GpuMesh> _shapes;
    std::map<const Mesh*, CustomMesh> _custom;
    std::map<std::uint32_t, SharedMesh> _shared;
    std::uint32_t _lastId = 0;
    std::map<const Texture*, GpuTexture> _textures;
    gl::Texture _white;
    gl::Texture _shadowDepth;
    gl::Framebuffer _shadowFramebuffer;
    int _shadowSize = 0;
    gl::Texture _dummyShadow;
    bool _hasShadow = false;
    int _uploads = 0;
    int _drawCalls = 0;
    long _triangles = 0;
    long _shadowTriangles = 0;
};

}  // namespace engine
