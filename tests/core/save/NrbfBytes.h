#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace testsupport {

// Hand-built MS-NRBF bytes for tests: each call appends one field in the format's encoding.
class NrbfBytes {
public:
    NrbfBytes& U8(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    NrbfBytes& U8s(std::initializer_list<std::uint8_t> values) {
        bytes.insert(bytes.end(), values);
        return *this;
    }
    NrbfBytes& I32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    NrbfBytes& Str(std::string_view text) {
        for (auto n = static_cast<std::uint32_t>(text.size());; n >>= 7) {
            if (n < 0x80) {
                U8(static_cast<std::uint8_t>(n));
                break;
            }
            U8(static_cast<std::uint8_t>(n | 0x80));
        }
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Header with root 1 and the library "Quillmarch" as id 2: how every test stream starts.
    NrbfBytes& Start(std::int32_t rootId = 1) {
        return U8(0).I32(rootId).I32(-1).I32(1).I32(0).U8(12).I32(2).Str("Quillmarch");
    }

    std::vector<std::uint8_t> bytes;
};

}  // namespace testsupport
