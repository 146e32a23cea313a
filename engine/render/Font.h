#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One glyph placed by a layout, in em units (1 = the font size, the height of a line) with y up;
// u and v address the atlas.
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

enum class TextAlign { Left, Center, Right };

// A laid-out text: lines go down from y = 0 (the top of the first line) by one em each.
struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    float width = 0;  // the widest line, in em
    int lines = 0;
};

// A TrueType or OpenType font baked into a signed-distance atlas of one channel (value 0.5 on
// the glyphs' edge, more inside), so that text stays sharp at every size and can be outlined.
// Only printable ASCII is baked; other characters show as '?'.
class Font {
public:
    // Null with the reason in `error` when the file cannot be read or is not a font. The atlas
    // comes from the file's baked copy (BakedAtlasFile) when that was baked from the same font
    // with the same settings; else it is baked now, which takes a while.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string& error);
    // Where the build leaves the baked atlas of `fontFile`: beside it.
    static std::filesystem::path BakedAtlasFile(const std::filesystem::path& fontFile);
    // The glyphs, kerning and atlas as bytes for BakedAtlasFile, tied to the font file it was
    // baked from.
    std::vector<std::uint8_t> Baked() const;

    int atlasWidth() const { return _atlasWidth; }
    int atlasHeight() const { return _atlasHeight; }
    const std::vector<std::uint8_t>& atlas() const { return _atlas; }
    // How far the distance field reaches beyond a glyph's edge, in em: the widest outline.
    float spreadEm() const { return _spreadEm; }

    // Lines split at '\n'; each aligned about x = 0 (Left: starts there, Right: ends there).
    TextLayout Layout(std::string_view text, TextAlign align = TextAlign::Left) const;
    // Width of the widest line, in em.
    float MeasureWidth(std::string_view text) const;

private:
    struct Glyph {
        float advance = 0;                     // em
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // em, relative to the pen on the baseline, y up
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        bool visible = false;
    };
    struct Reader;
    struct Cell;
    // The steps of Load.
    std::vector<Cell> BakeGlyphs(const Reader& reader);
    void PackAtlas(std::vector<Cell>& cells);
    void ReadKerning(const Reader& reader);

    // Reads what Baked wrote for this font file; false, leaving the font as it was, for another
    // font, other settings or a damaged file.
    bool ReadBaked(const std::vector<std::uint8_t>& bytes);

    const Glyph& GlyphFor(char c) const;
    float Kerning(char a, char b) const;

    std::vector<std::uint8_t> _fontData;
    std::uint64_t _fontHash = 0;
    std::vector<Glyph> _glyphs;   // printable ASCII from ' '
    std::vector<float> _kerning;  // pairs of printable ASCII, em
    std::vector<std::uint8_t> _atlas;
    int _atlasWidth = 0;
    int _atlasHeight = 0;
    float _ascentEm = 0.8f;
    float _spreadEm = 0.15f;
};

}  // namespace engine
