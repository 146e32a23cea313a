/*
 * Parses a binary stream in one forward pass and keeps just the root object's members, each
 * reduced to a kind and, for a whole number in range, an Int32. ReadRoot runs a Parser over the
 * bytes: the header names the root id, then top-level records are read until the message end,
 * while nested records recurse through Referenceable, Values and ValueRecord. These share the read
 * position, the ids seen, the libraries and the class layouts, so a library or layout has to come
 * before the record that names it. A fault throws ParseError, which ReadRoot turns into the error
 * text.
 */
#include "core/save/NrbfReader.h"

#include <limits>
#include <map>
#include <memory>
#include <set>

#include "engine/math/BitCast.h"

namespace Quillmarch::nrbf {

// The parser refuses a class with two members of one name, so the first match is the sole one. The
// pointer leads into `members` and is valid while that vector stays unchanged.
const NrbfMember* NrbfClass::Find(std::string_view name) const {
    for (const NrbfMember& member : members) {
        if (member.name == name) return &member;
    }
    return nullptr;
}

namespace {

// Deeper nesting than this is no save file; stopping here keeps a crafted file off the stack.
constexpr int kMaxDepth = 64;
// .NET arrays have at most 32 dimensions.
constexpr std::int32_t kMaxRank = 32;

// Thrown by Parser::Fail and caught in ReadRoot, so the methods in between need no failure result
// of their own.
struct ParseError {
    std::size_t offset;
    std::string message;
};

// The declared type of a member or element. A Primitive value is stored bare, without a record
// byte, so this type is what tells how many bytes to read.
struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // for Primitive and PrimitiveArray
};

// The layout of a class, kept so that later ClassWithId records can reuse it. When types are
// present, the two vectors run in parallel.
struct ClassMetadata {
    std::string name;
    std::string libraryName;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty when the record carries no types
};

// Codes 1 to 16 without the gap at 4. Null (17) and String (18) have no bare value form.
bool IsPrimitiveValueType(std::uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // Continuation bytes, the smallest code point of that length, and the lead's bits.
        const std::size_t more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        const std::uint32_t min = more == 3 ? 0x10000 : more == 2 ? 0x800 : 0x80;
        // The bytes E2 82 AC start with 2, then give 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364,
        // which is U+20AC.
        std::uint32_t code = lead & (0x3Fu >> more);
        // 0x80 to 0xBF are continuation bytes without a lead, and 0xF5 upwards would pass
        // U+10FFFF.
        if (lead < 0xC0 || lead > 0xF4) return false;
        // The loop condition keeps i below the size, so this subtraction cannot wrap.
        if (more >= text.size() - i) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // `min` catches overlong forms: C1 81 decodes to 0x41, below the 0x80 a two-byte form must
        // reach. ED A0 80 decodes to 0xD800, a surrogate.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

// Good for one Read, which moves the root out. Each advance of _pos follows a check against the
// bytes left, so _pos never passes the end.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    NrbfClass Read() {
        if (Record("first record") != RecordType::SerializedStreamHeader) {
            Fail(0, "the stream does not start with a serialisation header");
        }
        // Needed before any object is read: ClassRecord compares each object id with it to decide
        // whether to keep the values.
        _rootId = Int32("header root id");
        // Read to move past it; the value is not checked.
        Int32("header id");
        const std::size_t versionAt = _pos;
        const std::int32_t major = Int32("header major version");
        const std::int32_t minor = Int32("header minor version");
        if (major != 1 || minor != 0) {
            Fail(versionAt, "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
        }
        for (;;) {
            const std::size_t at = _pos;
            const RecordType type = Record("record type");
            if (type == RecordType::MessageEnd) break;
            if (type == RecordType::BinaryLibrary) {
                Library();
            } else if (!Referenceable(type, at, 1)) {
                // Reached by records such as ObjectNull or MemberReference, which are accepted in
                // a value position, and by a second header.
                Fail(at, "record type " + std::to_string(static_cast<int>(type)) + " cannot stand at the top level");
            }
        }
        // A class record alone sets _root, so an id that is known while _root is empty belongs to
        // a string or an array.
        if (!_root) {
            Fail(_pos, _ids.count(_rootId) ? "the root object " + std::to_string(_rootId) + " is not a class record"
                                           : "the root object " + std::to_string(_rootId) + " is missing");
        }
        return std::move(*_root);
    }

private:
    // Never returns, so callers may use a lookup result right after the check that fails on end().
    [[noreturn]] static void Fail(std::size_t at, std::string message) { throw ParseError{at, std::move(message)}; }

    std::size_t Remaining() const { return _bytes.size() - _pos; }

    // Compares with the bytes left instead of adding to _pos, so a huge count cannot wrap around.
    void Need(std::size_t count, const char* field) const {
        if (count > Remaining()) {
            Fail(_pos, std::string(field) + " needs " + std::to_string(count) + " bytes, only " +
                           std::to_string(Remaining()) + " left");
        }
    }

    void Skip(std::size_t count, const char* field) {
        Need(count, field);
        _pos += count;
    }

    std::uint8_t Byte(const char* field) {
        Need(1, field);
        return _bytes[_pos++];
    }

    // `count` bytes, least significant first.
    std::uint64_t LittleEndian(std::size_t count, const char* field) {
        Need(count, field);
        std::uint64_t bits = 0;
        // Widened before the shift, as the eighth byte moves by 56 bits. The bytes 2A 01 give 42 +
        // 256 = 298.
        for (std::size_t i = 0; i < count; ++i) bits |= static_cast<std::uint64_t>(_bytes[_pos++]) << (8 * i);
        return bits;
    }

    std::int32_t Int32(const char* field) { return static_cast<std::int32_t>(LittleEndian(4, field)); }

    // A count of things that each take at least one byte, so it cannot exceed the bytes left.
    std::int32_t Count(const char* field) {
        const std::size_t at = _pos;
        const std::int32_t count = Int32(field);
        if (count < 0 || static_cast<std::size_t>(count) > Remaining()) {
            Fail(at, std::string(field) + " " + std::to_string(count) + " does not fit the " +
                         std::to_string(Remaining()) + " bytes left");
        }
        return count;
    }

    // A length prefix, then that many bytes of text. The prefix holds 7 bits a byte, lowest first,
    // with the high bit set while more follow: AC 02 means 44 + (2 << 7) = 300.
    std::string String(const char* field) {
        const std::size_t at = _pos;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t b = Byte(field);
            // The fifth byte lands at bit 28, so 0x07 is the most that stays below 2^31. A set
            // high bit is above 0x07 too, so the loop ends here at the latest.
            if (i == 4 && b > 0x07) Fail(at, std::string(field) + " has a length prefix beyond 2^31 - 1");
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (length > Remaining()) {
            Fail(at, std::string(field) + " length " + std::to_string(length) + " is more than the " +
                         std::to_string(Remaining()) + " bytes left");
        }
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
        if (!IsUtf8(text)) Fail(_pos, std::string(field) + " is not valid UTF-8");
        _pos += length;
        return text;
    }

    // Lets through 0 to 17, 21 and 22, the codes RecordType names, so the cast gives a named
    // value.
    RecordType Record(const char* field) {
        const std::size_t at = _pos;
        const std::uint8_t code = Byte(field);
        if (code > 22 || (code > 17 && code < 21)) Fail(at, "unknown record type " + std::to_string(code));
        return static_cast<RecordType>(code);
    }

    PrimitiveType Primitive(const char* field) {
        const std::size_t at = _pos;
        const std::uint8_t code = Byte(field);
        if (!IsPrimitiveValueType(code))
            Fail(at, std::string(field) + " " + std::to_string(code) + " is no value type");
        return static_cast<PrimitiveType>(code);
    }

    // Classes, strings and arrays share one set of ids. This also means the root can be found once
    // at most.
    void RegisterId(std::int32_t id, std::size_t at) {
        if (!_ids.insert(id).second) Fail(at, "object id " + std::to_string(id) + " is used twice");
    }

    // Libraries have a table of their own, so a library id may equal an object id.
    void Library() {
        const std::size_t at = _pos;
        const std::int32_t id = Int32("library id");
        std::string name = String("library name");
        if (!_libraries.emplace(id, std::move(name)).second) {
            Fail(at, "library id " + std::to_string(id) + " is used twice");
        }
    }

    // Reads a primitive value written without a record around it.
    NrbfValue PrimitiveValue(PrimitiveType type) {
        NrbfValue value{NrbfValue::Kind::Primitive, type, std::nullopt};
        switch (type) {
            case PrimitiveType::Boolean:
                // Passed over without setting `whole`, so AsInt32 gives nothing for a Boolean.
                Skip(1, "primitive value");
                break;
            case PrimitiveType::Byte:
                value.whole = static_cast<std::int32_t>(LittleEndian(1, "Byte value"));
                break;
            case PrimitiveType::SByte:
                // The signed cast brings the sign back: the byte FF becomes -1.
                value.whole = static_cast<std::int8_t>(LittleEndian(1, "SByte value"));
                break;
            case PrimitiveType::Int16:
                value.whole = static_cast<std::int16_t>(LittleEndian(2, "Int16 value"));
                break;
            case PrimitiveType::UInt16:
                value.whole = static_cast<std::int32_t>(LittleEndian(2, "UInt16 value"));
                break;
            case PrimitiveType::Int32:
                value.whole = Int32("Int32 value");
                break;
            case PrimitiveType::UInt32:
                // A double holds each 32-bit integer exactly, so nothing is lost on the way.
                // 3000000000 is above the Int32 range and gives nothing.
                value.whole = Whole(static_cast<double>(LittleEndian(4, "UInt32 value")));
                break;
            case PrimitiveType::Int64:
                // Uses the integer overload, because a double cannot hold every 64-bit integer
                // exactly.
                value.whole = Whole(static_cast<std::int64_t>(LittleEndian(8, "Int64 value")));
                break;
            case PrimitiveType::UInt64: {
                const std::uint64_t bits = LittleEndian(8, "UInt64 value");
                // Compared as unsigned: a cast to Int64 first would turn 2^64 - 1 into -1, which
                // is in range.
                if (bits <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                    value.whole = static_cast<std::int32_t>(bits);
                break;
            }
            case PrimitiveType::Single:
                value.whole =
                    Whole(engine::BitCast<float>(static_cast<std::uint32_t>(LittleEndian(4, "Single value"))));
                break;
            case PrimitiveType::Double:
                value.whole = Whole(engine::BitCast<double>(LittleEndian(8, "Double value")));
                break;
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                Skip(8, "primitive value");
                break;
            case PrimitiveType::Decimal:
                // Stored as length-prefixed text, not as a fixed number of bytes.
                String("Decimal value");
                break;
            case PrimitiveType::Char:
                Char();
                break;
            case PrimitiveType::Null:
            case PrimitiveType::String:
                // Callers take the type from Primitive, which refuses both codes; this catches a
                // MemberType left at its default.
                Fail(_pos, "a primitive value cannot be of type Null or String");
        }
        return value;
    }

    // The value as an Int32 when it is whole and in range.
    static std::optional<std::int32_t> Whole(double v) {
        // The negated form also refuses NaN, for which both comparisons are false. It has to come
        // before the cast, which is undefined for a value out of range.
        if (!(v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        const auto whole = static_cast<std::int32_t>(v);
        // The cast cuts off the fraction, so comparing back finds a loss: 3.0 gives 3, while 2.5
        // becomes 2 and is refused.
        return static_cast<double>(whole) == v ? std::optional(whole) : std::nullopt;
    }

    static std::optional<std::int32_t> Whole(std::int64_t v) {
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(v);
    }

    // One UTF-8 encoded character: its lead byte gives its length.
    void Char() {
        const std::size_t at = _pos;
        const std::uint8_t lead = Byte("Char value");
        const std::size_t more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        // _pos is already past the lead byte, so just the rest has to be there.
        Need(more, "Char value");
        const std::string text(reinterpret_cast<const char*>(_bytes.data() + at), more + 1);
        // For a bad lead byte such as 0x85 the length above is a guess; the text is refused here.
        if (!IsUtf8(text)) Fail(at, "Char value is not valid UTF-8");
        _pos += more;
    }

    // Reads the extra data that belongs to a kind code. It must be consumed even though class
    // names and library ids are dropped, or the next field would be read from the wrong place.
    MemberType TypeInfo(BinaryType binary) {
        MemberType type{binary, PrimitiveType::Null};
        switch (binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                type.primitive = Primitive("member primitive type");
                break;
            case BinaryType::SystemClass:
                String("member class name");
                break;
            case BinaryType::Class:
                String("member class name");
                Int32("member library id");
                break;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
        }
        return type;
    }

    // Codes 0 to 7 are all named, so the switch in TypeInfo covers each result.
    BinaryType Binary(const char* field) {
        const std::size_t at = _pos;
        const std::uint8_t code = Byte(field);
        if (code > 7) Fail(at, std::string(field) + " " + std::to_string(code) + " is unknown");
        return static_cast<BinaryType>(code);
    }

    // Reads `count` values, the i-th of type `typeOf(i)` (null: a record of its own kind). A null
    // run may cover several values, never a primitive one. Fills `out` when given.
    template <class TypeOf>
    void Values(std::int32_t count, TypeOf typeOf, bool uniform, int depth, std::vector<NrbfValue>* out) {
        // The step is `filled`, not 1: a null run of 3 at i = 2 goes on at 5.
        for (std::int32_t i = 0; i < count;) {
            const MemberType* type = typeOf(i);
            NrbfValue value;
            std::int32_t filled = 1;
            if (type && type->binary == BinaryType::Primitive) {
                value = PrimitiveValue(type->primitive);
            } else {
                const std::size_t at = _pos;
                // `count - i` limits a null run to the values still open.
                filled = ValueRecord(value, count - i, depth);
                // Elements share one type, and it is not primitive here.
                for (std::int32_t k = i + 1; !uniform && k < i + filled; ++k) {
                    // The value at i is known not to be primitive, so the check starts one later.
                    // A primitive has bytes of its own in the stream and cannot be part of a run.
                    const MemberType* covered = typeOf(k);
                    if (covered && covered->binary == BinaryType::Primitive) {
                        Fail(at, "a null run covers primitive value " + std::to_string(k));
                    }
                }
            }
            // A run is written out as that many copies, which keeps the values in step with the
            // member names.
            if (out) out->insert(out->end(), static_cast<std::size_t>(filled), value);
            i += filled;
        }
    }

    // Parses the elements to check them and move past them. No vector is passed, so a run of a
    // million nulls is one step and takes no memory. A null `element` means that each element
    // brings its own record.
    void Elements(std::int32_t count, const MemberType* element, int depth) {
        Values(
            count, [element](std::int32_t) { return element; }, true, depth, nullptr);
    }

    // One value in member or element position; answers how many of the `slots` left it fills.
    std::int32_t ValueRecord(NrbfValue& value, std::int32_t slots, int depth) {
        std::size_t at = _pos;
        RecordType type = Record("value record type");
        // A library may stand right before the value that needs it and fills no slot. `at` moves
        // along, so that an error points to the value's own record.
        while (type == RecordType::BinaryLibrary) {
            Library();
            at = _pos;
            type = Record("value record type");
        }
        switch (type) {
            case RecordType::MemberPrimitiveTyped:
                // Here the type comes from the stream, since the declared type did not say it was
                // primitive.
                value = PrimitiveValue(Primitive("primitive type"));
                return 1;
            case RecordType::MemberReference:
                value.kind = NrbfValue::Kind::Reference;
                // The id is read but not looked up, as it may name an object that comes later.
                Int32("reference id");
                return 1;
            case RecordType::ObjectNull:
                value.kind = NrbfValue::Kind::Null;
                return 1;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                const std::size_t countAt = _pos;
                const std::int32_t nulls =
                    type == RecordType::ObjectNullMultiple ? Int32("null count") : Byte("null count");
                // A count below 1 would stop Values from moving forward, and one above `slots`
                // would run past the last value.
                if (nulls < 1 || nulls > slots) {
                    Fail(countAt, "null count " + std::to_string(nulls) + " does not fit the " + std::to_string(slots) +
                                      " values left");
                }
                value.kind = NrbfValue::Kind::Null;
                return nulls;
            }
            default:
                // The depth is passed on as it is: the class or array around this value has
                // already raised it.
                if (!Referenceable(type, at, depth)) {
                    Fail(at, "record type " + std::to_string(static_cast<int>(type)) + " cannot stand for a value");
                }
                // The nested object has been read and dropped by now; its kind is what remains.
                value.kind = type == RecordType::BinaryObjectString ? NrbfValue::Kind::String
                             : IsClass(type)                        ? NrbfValue::Kind::Object
                                                                    : NrbfValue::Kind::Array;
                return 1;
        }
    }

    static bool IsClass(RecordType type) {
        // Relies on the five class codes being 1 to 5 without a gap.
        return type >= RecordType::ClassWithId && type <= RecordType::ClassWithMembersAndTypes;
    }

    // An object that carries an id: a class, an array or a string. False for any other record.
    bool Referenceable(RecordType type, std::size_t at, int depth) {
        // Checked before any recursion. Top-level objects are at depth 1, so an object at depth 64
        // passes and one at 65 fails.
        if (depth > kMaxDepth) Fail(at, "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
        switch (type) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                ClassRecord(type, at, depth);
                return true;
            case RecordType::BinaryObjectString:
                RegisterId(Int32("string id"), at);
                String("string value");
                return true;
            case RecordType::BinaryArray:
                BinaryArray(at, depth);
                return true;
            case RecordType::ArraySinglePrimitive: {
                const std::int32_t length = ArrayInfo(at);
                const MemberType element{BinaryType::Primitive, Primitive("array element type")};
                // Primitives nest nothing, so the depth is not raised.
                Elements(length, &element, depth);
                return true;
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                Elements(ArrayInfo(at), nullptr, depth + 1);
                return true;
            default:
                return false;
        }
    }

    std::int32_t ArrayInfo(std::size_t at) {
        RegisterId(Int32("array id"), at);
        return Count("array length");
    }

    // The general array: id, kind, rank, a length for each dimension, lower bounds for some kinds,
    // the element type, then the elements in one flat row. The shape is not kept, so 3 by 4 is
    // read as 12 elements.
    void BinaryArray(std::size_t at, int depth) {
        RegisterId(Int32("array id"), at);
        const std::size_t kindAt = _pos;
        const std::uint8_t kind = Byte("array kind");
        if (kind > 5) Fail(kindAt, "array kind " + std::to_string(kind) + " is unknown");
        const std::size_t rankAt = _pos;
        const std::int32_t rank = Int32("array rank");
        if (rank < 1 || rank > kMaxRank) Fail(rankAt, "array rank " + std::to_string(rank) + " is not 1 to 32");
        std::int64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            const std::size_t lengthAt = _pos;
            const std::int32_t length = Int32("array length");
            if (length < 0) Fail(lengthAt, "array length " + std::to_string(length) + " is negative");
            // Cannot overflow 64 bits: the total so far and the length are both at most 2^31 - 1,
            // as the total is checked after each step.
            total *= length;
            if (total > std::numeric_limits<std::int32_t>::max()) Fail(lengthAt, "the array has over 2^31 elements");
        }
        // Kinds 3 to 5 carry a lower bound of four bytes for each dimension, so rank 2 skips 8
        // bytes.
        if (kind >= 3) Skip(4 * static_cast<std::size_t>(rank), "array lower bounds");
        const MemberType element = TypeInfo(Binary("array element kind"));
        Elements(static_cast<std::int32_t>(total), &element, depth + 1);
    }

    // Reads an object's id, finds its layout, then reads a value for each member. The layout is in
    // the record itself or, for ClassWithId, comes from an earlier object that spelled it out.
    // Values are kept for the root alone, which may also sit inside another object.
    void ClassRecord(RecordType type, std::size_t at, int depth) {
        std::shared_ptr<const ClassMetadata> meta;
        const std::int32_t objectId = Int32("object id");
        if (type == RecordType::ClassWithId) {
            const std::size_t metaAt = _pos;
            const std::int32_t metadataId = Int32("metadata id");
            const auto found = _metadata.find(metadataId);
            if (found == _metadata.end()) Fail(metaAt, "metadata id " + std::to_string(metadataId) + " names no class");
            meta = found->second;
        } else {
            meta = Metadata(type);
            // Filed before the members are read, so a nested object of the same class can already
            // refer to it, as in a linked list.
            _metadata.emplace(objectId, meta);
        }
        // Also before the members, so a nested object that repeats this id is refused.
        RegisterId(objectId, at);

        const auto count = static_cast<std::int32_t>(meta->memberNames.size());
        const bool isRoot = objectId == _rootId;
        std::vector<NrbfValue> values;
        const auto typeOf = [&meta](std::int32_t i) -> const MemberType* {
            return meta->memberTypes.empty() ? nullptr : &meta->memberTypes[static_cast<std::size_t>(i)];
        };
        Values(count, typeOf, false, depth + 1, isRoot ? &values : nullptr);
        if (!isRoot) return;
        NrbfClass root{meta->name, meta->libraryName, {}};
        // Values gives one entry for each member, null runs included, so index i fits both
        // vectors.
        for (std::size_t i = 0; i < values.size(); ++i) root.members.push_back({meta->memberNames[i], values[i]});
        _root = std::move(root);
    }

    // Reads a layout in stream order: class name, member count, names, the types if the record has
    // them, and last the library id unless it is a system class.
    std::shared_ptr<const ClassMetadata> Metadata(RecordType type) {
        auto meta = std::make_shared<ClassMetadata>();
        meta->name = String("class name");
        const std::int32_t count = Count("member count");
        std::set<std::string> seen;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::size_t nameAt = _pos;
            std::string name = String("member name");
            if (!seen.insert(name).second) Fail(nameAt, "member " + name + " appears twice");
            meta->memberNames.push_back(std::move(name));
        }
        const bool typed =
            type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes;
        if (typed) {
            // The names have used up bytes since `count` was checked, so it is checked again
            // before memory is reserved.
            Need(static_cast<std::size_t>(count), "member kinds");
            std::vector<BinaryType> kinds;
            kinds.reserve(static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i) kinds.push_back(Binary("member kind"));
            // A second pass, because all kind bytes come before the extra data: kinds 0, 1, 0 are
            // followed by two primitive type bytes, as String has none.
            for (BinaryType kind : kinds) meta->memberTypes.push_back(TypeInfo(kind));
        }
        const bool system =
            type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
        if (!system) {
            const std::size_t libraryAt = _pos;
            const std::int32_t libraryId = Int32("class library id");
            const auto library = _libraries.find(libraryId);
            if (library == _libraries.end()) {
                Fail(libraryAt, "library id " + std::to_string(libraryId) + " names no library");
            }
            meta->libraryName = library->second;
        }
        return meta;
    }

    // A view, not a copy: the caller's bytes must stay alive while the parser runs.
    std::span<const std::uint8_t> _bytes;
    std::size_t _pos = 0;
    std::int32_t _rootId = 0;
    std::set<std::int32_t> _ids;
    std::map<std::int32_t, std::string> _libraries;
    // Keyed by the id of the object whose record spelled out the layout.
    std::map<std::int32_t, std::shared_ptr<const ClassMetadata>> _metadata;
    std::optional<NrbfClass> _root;
};

}  // namespace

// Catches ParseError alone, so running out of memory still reaches the caller as an exception. On
// success `error` is left as it was.
std::optional<NrbfClass> NrbfReader::ReadRoot(std::span<const std::uint8_t> bytes, std::string& error) {
    try {
        return Parser(bytes).Read();
    } catch (const ParseError& e) {
        error = "byte " + std::to_string(e.offset) + ": " + e.message;
        return std::nullopt;
    }
}

}  // namespace Quillmarch::nrbf
