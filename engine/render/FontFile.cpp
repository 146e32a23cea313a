/*
 * Checks a font's signature and table directory: a 12-byte header, then 16 bytes per table, each
 * naming a range that must end inside the file.
 */
#include "engine/render/FontFile.h"

#include <cstddef>

namespace engine {

namespace {

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) |
           d[at + 3];
}

}  // namespace

bool PlausibleFontFile(const std::vector<std::uint8_t>& d) {
    if (d.size() < 12) return false;
    const std::uint32_t tag = BigEndian32(d, 0);
    if (tag != 0x00010000u && tag != 0x4F54544Fu /* OTTO */ && tag != 0x74727565u /* true */) return false;
    const std::size_t tables = (std::size_t{d[4]} << 8) | d[5];
    // Ten tables need 12 + 160 = 172 bytes.
    if (tables == 0 || 12 + tables * 16 > d.size()) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + i * 16;
        const std::uint64_t offset = BigEndian32(d, record + 8);
        const std::uint64_t length = BigEndian32(d, record + 12);
        // In 64 bits the sum of two 32-bit values cannot wrap past the size check.
        if (offset + length > d.size()) return false;
    }
    return true;
}

}  // namespace engine
