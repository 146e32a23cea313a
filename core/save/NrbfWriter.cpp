/*
 * Appends records to a byte buffer in the layout the reader parses. The caller keeps the order:
 * header, library, the class that names it, its member values, then the message end.
 */
#include "core/save/NrbfWriter.h"

namespace Quillmarch::nrbf {

void NrbfWriter::SerializationHeader(std::int32_t rootId, std::int32_t headerId) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(headerId);
    Int32(1);  // major version
    Int32(0);  // minor version
}

void NrbfWriter::BinaryLibrary(std::int32_t libraryId, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(libraryId);
    LengthPrefixedString(name);
}

void NrbfWriter::ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                          const std::vector<PrimitiveMember>& members, std::int32_t libraryId) {
    Record(RecordType::ClassWithMembersAndTypes);
    Int32(objectId);
    LengthPrefixedString(className);
    Int32(static_cast<std::int32_t>(members.size()));
    for (const PrimitiveMember& member : members) LengthPrefixedString(member.name);
    // The reader takes all kind bytes first and then all primitive types, hence two loops. The
    // values are written separately, in the same member order.
    for (std::size_t i = 0; i < members.size(); ++i) Byte(static_cast<std::uint8_t>(BinaryType::Primitive));
    for (const PrimitiveMember& member : members) Byte(static_cast<std::uint8_t>(member.type));
    Int32(libraryId);
}

void NrbfWriter::Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Lowest byte first: 298 goes out as 2A 01 00 00. Shifting the unsigned copy keeps negative
    // values simple.
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
}

void NrbfWriter::MessageEnd() { Record(RecordType::MessageEnd); }

// The length goes first as a little-endian base-128 number, 7 bits a byte.
void NrbfWriter::LengthPrefixedString(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        // The cast keeps the low byte, and its high bit says that more follow: 300 goes out as AC
        // 02.
        Byte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

}  // namespace Quillmarch::nrbf
