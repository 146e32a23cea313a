/*
 * Packs a level into a short text code and reads such a code back. PackLevelCode sends the record
 * through BitWriter, adds a check byte and spells the bytes in base64url after the version;
 * DecodeLevelCode undoes these steps in reverse and then applies CheckLevel. The bits carry no
 * names or lengths of fields, so the Put and Take sides must keep the same order and widths. A
 * fault found while unpacking is thrown as a CodeFault and ends as a Damaged reading.
 * EncodeLevelCode is PackLevelCode behind a check of the record.
 */
#include "tilemap/LevelShareCode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "tilemap/LevelCheck.h"

namespace Quillmarch {

namespace {

// Positions and box sides share the four bits of kCoordBits, so neither size can grow past 15
// without a change of the format.
constexpr std::int32_t kWidth = TilemapData::MAX_WIDTH;
constexpr std::int32_t kHeight = TilemapData::MAX_HEIGHT;
// A grid coordinate or a side of the occupied box, 0..10.
constexpr int kCoordBits = 4;
constexpr int kSoldierBits = 7;

// The layout, bit by bit, most significant first, after the version:
//   id                          number
//   has par, has obstacles      1 bit each
//   par - 1                     number, when there is one
//   obstacles - 1               number, then per obstacle from x, from y, to x, to y (4 bits each)
//   box: left, top, width, height (4 bits each) of the cells that hold a tile or an object
//   per cell of the box, column by column, each from the top:
//     tile: 0 ground, 10 wall, 110 empty, 1110 sticky, 11110 booster + direction (2 bits),
//           111110 minefield + (soldiers killed - 1), 111111 sawblade + (track - 1)
//     object: 0 none, or 1 + kind (2 bits: player, enemy, power-up adding, doubling) and, but for
//           doubling, soldiers (7 bits)
//   zero bits up to the byte, then a CRC-8 of the bytes before it.
// A number is written in groups of four bits, lowest first, each after a bit saying whether
// another group follows.

class BitWriter {
public:
    void Put(std::uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) PutBit((value >> i) & 1u);
    }
    // The flag tests what is left after the shift, so it tells whether another group follows. 300
    // is 0x12C and goes out as 1 1100, 1 0010, 0 0001. The loop runs at least once, so 0 still
    // takes one group, 0 0000.
    void PutNumber(std::uint32_t value) {
        do {
            const std::uint32_t group = value & 0xFu;
            value >>= 4;
            PutBit(value != 0);
            Put(group, 4);
        } while (value != 0);
    }
    std::vector<std::uint8_t> Bytes() const { return _bytes; }

private:
    void PutBit(bool bit) {
        // A new byte starts as zero and fills from its top bit, so the bits left over at the end
        // are the zeros that ExpectEnd asks for.
        if (_used % 8 == 0) _bytes.push_back(0);
        if (bit) _bytes.back() = static_cast<std::uint8_t>(_bytes.back() | (0x80u >> (_used % 8)));
        ++_used;
    }

    std::vector<std::uint8_t> _bytes;
    std::size_t _used = 0;
};

// Thrown inside the reading only; DecodeLevelCode turns it into Damaged.
class CodeFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Takes bits in the order BitWriter put them. It keeps a reference to the bytes, so the vector
// must outlive it, and `size` may be less than the vector holds, to keep the check byte out of
// reach.
class BitReader {
public:
    explicit BitReader(const std::vector<std::uint8_t>& bytes, std::size_t size) : _bytes(bytes), _size(size) {}

    std::uint32_t Take(int bits) {
        std::uint32_t value = 0;
        for (int i = 0; i < bits; ++i) value = (value << 1) | (TakeBit() ? 1u : 0u);
        return value;
    }
    bool TakeBit() {
        if (_at >= _size * 8) throw CodeFault("it ends in the middle of the level");
        const bool bit = (_bytes[_at / 8] >> (7 - _at % 8)) & 1u;
        ++_at;
        return bit;
    }
    // At most a signed 32-bit number, so that a long run of groups cannot overflow it.
    std::int32_t TakeNumber() {
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 4) {
            // Eight groups fill the shifts 0 to 28; a ninth is refused even if its bits are zero.
            // Eight can still make 0xFFFFFFFF, hence the second test below.
            if (shift >= 32) throw CodeFault("a number runs on too long");
            const bool more = TakeBit();
            value |= std::uint64_t{Take(4)} << shift;
            if (!more) break;
        }
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw CodeFault("a number is too large");
        return static_cast<std::int32_t>(value);
    }
    // A number from 1 up, written less 1.
    std::int32_t TakeCount() {
        const std::int32_t n = TakeNumber();
        // Adding 1 to the largest value would overflow a signed number.
        if (n == std::numeric_limits<std::int32_t>::max()) throw CodeFault("a number is too large");
        return n + 1;
    }
    // Nothing but the zero bits that fill the last byte may be left.
    void ExpectEnd() const {
        // After 21 bits of a 3-byte record, 3 bits are left and must be zero. A whole spare byte
        // is refused even when it is zero.
        if (_size * 8 - _at >= 8) throw CodeFault("there is more after the level");
        for (std::size_t at = _at; at < _size * 8; ++at)
            if ((_bytes[at / 8] >> (7 - at % 8)) & 1u) throw CodeFault("there is more after the level");
    }

private:
    const std::vector<std::uint8_t>& _bytes;
    std::size_t _size;
    std::size_t _at = 0;
};

// CRC-8 with the polynomial x^8 + x^2 + x + 1: any one changed character of a code, and any run
// of changed bits up to a byte long, is caught.
std::uint8_t Crc8(const std::vector<std::uint8_t>& bytes, std::size_t size, int version) {
    // The version is the starting value, so the check also covers the number before the dot, which
    // is not among the bytes.
    std::uint32_t crc = static_cast<std::uint8_t>(version);
    const auto step = [&crc](std::uint8_t byte) {
        crc ^= byte;
        // When the bit shifted out at the top is 1, the rest is combined with 0x07, the polynomial
        // without its x^8: 0x80 becomes 0x07. The mask keeps the wider variable to eight bits.
        for (int i = 0; i < 8; ++i) crc = (crc & 0x80u) ? ((crc << 1) ^ 0x07u) & 0xFFu : (crc << 1) & 0xFFu;
    };
    for (std::size_t i = 0; i < size; ++i) step(bytes[i]);
    return static_cast<std::uint8_t>(crc);
}

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Base64Url(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const std::uint8_t byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(buffer >> bits) & 0x3Fu];
        }
    }
    if (bits > 0) out += kAlphabet[(buffer << (6 - bits)) & 0x3Fu];
    return out;
}

// Only the one spelling Base64Url writes: no padding, no other letters, unused bits zero.
std::vector<std::uint8_t> FromBase64Url(std::string_view text) {
    // Whole bytes fill groups of four characters, with two or three left over for one or two more
    // bytes. A single one left over carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) throw CodeFault("its length is not one of a code");
    std::vector<std::uint8_t> out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const std::size_t value = kAlphabet.find(c);
        if (value == std::string_view::npos) throw CodeFault("it holds a character no code has");
        // At most 6 bits wait from before and 6 arrive, so 12 are enough to keep.
        buffer = ((buffer << 6) | static_cast<std::uint32_t>(value)) & 0xFFFu;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFFu));
        }
    }
    // The byte 0xFF is written "_w", its last four bits being filler. Without this test "_x" would
    // give the same byte, and one level would have several codes.
    if ((buffer & ((1u << bits) - 1u)) != 0) throw CodeFault("its last character is not one of a code");
    return out;
}

// The value is the number of 1 bits that open the tile's code, which is what TakeTile counts.
// PutTile spells the same codes out as literals, so the two must change together.
enum TileCode : std::uint32_t { kGround, kWall, kEmpty, kSticky, kBooster, kMinefield, kSawblade };

// The tile's code as play sees it: kinds outside the table are built as empty cells, and
// minefield and track numbers below 1 act as 1.
void PutTile(BitWriter& out, const TileTypeData& tile) {
    // Written less 1, to match TakeCount: 3 is stored as 2, and both 0 and 1 as 0. Only minefields
    // and sawblades use it; the value of a wall, for one, is not stored.
    const std::uint32_t value = static_cast<std::uint32_t>(std::max(tile.tileValue, 1) - 1);
    switch (tile.tileType) {
        case TileType::Tile:
            out.Put(0b0, 1);
            break;
        case TileType::Wall:
            out.Put(0b10, 2);
            break;
        case TileType::Sticky:
            out.Put(0b1110, 4);
            break;
        case TileType::Booster:
            out.Put(0b11110, 5);
            out.Put(static_cast<std::uint32_t>(tile.tileValue) & 3u, 2);
            break;
        case TileType::Minefield:
            out.Put(0b111110, 6);
            out.PutNumber(value);
            break;
        case TileType::Sawblade:
            out.Put(0b111111, 6);
            out.PutNumber(value);
            break;
        default:
            out.Put(0b110, 3);
            break;
    }
}

TileTypeData TakeTile(BitReader& in) {
    // Counting stops at the first 0, which is used up, or after six ones without looking further,
    // so a sawblade's code has no closing 0. Reading 1110 gives 3, sticky. An empty cell keeps the
    // defaults of TileTypeData.
    int ones = 0;
    while (ones < 6 && in.TakeBit()) ++ones;
    TileTypeData tile;
    switch (ones) {
        case kGround:
            tile.tileType = TileType::Tile;
            break;
        case kWall:
            tile.tileType = TileType::Wall;
            break;
        case kEmpty:
            break;
        case kSticky:
            tile.tileType = TileType::Sticky;
            break;
        case kBooster:
            tile.tileType = TileType::Booster;
            tile.tileValue = static_cast<std::int32_t>(in.Take(2));
            break;
        case kMinefield:
            tile.tileType = TileType::Minefield;
            tile.tileValue = in.TakeCount();
            break;
        default:
            tile.tileType = TileType::Sawblade;
            tile.tileValue = in.TakeCount();
            break;
    }
    return tile;
}

void PutObject(BitWriter& out, const TileObjectData& object) {
    // The four kinds are stored as 0 to 3, so the two bits rely on the enum's numbers running from
    // 1 to 4. Any other number is written as no object.
    const auto kind = static_cast<std::int32_t>(object.objectType);
    if (kind < 1 || kind > 4) {
        out.Put(0, 1);
        return;
    }
    out.Put(1, 1);
    out.Put(static_cast<std::uint32_t>(kind - 1), 2);
    if (object.objectType != TileObjectType::Double) {
        out.Put(static_cast<std::uint32_t>(std::clamp(object.objectValue, 0, (1 << kSoldierBits) - 1)), kSoldierBits);
    }
}

TileObjectData TakeObject(BitReader& in) {
    if (!in.TakeBit()) return {};
    const auto type = static_cast<TileObjectType>(in.Take(2) + 1);
    if (type == TileObjectType::Double) return {type, 0};
    return {type, static_cast<std::int32_t>(in.Take(kSoldierBits))};
}

bool Holds(const TileData& cell) {
    // Compares the enum's numbers, so a kind outside 1 to Sticky counts as empty here, just as
    // PutTile writes it.
    const auto tile = static_cast<std::int32_t>(cell.tileTypeData.tileType);
    return (tile >= 1 && tile <= static_cast<std::int32_t>(TileType::Sticky)) ||
           cell.tileObjectData.objectType != TileObjectType::None;
}

struct Box {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
};

Box OccupiedBox(const TilemapData& level) {
    // The limits start inside out, so the first cell found sets all four, and a right side still
    // at -1 means that none was found. Cells at (2,3) and (5,4) give left 2, top 3, width 4,
    // height 2.
    std::int32_t left = kWidth, top = kHeight, right = -1, bottom = -1;
    for (std::int32_t x = 0; x < kWidth; ++x) {
        for (std::int32_t y = 0; y < kHeight; ++y) {
            if (!Holds(level.GetTile(x, y, false))) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

void PutCell(BitWriter& out, std::int32_t v) { out.Put(static_cast<std::uint32_t>(v), kCoordBits); }

std::int32_t TakeCoord(BitReader& in, std::int32_t max, const char* what) {
    const auto v = static_cast<std::int32_t>(in.Take(kCoordBits));
    if (v > max) throw CodeFault(std::string(what) + " lies outside the grid");
    return v;
}

TilemapData ReadRecord(BitReader& in) {
    TilemapData level;
    // The cells must exist before UpdateTile changes some of them; those outside the box stay as
    // they are made here.
    level.EnsureInitialized();
    level.id = in.TakeNumber();
    const bool hasPar = in.TakeBit();
    const bool hasObstacles = in.TakeBit();
    if (hasPar) level.par = in.TakeCount();
    if (hasObstacles) {
        const std::int32_t count = in.TakeCount();
        // Each takes 16 bits, so a longer list than the code holds ends the reading early anyway.
        for (std::int32_t i = 0; i < count; ++i) {
            ObstacleData o;
            o.fromX = TakeCoord(in, kWidth - 1, "an obstacle");
            o.fromY = TakeCoord(in, kHeight - 1, "an obstacle");
            o.toX = TakeCoord(in, kWidth - 1, "an obstacle");
            o.toY = TakeCoord(in, kHeight - 1, "an obstacle");
            level.obstacles.push_back(o);
        }
    }
    Box box;
    box.left = TakeCoord(in, kWidth - 1, "the level");
    box.top = TakeCoord(in, kHeight - 1, "the level");
    // The limit depends on the corner just read: with left at 7 the width can be 3 at most. This
    // keeps the loops below inside the grid.
    box.width = TakeCoord(in, kWidth - box.left, "the level");
    box.height = TakeCoord(in, kHeight - box.top, "the level");
    if ((box.width == 0) != (box.height == 0)) throw CodeFault("the level has cells without rows or columns");
    for (std::int32_t x = box.left; x < box.left + box.width; ++x) {
        for (std::int32_t y = box.top; y < box.top + box.height; ++y) {
            // Two separate statements, because the tile's bits come before the object's and C++
            // does not fix the order in which the arguments of one call are evaluated.
            const TileTypeData tile = TakeTile(in);
            const TileObjectData object = TakeObject(in);
            level.UpdateTile(x, y, tile, object);
        }
    }
    level.isActive = true;
    level.ClearDirty();
    return level;
}

}  // namespace

std::optional<std::string> EncodeLevelCode(const TilemapData& level, std::string& problem) {
    problem = CheckLevel(level);
    // The code has no bit for isActive and ReadRecord sets it to true, so an inactive level would
    // come back active.
    if (problem.empty() && !level.isActive)
        problem = "isActive: the level is inactive, and only active levels are shared";
    if (!problem.empty()) return std::nullopt;
    return PackLevelCode(level);
}

std::string PackLevelCode(const TilemapData& level) {
    BitWriter out;
    // Nothing is checked here: a negative id wraps to a number above the signed range, which
    // TakeNumber then refuses. A par below 1 fares the same.
    out.PutNumber(static_cast<std::uint32_t>(level.id));
    out.Put(level.par ? 1 : 0, 1);
    out.Put(level.obstacles.empty() ? 0 : 1, 1);
    if (level.par) out.PutNumber(static_cast<std::uint32_t>(*level.par - 1));
    if (!level.obstacles.empty()) {
        out.PutNumber(static_cast<std::uint32_t>(level.obstacles.size() - 1));
        for (const ObstacleData& o : level.obstacles) {
            for (const std::int32_t v : {o.fromX, o.fromY, o.toX, o.toY}) PutCell(out, v);
        }
    }
    // A level with nothing on it gives a box of four zeros and no cells. With id 5, no par and no
    // obstacles that is 5 + 2 + 16 = 23 bits, so 3 bytes, 4 with the check, and 6 characters after
    // the dot.
    const Box box = OccupiedBox(level);
    for (const std::int32_t v : {box.left, box.top, box.width, box.height}) PutCell(out, v);
    for (std::int32_t x = box.left; x < box.left + box.width; ++x) {
        for (std::int32_t y = box.top; y < box.top + box.height; ++y) {
            const TileData cell = level.GetTile(x, y, false);
            PutTile(out, cell.tileTypeData);
            PutObject(out, cell.tileObjectData);
        }
    }
    std::vector<std::uint8_t> bytes = out.Bytes();
    // The check is worked out before it is appended, so it covers the packed bytes alone.
    bytes.push_back(Crc8(bytes, bytes.size(), LEVEL_CODE_VERSION));
    return std::to_string(LEVEL_CODE_VERSION) + "." + Base64Url(bytes);
}

std::string LevelCodeReading::Message() const {
    switch (fault) {
        case Fault::Damaged:
            return std::string(DAMAGED_LEVEL_LINK) + " (" + detail + ")";
        case Fault::Newer:
            return std::string(NEWER_LEVEL_LINK) + " (" + detail + ")";
        default:
            return {};
    }
}

LevelCodeReading DecodeLevelCode(std::string_view code) {
    LevelCodeReading reading;
    const auto fail = [&reading](LevelCodeReading::Fault fault, std::string detail) {
        reading.fault = fault;
        reading.detail = std::move(detail);
        return reading;
    };
    using Fault = LevelCodeReading::Fault;
    // Tested before trimming, so surrounding blanks count towards the length.
    if (code.size() > MAX_LEVEL_CODE_LENGTH) {
        return fail(Fault::Damaged, "it is " + std::to_string(code.size()) + " characters long, over the " +
                                        std::to_string(MAX_LEVEL_CODE_LENGTH) + " a level can take");
    }
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!code.empty() && blank(code.front())) code.remove_prefix(1);
    while (!code.empty() && blank(code.back())) code.remove_suffix(1);
    if (code.empty()) return fail(Fault::Damaged, "it is empty");
    const std::size_t dot = code.find('.');
    // With no dot this is the whole text; the test for npos below turns it away.
    const std::string_view version = code.substr(0, dot);
    // Four digits at most keep std::stoi within range.
    const bool digits = !version.empty() && version.size() <= 4 &&
                        std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (dot == std::string_view::npos || !digits) return fail(Fault::Damaged, "it does not start with a version");
    const int number = std::stoi(std::string(version));
    // Decided before the characters after the dot are looked at, since a later format may lay them
    // out differently.
    if (number > LEVEL_CODE_VERSION) {
        return fail(Fault::Newer, "it is written in version " + std::to_string(number) + "; this game reads up to " +
                                      std::to_string(LEVEL_CODE_VERSION));
    }
    if (number < 1) return fail(Fault::Damaged, "version " + std::to_string(number) + " was never written");
    try {
        const std::vector<std::uint8_t> bytes = FromBase64Url(code.substr(dot + 1));
        if (bytes.size() < 2) throw CodeFault("it ends in the middle of the level");
        const std::size_t size = bytes.size() - 1;
        if (Crc8(bytes, size, number) != bytes.back()) throw CodeFault("its check does not match");
        BitReader in(bytes, size);
        TilemapData level = ReadRecord(in);
        in.ExpectEnd();
        if (const std::string problem = CheckLevel(level); !problem.empty()) throw CodeFault(problem);
        // Set only once every check has passed, so a reading with a fault holds no level.
        reading.level = std::move(level);
    } catch (const CodeFault& fault) {
        return fail(Fault::Damaged, fault.what());
    }
    return reading;
}

}  // namespace Quillmarch
