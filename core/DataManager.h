#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/BusLink.h"
#include "core/PlayerData.h"
#include "engine/scene/Component.h"

namespace Quillmarch {

// Keeps the player's progress and writes it to the save file after every change, so a win is
// on disk before the raise that reported it returns. Nothing is batched or saved on quit.
class DataManager final : public engine::Component {
public:
    static constexpr const char* PLAYER_DATA_FILE_NAME = "/player.data";
    // Far above any save the game writes; a bigger file is treated as damaged, not read.
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

    BusLink eventManager;
    // Present from the time the component wakes.
    std::optional<PlayerData> currentPlayerData;
    // The record the save file holds, as last read or written; none while it holds none that
    // can be read. Unused when the game keeps its data in memory.
    std::optional<PlayerData> storedPlayerData;
    // Empty when the game keeps its data in memory.
    std::string filePath;

    void SetLevelFinished(int id);
    void SetTotalLevelsFinished(int num);
    void SetProgress(int last, int total);
    std::int32_t GetLastLevelFinished();
    std::int32_t GetTotalLevelsFinished();
    void ResetPlayerData();

    // Reads the save file; a missing or unreadable one gives a fresh record, written at once.
    void Load();
    // Writes the record, replacing the file atomically; on failure logs why and keeps the old file.
    // Never writes over a damaged save that could not be set aside.
    bool Save();

protected:
    // Reads the save before subscribing, so the first query already finds the record.
    void Awake() override;
    void OnDestroy() override;

private:
    std::string FilePath() const;
    PlayerData& Record();
    // Moves the unreadable file aside, numbered after any earlier copies, and starts from a fresh
    // record; when it cannot be moved, plays on without saving.
    void Recover(const std::string& reason);
    // Before a win is saved: when the file already counts more wins than the record (another
    // game saved there since it was read), the record takes the file's progress instead of
    // lowering it.
    void KeepStoredProgress();

    bool _saving = true;
    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();
};

}  // namespace Quillmarch
