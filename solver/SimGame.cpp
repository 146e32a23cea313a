/*
 * Plays one headless game of a level and sorts where it stands into won, lost, ready or still
 * under way. Start has to succeed before Play or Advance. Play is a single Advance whose missing
 * answer counts as stuck, while repeated Advance calls carry the same game further.
 */
#include "solver/SimGame.h"

#include "solver/StateKey.h"

namespace Quillmarch::solver {

namespace {

// Paths the reference leaves out keep the defaults of Settings.
sim::HeadlessGame::Settings ToSettings(const LevelRef& level, std::uint64_t seed, std::string moves) {
    sim::HeadlessGame::Settings s;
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
    // A failed load leaves assets null, even if a catalogue was held before.
    level.assets = content::LoadGameAssets(options, problem);
    return level.assets != nullptr;
}

SimGame::SimGame(const LevelRef& level, std::uint64_t seed, std::string moves)
    : _game(ToSettings(level, seed, std::move(moves))) {}

bool SimGame::Start(std::string& problem) {
    // Each step needs the one before it, and the first failure skips the rest.
    return _game.SetUp(problem) && _game.LoadScene(problem) && _game.StartLevel(problem);
}

Stop SimGame::Play(float maxSeconds) { return Advance(maxSeconds).value_or(Stop::Stuck); }

std::optional<Stop> SimGame::Advance(float seconds) {
    using Pause = sim::HeadlessGame::Pause;
    const Pause pause = _game.PlayMoves(seconds);
    if (pause == Pause::TimeUp) return std::nullopt;
    sim::HeadlessReport report = _game.Report();
    // The last battle may be over a few frames before the game says the level is decided: play
    // on as the runner does after the last move.
    const float frame = sim::HeadlessGame::Settings{}.frameSeconds;
    // Runs only while the level is undecided and one side is gone. These frames come on top of
    // `seconds`: at 0.02 s a frame, up to 250 more.
    for (int frames = 0; report.outcome == "unfinished" && (report.enemies.empty() || report.armies.empty()) &&
                         frames < static_cast<int>(DECISION_SECONDS / frame);
         ++frames) {
        _game.Engine().Frame(frame);
        report = _game.Report();
    }
    if (report.outcome == "won") return Stop::Won;
    if (report.outcome == "lost") return Stop::Lost;
    return Stop::Ready;
}

// With no current scene the key is empty.
std::string SimGame::Key(const std::vector<std::pair<int, int>>& spentBefore) {
    const engine::Scene* scene = _game.Engine().scenes().current();
    return scene ? PositionKey(_game.Report(), *scene, spentBefore) : std::string();
}

}  // namespace Quillmarch::solver
