/*
 * Turns a PlayerData into one NRBF object and back. Encode drives the writer through a fixed run
 * of records, while Decode has the reader parse the stream, checks the root's class and then picks
 * the two members out by name. Decode's failures come back as an empty optional with the reason in
 * `error`.
 */
#include "core/save/PlayerDataFile.h"

#include "core/save/NrbfReader.h"
#include "core/save/NrbfWriter.h"

namespace Quillmarch {

namespace {
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kLibraryId = 2;
}  // namespace

std::vector<std::uint8_t> PlayerDataFile::Encode(const PlayerData& data) {
    nrbf::NrbfWriter writer;
    // The header names kRootId as the root, so the class record below must carry the same id.
    writer.SerializationHeader(kRootId, kHeaderId);
    writer.BinaryLibrary(kLibraryId, LIBRARY_NAME);
    writer.ClassWithMembersAndTypes(
        kRootId, CLASS_NAME,
        {{LAST_LEVEL_MEMBER, nrbf::PrimitiveType::Int32}, {TOTAL_LEVELS_MEMBER, nrbf::PrimitiveType::Int32}},
        kLibraryId);
    // These values carry no names, so they must follow the member list above: last level first,
    // then total.
    writer.Int32(data.LastLevelFinished());
    writer.Int32(data.TotalLevelsFinished());
    writer.MessageEnd();
    return std::move(writer).bytes();
}

std::optional<PlayerData> PlayerDataFile::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    const std::optional<nrbf::NrbfClass> root = nrbf::NrbfReader::ReadRoot(bytes, error);
    if (!root) return std::nullopt;
    if (root->className != CLASS_NAME) {
        error = "the saved object is a " + root->className + ", not a " + std::string(CLASS_NAME);
        return std::nullopt;
    }
    // A member that is there must read as a whole number; a missing one starts from 0.
    bool readable = true;
    const auto int32Member = [&](std::string_view name) -> std::optional<std::int32_t> {
        const nrbf::NrbfMember* member = root->Find(name);
        if (!member) return std::nullopt;
        const std::optional<std::int32_t> value = member->value.AsInt32();
        if (!value && readable) {
            error = "member " + std::string(name) + " is not an Int32";
            readable = false;
        }
        return value;
    };
    // Both members are read before `readable` is tested, and the first bad one keeps its message.
    // If only the total is stored, as 7, the result is PlayerData(0, 7).
    const std::optional<std::int32_t> last = int32Member(LAST_LEVEL_MEMBER);
    const std::optional<std::int32_t> total = int32Member(TOTAL_LEVELS_MEMBER);
    if (!readable) return std::nullopt;
    if (!last && !total) {
        error =
            "members " + std::string(LAST_LEVEL_MEMBER) + " and " + std::string(TOTAL_LEVELS_MEMBER) + " are missing";
        return std::nullopt;
    }
    return PlayerData(last.value_or(0), total.value_or(0));
}

}  // namespace Quillmarch
