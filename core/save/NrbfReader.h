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
    std::int32_t int32 = 0;                         // when primitive is Int32

    std::optional<std::int32_t> AsInt32() const {
        if (kind == Kind::Primitive && primitive == PrimitiveType::Int32) return int32;
        return std::nullopt;
    }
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
// allocated for it, and keeps only the root object's members.
class NrbfReader {
public:
    // The root object, or nothing with the byte offset and the field at fault in `error`.
    static std::optional<NrbfClass> ReadRoot(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace Quillmarch::nrbf
