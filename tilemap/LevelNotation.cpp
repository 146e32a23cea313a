/*
 * Turns a level's cells and obstacles into a text grid and reads such a grid back. CellToken and
 * ParseCellToken handle one cell, a tile part followed by an object part; DrawLevelGrid and
 * ReadLevelGrid apply them row by row. The column and row numbers are drawn behind ';', where the
 * reader drops them, so they are not taken for cells. Reading writes straight into the caller's
 * level: obstacles are added to those already there, and after a failure the rows read before it
 * remain.
 */
#include "tilemap/LevelNotation.h"

#include <optional>

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>
#include <vector>

#include "rules/TileKinds.h"

namespace Quillmarch {

namespace {

// An optionally signed decimal number at the front of `text`; false when there is none.
bool TakeNumber(std::string_view& text, std::int32_t& value) {
    // from_chars takes a minus sign but no plus, and on failure, a number too big for 32 bits
    // included, it leaves value as it was. The text is shortened only on success: "12P3" gives 12
    // and leaves "P3".
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(ptr - text.data()));
    return true;
}

bool IsObjectLetter(char c) { return c == 'P' || c == 'E' || c == 'A' || c == 'D'; }

// The tokens are views into line, so they are valid only as long as its text.
std::vector<std::string_view> SplitTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // After trailing blanks the second loop takes nothing and i equals start, which must not
        // become an empty token.
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

constexpr std::string_view kObstacleWord = "obstacle";

// "X,Y" naming a cell.
bool ParseCell(std::string_view text, std::int32_t& x, std::int32_t& y) {
    // Text left after the second number fails the cell: "3,4" passes, "3,4,5" does not. x may
    // already be written when it fails.
    if (!TakeNumber(text, x) || text.empty() || text.front() != ',') return false;
    text.remove_prefix(1);
    return TakeNumber(text, y) && text.empty();
}

// The rest of an "obstacle X,Y X,Y" line.
bool ParseObstacle(const std::vector<std::string_view>& tokens, ObstacleData& obstacle, std::string& problem) {
    if (tokens.size() != 3 || !ParseCell(tokens[1], obstacle.fromX, obstacle.fromY) ||
        !ParseCell(tokens[2], obstacle.toX, obstacle.toY)) {
        problem = "an obstacle is written \"obstacle X,Y X,Y\", from one cell to another";
        return false;
    }
    return true;
}

}  // namespace

std::string CellToken(const TileTypeData& tile, const TileObjectData& object) {
    std::string token = rules::TileGlyph(tile.tileType, tile.tileValue);
    char letter = 0;
    switch (object.objectType) {
        case TileObjectType::Player:
            letter = 'P';
            break;
        case TileObjectType::Enemy:
            letter = 'E';
            break;
        case TileObjectType::Add:
            letter = 'A';
            break;
        case TileObjectType::Double:
            letter = 'D';
            break;
        default:
            return token;
    }
    const std::string objectToken =
        letter == 'D' ? std::string(1, letter) : letter + std::to_string(object.objectValue);
    // A plain tile with an object drops its glyph, so 5 player soldiers on it are "P5";
    // ParseCellToken in turn reads a leading object letter as a plain tile.
    return tile.tileType == TileType::Tile ? objectToken : token + objectToken;
}

bool ParseCellToken(std::string_view token, TileTypeData& tile, TileObjectData& object, std::string& problem) {
    // token is cut down as it is read, so the messages quote this copy.
    const std::string original(token);
    tile = TileTypeData{};
    object = TileObjectData{};
    auto fail = [&](const std::string& why) {
        problem = "\"" + original + "\": " + why;
        return false;
    };
    if (token.empty()) return fail("empty token");
    const char first = token.front();
    // Object letters are tested before glyphs, so a tile glyph must not be P, E, A or D, or it
    // would be read as an object on a plain tile.
    if (IsObjectLetter(first)) {
        tile.tileType = TileType::Tile;
    } else {
        token.remove_prefix(1);
        const std::optional<rules::GlyphKind> kind = rules::KindOfGlyph(first);
        if (!kind) return fail(std::string("unknown tile '") + first + "'");
        tile.tileType = kind->type;
        switch (rules::KindOf(kind->type).number) {
            case rules::TileNumber::Direction:
                tile.tileValue = kind->direction;
                break;
            case rules::TileNumber::AtLeastOne:
                // The 1 stands when no number follows, as TakeNumber then leaves it alone; a glyph
                // with "3P5" after it gives the value 3 and 5 player soldiers.
                tile.tileValue = 1;
                TakeNumber(token, tile.tileValue);
                break;
            case rules::TileNumber::Unused:
                break;
        }
    }
    if (token.empty()) return true;
    const char letter = token.front();
    if (!IsObjectLetter(letter)) return fail(std::string("unknown object '") + letter + "'");
    token.remove_prefix(1);
    if (letter == 'D') {
        object.objectType = TileObjectType::Double;
        if (!token.empty()) return fail("'D' takes no number, unexpected \"" + std::string(token) + "\"");
        return true;
    }
    object.objectType = letter == 'P'   ? TileObjectType::Player
                        : letter == 'E' ? TileObjectType::Enemy
                                        : TileObjectType::Add;
    // Unlike the tile's number, the count has no default, so a lone "P" fails.
    if (!TakeNumber(token, object.objectValue)) return fail(std::string("'") + letter + "' needs a soldier count");
    if (!token.empty()) return fail("unexpected \"" + std::string(token) + "\" at the end");
    return true;
}

std::string DrawLevelGrid(const TilemapData& level) {
    std::vector<std::string> tokens;
    std::size_t width = 1;
    for (int y = 0; y < level.GetHeight(); ++y) {
        for (int x = 0; x < level.GetWidth(); ++x) {
            const TileData cell = level.GetTile(x, y, false);
            tokens.push_back(CellToken(cell.tileTypeData, cell.tileObjectData));
            width = std::max(width, tokens.back().size());
        }
    }
    // Pads to one more than the widest token, so that neighbours stay apart. The blank count is
    // unsigned, so s must not be longer than width + 1.
    auto pad = [&](const std::string& s) { return s + std::string(width + 1 - s.size(), ' '); };
    std::string header = ";";
    for (int x = 0; x < level.GetWidth(); ++x) header += pad(std::to_string(x));
    std::string out = header.substr(0, header.find_last_not_of(' ') + 1) + "\n";
    for (int y = 0; y < level.GetHeight(); ++y) {
        std::string line = " ";
        // The tokens were collected row by row, hence the index: with a width of 10, cell (3, 2)
        // is tokens[23].
        for (int x = 0; x < level.GetWidth(); ++x)
            line += pad(tokens[static_cast<std::size_t>(y * level.GetWidth() + x)]);
        out += line + "; " + std::to_string(y) + "\n";
    }
    for (const ObstacleData& o : level.obstacles) {
        out += std::string(kObstacleWord) + " " + std::to_string(o.fromX) + "," + std::to_string(o.fromY) + " " +
               std::to_string(o.toX) + "," + std::to_string(o.toY) + "\n";
    }
    return out;
}

bool ReadLevelGrid(std::string_view text, TilemapData& level, std::string& problem) {
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNumber = 0;
    int row = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        std::string_view line(raw);
        if (const auto comment = line.find(';'); comment != std::string_view::npos) line = line.substr(0, comment);
        const auto tokens = SplitTokens(line);
        // Blank and comment lines count in lineNumber but not as rows.
        if (tokens.empty()) continue;
        const std::string where = "line " + std::to_string(lineNumber);
        // Tested before the row limit and without raising row, so obstacle lines may stand
        // anywhere, also after the last row.
        if (tokens.front() == kObstacleWord) {
            ObstacleData obstacle;
            std::string why;
            if (!ParseObstacle(tokens, obstacle, why)) {
                problem = where + ": " + why;
                return false;
            }
            level.obstacles.push_back(obstacle);
            continue;
        }
        if (row >= level.GetHeight()) {
            problem = where + ": more than " + std::to_string(level.GetHeight()) + " rows";
            return false;
        }
        // A shorter row is accepted; the cells to its right stay as the caller gave them.
        if (static_cast<int>(tokens.size()) > level.GetWidth()) {
            problem =
                where + ": " + std::to_string(tokens.size()) + " cells, more than " + std::to_string(level.GetWidth());
            return false;
        }
        for (std::size_t x = 0; x < tokens.size(); ++x) {
            TileTypeData tile;
            TileObjectData object;
            std::string why;
            if (!ParseCellToken(tokens[x], tile, object, why)) {
                problem = where + ", cell " + std::to_string(x + 1) + ": " + why;
                return false;
            }
            level.UpdateTile(static_cast<std::int32_t>(x), row, tile, object);
        }
        ++row;
    }
    return true;
}

}  // namespace Quillmarch
