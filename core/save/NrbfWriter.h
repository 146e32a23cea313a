#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/save/Nrbf.h"

namespace Quillmarch::nrbf {

// Builds an MS-NRBF stream record by record, in the order the calls are made.
class NrbfWriter {
public:
    struct PrimitiveMember {
        std::string_view name;
        PrimitiveType type;
    };

    void SerializationHeader(std::int32_t rootId, std::int32_t headerId);
    void BinaryLibrary(std::int32_t libraryId, std::string_view name);
    // Only the record; the caller writes the member values after it, in member order.
    void ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                  const std::vector<PrimitiveMember>& members, std::int32_t libraryId);
    void Int32(std::int32_t value);
    void MessageEnd();

    const std::vector<std::uint8_t>& bytes() const& { return _bytes; }
    std::vector<std::uint8_t> bytes() && { return std::move(_bytes); }

private:
    void Byte(std::uint8_t value) { _bytes.push_back(value); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void LengthPrefixedString(std::string_view text);

    std::vector<std::uint8_t> _bytes;
};

}  // namespace Quillmarch::nrbf
