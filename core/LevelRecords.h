#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/save/LevelRecordsFile.h"
#include "engine/scene/Component.h"

namespace Quillmarch {

// Keeps records.json in the data folder: each level's best moves, stars, wins, undos and the
// day of its first win. It is written after every change, atomically, beside the save (which
// it never touches); a damaged file is set aside and the records start afresh, and one that
// cannot be set aside is left as it is and nothing is written this run.
class LevelRecords final : public engine::Component {
public:
    static constexpr const char* FILE_NAME = "/records.json";
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

    // Stars for a win in `moves`: three within par, two up to two more, one otherwise; none
    // without a par.
    static int Stars(int moves, std::optional<int> par);

    // A win of level `id` in `moves`.
    void RecordWin(int id, int moves, std::optional<int> par);
    // A swipe taken back in level `id`.
    void RecordUndo(int id);
    // The level's record; an empty one for a level never played.
    LevelRecord Get(int id) const;
    const LevelRecordMap& All() const { return _records; }
    // Empty when the records are kept in memory only.
    const std::string& FilePath() const { return _filePath; }

    // Today's date, YYYY-MM-DD (tests give their own).
    std::function<std::string()> today;

protected:
    // Reads the file when the component wakes.
    void Awake() override;

private:
    void Load();
    void Recover(const std::string& reason);
    void Save();

    LevelRecordMap _records;
    std::string _filePath;
    bool _saving = true;
};

}  // namespace Quillmarch
