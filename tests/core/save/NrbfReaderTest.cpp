/*
 * Feeds byte streams to PlayerDataFile::Decode and checks the answer: the player data for layouts
 * that differ from the usual one, or an error text that names the fault. Streams are built field
 * by field with NrbfBytes, beginning with Start and closed by Ended, and listed in tables that one
 * loop per test walks through. A last test damages an encoded file at random and asks only that
 * decoding gives data or a message.
 */
#include "core/save/NrbfReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "core/save/NrbfBytes.h"
#include "core/save/PlayerDataFile.h"

namespace Quillmarch::nrbf {
namespace {

using testsupport::NrbfBytes;

// Record 5 for class `name` in library 2 with Int32 members `first` and `second`, then values.
NrbfBytes TwoInts(std::string_view name, std::string_view first, std::string_view second, std::int32_t a,
                  std::int32_t b) {
    NrbfBytes s;
    // After the names come one kind byte per member (0, primitive), then one type code per
    // primitive member (8, Int32), then the library id 2 that Start declared, then the values
    // without any tags. The end record is left off so that a caller can append more records first,
    // as the case with a repeated object id does.
    s.Start().U8(5).I32(1).Str(name).I32(2).Str(first).Str(second).U8s({0, 0, 8, 8}).I32(2).I32(a).I32(b);
    return s;
}

// Takes the builder by value, so the caller's own stream stays open. Record 11 closes the message.
std::vector<std::uint8_t> Ended(NrbfBytes s) { return s.U8(11).bytes; }

// The PlayerData record with its two members of primitive types `typeA` and `typeB`, holding
// the little-endian bytes `a` and `b`.
std::vector<std::uint8_t> Typed(std::uint8_t typeA, std::initializer_list<std::uint8_t> a, std::uint8_t typeB,
                                std::initializer_list<std::uint8_t> b) {
    // Nothing in the stream gives the width of a value, so `a` and `b` must hold exactly as many
    // bytes as their type code calls for: 2 for Int16, 4 for Int32 and Single, 8 for Int64, UInt64
    // and Double. A wrong count would shift all that follows.
    return Ended(NrbfBytes()
                     .Start()
                     .U8(5)
                     .I32(1)
                     .Str("Quillmarch.PlayerData")
                     .I32(2)
                     .Str("_lastLevelFinished")
                     .Str("_totalLevelsFinished")
                     .U8s({0, 0, typeA, typeB})
                     .I32(2)
                     .U8s(a)
                     .U8s(b));
}

// Primitive type codes and values of the format.
constexpr std::uint8_t kInt32 = 8, kInt64 = 9, kSingle = 11, kDouble = 6, kInt16 = 7, kUInt64 = 16;
// The Int32 value 6, low byte first. The array behind this list lives as long as the program, so
// copies of the list stay valid.
constexpr std::initializer_list<std::uint8_t> kSix = {6, 0, 0, 0};

// One layout that must decode. `expected` defaults to (7, 6), so a case states it only when its
// values differ; `shape` labels a failure.
struct Accepted {
    const char* shape;
    std::vector<std::uint8_t> bytes;
    PlayerData expected{7, 6};
};

// Members are matched by name, whatever their order or neighbours, and a member that is absent
// reads as 0. The root is found by its id, not by its place: in the reuse case object 1 holds (1,
// 1), while the header names object 3, whose record 1 borrows the class description of object 1
// and holds (7, 6). The float bytes are 7 as well: 0x40E00000 as a Single and 0x401C000000000000
// as a Double.
TEST(NrbfReader, FindsThePlayerDataMembersInOtherShapesAWriterMayProduce) {
    // In the case with extra members the nine kind bytes are followed by details only for the
    // kinds that need them: 8 and 9 for Int32 and Int64, 8 for the array's elements, a class name
    // and library id for _best, then 8 and 3 for Int32 and Char. Strings and plain objects add
    // nothing. The last value, C3 A9, is one Char in two bytes, so the reader has to take its
    // length from the UTF-8 lead byte.
    const Accepted cases[] = {
        {"members in the other order",
         Ended(TwoInts("Quillmarch.PlayerData", "_totalLevelsFinished", "_lastLevelFinished", 6, 7))},
        {"extra members of every kind around them",
         Ended(NrbfBytes()
                   .Start()
                   .U8(5)
                   .I32(1)
                   .Str("Quillmarch.PlayerData")
                   .I32(9)
                   .Str("_name")
                   .Str("_lastLevelFinished")
                   .Str("_when")
                   .Str("_scores")
                   .Str("_a")
                   .Str("_b")
                   .Str("_best")
                   .Str("_totalLevelsFinished")
                   .Str("_initial")
                   // String, Int32, Int64, int[], Object, Object, Class, Int32, Char
                   .U8s({1, 0, 0, 7, 2, 2, 4, 0, 0})
                   .U8s({8, 9, 8})
                   .Str("Quillmarch.Best")
                   .I32(2)
                   .U8s({8, 3})
                   .I32(2)
                   .U8(6)
                   .I32(2)
                   .Str("Ann")
                   .I32(7)
                   .U8s({1, 2, 3, 4, 5, 6, 7, 8})
                   .U8(15)
                   .I32(3)
                   .I32(2)
                   .U8(8)
                   .I32(10)
                   .I32(20)
                   .U8(13)
                   .U8(2)  // both Object members null in one run
                   .U8(5)
                   .I32(4)
                   .Str("Quillmarch.Best")
                   .I32(1)
                   .Str("_level")
                   .U8s({0, 6})
                   .I32(2)
                   .U8s({0, 0, 0, 0, 0, 0, 0, 0})
                   .I32(6)
                   .U8s({0xC3, 0xA9}))},
        {"members without types, as boxed values", Ended(NrbfBytes()
                                                             .Start()
                                                             .U8(3)
                                                             .I32(1)
                                                             .Str("Quillmarch.PlayerData")
                                                             .I32(3)
                                                             .Str("_lastLevelFinished")
                                                             .Str("_note")
                                                             .Str("_totalLevelsFinished")
                                                             .I32(2)
                                                             .U8(8)
                                                             .U8(8)
                                                             .I32(7)
                                                             .U8(10)
                                                             .U8(8)
                                                             .U8(8)
                                                             .I32(6))},
        {"a system class record", Ended(NrbfBytes()
                                            .Start()
                                            .U8(4)
                                            .I32(1)
                                            .Str("Quillmarch.PlayerData")
                                            .I32(2)
                                            .Str("_lastLevelFinished")
                                            .Str("_totalLevelsFinished")
                                            .U8s({0, 0, 8, 8})
                                            .I32(7)
                                            .I32(6))},
        {"a root that reuses an earlier object's class description",
         Ended(NrbfBytes()
                   .Start(3)
                   .U8(5)
                   .I32(1)
                   .Str("Quillmarch.PlayerData")
                   .I32(2)
                   .Str("_lastLevelFinished")
                   .Str("_totalLevelsFinished")
                   .U8s({0, 0, 8, 8})
                   .I32(2)
                   .I32(1)
                   .I32(1)
                   .U8(1)
                   .I32(3)
                   .I32(1)
                   .I32(7)
                   .I32(6))},
        // .NET converts a stored number to the Int32 field when no digit is lost.
        {"an Int64 member", Typed(kInt64, {7, 0, 0, 0, 0, 0, 0, 0}, kInt32, kSix)},
        {"a Single member", Typed(kSingle, {0, 0, 0xE0, 0x40}, kInt32, kSix)},
        {"a Double and an Int16 member", Typed(kDouble, {0, 0, 0, 0, 0, 0, 0x1C, 0x40}, kInt16, {6, 0})},
        {"a negative Int64 member", Typed(kInt64, {0xF9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, kInt32, kSix),
         PlayerData(-7, 6)},
        {"a missing member", Ended(TwoInts("Quillmarch.PlayerData", "_lastLevelFinished", "_other", 7, 6)),
         PlayerData(7, 0)},
        {"the other member missing", Ended(TwoInts("Quillmarch.PlayerData", "_other", "_totalLevelsFinished", 7, 6)),
         PlayerData(0, 6)},
    };
    for (const Accepted& c : cases) {
        std::string error;
        const auto data = PlayerDataFile::Decode(c.bytes, error);
        // Must be an assertion that ends the test, since the next line dereferences the result.
        ASSERT_TRUE(data) << c.shape << ": " << error;
        EXPECT_EQ(*data, c.expected) << c.shape;
    }
}

// One stream that must be refused. `message` is a fragment to be found in the error, not its whole
// text.
struct Rejected {
    const char* fault;
    std::vector<std::uint8_t> bytes;
    const char* message;
};

// Builds a chain of `depth` objects. Each has a single member of kind 2, an object, and the record
// that follows is that member's value, so every turn of the loop goes one level deeper.
std::vector<std::uint8_t> NestedClasses(int depth) {
    NrbfBytes s;
    s.Start();
    for (int i = 0; i < depth; ++i) {
        // Ids run from 1, which is the root, and must differ, or the stream would be refused for a
        // repeated id before its depth mattered.
        s.U8(5).I32(i + 1).Str("Quillmarch.Box").I32(1).Str("_inner").U8s({2}).I32(2);
    }
    // A null record fills the innermost member, so the chain is well formed and depth is its only
    // fault.
    s.U8(10);
    return Ended(s);
}

// The numeric cases sit where a careless conversion would go unnoticed. The Int64 is 2^32, whose
// low half is 0; the UInt64 and the large Single 0x4F000000 are both 2^31, one more than an Int32
// holds; 0x40F00000 is 7.5, and the Double is a NaN. The array of 0x10000 by 0x10000 elements has
// 2^32 of them, a product that wraps to 0 in 32 bits.
TEST(NrbfReader, RejectsDamagedOrForeignStreamsNamingTheFault) {
    const std::string_view pd = "Quillmarch.PlayerData";
    const std::string_view last = "_lastLevelFinished";
    const std::string_view total = "_totalLevelsFinished";
    // Length prefixes carry seven bits a byte: FF FF FF FF 07 is 2^31 - 1, a legal length but
    // longer than the file, while a last byte of 0F gives 2^32 - 1, which is illegal in itself.
    // Among the texts, C0 AF is an overlong slash, ED A0 80 is the surrogate U+D800, and C3 at the
    // end lacks its second byte. In the last null run, two nulls start at member 0 and so reach
    // member 1, an Int32, which cannot be null.
    const Rejected cases[] = {
        {"no header", Ended(NrbfBytes().U8(12).I32(2).Str("Quillmarch")), "does not start with a serialisation header"},
        {"another format version", Ended(NrbfBytes().U8(0).I32(1).I32(-1).I32(2).I32(0)), "format version 2.0"},
        {"unknown record type", Ended(NrbfBytes().Start().U8(19)), "unknown record type 19"},
        {"a remoting call", Ended(NrbfBytes().Start().U8(21)), "cannot stand at the top level"},
        {"another class", Ended(TwoInts("Quillmarch.Settings", last, total, 7, 6)), "is a Quillmarch.Settings"},
        {"an Int64 beyond Int32", Typed(kInt64, {0, 0, 0, 0, 1, 0, 0, 0}, kInt32, kSix),
         "member _lastLevelFinished is not an Int32"},
        {"a UInt64 beyond Int32", Typed(kInt32, {7, 0, 0, 0}, kUInt64, {0, 0, 0, 0x80, 0, 0, 0, 0}),
         "member _totalLevelsFinished is not an Int32"},
        {"a Single with a fraction", Typed(kSingle, {0, 0, 0xF0, 0x40}, kInt32, kSix),
         "member _lastLevelFinished is not an Int32"},
        {"a Double that is not a number", Typed(kDouble, {0, 0, 0, 0, 0, 0, 0xF8, 0x7F}, kInt32, kSix),
         "member _lastLevelFinished is not an Int32"},
        {"a Single beyond Int32", Typed(kSingle, {0, 0, 0, 0x4F}, kInt32, kSix),
         "member _lastLevelFinished is not an Int32"},
        {"a text member",
         Ended(NrbfBytes()
                   .Start()
                   .U8(5)
                   .I32(1)
                   .Str(pd)
                   .I32(2)
                   .Str(last)
                   .Str(total)
                   .U8s({1, 0, 8})
                   .I32(2)
                   .U8(6)
                   .I32(3)
                   .Str("7")
                   .I32(6)),
         "member _lastLevelFinished is not an Int32"},
        {"both members missing", Ended(TwoInts(pd, "_a", "_b", 7, 6)),
         "members _lastLevelFinished and _totalLevelsFinished are missing"},
        {"a library name that is not UTF-8",
         Ended(NrbfBytes().U8(0).I32(1).I32(-1).I32(1).I32(0).U8(12).I32(2).Str("Quill\xFFmarch")),
         "library name is not valid UTF-8"},
        {"an overlong character in the class name", Ended(NrbfBytes().Start().U8(5).I32(1).Str("Quill\xC0\xAFmarch")),
         "class name is not valid UTF-8"},
        {"a surrogate in a member name", Ended(NrbfBytes().Start().U8(5).I32(1).Str(pd).I32(1).Str("_\xED\xA0\x80")),
         "member name is not valid UTF-8"},
        {"a text cut inside a character", Ended(NrbfBytes().Start().U8(6).I32(3).Str("caf\xC3")),
         "string value is not valid UTF-8"},
        {"a member named twice", Ended(TwoInts(pd, last, last, 7, 6)), "appears twice"},
        {"a class name longer than the file",
         Ended(NrbfBytes().Start().U8(5).I32(1).U8s({0xFF, 0xFF, 0xFF, 0xFF, 0x07})), "is more than the"},
        {"a length prefix beyond 2^31", Ended(NrbfBytes().Start().U8(5).I32(1).U8s({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})),
         "beyond 2^31 - 1"},
        {"a huge member count", Ended(NrbfBytes().Start().U8(5).I32(1).Str(pd).I32(0x7FFFFFFF)), "member count"},
        {"a negative member count", Ended(NrbfBytes().Start().U8(5).I32(1).Str(pd).I32(-2)), "member count -2"},
        {"an unknown member kind", Ended(NrbfBytes().Start().U8(5).I32(1).Str(pd).I32(1).Str(last).U8(9)),
         "member kind 9 is unknown"},
        {"a primitive type that holds no value",
         Ended(NrbfBytes().Start().U8(5).I32(1).Str(pd).I32(1).Str(last).U8s({0, 17})), "17 is no value type"},
        {"an undeclared library", Ended(NrbfBytes().Start().U8(5).I32(1).Str(pd).I32(0).I32(9)),
         "library id 9 names no library"},
        {"a missing root object", Ended(NrbfBytes().Start(5).U8(6).I32(4).Str("x")), "the root object 5 is missing"},
        {"a string as the root", Ended(NrbfBytes().Start().U8(6).I32(1).Str("hello")), "is not a class record"},
        {"an object id used twice", Ended(NrbfBytes(TwoInts(pd, last, total, 7, 6)).U8(6).I32(1).Str("x")),
         "object id 1 is used twice"},
        {"a class description that does not exist", Ended(NrbfBytes().Start().U8(1).I32(1).I32(5)),
         "metadata id 5 names no class"},
        {"a null run past the last member",
         Ended(NrbfBytes().Start().U8(5).I32(1).Str(pd).I32(2).Str(last).Str(total).U8s({2, 2}).I32(2).U8(13).U8(3)),
         "null count 3 does not fit"},
        {"a null run over an Int32 member",
         Ended(NrbfBytes().Start().U8(5).I32(1).Str(pd).I32(2).Str("_x").Str(last).U8s({2, 0, 8}).I32(2).U8(13).U8(2)),
         "covers primitive value 1"},
        {"objects nested without end", NestedClasses(200), "nested more than 64 deep"},
        {"an array longer than the file", Ended(NrbfBytes().Start().U8(15).I32(1).I32(0x7FFFFFFF).U8(8)),
         "array length"},
        {"an array of over 2^31 elements",
         Ended(NrbfBytes().Start().U8(7).I32(1).U8(2).I32(2).I32(0x10000).I32(0x10000).U8(2)), "over 2^31 elements"},
    };
    for (const Rejected& c : cases) {
        std::string error;
        // Expectations rather than assertions, so one failing case does not hide the ones after
        // it.
        EXPECT_FALSE(PlayerDataFile::Decode(c.bytes, error)) << c.fault;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.fault << ": " << error;
        // An error opens either with the byte position of a fault in the stream or with words
        // about the saved object or its members. The prefix "member" also admits "members ... are
        // missing".
        EXPECT_TRUE(error.starts_with("byte ") || error.starts_with("the saved") || error.starts_with("member"))
            << c.fault << ": " << error;
    }
}

// Damage the good file at random; every outcome must be an answer, never a crash or an
// overread (the sanitiser build checks the latter). Set QM_SEED to replay a run.
TEST(NrbfReader, SurvivesRandomDamage) {
    const char* given = std::getenv("QM_SEED");
    // QM_SEED is read as a decimal number. The same seed gives the same damage on any platform,
    // because the output of mt19937 is fixed by the C++ standard.
    const std::uint32_t seed =
        given ? static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    std::mt19937 random(seed);
    const std::vector<std::uint8_t> good = PlayerDataFile::Encode(PlayerData(7, 6));
    for (int run = 0; run < 20000; ++run) {
        std::vector<std::uint8_t> bytes = good;
        // One to four edits, each made on the result of the one before.
        const int edits = 1 + static_cast<int>(random() % 4);
        // The check for an empty vector keeps the modulo below from dividing by zero.
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 3) {
                case 0:
                    // May write the value that was already there, so a run can leave the file
                    // undamaged.
                    bytes[at] = static_cast<std::uint8_t>(random());
                    break;
                case 1:
                    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                default:
                    // Inserts before an existing byte; `at` is below the size, so nothing is added
                    // after the end record.
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random()));
            }
        }
        std::string error;
        const auto data = PlayerDataFile::Decode(bytes, error);
        // Either outcome is right, since a changed byte in a stored value still decodes, to
        // another number. What may not happen is a refusal without a message.
        ASSERT_TRUE(data || !error.empty()) << "seed " << seed << ", run " << run;
    }
    // Keeps the seed in the test report of a passing run too, where the failure text above is not
    // printed.
    RecordProperty("seed", std::to_string(seed));
}

}  // namespace
}  // namespace Quillmarch::nrbf
