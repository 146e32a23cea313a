#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/BusLink.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "tilemap/LevelsDatabase.h"

namespace Quillmarch {

// Decides which level is played next from the stored progress, has the tile map build it,
// records a won level and lists the current level's player start cells.
class LevelManager final : public engine::Component {
public:
    BusLink eventManager;
    std::shared_ptr<LevelsDatabase> levelsDatabase;

    void LoadNextLevel();
    // The player start cells of the current level, column by column, top to bottom.
    std::shared_ptr<std::vector<TileData>> GetPlayerTiles();
    void OnLevelFinished();
    // Debug jump: records the level before `id` as finished (for level 1, no level won at all)
    // and restarts.
    void ForceLoadLevel(int id);
    // Plays a level again from the level select: loaded and started at once, and again on every
    // restart, until it is won; the win leaves the progress as it was, and the next level after
    // it is the catalogue's own choice once more. False, changing nothing, for a level not there.
    bool ReplayLevel(int id);
    // The level being played again, until it is won.
    std::optional<int> Replaying() const { return _replayId; }
    // The level LoadNextLevel would load; the first catalogue entry when the choice names no level.
    std::shared_ptr<TilemapBase> GetNextLevel();

    // The level last handed to the tile map; null before the first load.
    const std::shared_ptr<TilemapBase>& currentLevel() const { return _currentLevel; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<TilemapBase> _currentLevel;
    std::size_t _problemsLogged = 0;
    std::optional<int> _replayId;
    void LogReadingProblems();
    // Subscribes each handler once; the subscriptions end in OnDestroy.
    void SubscribeToEvents();
};

}  // namespace Quillmarch
