#include "solver/SimGame.h"

#include "solver/StateKey.h"

namespace Quillmarch::solver {

namespace {

namespace fs = std::filesystem;

app::HeadlessGame::Settings ToSettings(const LevelRef& level, std::uint64_t seed, std::string moves,
                                       const fs::path& dataDir) {
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    fs::create_directories(dataDir, ec);
    app::HeadlessGame::Settings s;
    s.dataDir = dataDir.string();
    if (level.levelsDir) s.game.levelsDir = *level.levelsDir;
    if (level.levelFile) s.game.levelFile = *level.levelFile;
    s.game.preloaded = level.assets;
    s.level = level.level;
    s.swipes = std::move(moves);
    s.seed = seed;
    return s;
}

}  // namespace

bool LoadLevel(LevelRef& level, std::string& problem) {
    content::GameOptions options;
    if (level.levelsDir) options.levelsDir = *level.levelsDir;
    if (level.levelFile) options.levelFile = *level.levelFile;
    level.assets = content::LoadGameAssets(options, problem);
    return level.assets != nullptr;
}

SimGame::SimGame(const LevelRef& level, std::uint64_t seed, std::string moves, const fs::path& dataDir)
    : _game(ToSettings(level, seed, std::move(moves), dataDir)) {}

bool SimGame::Start(std::string& problem) {
    return _game.SetUp(problem) && _game.LoadScene(problem) && _game.StartLevel(problem);
}

Stop SimGame::Play(float maxSeconds) {
    using Pause = app::HeadlessGame::Pause;
    switch (_game.PlayMoves(maxSeconds)) {
        case Pause::Ready:
            return Stop::Ready;
        case Pause::Decided:
            return _game.Report().outcome == "won" ? Stop::Won : Stop::Lost;
        case Pause::TimeUp:
            break;
    }
    return Stop::Stuck;
}

std::string SimGame::Key() {
    const engine::Scene* scene = _game.engine().scenes().current();
    return scene ? PositionKey(_game.Report(), *scene) : std::string();
}

}  // namespace Quillmarch::solver
