/*
 * Answers game events by choosing a level, handing it to the tile map and recording wins.
 * LoadNextLevel takes the level from GetNextLevel, or the replayed one while _replayId is set, and
 * keeps it in _currentLevel, from which OnLevelFinished and GetPlayerTiles work. ReplayLevel and
 * ForceLoadLevel build nothing themselves: they set the replay id or the stored progress and raise
 * OnRestartGame. Awake subscribes the handlers and OnDestroy ends the subscriptions.
 */
#include "tilemap/LevelManager.h"

#include "engine/Context.h"

namespace Quillmarch {

void LevelManager::Awake() {
    eventManager.Take(*this);
    SubscribeToEvents();
}

void LevelManager::OnDestroy() { eventManager.EndSubscriptions(); }

void LevelManager::SubscribeToEvents() {
    eventManager.On(&EventManager::OnLoadNextLevel, this, &LevelManager::LoadNextLevel);
    eventManager.On(&EventManager::OnGetPlayerTiles, this, &LevelManager::GetPlayerTiles);
    eventManager.On(&EventManager::OnLevelFinished, this, &LevelManager::OnLevelFinished);
    eventManager.On(&EventManager::OnForceLoadLevel, this, &LevelManager::ForceLoadLevel);
}

std::shared_ptr<TilemapBase> LevelManager::GetNextLevel() {
    if (!levelsDatabase) return nullptr;
    const int last = eventManager.Ask(&EventManager::OnGetLastLevelFinished);
    const int id = levelsDatabase->GetNextLevelID(last, context().random);
    auto level = levelsDatabase->GetLevel(id);
    if (!level) _currentLevel = level = levelsDatabase->FirstLevel();
    LogReadingProblems();
    return level;
}

// A record read on demand that cannot be played is left out, as the whole catalogue's reading
// would leave it; the log says why.
void LevelManager::LogReadingProblems() {
    const std::vector<std::string> problems = levelsDatabase->ReadingProblems();
    // _problemsLogged is the count already written, so a text is not logged again: with 2 logged
    // and 3 in the list, only problems[2] goes out. This needs a list that only grows at its end.
    for (std::size_t i = _problemsLogged; i < problems.size(); ++i) context().log.Error(problems[i]);
    _problemsLogged = problems.size();
}

void LevelManager::LoadNextLevel() {
    auto level = _replayId && levelsDatabase ? levelsDatabase->GetLevel(*_replayId) : GetNextLevel();
    if (!level) return;
    // Stored before the event, so a handler that asks for the player tiles gets the new level's;
    // it also keeps the level alive behind the raw pointer passed on.
    _currentLevel = level;
    eventManager.Raise(&EventManager::OnGenerateTileMap, level.get());
}

void LevelManager::OnLevelFinished() {
    if (!_currentLevel) return;
    if (_replayId) {
        _replayId.reset();
        return;
    }
    // Compares the object, not its id, so another level object with the same number is still
    // recorded.
    if (levelsDatabase && levelsDatabase->testModeLevelShared && _currentLevel == levelsDatabase->testModeLevel) return;
    eventManager.Raise(&EventManager::OnSetLastLevelFinished, _currentLevel->id);
}

bool LevelManager::ReplayLevel(int id) {
    const auto level = levelsDatabase ? levelsDatabase->GetLevel(id) : nullptr;
    if (!level || !level->isActive) return false;
    // Set before the restart so that the load it leads to finds the id.
    _replayId = id;
    eventManager.Raise(&EventManager::OnRestartGame);
    return true;
}

void LevelManager::ForceLoadLevel(int id) {
    if (!levelsDatabase || !levelsDatabase->GetLevel(id)) return;
    // LoadNextLevel would prefer a replay still pending to the progress stored below.
    _replayId.reset();
    // Level 1 comes after no win at all; recording a win of the last level instead would lead
    // on into the replay range, to some other level under the label "Level 1".
    if (id == 1) {
        eventManager.Raise(&EventManager::OnSetProgress, 0, 0);
    } else {
        eventManager.Raise(&EventManager::OnSetLastLevelFinished, id - 1);
    }
    eventManager.Raise(&EventManager::OnRestartGame);
}

std::shared_ptr<std::vector<TileData>> LevelManager::GetPlayerTiles() {
    auto cells = std::make_shared<std::vector<TileData>>();
    if (!_currentLevel) return cells;
    for (int x = 0; x < _currentLevel->GetWidth(); ++x) {
        for (int y = 0; y < _currentLevel->GetHeight(); ++y) {
            TileData cell = _currentLevel->GetTile(x, y, false);
            if (cell.tileObjectData.objectType == TileObjectType::Player) cells->push_back(cell);
        }
    }
    return cells;
}

}  // namespace Quillmarch
