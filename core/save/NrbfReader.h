#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/Nrbf.h"

namespace Quillmarch::nrbf {

// One member value of the root object, as far as the game needs to tell them apart.
struct NrbfValue {
    enum class Kind { Primitive, String, Null, Reference, Object, Array };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Null;  // when kind is Primitive
    // When the primitive is a number of any integer or floating type that holds a whole
    // value from -2^31 to 2^31 - 1.
    std::optional<std::int32_t> whole;

    // The value as an Int32, when it is a number that converts to one without loss.
    std::optional<std::int32_t> AsInt32() const { return kind == Kind::Primitive ? whole : std::nullopt; }
};

struct NrbfMember {
    std::string name;
    NrbfValue value;
};

// The root object of a stream when it is a class record.
struct NrbfClass {
    std::string className;
    std::string libraryName;  // empty for a system class
    std::vector<NrbfMember> members;

    const NrbfMember* Find(std::string_view name) const;
};

// Reads an MS-NRBF stream as .NET's BinaryFormatter writes it. Checks the whole stream up to its
// message end, with every count and length checked against the bytes left before anything is
// allocated for it and every text checked to be UTF-8, and keeps only the root object's members.
class NrbfReader {
public:
    // The root object, or nothing with the byte offset and the field at fault in `error`.
    static std::optional<NrbfClass> ReadRoot(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace Quillmarch::nrbf
