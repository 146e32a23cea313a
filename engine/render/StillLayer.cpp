/*
 * Keeps a drawn picture, colour and depth, in textures and replays it while the values it depends
 * on stay equal. When Holds says no, the caller runs Begin, draws the still part, then runs End,
 * which resolves multisampled buffers if there are any and records the contents as held. Restore
 * then copies the textures into whatever framebuffer is bound. A failure along the way clears the
 * usable flag, which nothing here sets again.
 */
#include "engine/render/StillLayer.h"

#include "engine/render/Shaders.h"

namespace engine {

namespace {

// Exact comparison on purpose: the smallest change counts as different and costs a redraw, while a
// tolerance could leave an outdated picture on screen. A NaN never equals itself, so it also leads
// to a redraw.
bool Same(float a, float b) { return a == b; }
bool Same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
bool Same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Mat4& a, const Mat4& b) { return a.m == b.m; }

bool Same(const Lighting& a, const Lighting& b) {
    // The sizes must match before the loop, which indexes both lists by the same i. Lights are
    // compared by position in the list, so the same lights in another order count as a change.
    if (a.points.size() != b.points.size()) return false;
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        const auto &p = a.points[i], &q = b.points[i];
        if (!Same(p.position, q.position) || p.range != q.range || p.color != q.color) return false;
    }
    return Same(a.sunDirection, b.sunDirection) && a.sunColor == b.sunColor && a.skyColor == b.skyColor &&
           a.groundColor == b.groundColor && Same(a.cameraPosition, b.cameraPosition) &&
           Same(a.shadowMatrix, b.shadowMatrix) && a.shadowStrength == b.shadowStrength;
}

// The texture is compared by pointer, not by its pixels.
bool Same(const StillLayer::Contents::Item& a, const StillLayer::Contents::Item& b) {
    return a.key == b.key && a.mirrored == b.mirrored && a.order == b.order && Same(a.model, b.model) &&
           a.color == b.color && Same(a.emission, b.emission) && a.texture == b.texture &&
           Same(a.textureOffset, b.textureOffset) && Same(a.textureScale, b.textureScale);
}

}  // namespace

// Tests the cheap numbers first and walks the items last. The size test also keeps the loop within
// `o.items`. Items must match in order as well as in value.
bool StillLayer::Contents::operator==(const Contents& o) const {
    if (width != o.width || height != o.height || samples != o.samples || shadowMapDraws != o.shadowMapDraws ||
        items.size() != o.items.size() || skyTop != o.skyTop || skyBottom != o.skyBottom ||
        !Same(viewProjection, o.viewProjection) || !Same(lighting, o.lighting)) {
        return false;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!Same(items[i], o.items[i])) return false;
    }
    return true;
}

// Rebuilds the size-dependent textures and their framebuffer; the copy program and the empty
// vertex array are made on the first call and kept through later resizes. Leaves the kept
// framebuffer bound.
bool StillLayer::Make(int width, int height, int samples) {
    _width = width;
    _height = height;
    _samples = samples;
    if (!_copy) {
        std::string error;
        _copy = gl::Program(shaders::kCopyVertex, shaders::kCopyFragment, error);
        if (!_copy) return false;
        _uColor = _copy.Uniform("uColor");
        _uDepth = _copy.Uniform("uDepth");
        _emptyVao = gl::MakeVertexArray();
    }
    auto texture = [&](gl::Texture& t, GLenum internal, GLenum format, GLenum type) {
        t = gl::MakeTexture();
        glBindTexture(GL_TEXTURE_2D, t.get());
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, format, type, nullptr);
        // No mipmaps are uploaded, so the minifying filter must be one that needs none, or the
        // texture would be incomplete. Nearest also keeps depths from being blended across an
        // edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    };
    texture(_color, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
    texture(_depth, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    glBindTexture(GL_TEXTURE_2D, 0);
    _keptFramebuffer = gl::MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, _keptFramebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color.get(), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth.get(), 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Runs on every multisampled Begin, because End frees these buffers. Their formats match those of
// the kept textures, which a multisample resolve of depth needs.
bool StillLayer::MakeDrawBuffers() {
    // Drawn with the picture's own multisampling, so that the board's edges stay as smooth.
    auto buffer = [&](gl::Renderbuffer& b, GLenum internal) {
        b = gl::MakeRenderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, b.get());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, internal, _width, _height);
    };
    buffer(_drawColor, GL_RGBA8);
    buffer(_drawDepth, GL_DEPTH_COMPONENT24);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    _drawFramebuffer = gl::MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _drawColor.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _drawDepth.get());
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void StillLayer::Begin(const Contents& contents) {
    // Stays false until End succeeds, so a drawing that fails midway is never taken for a finished
    // layer.
    _valid = false;
    // GL keeps an error until it is read. Emptying the queue here means that the check in End sees
    // only errors raised since this point.
    while (glGetError() != GL_NO_ERROR) {}
    // `_samples` starts at -1, which no real sample count equals, so the first call always builds
    // the textures.
    if ((contents.width != _width || contents.height != _height || contents.samples != _samples) &&
        !Make(contents.width, contents.height, contents.samples)) {
        _usable = false;
        return;
    }
    if (_samples > 1 && !MakeDrawBuffers()) {
        _usable = false;
        return;
    }
    // With 0 or 1 samples there is no draw framebuffer, and the still part goes straight into the
    // kept textures.
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer ? _drawFramebuffer.get() : _keptFramebuffer.get());
    glViewport(0, 0, contents.width, contents.height);
    // Colour and depth masks also limit glClear, so both are opened before it; a depth mask left
    // off by an earlier pass would keep the old depths.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(contents.skyBottom.r, contents.skyBottom.g, contents.skyBottom.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Alpha was just cleared to 1 and is now closed to writes, so nothing drawn into the layer can
    // change it while this mask stays in force.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

void StillLayer::End(const Contents& contents, GLuint target) {
    if (_drawFramebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFramebuffer.get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _keptFramebuffer.get());
        // Source and target rectangles are the same size, as a multisample resolve requires, and a
        // blit that includes depth must use nearest filtering.
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
        // Only the resolved textures are kept: on a phone the multisampled pair would hold as much
        // memory again as the screen's own, for a layer that is drawn anew only now and then.
        _drawFramebuffer.Reset();
        _drawColor.Reset();
        _drawDepth.Reset();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, contents.width, contents.height);
    // A driver that cannot resolve these buffers says so here; the frames are then drawn whole.
    if (glGetError() != GL_NO_ERROR) {
        _usable = false;
        return;
    }
    // The copy also shares ownership of the items' textures for as long as these contents are
    // held.
    _held = contents;
    _valid = true;
}

// Expects a layer completed by End, and covers the current viewport. Blending and culling are left
// off afterwards, while depth testing and depth writes are left on, so later passes must set what
// they need.
void StillLayer::Restore() {
    _copy.Use();
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, _color.get());
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, _depth.get());
    glActiveTexture(GL_TEXTURE0);
    // The samplers read units 2 and 3, where the textures were just bound; unit 0 is made active
    // again for code that binds there without choosing a unit.
    glUniform1i(_uColor, 2);
    glUniform1i(_uDepth, 3);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // GL writes no depth while the depth test is disabled, so the test is switched on and told to
    // pass everything. The kept depths then replace those in the target, and moving things drawn
    // later are hidden behind the still ones.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    // Three vertices are drawn with no attribute arrays, but a core profile still wants a vertex
    // array bound.
    glBindVertexArray(_emptyVao.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    // Unbound again, so that no later pass draws into the layer while its textures are bound.
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
