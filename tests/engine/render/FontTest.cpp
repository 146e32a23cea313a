/*
 * Checks finding the game's font, its distance-field atlas, the layout of text and the baked atlas
 * kept on disk. Layout turns a string into quads, with positions in ems and y pointing up, whose u
 * and v point into the atlas; the tests compare such quads or read the atlas under them. Several
 * tests share one font that is loaded on first use. Those that need broken or altered files write
 * them into a temporary folder.
 */
#include "engine/render/Font.h"
#include "engine/render/GameFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/TempDir.h"

namespace {

const engine::Font& GameFont() {
    // A local static is set up on the first call only, so the tests that use it share one load and
    // one atlas.
    static const std::unique_ptr<engine::Font> font = [] {
        std::string error;
        const auto file = engine::FindGameFont();
        return file ? engine::Font::Load(*file, error) : nullptr;
    }();
    return *font;
}

std::uint8_t AtlasAt(const engine::Font& font, float u, float v) {
    // Turns 0..1 into a column, and below into a row. A coordinate of exactly 1 would give the
    // width itself, one past the end, so it is held to the last texel: with 512 columns, 512
    // becomes 511.
    const int x = std::min(static_cast<int>(u * static_cast<float>(font.atlasWidth())), font.atlasWidth() - 1);
    const int y = std::min(static_cast<int>(v * static_cast<float>(font.atlasHeight())), font.atlasHeight() - 1);
    return font.atlas()[static_cast<std::size_t>(y * font.atlasWidth() + x)];
}

}  // namespace

TEST(Font, TheGameFontIsFoundAndBaked) {
    ASSERT_TRUE(engine::FindGameFont().has_value())
        << "CherryBomb-Regular.otf is neither beside the tests nor installed";
    const engine::Font& font = GameFont();
    EXPECT_GT(font.atlasWidth(), 0);
    EXPECT_GT(font.atlasHeight(), 0);
    // The distance field is inside (above one half) in the middle of a bar and outside at the
    // corner of its cell.
    const engine::TextLayout bar = font.Layout("l");
    ASSERT_EQ(bar.glyphs.size(), 1u);
    const engine::GlyphQuad& g = bar.glyphs[0];
    // The field is one byte a texel with its edge near 128, so 160 and 96 ask for a clear distance
    // on either side of it.
    EXPECT_GT(AtlasAt(font, (g.u0 + g.u1) * 0.5f, (g.v0 + g.v1) * 0.5f), 160);
    EXPECT_LT(AtlasAt(font, g.u0, g.v1), 96);
}

TEST(Font, LinesAreAlignedAboutTheOrigin) {
    const engine::Font& font = GameFont();
    const float width = font.MeasureWidth("Level 12");
    ASSERT_GT(width, 1.0f);
    const auto left = font.Layout("Level 12", engine::TextAlign::Left);
    const auto centre = font.Layout("Level 12", engine::TextAlign::Center);
    const auto right = font.Layout("Level 12", engine::TextAlign::Right);
    ASSERT_EQ(left.glyphs.size(), 7u);  // the space has no glyph
    // Centring moves the line left by half its width and right alignment by the whole width, so
    // the first glyph shows the shift of the line.
    EXPECT_NEAR(centre.glyphs[0].x0, left.glyphs[0].x0 - width * 0.5f, 1e-4f);
    EXPECT_NEAR(right.glyphs[0].x0, left.glyphs[0].x0 - width, 1e-4f);

    // A second line sits one em lower and is aligned on its own.
    const auto two = font.Layout("12\n7", engine::TextAlign::Center);
    EXPECT_EQ(two.lines, 2);
    ASSERT_EQ(two.glyphs.size(), 3u);
    EXPECT_NEAR((two.glyphs[2].y0 + two.glyphs[2].y1) * 0.5f,
                (font.Layout("7").glyphs[0].y0 + font.Layout("7").glyphs[0].y1) * 0.5f - 1.0f, 1e-4f);
    // The sum of both edges is twice the glyph's middle, so 0.15 lets it stand up to 0.075 em off
    // the origin. Aligned with the wider first line instead, the 7 would start further left.
    EXPECT_NEAR(two.glyphs[2].x0 + two.glyphs[2].x1, 0.0f, 0.15f);
}

TEST(Font, CharactersOutsideTheAtlasShowAsAQuestionMark) {
    const engine::Font& font = GameFont();
    // Two bytes outside ASCII. Each gives a question mark of its own, hence the comparison with
    // two of them.
    const auto unknown = font.Layout("\xC3\xA9");
    const auto question = font.Layout("??");
    ASSERT_EQ(unknown.glyphs.size(), question.glyphs.size());
    EXPECT_FLOAT_EQ(unknown.glyphs[1].u0, question.glyphs[1].u0);
}

TEST(Font, AFileThatIsNoFontIsRefusedWithItsName) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_EQ(engine::Font::Load(dir / "missing.otf", error), nullptr);
    EXPECT_NE(error.find("missing.otf"), std::string::npos);
    { std::ofstream(dir / "notes.otf") << "these are not glyphs"; }
    // Emptied so that the next name can only come from the second load.
    error.clear();
    EXPECT_EQ(engine::Font::Load(dir / "notes.otf", error), nullptr);
    EXPECT_NE(error.find("notes.otf"), std::string::npos);
}

// The atlas the build bakes beside the font is read in place of baking one at launch, and is
// the same; one baked from another font or damaged is passed over and the atlas baked anew.
TEST(Font, ABakedAtlasIsReadWhenItMatchesTheFont) {
    const auto game = engine::FindGameFont();
    ASSERT_TRUE(game.has_value());
    testsupport::TempDir dir;
    const auto file = dir / "Game.otf";
    // Works on a copy, so the atlas files written below lie beside it and leave the game's own
    // font alone.
    std::filesystem::copy_file(*game, file);
    std::string error;
    const auto baked = engine::Font::Load(file, error);
    ASSERT_NE(baked, nullptr) << error;
    const std::vector<std::uint8_t> bytes = baked->Baked();
    // Same atlas and same layout. The glyph counts are compared before std::equal, which takes the
    // length from the first range and would run past a shorter second one.
    const auto same = [&](const engine::Font& font) {
        const auto a = font.Layout("Level 12\nWell done!", engine::TextAlign::Center);
        const auto b = baked->Layout("Level 12\nWell done!", engine::TextAlign::Center);
        return font.atlas() == baked->atlas() && font.atlasHeight() == baked->atlasHeight() && a.width == b.width &&
               a.glyphs.size() == b.glyphs.size() &&
               std::equal(a.glyphs.begin(), a.glyphs.end(), b.glyphs.begin(), [](const auto& p, const auto& q) {
                   return p.x0 == q.x0 && p.y1 == q.y1 && p.u0 == q.u0 && p.v1 == q.v1;
               });
    };
    const auto write = [&](const std::vector<std::uint8_t>& b) {
        // The stream is a temporary: it replaces the old file and is closed at the end of the
        // statement, so the next load sees the complete bytes.
        std::ofstream(engine::Font::BakedAtlasFile(file), std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    };
    write(bytes);
    const auto read = engine::Font::Load(file, error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_TRUE(same(*read));
    // Baking from the loaded font gives the same bytes again, so nothing is lost on the way
    // through the file.
    EXPECT_EQ(read->Baked(), bytes);

    std::vector<std::uint8_t> otherFont = bytes, truncated = bytes, longer = bytes;
    // XOR with 0xFF changes the byte whatever it held, so the hash cannot match by chance.
    otherFont[9] ^= 0xFF;  // the font file's hash
    truncated.resize(bytes.size() / 2);
    longer.push_back(0);
    // Wrong hash, half the data, one byte too many and an empty file. Each must still load without
    // failing and end up with the atlas baked from the font; the size printed on failure tells
    // which one it was.
    for (const auto& damaged : {otherFont, truncated, longer, std::vector<std::uint8_t>()}) {
        write(damaged);
        const auto font = engine::Font::Load(file, error);
        ASSERT_NE(font, nullptr) << error;
        EXPECT_TRUE(same(*font)) << damaged.size();
    }
}
