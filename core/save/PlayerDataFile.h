#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/PlayerData.h"

namespace Quillmarch {

// The save file's bytes: one `Quillmarch.PlayerData` object in .NET's binary serialisation
// format (MS-NRBF), laid out as BinaryFormatter writes it, so .NET tools can read our saves.
class PlayerDataFile {
public:
    static constexpr std::string_view LIBRARY_NAME =
        "Quillmarch, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view CLASS_NAME = "Quillmarch.PlayerData";
    static constexpr std::string_view LAST_LEVEL_MEMBER = "_lastLevelFinished";
    static constexpr std::string_view TOTAL_LEVELS_MEMBER = "_totalLevelsFinished";

    static std::vector<std::uint8_t> Encode(const PlayerData& data);
    // Accepts any well-formed stream whose root is a `Quillmarch.PlayerData` object, whatever
    // library it names, whose members hold whole numbers that fit an Int32, of any numeric type
    // (as .NET converts them on reading); one missing member starts from 0. Otherwise nothing,
    // with the reason in `error`.
    static std::optional<PlayerData> Decode(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace Quillmarch
