/*
 * Turns a font file into a signed-distance atlas of printable ASCII and lays text out against it.
 * Load checks the file, then takes the metrics, glyphs, kerning and atlas from the baked copy if
 * ReadBaked accepts it, or else runs BakeGlyphs, PackAtlas and ReadKerning in that order. They
 * share the glyph table: BakeGlyphs sizes it and fills in advances and boxes, and PackAtlas adds
 * the atlas coordinates. Baked writes this state in the field order ReadBaked expects, so the two
 * must change together.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/math/Fnv1a.h"
#include "engine/render/DistanceField.h"
#include "engine/render/FontFile.h"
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

std::size_t Index(char c) { return static_cast<std::size_t>(c - kFirst); }

// A baked atlas starts with this, then the font file's hash and the settings it was baked with.
constexpr char kBakedMagic[8] = {'Q', 'M', 'S', 'D', 'F', '\n', '1', '\n'};

std::uint64_t HashOf(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = kFnv1aStart;
    for (const std::uint8_t b : bytes) hash = Fnv1a(hash, b);
    return hash;
}

// Little-endian bytes of plain numbers, in the order written.
class ByteWriter {
public:
    // T must be trivially copyable, as its bytes are copied out raw. Big-endian machines reverse
    // them, so a baked file reads the same on either kind.
    template <class T>
    void Put(T value) {
        std::array<std::uint8_t, sizeof(T)> raw{};
        std::memcpy(raw.data(), &value, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
        bytes.insert(bytes.end(), raw.begin(), raw.end());
    }
    std::vector<std::uint8_t> bytes;
};

// Reads back what ByteWriter wrote. It keeps a reference, so the byte vector must outlive it.
class ByteReader {
public:
    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : _bytes(bytes) {}
    template <class T>
    bool Get(T& value) {
        // _at never passes the end, so the subtraction cannot wrap. With 10 bytes and _at at 8, a
        // 4-byte read finds only 2 left and fails without moving _at or touching value.
        if (_bytes.size() - _at < sizeof(T)) return false;
        std::array<std::uint8_t, sizeof(T)> raw{};
        std::copy_n(_bytes.begin() + static_cast<std::ptrdiff_t>(_at), sizeof(T), raw.begin());
        if constexpr (std::endian::native == std::endian::big) std::reverse(raw.begin(), raw.end());
        std::memcpy(&value, raw.data(), sizeof(T));
        _at += sizeof(T);
        return true;
    }
    std::size_t left() const { return _bytes.size() - _at; }
    std::size_t at() const { return _at; }

private:
    const std::vector<std::uint8_t>& _bytes;
    std::size_t _at = 0;
};

// The settings an atlas is baked with: one that differs in any is baked anew.
void PutSettings(ByteWriter& out) {
    // Six 4-byte integers, 24 bytes. ReadBaked compares them byte by byte, so their order is part
    // of the format, and a new setting that shapes the atlas belongs in this list.
    for (const std::int32_t v : {std::int32_t{kFirst}, std::int32_t{kLast}, static_cast<std::int32_t>(kEmPixels),
                                 std::int32_t{kSuper}, std::int32_t{kSpreadPixels}, std::int32_t{kAtlasWidth}}) {
        out.Put(v);
    }
}

}  // namespace

// The font file opened for reading, with the glyph of every baked character.
struct Font::Reader {
    stbtt_fontinfo info{};
    float scale = 0;  // font units to atlas pixels
    std::vector<int> glyphIndex = std::vector<int>(kGlyphCount);
};

// One glyph's distance field and where packing put it in the atlas.
struct Font::Cell {
    DistanceImage image;
    int x = 0, y = 0;
};

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error) {
    auto bytes = ReadWholeFile(file, error, 64u << 20);
    if (!bytes) {
        error = file.string() + ": " + error;
        return nullptr;
    }
    auto font = std::unique_ptr<Font>(new Font());
    // The reader keeps a pointer into these bytes, so they must be in their final place before
    // stbtt_InitFont and stay there while the glyphs are baked.
    font->_fontData = std::move(*bytes);
    Reader reader;
    if (!PlausibleFontFile(font->_fontData) || !stbtt_InitFont(&reader.info, font->_fontData.data(), 0)) {
        error = file.string() + ": not a TrueType or OpenType font";
        return nullptr;
    }
    // stb_truetype scales so that ascent minus descent fills kEmPixels, and that height is the em
    // used here. With an ascent of 800 and a descent of -200 units the scale is 48 / 1000 = 0.048,
    // and _ascentEm is 800 * 0.048 / 48 = 0.8.
    reader.scale = stbtt_ScaleForPixelHeight(&reader.info, kEmPixels);
    for (int i = 0; i < kGlyphCount; ++i) {
        reader.glyphIndex[static_cast<std::size_t>(i)] = stbtt_FindGlyphIndex(&reader.info, kFirst + i);
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&reader.info, &ascent, &descent, &lineGap);
    font->_ascentEm = static_cast<float>(ascent) * reader.scale / kEmPixels;
    font->_spreadEm = static_cast<float>(kSpreadPixels) / kEmPixels;

    // ReadBaked compares against this hash, so it must be set first. A missing or refused baked
    // copy is no failure: its message is dropped and the atlas is baked below.
    font->_fontHash = HashOf(font->_fontData);
    std::string ignored;
    if (const auto baked = ReadWholeFile(BakedAtlasFile(file), ignored, 64u << 20); baked && font->ReadBaked(*baked)) {
        return font;
    }
    std::vector<Cell> cells = font->BakeGlyphs(reader);
    font->PackAtlas(cells);
    font->ReadKerning(reader);
    return font;
}

std::vector<Font::Cell> Font::BakeGlyphs(const Reader& reader) {
    const stbtt_fontinfo& info = reader.info;
    const float scale = reader.scale;
    const float hiScale = scale * kSuper;
    const int pad = kSpreadPixels * kSuper;
    std::vector<Cell> cells(kGlyphCount);
    _glyphs.resize(kGlyphCount);
    for (int i = 0; i < kGlyphCount; ++i) {
        const int g = reader.glyphIndex[static_cast<std::size_t>(i)];
        Glyph& glyph = _glyphs[static_cast<std::size_t>(i)];
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, g, &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * scale / kEmPixels;
        int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
        stbtt_GetGlyphBitmapBox(&info, g, hiScale, hiScale, &ix0, &iy0, &ix1, &iy1);
        // A glyph without an outline, such as the space, keeps its advance but stays invisible
        // with an empty cell, so it moves the pen and takes no atlas room.
        if (ix1 <= ix0 || iy1 <= iy0 || stbtt_IsGlyphEmpty(&info, g)) continue;
        const int w = ix1 - ix0 + 2 * pad;
        const int h = iy1 - iy0 + 2 * pad;
        std::vector<std::uint8_t> hi(static_cast<std::size_t>(w * h), 0);
        // Draws past the top and left margin, with w as the row stride, so the padding all round
        // stays 0, which counts as outside.
        stbtt_MakeGlyphBitmap(&info, hi.data() + pad * w + pad, ix1 - ix0, iy1 - iy0, w, hiScale, hiScale, g);
        Cell& cell = cells[static_cast<std::size_t>(i)];
        cell.image = MeasureDistanceDown(hi, w, h, kSuper, kSpreadPixels);
        glyph.visible = true;
        const float emPerHi = 1.0f / (kEmPixels * kSuper);
        // The box is in the larger pixels with y down, so y changes sign. With ix0 = 8, iy0 = -120
        // and a pad of 24, x0 is (8 - 24) / 192 = -0.083 em and y1 is (120 + 24) / 192 = 0.75 em.
        // The far edges come from the measured image's size, so the quad matches its atlas cell.
        glyph.x0 = static_cast<float>(ix0 - pad) * emPerHi;
        glyph.x1 = glyph.x0 + static_cast<float>(cell.image.width) / kEmPixels;
        glyph.y1 = -static_cast<float>(iy0 - pad) * emPerHi;
        glyph.y0 = glyph.y1 - static_cast<float>(cell.image.height) / kEmPixels;
    }
    return cells;
}

void Font::PackAtlas(std::vector<Cell>& cells) {
    // Shelf packing, one pixel apart so that filtering never reads a neighbour.
    int x = 1, y = 1, shelf = 0;
    for (Cell& cell : cells) {
        if (cell.image.pixels.empty()) continue;
        // The extra 1 keeps the last column clear. At x = 480 a cell 31 wide just fits (512),
        // while one 32 wide (513) starts a new shelf below the tallest cell of this one.
        if (x + cell.image.width + 1 > kAtlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        cell.x = x;
        cell.y = y;
        x += cell.image.width + 1;
        shelf = std::max(shelf, cell.image.height);
    }
    _atlasWidth = kAtlasWidth;
    _atlasHeight = y + shelf + 1;
    _atlas.assign(static_cast<std::size_t>(_atlasWidth * _atlasHeight), 0);
    const float aw = static_cast<float>(_atlasWidth);
    const float ah = static_cast<float>(_atlasHeight);
    for (int i = 0; i < kGlyphCount; ++i) {
        const Cell& cell = cells[static_cast<std::size_t>(i)];
        const DistanceImage& image = cell.image;
        if (image.pixels.empty()) continue;
        for (int row = 0; row < image.height; ++row) {
            std::copy_n(image.pixels.begin() + row * image.width, image.width,
                        _atlas.begin() + (cell.y + row) * _atlasWidth + cell.x);
        }
        Glyph& glyph = _glyphs[static_cast<std::size_t>(i)];
        glyph.u0 = static_cast<float>(cell.x) / aw;
        glyph.u1 = static_cast<float>(cell.x + image.width) / aw;
        // Atlas rows go down the glyph, so the glyph's top is the smaller v.
        glyph.v1 = static_cast<float>(cell.y) / ah;
        glyph.v0 = static_cast<float>(cell.y + image.height) / ah;
    }
}

void Font::ReadKerning(const Reader& reader) {
    _kerning.assign(static_cast<std::size_t>(kGlyphCount * kGlyphCount), 0.0f);
    for (int a = 0; a < kGlyphCount; ++a) {
        for (int b = 0; b < kGlyphCount; ++b) {
            const int k = stbtt_GetGlyphKernAdvance(&reader.info, reader.glyphIndex[static_cast<std::size_t>(a)],
                                                    reader.glyphIndex[static_cast<std::size_t>(b)]);
            _kerning[static_cast<std::size_t>(a * kGlyphCount + b)] = static_cast<float>(k) * reader.scale / kEmPixels;
        }
    }
}

std::filesystem::path Font::BakedAtlasFile(const std::filesystem::path& fontFile) {
    std::filesystem::path baked = fontFile;
    // Appended to the whole name rather than replacing the extension: a.otf gives a.otf.sdf, so an
    // a.ttf beside it gets a copy of its own.
    baked += ".sdf";
    return baked;
}

// Before the atlas come 56 bytes of header, 95 glyphs of 37 bytes and 9025 kerning floats, 39671
// bytes in all; the atlas adds 512 for each row.
std::vector<std::uint8_t> Font::Baked() const {
    ByteWriter out;
    for (const char c : kBakedMagic) out.Put(c);
    out.Put(_fontHash);
    PutSettings(out);
    out.Put(_ascentEm);
    out.Put(_spreadEm);
    out.Put(static_cast<std::int32_t>(_atlasWidth));
    out.Put(static_cast<std::int32_t>(_atlasHeight));
    for (const Glyph& g : _glyphs) {
        for (const float v : {g.advance, g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1}) out.Put(v);
        out.Put(static_cast<std::uint8_t>(g.visible ? 1 : 0));
    }
    for (const float k : _kerning) out.Put(k);
    out.bytes.insert(out.bytes.end(), _atlas.begin(), _atlas.end());
    return std::move(out.bytes);
}

bool Font::ReadBaked(const std::vector<std::uint8_t>& bytes) {
    ByteReader in(bytes);
    for (const char c : kBakedMagic) {
        char got = 0;
        if (!in.Get(got) || got != c) return false;
    }
    std::uint64_t hash = 0;
    if (!in.Get(hash) || hash != _fontHash) return false;
    ByteWriter settings;
    PutSettings(settings);
    for (const std::uint8_t expected : settings.bytes) {
        std::uint8_t got = 0;
        if (!in.Get(got) || got != expected) return false;
    }
    // Everything is read into locals and moved into the font only after the last check, so a
    // refusal halfway leaves the font ready for Load to bake.
    float ascent = 0, spread = 0;
    std::int32_t width = 0, height = 0;
    if (!in.Get(ascent) || !in.Get(spread) || !in.Get(width) || !in.Get(height)) return false;
    if (width != kAtlasWidth || height <= 0 || height > 4096) return false;
    std::vector<Glyph> glyphs(kGlyphCount);
    for (Glyph& g : glyphs) {
        for (float* v : {&g.advance, &g.x0, &g.y0, &g.x1, &g.y1, &g.u0, &g.v0, &g.u1, &g.v1}) {
            if (!in.Get(*v)) return false;
        }
        std::uint8_t visible = 0;
        if (!in.Get(visible) || visible > 1) return false;
        g.visible = visible == 1;
    }
    std::vector<float> kerning(static_cast<std::size_t>(kGlyphCount * kGlyphCount));
    for (float& k : kerning) {
        if (!in.Get(k)) return false;
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The atlas must be exactly what remains, so both a cut-off file and one with extra bytes are
    // refused.
    if (in.left() != pixels) return false;
    _ascentEm = ascent;
    _spreadEm = spread;
    _atlasWidth = width;
    _atlasHeight = height;
    _glyphs = std::move(glyphs);
    _kerning = std::move(kerning);
    _atlas.assign(bytes.begin() + static_cast<std::ptrdiff_t>(in.at()), bytes.end());
    return true;
}

const Font::Glyph& Font::GlyphFor(char c) const {
    // Bytes above ASCII fall outside the range whether char is signed or not, so a two-byte UTF-8
    // character shows as two '?'.
    if (c < kFirst || c > kLast) c = '?';
    return _glyphs[Index(c)];
}

float Font::Kerning(char a, char b) const {
    if (a < kFirst || a > kLast || b < kFirst || b > kLast) return 0;
    // The left character picks the row. 'A' has index 33 and 'V' has 54, so the pair AV is at 33 *
    // 95 + 54 = 3189.
    return _kerning[Index(a) * kGlyphCount + Index(b)];
}

TextLayout Font::Layout(std::string_view text, TextAlign align) const {
    TextLayout layout;
    std::size_t start = 0;
    // The <= lets an empty last line count: "a\n" gives two lines and an empty text gives one.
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

}  // namespace engine
