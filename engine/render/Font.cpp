#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/services/AtomicFile.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wcast-qual"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

constexpr char kFirst = ' ';
constexpr char kLast = '~';
constexpr int kGlyphCount = kLast - kFirst + 1;
constexpr float kEmPixels = 48.0f;  // atlas pixels per em
constexpr int kSuper = 4;           // glyphs are drawn this much larger, then measured down
constexpr int kSpreadPixels = 6;    // atlas pixels the distance reaches past an edge
constexpr int kAtlasWidth = 512;
constexpr float kInfinity = 1e20f;

// One pass of the exact squared distance transform (Felzenszwalb and Huttenlocher) over `f`.
void Transform1D(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
    const int n = static_cast<int>(f.size());
    int k = 0;
    v[0] = 0;
    z[0] = -kInfinity;
    z[1] = kInfinity;
    for (int q = 1; q < n; ++q) {
        float s = 0;
        while (true) {
            const int p = v[static_cast<std::size_t>(k)];
            s = ((f[static_cast<std::size_t>(q)] + static_cast<float>(q * q)) -
                 (f[static_cast<std::size_t>(p)] + static_cast<float>(p * p))) /
                static_cast<float>(2 * q - 2 * p);
            if (s <= z[static_cast<std::size_t>(k)] && k > 0) {
                --k;
                continue;
            }
            break;
        }
        ++k;
        v[static_cast<std::size_t>(k)] = q;
        z[static_cast<std::size_t>(k)] = s;
        z[static_cast<std::size_t>(k + 1)] = kInfinity;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<std::size_t>(k + 1)] < static_cast<float>(q)) ++k;
        const int p = v[static_cast<std::size_t>(k)];
        d[static_cast<std::size_t>(q)] = static_cast<float>((q - p) * (q - p)) + f[static_cast<std::size_t>(p)];
    }
}

// Squared distance from every pixel to the nearest pixel where `target` holds.
std::vector<float> SquaredDistance(const std::vector<bool>& target, int w, int h) {
    std::vector<float> grid(target.size());
    for (std::size_t i = 0; i < target.size(); ++i) grid[i] = target[i] ? 0.0f : kInfinity;
    const int n = std::max(w, h);
    std::vector<float> f(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n));
    std::vector<int> v(static_cast<std::size_t>(n));
    std::vector<float> z(static_cast<std::size_t>(n) + 1);
    auto at = [&](int x, int y) -> float& { return grid[static_cast<std::size_t>(y * w + x)]; };
    f.resize(static_cast<std::size_t>(h));
    d.resize(static_cast<std::size_t>(h));
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[static_cast<std::size_t>(y)] = at(x, y);
        Transform1D(f, d, v, z);
        for (int y = 0; y < h; ++y) at(x, y) = d[static_cast<std::size_t>(y)];
    }
    f.resize(static_cast<std::size_t>(w));
    d.resize(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[static_cast<std::size_t>(x)] = at(x, y);
        Transform1D(f, d, v, z);
        for (int x = 0; x < w; ++x) at(x, y) = d[static_cast<std::size_t>(x)];
    }
    return grid;
}

std::size_t Index(char c) { return static_cast<std::size_t>(c - kFirst); }

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) |
           d[at + 3];
}

// stb_truetype trusts the offsets in the file, so a damaged file is turned away before it
// reads any: a known signature and a table directory that stays inside the file.
bool PlausibleFont(const std::vector<std::uint8_t>& d) {
    if (d.size() < 12) return false;
    const std::uint32_t tag = BigEndian32(d, 0);
    if (tag != 0x00010000u && tag != 0x4F54544Fu /* OTTO */ && tag != 0x74727565u /* true */) return false;
    const std::size_t tables = (std::size_t{d[4]} << 8) | d[5];
    if (tables == 0 || 12 + tables * 16 > d.size()) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + i * 16;
        const std::uint64_t offset = BigEndian32(d, record + 8);
        const std::uint64_t length = BigEndian32(d, record + 12);
        if (offset + length > d.size()) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error) {
    auto bytes = ReadWholeFile(file, error, 64u << 20);
    if (!bytes) {
        error = file.string() + ": " + error;
        return nullptr;
    }
    auto font = std::unique_ptr<Font>(new Font());
    font->_fontData = std::move(*bytes);
    const unsigned char* data = font->_fontData.data();
    stbtt_fontinfo info;
    if (!PlausibleFont(font->_fontData) || !stbtt_InitFont(&info, data, 0)) {
        error = file.string() + ": not a TrueType or OpenType font";
        return nullptr;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, kEmPixels);
    const float hiScale = scale * kSuper;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    font->_ascentEm = static_cast<float>(ascent) * scale / kEmPixels;
    font->_spreadEm = static_cast<float>(kSpreadPixels) / kEmPixels;

    struct Cell {
        std::vector<std::uint8_t> pixels;
        int w = 0, h = 0, x = 0, y = 0;
    };
    std::vector<Cell> cells(kGlyphCount);
    font->_glyphs.resize(kGlyphCount);
    std::vector<int> glyphIndex(kGlyphCount);
    const int pad = kSpreadPixels * kSuper;
    for (int i = 0; i < kGlyphCount; ++i) {
        const int codepoint = kFirst + i;
        const int g = stbtt_FindGlyphIndex(&info, codepoint);
        glyphIndex[static_cast<std::size_t>(i)] = g;
        Glyph& glyph = font->_glyphs[static_cast<std::size_t>(i)];
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, g, &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * scale / kEmPixels;
        int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
        stbtt_GetGlyphBitmapBox(&info, g, hiScale, hiScale, &ix0, &iy0, &ix1, &iy1);
        if (ix1 <= ix0 || iy1 <= iy0 || stbtt_IsGlyphEmpty(&info, g)) continue;
        const int w = ix1 - ix0 + 2 * pad;
        const int h = iy1 - iy0 + 2 * pad;
        std::vector<std::uint8_t> hi(static_cast<std::size_t>(w * h), 0);
        stbtt_MakeGlyphBitmap(&info, hi.data() + pad * w + pad, ix1 - ix0, iy1 - iy0, w, hiScale, hiScale, g);
        std::vector<bool> inside(hi.size());
        std::vector<bool> outside(hi.size());
        for (std::size_t k = 0; k < hi.size(); ++k) {
            inside[k] = hi[k] >= 128;
            outside[k] = !inside[k];
        }
        const std::vector<float> toInside = SquaredDistance(inside, w, h);
        const std::vector<float> toOutside = SquaredDistance(outside, w, h);
        Cell& cell = cells[static_cast<std::size_t>(i)];
        cell.w = (w + kSuper - 1) / kSuper;
        cell.h = (h + kSuper - 1) / kSuper;
        cell.pixels.resize(static_cast<std::size_t>(cell.w * cell.h));
        for (int cy = 0; cy < cell.h; ++cy) {
            for (int cx = 0; cx < cell.w; ++cx) {
                const int hx = std::min(cx * kSuper + kSuper / 2, w - 1);
                const int hy = std::min(cy * kSuper + kSuper / 2, h - 1);
                const std::size_t k = static_cast<std::size_t>(hy * w + hx);
                const float signedHi = inside[k] ? std::sqrt(toOutside[k]) - 0.5f : -(std::sqrt(toInside[k]) - 0.5f);
                const float value = 0.5f + signedHi / kSuper / (2.0f * kSpreadPixels);
                cell.pixels[static_cast<std::size_t>(cy * cell.w + cx)] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
            }
        }
        glyph.visible = true;
        const float emPerHi = 1.0f / (kEmPixels * kSuper);
        glyph.x0 = static_cast<float>(ix0 - pad) * emPerHi;
        glyph.x1 = glyph.x0 + static_cast<float>(cell.w) / kEmPixels;
        glyph.y1 = -static_cast<float>(iy0 - pad) * emPerHi;
        glyph.y0 = glyph.y1 - static_cast<float>(cell.h) / kEmPixels;
    }

    // Shelf packing, one pixel apart so that filtering never reads a neighbour.
    int x = 1, y = 1, shelf = 0;
    for (Cell& cell : cells) {
        if (cell.pixels.empty()) continue;
        if (x + cell.w + 1 > kAtlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        cell.x = x;
        cell.y = y;
        x += cell.w + 1;
        shelf = std::max(shelf, cell.h);
    }
    font->_atlasWidth = kAtlasWidth;
    font->_atlasHeight = y + shelf + 1;
    font->_atlas.assign(static_cast<std::size_t>(font->_atlasWidth * font->_atlasHeight), 0);
    for (int i = 0; i < kGlyphCount; ++i) {
        const Cell& cell = cells[static_cast<std::size_t>(i)];
        if (cell.pixels.empty()) continue;
        for (int row = 0; row < cell.h; ++row) {
            std::copy_n(cell.pixels.begin() + row * cell.w, cell.w,
                        font->_atlas.begin() + (cell.y + row) * font->_atlasWidth + cell.x);
        }
        Glyph& glyph = font->_glyphs[static_cast<std::size_t>(i)];
        const float aw = static_cast<float>(font->_atlasWidth);
        const float ah = static_cast<float>(font->_atlasHeight);
        glyph.u0 = static_cast<float>(cell.x) / aw;
        glyph.u1 = static_cast<float>(cell.x + cell.w) / aw;
        // Atlas rows go down the glyph, so the glyph's top is the smaller v.
        glyph.v1 = static_cast<float>(cell.y) / ah;
        glyph.v0 = static_cast<float>(cell.y + cell.h) / ah;
    }

    font->_kerning.assign(static_cast<std::size_t>(kGlyphCount * kGlyphCount), 0.0f);
    for (int a = 0; a < kGlyphCount; ++a) {
        for (int b = 0; b < kGlyphCount; ++b) {
            const int k = stbtt_GetGlyphKernAdvance(&info, glyphIndex[static_cast<std::size_t>(a)],
                                                    glyphIndex[static_cast<std::size_t>(b)]);
            font->_kerning[static_cast<std::size_t>(a * kGlyphCount + b)] = static_cast<float>(k) * scale / kEmPixels;
        }
    }
    return font;
}

const Font::Glyph& Font::GlyphFor(char c) const {
    if (c < kFirst || c > kLast) c = '?';
    return _glyphs[Index(c)];
}

float Font::Kerning(char a, char b) const {
    if (a < kFirst || a > kLast || b < kFirst || b > kLast) return 0;
    return _kerning[Index(a) * kGlyphCount + Index(b)];
}

TextLayout Font::Layout(std::string_view text, TextAlign align) const {
    TextLayout layout;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const std::size_t first = layout.glyphs.size();
        const float baseline = -(_ascentEm + static_cast<float>(layout.lines));
        float pen = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Glyph& g = GlyphFor(line[i]);
            if (g.visible) {
                layout.glyphs.push_back(
                    {pen + g.x0, baseline + g.y0, pen + g.x1, baseline + g.y1, g.u0, g.v0, g.u1, g.v1});
            }
            pen += g.advance;
            if (i + 1 < line.size()) pen += Kerning(line[i], line[i + 1]);
        }
        const float shift = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? -pen * 0.5f : -pen;
        for (std::size_t i = first; i < layout.glyphs.size(); ++i) {
            layout.glyphs[i].x0 += shift;
            layout.glyphs[i].x1 += shift;
        }
        layout.width = std::max(layout.width, pen);
        ++layout.lines;
        if (end >= text.size()) break;
        start = end + 1;
    }
    return layout;
}

float Font::MeasureWidth(std::string_view text) const { return Layout(text).width; }

std::optional<std::filesystem::path> FindGameFont() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* env = std::getenv("QUILLMARCH_FONT"); env && *env) {
        if (fs::is_regular_file(env, ec)) return fs::path(env);
    }
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The tests live one folder below the game.
        for (const fs::path& dir : {exe.parent_path(), exe.parent_path().parent_path()}) {
            const fs::path candidate = dir / "fonts" / "CherryBomb-Regular.otf";
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    const fs::path system = "/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf";
    if (fs::is_regular_file(system, ec)) return system;
    return std::nullopt;
}

}  // namespace engine
