#include "tilemap/LevelManager.h"

#include "engine/Context.h"

namespace Quillmarch {

void LevelManager::Awake() {
    eventManager = EventManager::Instance(*this);
    SubscribeToEvents();
}

void LevelManager::OnDestroy() { _subscriptions.clear(); }

void LevelManager::SubscribeToEvents() {
    EventManager* bus = eventManager.Get();
    if (!bus) return;
    _subscriptions.push_back(bus->OnLoadNextLevel.Connect(this, &LevelManager::LoadNextLevel));
    _subscriptions.push_back(bus->OnGetPlayerTiles.Connect(this, &LevelManager::GetPlayerTiles));
    _subscriptions.push_back(bus->OnLevelFinished.Connect(this, &LevelManager::OnLevelFinished));
    _subscriptions.push_back(bus->OnForceLoadLevel.Connect(this, &LevelManager::ForceLoadLevel));
}

std::shared_ptr<TilemapBase> LevelManager::GetNextLevel() {
    if (!levelsDatabase) return nullptr;
    const EventManager* bus = eventManager.Get();
    const int last = bus ? bus->GetLastLevelFinishedEvent() : -1;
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
    for (std::size_t i = _problemsLogged; i < problems.size(); ++i) context().log.Error(problems[i]);
    _problemsLogged = problems.size();
}

void LevelManager::LoadNextLevel() {
    auto level = GetNextLevel();
    if (!level) return;
    _currentLevel = level;
    if (EventManager* bus = eventManager.Get()) bus->GenerateTileMapEvent(level.get());
}

void LevelManager::OnLevelFinished() {
    if (!_currentLevel) return;
    if (EventManager* bus = eventManager.Get()) bus->SetLastLevelFinishedEvent(_currentLevel->id);
}

void LevelManager::ForceLoadLevel(int id) {
    if (!levelsDatabase || !levelsDatabase->GetLevel(id)) return;
    const int last = id == 1 ? levelsDatabase->highestID : id - 1;
    EventManager* bus = eventManager.Get();
    if (!bus) return;
    bus->SetLastLevelFinishedEvent(last);
    bus->RestartGameEvent();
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
