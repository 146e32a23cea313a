/*
 * Turns a level record into a starting position and gives positions the equality and hash that let
 * them serve as keys. StartBoard first settles which record owns each cell, then spawns the pieces
 * by ascending cell index, and last sets off the mines under the armies, which needs both the
 * armies and the layout in place. Hash reads nothing that operator== ignores, and that keeps equal
 * boards hashing equal.
 */
#include "rules/Board.h"

#include <algorithm>

namespace Quillmarch::rules {

namespace {

class Fnv {
public:
    void Byte(std::uint8_t b) {
        _h ^= b;
        _h *= 1099511628211ULL;
    }
    void Int(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        // Low byte first by shifting, so the hash is the same whatever the machine's byte order:
        // 258 goes in as 2, 1, 0, 0.
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(u >> shift));
    }
    void At(Cell c) {
        Byte(static_cast<std::uint8_t>(c.x));
        Byte(static_cast<std::uint8_t>(c.y));
    }
    std::uint64_t Value() const { return _h; }

private:
    std::uint64_t _h = 14695981039346656037ULL;
};

// A missing layout counts as one without hazards. Only a's layout is consulted, which is enough
// because operator== has compared the layouts before it gets here.
bool SamePhase(const Board& a, const Board& b) {
    return a.hazardFrames == b.hazardFrames || !a.layout || !a.layout->HasMovingHazards();
}

}  // namespace

std::uint64_t Board::Hash() const {
    Fnv h;
    for (const Army& a : armies) {
        h.At(a.cell);
        h.Int(a.soldiers);
    }
    // Marks where one list ends, so that an army and an enemy with the same cell and count do not
    // feed the same bytes.
    h.Byte(0xA0);
    for (const Army& e : enemies) {
        h.At(e.cell);
        h.Int(e.soldiers);
    }
    h.Byte(0xE0);
    for (const PowerUp& p : powerUps) {
        h.At(p.cell);
        h.Byte(static_cast<std::uint8_t>(p.kind));
        h.Int(p.add);
    }
    h.Byte(0xB0);
    for (int i = 0; i < kCells; ++i) {
        if (spentMines.test(static_cast<std::size_t>(i))) h.Byte(static_cast<std::uint8_t>(i));
    }
    // Left out under the same condition that SamePhase ignores it; otherwise equal boards could
    // hash apart.
    if (layout && layout->HasMovingHazards()) h.Int(static_cast<std::int32_t>(hazardFrames));
    return h.Value();
}

bool operator==(const Board& a, const Board& b) {
    return a.layout == b.layout && a.armies == b.armies && a.enemies == b.enemies && a.powerUps == b.powerUps &&
           a.spentMines == b.spentMines && SamePhase(a, b);
}

Board StartBoard(const TilemapBase& level) { return StartBoard(level, Layout::FromLevel(level)); }

Board StartBoard(const TilemapBase& level, std::shared_ptr<const Layout> layout) {
    Board board;
    board.layout = std::move(layout);
    std::array<const TileData*, kCells> cells{};
    for (const TileData& t : level.tiles) {
        if (!Inside(t.x, t.y)) continue;
        const auto i = static_cast<std::size_t>(t.x * kHeight + t.y);
        // The first record of a cell wins, as in Layout::FromLevel, so pieces and ground come from
        // the same record.
        if (!cells[i]) cells[i] = &t;
    }
    for (int i = 0; i < kCells; ++i) {
        const TileData* t = cells[static_cast<std::size_t>(i)];
        if (!t) continue;
        const Cell c{static_cast<std::int8_t>(i / kHeight), static_cast<std::int8_t>(i % kHeight)};
        const std::int32_t value = t->tileObjectData.objectValue;
        switch (t->tileObjectData.objectType) {
            case TileObjectType::Player:
                board.armies.push_back({c, std::max(value, 0)});
                break;
            case TileObjectType::Enemy:
                board.enemies.push_back({c, std::max(value, 0)});
                break;
            case TileObjectType::Add:
                board.powerUps.push_back({c, PowerKind::Add, std::max(value, 0)});
                break;
            case TileObjectType::Double:
                board.powerUps.push_back({c, PowerKind::Double, 0});
                break;
            default:
                break;
        }
    }
    // A starting army stands on its mine and sets it off at once.
    for (Army& a : board.armies) {
        const std::size_t i = static_cast<std::size_t>(a.cell.Index());
        if (board.layout->Kind(a.cell) != TileType::Minefield || board.spentMines.test(i)) continue;
        board.spentMines.set(i);
        // The loss is capped at the army's size, and -1 marks an army to erase below: 5 soldiers
        // on a mine of 8 drop to 0, then to -1. An army placed with 0 soldiers keeps its 0 and
        // stays on the board.
        const std::int32_t before = a.soldiers;
        a.soldiers -= std::min(a.soldiers, board.layout->At(a.cell).value);
        // The mine's last victim takes the army out of the game.
        if (before > 0 && a.soldiers == 0) a.soldiers = -1;
    }
    std::erase_if(board.armies, [](const Army& a) { return a.soldiers < 0; });
    return board;
}

}  // namespace Quillmarch::rules
