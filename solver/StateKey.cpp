#include "solver/StateKey.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "armies/PowerUpObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "hazards/MovingObstacleScript.h"
#include "hazards/SawbladeScript.h"
#include "tilemap/TileBase.h"

namespace Quillmarch::solver {

namespace {

class KeyWriter {
public:
    void Int(long value) { _bytes += std::to_string(value) + ','; }
    void Mark(char c) { _bytes += c; }
    std::string Take() { return std::move(_bytes); }

private:
    std::string _bytes;
};

template <class T>
std::vector<T*> All(const engine::Scene& scene) {
    std::vector<T*> out;
    for (const engine::GameObject* root : scene.roots()) {
        for (T* t : root->GetComponentsInChildren<T>(true)) out.push_back(t);
    }
    return out;
}

void Armies(const std::vector<sim::HeadlessReport::Army>& armies, char mark, KeyWriter& key) {
    key.Mark(mark);
    for (const auto& a : armies) {
        key.Int(a.x);
        key.Int(a.y);
        key.Int(a.soldiers);
    }
}

void Cells(CellList cells, char mark, KeyWriter& key) {
    std::sort(cells.begin(), cells.end());
    key.Mark(mark);
    for (const auto& [x, y] : cells) {
        key.Int(x);
        key.Int(y);
    }
}

long Steps(double value, float step) { return std::lround(value / step); }

}  // namespace

std::string PositionKey(const sim::HeadlessReport& report, const engine::Scene& scene, const CellList& spentBefore) {
    KeyWriter key;
    // In list order: a swipe moves the armies in that order, which decides which of two armies in
    // a line moves first, so the same cells listed otherwise are another position.
    Armies(report.armies, 'P', key);
    Armies(report.enemies, 'E', key);
    CellList spent = sim::SpentMines(scene);
    spent.insert(spent.end(), spentBefore.begin(), spentBefore.end());
    CellList standing;
    for (const PowerUpObject* power : All<PowerUpObject>(scene)) {
        if (const TileBase* tile = power->Tile()) standing.emplace_back(tile->X(), tile->Y());
    }
    Cells(std::move(spent), 'M', key);
    Cells(std::move(standing), 'A', key);
    // Blades run on endless back-and-forth sequences: their phase is the time into one round trip.
    std::vector<long> phases;
    for (const SawbladeScript* blade : All<SawbladeScript>(scene)) {
        const engine::Tween* motion = blade->MoveSequence().Get();
        if (!motion) continue;
        const double round = 2.0 * motion->Duration(false);
        const long steps = Steps(round, PHASE_SECONDS);
        if (steps > 0) phases.push_back(Steps(std::fmod(motion->Elapsed(), round), PHASE_SECONDS) % steps);
    }
    // An obstacle is where its moving part is, and heading for one of its ends.
    for (const MovingObstacleScript* obstacle : All<MovingObstacleScript>(scene)) {
        const engine::GameObject* part = obstacle->graphics.Get();
        if (!part) continue;
        const engine::Vec3 p = part->transform().position();
        phases.push_back(Steps(p.x, PHASE_UNITS));
        phases.push_back(Steps(p.z, PHASE_UNITS));
        phases.push_back(obstacle->TargetPosition() == obstacle->FirstPosition() ? 1 : 2);
    }
    key.Mark('H');
    for (const long phase : phases) key.Int(phase);
    return key.Take();
}

}  // namespace Quillmarch::solver
