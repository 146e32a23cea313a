/*
 * Draws instanced meshes in two passes, a depth-only one from the light and a lit one, and keeps
 * the GL copies of meshes and textures between frames. Init must succeed first. Prepare turns a
 * shape or custom mesh into the Key that DrawShadow and Draw look up. In a frame with shadows,
 * BeginShadowPass, DrawShadow and EndShadowPass come before SetLighting, which picks the lit
 * program and binds the shadow map; Draw comes after it. The draws pass their instances through
 * one shared buffer, and Collect frees what belongs to meshes and textures that are gone.
 */
#include "engine/render/MeshDrawer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "engine/render/Shaders.h"

namespace engine {

static_assert(sizeof(MeshInstance) == 28 * sizeof(float), "instances are packed floats");

namespace {
constexpr int kShapeCount = static_cast<int>(MeshShape::LowCapsule) + 1;
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }
}  // namespace

bool MeshDrawer::LitProgram::Build(std::string& error) {
    // Set before the attempt, so that a program that failed is not compiled again at each draw.
    built = true;
    // GLSL wants #version on the very first line, and the define must come before the pieces that
    // may test it.
    const std::string head = std::string("#version 300 es\n") + (pointLights ? "#define POINT_LIGHTS\n" : "");
    const std::string vertexStage = head + shaders::kInstanceInputs + shaders::kLightUniforms + vertex;
    const std::string fragmentStage = head + shaders::kLitShared + shaders::kLightUniforms + fragment;
    program = gl::Program(vertexStage.c_str(), fragmentStage.c_str(), error);
    if (!program) return false;
    // A name the linked program doesn't use gives -1, which the glUniform calls ignore, so one
    // list of uniforms serves every variant.
    viewProjection = program.Uniform("uViewProjection");
    shadowMatrix = program.Uniform("uShadowMatrix");
    texture = program.Uniform("uTexture");
    textured = program.Uniform("uTextured");
    shadowMap = program.Uniform("uShadowMap");
    shadowStrength = program.Uniform("uShadowStrength");
    sunDirection = program.Uniform("uSunDirection");
    sunColor = program.Uniform("uSunColor");
    skyColor = program.Uniform("uSkyColor");
    groundColor = program.Uniform("uGroundColor");
    pointCount = program.Uniform("uPointCount");
    pointPositionRange = program.Uniform("uPointPositionRange");
    pointColor = program.Uniform("uPointColor");
    cameraPosition = program.Uniform("uCameraPosition");
    edgeCoverage = program.Uniform("uEdgeCoverage");
    return true;
}

bool MeshDrawer::Init(std::string& error) {
    // The plain program is built now, so that a driver that cannot build it says so at the start;
    // the others only when a frame first needs them, which keeps them out of the first frame's time.
    if (!_plain.Build(error)) return false;
    _shadowProgram = gl::Program(shaders::kShadowVertex, shaders::kShadowFragment, error);
    if (!_shadowProgram) return false;
    _uShadowViewProjection = _shadowProgram.Uniform("uViewProjection");
    // Must exist before the first mesh is uploaded, as each vertex array records this buffer as
    // the source of its instance attributes.
    _instanceBuffer = gl::MakeBuffer();
    for (int i = 0; i < kShapeCount; ++i) _shapes.push_back(Upload(BuildShape(static_cast<MeshShape>(i))));
    Mesh square;
    square.AddConvexFace({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, -1, 0});
    _ballSquare = Upload(square);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    _white = gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, _white.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter needs mipmaps; without this the one-level texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // A lit 1 × 1 shadow map keeps the sampler valid when the scene has no shadows.
    _dummyShadow = gl::MakeTexture();
    glBindTexture(GL_TEXTURE_2D, _dummyShadow.get());
    const float one = 1.0f;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, 1, 1, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &one);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

MeshDrawer::GpuMesh MeshDrawer::Upload(const Mesh& mesh) {
    // The corners a face's triangles share are sent once: software renderers shade each vertex
    // of a draw once, and vertices are most of what many small soldiers cost.
    std::vector<MeshVertex> unique;
    std::vector<std::uint32_t> indices;
    // Vertices are merged only when position, normal and uv are all equal, so a cube's corner
    // stays separate for each face. A square of two triangles goes from 6 vertices to 4, with 6
    // indices.
    std::map<std::array<float, 8>, std::uint32_t> seen;
    for (const MeshVertex& v : mesh.vertices) {
        const std::array<float, 8> key{v.position.x, v.position.y, v.position.z, v.normal.x,
                                       v.normal.y,   v.normal.z,   v.uv.x,       v.uv.y};
        const auto [it, added] = seen.try_emplace(key, static_cast<std::uint32_t>(unique.size()));
        if (added) unique.push_back(v);
        indices.push_back(it->second);
    }
    GpuMesh gpu;
    gpu.vao = gl::MakeVertexArray();
    gpu.vertices = gl::MakeBuffer();
    gpu.indices = gl::MakeBuffer();
    gpu.count = static_cast<GLsizei>(indices.size());
    glBindVertexArray(gpu.vao.get());
    // The index buffer binding is stored in the bound vertex array, so the array has to be bound
    // first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unique.size() * sizeof(MeshVertex)), unique.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.get());
    // These pointers remember the instance buffer bound just above. Locations 3 to 9 take 16 bytes
    // each: i = 6 starts at byte 96 and ends at 112, the size of an instance. Divisor 1 moves them
    // on once per instance instead of once per vertex.
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(i * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + i, 1);
    }
    glBindVertexArray(0);
    return gpu;
}

// A built-in shape needs no work and gets id 0. A custom mesh is looked up first by its address,
// then by its contents, and is uploaded only if both are new. Its vertices are read only when its
// address is first seen, so a mesh must not change after that.
MeshDrawer::Key MeshDrawer::Prepare(MeshShape shape, const std::shared_ptr<const Mesh>& custom) {
    if (!custom) return {0, shape};
    auto it = _custom.find(custom.get());
    // A new mesh can sit at the address of one already freed. The expired owner tells them apart,
    // and the old entry is let go first.
    if (it != _custom.end() && it->second.owner.expired()) {
        Release(it->second);
        _custom.erase(it);
        it = _custom.end();
    }
    if (it == _custom.end()) {
        // Tiles and walls each hold a mesh of their own, mostly of the same few shapes.
        std::string bytes(reinterpret_cast<const char*>(custom->vertices.data()),
                          custom->vertices.size() * sizeof(MeshVertex));
        SharedMesh* shared = nullptr;
        for (auto& [id, candidate] : _shared) {
            // Compares raw bytes, so the same triangles in another order count as another mesh.
            // The search may run over all shared meshes, but only for an address not yet known.
            if (candidate.vertices == bytes) {
                shared = &candidate;
                break;
            }
        }
        if (!shared) {
            const std::uint32_t id = ++_lastId;
            shared = &_shared[id];
            shared->gpu = Upload(*custom);
            shared->id = id;
            shared->vertices = std::move(bytes);
            ++_uploads;
        }
        ++shared->owners;
        it = _custom.emplace(custom.get(), CustomMesh{custom, shared}).first;
    }
    return {it->second.shared->id, shape};
}

// The last owner's release erases the shared entry and its GL objects go with it, so a GL context
// must be current.
void MeshDrawer::Release(CustomMesh& mesh) {
    if (--mesh.shared->owners == 0) _shared.erase(mesh.shared->id);
    mesh.shared = nullptr;
}

// A Key from an earlier Prepare may name a mesh freed here; Find then gives null and its draws are
// skipped.
void MeshDrawer::Collect() {
    for (auto it = _custom.begin(); it != _custom.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = _custom.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(_textures, [](const auto& entry) { return entry.second.owner.expired(); });
}

MeshDrawer::GpuMesh* MeshDrawer::Find(Key key) {
    if (!key.custom) return &_shapes[static_cast<std::size_t>(key.shape)];
    auto it = _shared.find(key.custom);
    return it == _shared.end() ? nullptr : &it->second.gpu;
}

GLuint MeshDrawer::TextureFor(const std::shared_ptr<const Texture>& texture) {
    // glTexImage2D reads width * height * 4 bytes, 16 for a 2 by 2 image, so a texture holding any
    // other amount gets the white pixel instead.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() != static_cast<std::size_t>(texture->width * texture->height * 4)) {
        return _white.get();
    }
    auto it = _textures.find(texture.get());
    // An expired owner means the address now belongs to another texture; insert_or_assign then
    // replaces the old GL texture.
    if (it == _textures.end() || it->second.owner.expired()) {
        GpuTexture gpu{gl::MakeTexture(), texture};
        glBindTexture(GL_TEXTURE_2D, gpu.texture.get());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        it = _textures.insert_or_assign(texture.get(), std::move(gpu)).first;
    }
    return it->second.texture.get();
}

// Replaces the whole contents under the same buffer name, so the vertex arrays stay valid. Each
// draw must follow its own upload, before the next one overwrites the instances.
void MeshDrawer::Upload(const std::vector<MeshInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
                 GL_STREAM_DRAW);
}

void MeshDrawer::BeginShadowPass(int size) {
    if (size != _shadowSize) {
        _shadowDepth = gl::MakeTexture();
        glBindTexture(GL_TEXTURE_2D, _shadowDepth.get());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _shadowFramebuffer = gl::MakeFramebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer.get());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowDepth.get(), 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        _shadowSize = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer.get());
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Drawing back faces into the map keeps lit faces from shadowing themselves.
    glCullFace(GL_FRONT);
    _shadowProgram.Use();
    _hasShadow = true;
}

void MeshDrawer::DrawShadow(Key key, const std::vector<MeshInstance>& instances, const Mat4& lightViewProjection) {
    GpuMesh* mesh = Find(key);
    if (!mesh || instances.empty()) return;
    // Goes to the program in use, which BeginShadowPass set, so this call belongs between
    // BeginShadowPass and EndShadowPass.
    glUniformMatrix4fv(_uShadowViewProjection, 1, GL_FALSE, lightViewProjection.m.data());
    Upload(instances);
    glBindVertexArray(mesh->vao.get());
    glDrawElementsInstanced(GL_TRIANGLES, mesh->count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    _shadowTriangles += mesh->count / 3 * static_cast<long>(instances.size());
    glBindVertexArray(0);
    ++_drawCalls;
}

// The viewport keeps the shadow map's size, so the caller sets its own before the lit pass.
void MeshDrawer::EndShadowPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glCullFace(GL_BACK);
}

void MeshDrawer::SetLighting(const Lighting& lighting, const Mat4& viewProjection) {
    // A program that cannot be built leaves its part to a plainer one: point lights unlit, balls
    // drawn as their meshes.
    _lit = !lighting.points.empty() && Ready(_pointLit) ? &_pointLit : &_plain;
    // _hasShadow is cleared at the end of this call, so a map counts for one SetLighting only, and
    // a frame without a shadow pass is drawn unshadowed.
    _shadowsLit = _hasShadow && lighting.shadowStrength > 0;
    // The shadow map stays on unit 1 for the lit pass; unit 0 is made active again for the
    // textures Draw binds.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowsLit ? _shadowDepth.get() : _dummyShadow.get());
    glActiveTexture(GL_TEXTURE0);
    _lit->Apply(lighting, viewProjection, _shadowsLit);
    // Balls take the same light when the frame first draws one.
    _lighting = lighting;
    _viewProjection = viewProjection;
    _ball = nullptr;
    _hasShadow = false;
}

// Sets the ball program's uniforms once per SetLighting, at the first ball. Null means that no
// fitting program could be built, and Draw falls back to the sphere mesh.
const MeshDrawer::LitProgram* MeshDrawer::BallProgram() {
    if (!_ball) {
        LitProgram* ball = !_lighting.points.empty() && Ready(_ballPointLit) ? &_ballPointLit : &_ballPlain;
        if (!Ready(*ball)) return nullptr;
        ball->Apply(_lighting, _viewProjection, _shadowsLit);
        _ball = ball;
    }
    return _ball;
}

// Builds on first use. A failure is noted once in _failedPrograms and the program stays empty, so
// later calls answer false without another attempt.
bool MeshDrawer::Ready(LitProgram& program) {
    if (!program.built) {
        std::string error;
        if (!program.Build(error)) _failedPrograms.push_back(std::move(error));
    }
    return static_cast<bool>(program.program);
}

void MeshDrawer::LitProgram::Apply(const Lighting& lighting, const Mat4& viewProjection, bool shadows) const {
    program.Use();
    glUniformMatrix4fv(this->viewProjection, 1, GL_FALSE, viewProjection.m.data());
    glUniformMatrix4fv(shadowMatrix, 1, GL_FALSE, lighting.shadowMatrix.m.data());
    const Vec3 sun = lighting.sunDirection.Normalized();
    glUniform3f(sunDirection, sun.x, sun.y, sun.z);
    glUniform3f(sunColor, lighting.sunColor.r, lighting.sunColor.g, lighting.sunColor.b);
    glUniform3f(skyColor, lighting.skyColor.r, lighting.skyColor.g, lighting.skyColor.b);
    glUniform3f(groundColor, lighting.groundColor.r, lighting.groundColor.g, lighting.groundColor.b);
    glUniform3f(cameraPosition, lighting.cameraPosition.x, lighting.cameraPosition.y, lighting.cameraPosition.z);
    // The first 8 lights are kept and the rest ignored, to match arrays of 8 * 4 = 32 and 8 * 3 =
    // 24 floats. Unused places stay 0.
    const int count = static_cast<int>(std::min<std::size_t>(lighting.points.size(), 8));
    float positions[32] = {};
    float colors[24] = {};
    for (int i = 0; i < count; ++i) {
        const auto& point = lighting.points[static_cast<std::size_t>(i)];
        positions[i * 4] = point.position.x;
        positions[i * 4 + 1] = point.position.y;
        positions[i * 4 + 2] = point.position.z;
        positions[i * 4 + 3] = std::max(point.range, 1e-3f);
        colors[i * 3] = point.color.r;
        colors[i * 3 + 1] = point.color.g;
        colors[i * 3 + 2] = point.color.b;
    }
    glUniform1i(pointCount, count);
    glUniform4fv(pointPositionRange, 8, positions);
    glUniform3fv(pointColor, 8, colors);
    glUniform1f(shadowStrength, shadows ? lighting.shadowStrength : 0.0f);
    glUniform1i(shadowMap, 1);
    glUniform1i(texture, 0);
}

void MeshDrawer::Draw(Key key, const std::shared_ptr<const Texture>& texture,
                      const std::vector<MeshInstance>& instances) {
    if (!key.custom && key.shape == MeshShape::LowSphere && !instances.empty()) {
        if (const LitProgram* ball = BallProgram()) {
            DrawBalls(*ball, instances);
            return;
        }
    }
    GpuMesh* mesh = Find(key);
    if (!mesh || instances.empty()) return;
    // BallProgram or DrawBalls may have put another program in use since the last draw, and the
    // uniform below goes to the current one.
    _lit->program.Use();
    // Comes before TextureFor, which binds a new texture on the active unit to upload it and would
    // displace the shadow map if that were unit 1.
    glActiveTexture(GL_TEXTURE0);
    const GLuint name = TextureFor(texture);
    glBindTexture(GL_TEXTURE_2D, name);
    glUniform1i(_lit->textured, name != _white.get());
    Upload(instances);
    glBindVertexArray(mesh->vao.get());
    glDrawElementsInstanced(GL_TRIANGLES, mesh->count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    _triangles += mesh->count / 3 * static_cast<long>(instances.size());
    glBindVertexArray(0);
    ++_drawCalls;
}

void MeshDrawer::DrawBalls(const LitProgram& ball, const std::vector<MeshInstance>& instances) {
    ball.program.Use();
    Upload(instances);
    // The square turns to the camera, so either side may face it.
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    // With blending off, coverage taken from the alpha value can smooth the ball's edge on a
    // multisampled target; with blending on, alpha is left to the blend.
    const bool solid = !glIsEnabled(GL_BLEND);
    glUniform1i(ball.edgeCoverage, solid);
    if (solid) glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glBindVertexArray(_ballSquare.vao.get());
    glDrawElementsInstanced(GL_TRIANGLES, _ballSquare.count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
    if (culling) glEnable(GL_CULL_FACE);
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    _triangles += _ballSquare.count / 3 * static_cast<long>(instances.size());
    ++_drawCalls;
}

}  // namespace engine
