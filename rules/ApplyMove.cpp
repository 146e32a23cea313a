/*
 * Works out what one swipe does to a board by simulating it frame by frame, and returns the
 * resulting board. ApplyMove hands back finished boards unchanged; otherwise a Model copies the
 * pieces into arrays and Play runs the frames, each in the order hazard and timing checks, mines,
 * battles, slides. A slide's step can end it, merge its army into one ahead, take a power-up or
 * start a battle, and these change the shared _list, _occupants and _outcome. The frames stop once
 * the outcome is decided. Situations that the simulation cannot settle reliably are flagged
 * through _exact with the first reason.
 */
#include "rules/ApplyMove.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "rules/MoveTuning.h"

namespace Quillmarch::rules {

namespace {

struct Vec {
    float x = 0;
    float z = 0;
};

Vec Of(Point p) { return {p.x, p.z}; }
float SqrDistance(Vec a, Vec b) { return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z); }

// A move's direction in the world: up the screen is +Z.
Vec WorldDirection(Move move) {
    // Indexed by the value of Move, so its enumerators must run from 0 to 3 in the order +Z, +X,
    // -Z, -X.
    constexpr std::array<Vec, 4> kDirs{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
    return kDirs[static_cast<std::size_t>(move)];
}

// The first hit of a ray from `origin` along the unit `dir` up to `length` on a circle, as a
// fraction of `length`; none when it misses or starts inside the circle.
std::optional<float> RayCircle(Vec origin, Vec dir, float length, Vec centre, float radius) {
    // Solves |s + t * r| = radius for the smaller t, keeping t multiplied by rr until the end.
    // With the centre 2 ahead, radius 0.5 and length 4: b = 3.75, c = -8, rr = 16, sigma = 64 - 60
    // = 4, a = 8 - 2 = 6, and 6 / 16 = 0.375, which is 1.5 along the ray.
    const Vec s{origin.x - centre.x, origin.z - centre.z};
    const float b = s.x * s.x + s.z * s.z - radius * radius;
    const Vec r{dir.x * length, dir.z * length};
    const float c = s.x * r.x + s.z * r.z;
    const float rr = r.x * r.x + r.z * r.z;
    const float sigma = c * c - rr * b;
    // A negative sigma means the line misses the circle. The test on rr drops rays of almost no
    // length before anything is divided by it.
    if (sigma < 0.0f || rr < 1.1920929e-07f) return std::nullopt;
    const float a = -(c + std::sqrt(sigma));
    if (0.0f <= a && a <= rr) return a / rr;
    return std::nullopt;
}

// What stands registered on a cell.
struct Occupant {
    enum Kind : std::uint8_t { None, Army, Enemy, Power } kind = None;
    int index = -1;
};

// An army's place in _armies is its identity and stays valid for the whole move; leaving play only
// clears `listed`. `cell` is where its current slide set out from, while `position` follows the
// slide.
struct SimArmy {
    Cell cell;
    std::int32_t soldiers = 0;
    Vec position;
    bool listed = true;
    bool moving = false;
    // The last frame its collider is still there, once it left the list; -1 while listed.
    int colliderUntil = -1;
};

struct SimEnemy {
    Cell cell;
    std::int32_t soldiers = 0;
    bool listed = true;
    int colliderUntil = -1;
};

struct SimPower {
    PowerUp power;
    bool standing = true;
};

// What the object ray reported last.
struct Hit {
    // Compared with the new hit on each step, so one enemy starts one battle and one power-up is
    // taken once, however many frames the ray keeps touching it.
    Occupant::Kind kind = Occupant::None;
    int index = -1;
    friend bool operator==(const Hit&, const Hit&) = default;
};

// One army's way to one target. Finished slides stay in the vector with `done` set, so the indices
// of the others do not shift.
struct Slide {
    int army = 0;
    Cell target;
    Vec end;
    Vec dir;
    bool stopsOnTarget = false;
    float speed = 0;
    float goal = 0;
    Hit hit;
    bool done = false;
};

// `lastFiring` holds the frame of the last shot, or of the battle's start before the first one, so
// both delays are measured from it.
struct Battle {
    int army = 0;
    int enemy = 0;
    int lastFiring = 0;
    bool playerTurn = true;
    bool isDraw = false;
    bool initialLoss = false;
    bool started = false;
};

class Model {
public:
    // Dereferences board.layout, so the caller must have checked it. The board and the tuning are
    // kept by reference and have to outlive the model.
    Model(const Board& board, const MoveTuning& tuning) : _board(board), _layout(*board.layout), _t(tuning) {
        _spent = board.spentMines;
        for (const Army& a : board.armies) {
            // The index is taken before the push, so it names the entry about to be added.
            _occupants[Index(a.cell)] = {Occupant::Army, static_cast<int>(_armies.size())};
            _list.push_back(static_cast<int>(_armies.size()));
            _armies.push_back({a.cell, a.soldiers, Of(_layout.World(a.cell))});
            if (a.soldiers <= 0) Inexact("an army without soldiers");
        }
        for (const Army& e : board.enemies) {
            _occupants[Index(e.cell)] = {Occupant::Enemy, static_cast<int>(_enemies.size())};
            _enemyCount += 1;
            _enemies.push_back({e.cell, e.soldiers});
            if (e.soldiers <= 0) Inexact("an enemy without soldiers");
        }
        for (const PowerUp& p : board.powerUps) {
            _occupants[Index(p.cell)] = {Occupant::Power, static_cast<int>(_powers.size())};
            _powers.push_back({p});
        }
    }

    MoveResult Play(Move move) {
        MoveResult result;
        const Vec dir = WorldDirection(move);
        CheckHazards();
        // The swipe's frame: every army in list order, each one's first step at once. The list
        // is live: an army that merges in its first step leaves it, and the one after it moves
        // into its place and is not moved by this swipe.
        for (std::size_t i = 0; i < _list.size() && _outcome == Outcome::Going; ++i) {
            MoveArmy(_list[i], move, dir);
        }
        while (_outcome == Outcome::Going && (Moving() || !_battles.empty())) {
            // Either limit ends the play with `settles` false; the board returned is then the one
            // reached so far.
            if (_frame >= _t.mostFrames || Endless()) {
                result.settles = false;
                break;
            }
            ++_frame;
            CheckHazards();
            CheckTiming();
            SetOffMines();
            FightBattles();
            // The count is fixed before the loop because a booster can add slides during it.
            // MoveArmy has already given those their first step, so visiting them here would move
            // them twice in one frame.
            const std::size_t count = _slides.size();
            for (std::size_t i = 0; i < count && _outcome == Outcome::Going; ++i) {
                if (!_slides[i].done) Step(i);
            }
        }
        result.outcome = _outcome;
        result.exact = _exact;
        result.inexactBecause = _why;
        result.frames = _frame;
        result.board = Finish();
        return result;
    }

private:
    static std::size_t Index(Cell c) { return static_cast<std::size_t>(c.Index()); }

    // Armies that only go round boosters, with nothing else happening, go round for ever: a
    // slide without a booster ends within a field's length, so a longer stretch without any
    // change is a cycle.
    bool Endless() const {
        if (!_battles.empty()) return false;
        // With two boosters and a longest slide of 100 frames, more than 300 frames without a
        // merge, pick-up or battle event count as endless.
        return _frame - _lastChange > (_layout.Boosters() + 1) * _t.longestSlideFrames;
    }

    bool Moving() const {
        return std::any_of(_slides.begin(), _slides.end(), [](const Slide& s) { return !s.done; });
    }

    void MoveArmy(int army, Move move, Vec dir) {
        SimArmy& a = _armies[static_cast<std::size_t>(army)];
        if (a.moving) return;
        const Cell target = _layout.Furthest(a.cell, move);
        // An army that cannot leave its cell gets no slide and is not marked as moving.
        if (target == a.cell) return;
        a.moving = true;
        Slide s;
        s.army = army;
        s.target = target;
        s.end = Of(_layout.World(target));
        s.dir = dir;
        s.stopsOnTarget = KindOf(_layout.Kind(target)).stop == SlideStop::StopOn;
        s.goal = _t.speed;
        _slides.push_back(s);
        // The first step is taken at once, in the frame of the swipe or of the relaunch, and it
        // needs the slide to be in the vector already.
        Step(_slides.size() - 1);
    }

    bool GoesOn(const SimArmy& a, const Slide& s) const {
        const float dx = s.end.x - a.position.x;
        const float dz = s.end.z - a.position.z;
        const float distance = std::sqrt(dx * dx + dz * dz);
        if (distance <= _t.minToTileDistance) return false;
        // Past the target within one frame, the direction turns round.
        const Vec towards{dx / distance, dz / distance};
        // Both vectors have unit length, so ahead of the target they agree and the squared
        // distance is near 0. Past it they are opposite and it is 4, which ends the slide even if
        // a long frame jumped over the target.
        if (SqrDistance(towards, s.dir) >= 1e-10f) return false;
        return a.soldiers > 0;
    }

    float RayLength(const Slide& s, Vec origin, float base) const {
        // On a tile that stops the slide the ray ends at the target, so nothing behind it is seen:
        // with the target 1.2 away and a base of 2 the ray is 1.2 long.
        if (!s.stopsOnTarget) return base;
        return std::clamp(std::sqrt(SqrDistance(origin, s.end)), 0.0f, base);
    }

    // A negative value means no end has been set. Otherwise the collider still counts during the
    // frame `until` itself.
    bool ColliderThere(int until) const { return until < 0 || until >= _frame; }

    // The army ray: another listed army ahead whose collider it reaches first. A tie between a
    // listed army and one leaving (merged or dead, its collider not yet gone) is the physics'
    // to break.
    std::optional<int> ArmyAhead(int self, const Slide& s) {
        const Vec origin = _armies[static_cast<std::size_t>(self)].position;
        const float length = RayLength(s, origin, _t.armyRayDistance);
        std::optional<float> best;
        int found = -1;
        bool tie = false;
        for (std::size_t i = 0; i < _armies.size(); ++i) {
            const SimArmy& other = _armies[i];
            // An army that has left the list still blocks the ray while its collider is there, so
            // it can hide a listed army behind it.
            if (!other.listed && !ColliderThere(other.colliderUntil)) continue;
            const auto f = RayCircle(origin, s.dir, length, other.position, _t.colliderRadius);
            if (!f) continue;
            if (best && std::abs(*f - *best) < 1e-4f &&
                other.listed != _armies[static_cast<std::size_t>(found)].listed) {
                tie = true;
            }
            if (!best || *f < *best) {
                best = f;
                found = static_cast<int>(i);
            }
        }
        if (tie) Inexact("a ray between a leaving army and a listed one");
        // The nearest collider decides. If it belongs to an army that is leaving, there is no
        // merge this frame, even when a listed army stands further on.
        if (found < 0 || found == self || !_armies[static_cast<std::size_t>(found)].listed) return std::nullopt;
        return found;
    }

    // The object ray: what stands registered where the first enemy or power-up collider ahead is.
    Hit ObjectAhead(int self, const Slide& s) const {
        const Vec origin = _armies[static_cast<std::size_t>(self)].position;
        const float length = RayLength(s, origin, _t.objectRayDistance);
        std::optional<float> best;
        Cell at;
        const auto consider = [&](Cell cell) {
            const auto f = RayCircle(origin, s.dir, length, Of(_layout.World(cell)), _t.colliderRadius);
            if (f && (!best || *f < *best)) {
                best = f;
                at = cell;
            }
        };
        for (const SimEnemy& e : _enemies) {
            if (e.listed || ColliderThere(e.colliderUntil)) consider(e.cell);
        }
        for (const SimPower& p : _powers) {
            if (p.standing) consider(p.power.cell);
        }
        if (!best) return {};
        // The ray finds a collider, but the answer is whatever is registered on that collider's
        // cell, which need not be the same piece. An empty cell or the army itself counts as
        // nothing ahead.
        const Occupant o = _occupants[Index(at)];
        if (o.kind == Occupant::Army && o.index == self) return {};
        if (o.kind == Occupant::None) return {};
        return {o.kind, o.index};
    }

    void Step(std::size_t slideIndex) {
        // The vector may grow inside: a booster's relaunch adds a slide.
        Slide s = _slides[slideIndex];
        SimArmy& a = _armies[static_cast<std::size_t>(s.army)];
        // The end of the way is tested before the rays, so an army that has arrived or has no
        // soldiers neither merges nor fights in this step.
        if (!GoesOn(a, s)) {
            _slides[slideIndex].done = true;
            EndSlide(s);
            return;
        }
        // The army ray is asked first and a merge ends the step, so an enemy or power-up ahead is
        // not looked at in that case.
        if (const auto other = ArmyAhead(s.army, s)) {
            _slides[slideIndex].done = true;
            Merge(*other, s.army);
            return;
        }
        const Hit obj = ObjectAhead(s.army, s);
        if (obj.kind == Occupant::Enemy) {
            // A goal of 0 stops the army at once, since the speed below only builds up gradually.
            // The slide is not done: when the enemy is gone the ray finds nothing, the goal
            // returns to full speed and the army goes on.
            s.goal = 0;
            if (!(obj == s.hit)) {
                s.hit = obj;
                StartBattle(s.army, obj.index);
            }
        } else if (obj.kind == Occupant::Power) {
            if (!(obj == s.hit)) {
                s.hit = obj;
                PickUp(obj.index, s.army);
            }
        } else if (obj.kind == Occupant::None) {
            s.hit = {};
            s.goal = _t.speed;
        }
        SimArmy& still = _armies[static_cast<std::size_t>(s.army)];
        // The gain is not capped, so the speed may pass the goal for one frame. With a goal of 5
        // and a gain of 2 a frame it runs 2, 4, 6, 5.
        if (s.speed < s.goal) {
            s.speed += _t.acceleration * _t.frameSeconds;
        } else {
            s.speed = s.goal;
        }
        const float advance = _t.frameSeconds * s.speed;
        still.position.x += s.dir.x * advance;
        still.position.z += s.dir.z * advance;
        // The step worked on a copy, so speed, goal and last hit are lost unless they are written
        // back.
        _slides[slideIndex] = s;
    }

    void EndSlide(const Slide& s) {
        SimArmy& a = _armies[static_cast<std::size_t>(s.army)];
        // An army without soldiers is not put on its target and registers nothing there.
        if (a.soldiers <= 0) return;
        // Snapping to the exact centre removes the overshoot or remainder of the last step, so the
        // next slide starts from the tile itself.
        a.position = s.end;
        a.moving = false;
        Occupant& old = _occupants[Index(a.cell)];
        // The cell left behind is cleared only if this army is still registered there, since
        // something else may have taken it over meanwhile.
        if (old.kind == Occupant::Army && old.index == s.army) old = {};
        a.cell = s.target;
        _occupants[Index(s.target)] = {Occupant::Army, s.army};
        const Layout::Tile& tile = _layout.At(s.target);
        if (!KindOf(tile.kind).relaunches) return;
        // `moving` was cleared above, or MoveArmy would refuse the relaunch. If the booster pushes
        // against something that leaves no room, the army simply stays.
        if (const auto push = BoosterMove(tile.value)) MoveArmy(s.army, *push, WorldDirection(*push));
    }

    // The army ahead takes the soldiers and the one that ran into it leaves: 3 running into 5
    // gives 8 and 0. The army ahead stays listed, so a merge cannot empty the list and the outcome
    // need not be checked.
    void Merge(int main, int second) {
        _lastChange = _frame;
        SimArmy& into = _armies[static_cast<std::size_t>(main)];
        SimArmy& from = _armies[static_cast<std::size_t>(second)];
        into.soldiers += from.soldiers;
        from.soldiers = 0;
        Occupant& o = _occupants[Index(from.cell)];
        if (o.kind == Occupant::None || (o.kind == Occupant::Army && o.index == second)) o = {};
        Unlist(second, _frame);
    }

    // Erasing shifts the armies behind it in _list, so a caller that is looping over the list has
    // to stop or allow for that.
    void Unlist(int army, int colliderUntil) {
        SimArmy& a = _armies[static_cast<std::size_t>(army)];
        a.listed = false;
        a.colliderUntil = colliderUntil;
        std::erase(_list, army);
    }

    void PickUp(int power, int army) {
        _lastChange = _frame;
        SimPower& p = _powers[static_cast<std::size_t>(power)];
        SimArmy& a = _armies[static_cast<std::size_t>(army)];
        // An army of 4 becomes 7 with an Add of 3; the other kind doubles it to 8.
        a.soldiers = p.power.kind == PowerKind::Add ? a.soldiers + p.power.add : a.soldiers * 2;
        p.standing = false;
        _occupants[Index(p.power.cell)] = {};
    }

    void StartBattle(int army, int enemy) {
        _lastChange = _frame;
        Battle b;
        b.army = army;
        b.enemy = enemy;
        b.lastFiring = _frame;
        const std::int32_t p = _armies[static_cast<std::size_t>(army)].soldiers;
        const std::int32_t e = _enemies[static_cast<std::size_t>(enemy)].soldiers;
        // Who loses a soldier first depends on the sizes. At 3 against 3 the enemy does: 3-2, 2-2,
        // 2-1, 1-1, and the last exchange kills both. At 5 against 3 the player does: 4-3, 4-2,
        // 3-2, 3-1, 2-1, 2-0.
        b.playerTurn = p == e;
        b.isDraw = p == e;
        b.initialLoss = p < e;
        _battles.push_back(b);
    }

    // An army that merged away has no soldiers left, so its battle ends here too.
    bool Ended(const Battle& b) const {
        const SimArmy& a = _armies[static_cast<std::size_t>(b.army)];
        const SimEnemy& e = _enemies[static_cast<std::size_t>(b.enemy)];
        return a.soldiers <= 0 || e.soldiers <= 0 || (!a.listed && a.colliderUntil < _frame) ||
               (!e.listed && e.colliderUntil < _frame);
    }

    void FightBattles() {
        for (std::size_t i = 0; i < _battles.size() && _outcome == Outcome::Going; ++i) {
            if (Ended(_battles[i])) {
                _battles.erase(_battles.begin() + static_cast<long>(i));
                // KillEnemy does not check the outcome itself; a win is noticed here, when the
                // finished battle is removed.
                CheckEnded();
                continue;
            }
            Fight(_battles[i]);
        }
    }

    void KillPlayer(int army, int count) {
        _lastChange = _frame;
        SimArmy& a = _armies[static_cast<std::size_t>(army)];
        // Capped at the soldiers there are, so a mine worth 10 takes 4 from an army of 4 and the
        // count does not go below zero.
        const std::int32_t kills = std::min(a.soldiers, count);
        if (kills <= 0) return;
        a.soldiers -= kills;
        if (a.soldiers > 0 || !a.listed) return;
        // The dead army's collider stays for deathFrames more frames and keeps blocking the army
        // ray meanwhile.
        Unlist(army, _frame + _t.deathFrames);
        CheckEnded();
    }

    void KillEnemy(int enemy) {
        _lastChange = _frame;
        SimEnemy& e = _enemies[static_cast<std::size_t>(enemy)];
        if (e.soldiers <= 0) return;
        e.soldiers -= 1;
        if (e.soldiers > 0 || !e.listed) return;
        e.listed = false;
        // Its death turns its collider off at once, so the rays look past it.
        e.colliderUntil = _frame - 1;
        _enemyCount -= 1;
        Occupant& o = _occupants[Index(e.cell)];
        // The cell is freed only if this enemy is still the one registered on it.
        if (o.kind == Occupant::Enemy && o.index == enemy) o = {};
    }

    void Fight(Battle& b) {
        const float elapsed = static_cast<float>(_frame - b.lastFiring) * _t.frameSeconds;
        // The first shot waits until both delays have passed since the start; `started` then stays
        // set and later shots wait for shootingDelay alone. The small margin keeps rounding in
        // frames times seconds from pushing a shot back by a frame.
        if (!b.started && elapsed + 1e-4f >= _t.battleDelay) b.started = true;
        if (elapsed + 1e-4f < _t.shootingDelay || !b.started) return;
        const std::int32_t p = _armies[static_cast<std::size_t>(b.army)].soldiers;
        const std::int32_t e = _enemies[static_cast<std::size_t>(b.enemy)].soldiers;
        if (p <= 0 || e <= 0) return;
        if (b.isDraw && p == 1 && e == 1) {
            // The defender fires first, then the attacker, already dead.
            if (b.playerTurn) {
                KillPlayer(b.army, 1);
                KillEnemy(b.enemy);
            } else {
                KillEnemy(b.enemy);
                KillPlayer(b.army, 1);
            }
            return;
        }
        // At 3 against 5 the counts run 2-5, 2-4, 1-4, 1-3, and here the last soldier falls but
        // still takes one enemy along, leaving 2.
        if (b.initialLoss && p == 1 && !b.playerTurn) {
            // The enemy's last shot at the player's last soldier, and that soldier's reply.
            KillPlayer(b.army, 1);
            KillEnemy(b.enemy);
            return;
        }
        if (b.playerTurn) {
            KillEnemy(b.enemy);
        } else {
            KillPlayer(b.army, 1);
        }
        b.playerTurn = !b.playerTurn;
        b.lastFiring = _frame;
    }

    // A mine goes off once, for the first army in list order that is closer than both radii
    // together, and kills as many soldiers as its tile's value. Standing armies set it off as well
    // as moving ones.
    void SetOffMines() {
        const float reach = _t.colliderRadius + _t.mineRadius;
        for (const Cell c : _layout.Mines()) {
            const auto i = Index(c);
            if (_spent.test(i)) continue;
            const Vec at = Of(_layout.World(c));
            for (const int army : _list) {
                if (SqrDistance(_armies[static_cast<std::size_t>(army)].position, at) >= reach * reach) continue;
                _spent.set(i);
                // The army may leave the list here; the loop ends at once.
                KillPlayer(army, _layout.At(c).value);
                break;
            }
        }
    }

    // Blades and obstacles cut down the soldiers they touch wherever they stand, which the rules
    // cannot know; an army that comes near a track makes the move the game's to play.
    void CheckHazards() {
        // Nothing is left to find out once the move is inexact, and a layout without moving
        // hazards cannot make it so here.
        if (!_exact || !_layout.HasMovingHazards()) return;
        const auto near = [&](const Track& t) {
            const Point a = _layout.World(t.from);
            const Point b = _layout.World(t.to);
            // The track becomes a rectangle widened on each side: one running from x 2 to 5 with a
            // reach of 1 covers 1 to 6. Any listed army inside it counts, wherever the hazard is
            // at that moment.
            const float minX = std::min(a.x, b.x) - _t.hazardReach;
            const float maxX = std::max(a.x, b.x) + _t.hazardReach;
            const float minZ = std::min(a.z, b.z) - _t.hazardReach;
            const float maxZ = std::max(a.z, b.z) + _t.hazardReach;
            return std::any_of(_list.begin(), _list.end(), [&](int i) {
                const Vec p = _armies[static_cast<std::size_t>(i)].position;
                return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ;
            });
        };
        if (std::any_of(_layout.Blades().begin(), _layout.Blades().end(), near) ||
            std::any_of(_layout.Obstacles().begin(), _layout.Obstacles().end(), near)) {
            Inexact("a blade or obstacle near an army");
        }
    }

    // Where the rules hang on the game's clock: a battle that ends in an exchange of last soldiers
    // while other armies are on their way, two battles against one enemy, and armies on their
    // way in different directions whose ways come within reach of each other, since where they
    // meet depends on when each set out.
    void CheckTiming() {
        for (std::size_t i = 0; i < _battles.size() && _exact; ++i) {
            const Battle& b = _battles[i];
            for (std::size_t j = i + 1; j < _battles.size(); ++j) {
                if (_battles[j].enemy == b.enemy) Inexact("two battles against one enemy");
            }
            // Only battles that the player entered with as many soldiers as the enemy or fewer end
            // in that exchange.
            if (!b.isDraw && !b.initialLoss) continue;
            const Box fighting = At(_armies[static_cast<std::size_t>(b.army)].position);
            const Box enemy = At(Of(_layout.World(_enemies[static_cast<std::size_t>(b.enemy)].cell)));
            for (const Slide& s : _slides) {
                if (s.done || s.army == b.army) continue;
                if (Meet(Way(s), fighting) || Meet(Way(s), enemy))
                    Inexact("a battle of last soldiers while others move");
            }
        }
        for (std::size_t i = 0; i < _slides.size() && _exact; ++i) {
            if (_slides[i].done) continue;
            for (std::size_t j = i + 1; j < _slides.size() && _exact; ++j) {
                // Slides in the same direction are left out; only different directions count as
                // crossing.
                if (_slides[j].done || SameWay(_slides[i], _slides[j])) continue;
                if (WaysMeet(_slides[i], _slides[j])) Inexact("armies crossing ways");
            }
        }
    }

    // Exact comparison of floats works here because each direction is copied from the same table
    // in WorldDirection.
    static bool SameWay(const Slide& a, const Slide& b) { return a.dir.x == b.dir.x && a.dir.z == b.dir.z; }

    // A stretch of the ground, and what is left of an army's way: from where it is to its target.
    struct Box {
        Vec lo;
        Vec hi;
    };
    static Box At(Vec p) { return {p, p}; }
    Box Way(const Slide& s) const {
        const Vec p = _armies[static_cast<std::size_t>(s.army)].position;
        return {{std::min(p.x, s.end.x), std::min(p.z, s.end.z)}, {std::max(p.x, s.end.x), std::max(p.z, s.end.z)}};
    }

    // Whether two stretches come within a ray's reach of each other.
    bool Meet(const Box& a, const Box& b) const {
        const float reach = _t.objectRayDistance + 2.0f * _t.colliderRadius;
        // The gap along x is 0 where the stretches overlap. For 0 to 2 against 5 to 6 it is 3, and
        // with no gap along z they meet only if the reach is more than 3.
        const float dx = std::max({0.0f, b.lo.x - a.hi.x, a.lo.x - b.hi.x});
        const float dz = std::max({0.0f, b.lo.z - a.hi.z, a.lo.z - b.hi.z});
        return dx * dx + dz * dz < reach * reach;
    }

    bool WaysMeet(const Slide& a, const Slide& b) const { return Meet(Way(a), Way(b)); }

    // The first reason is kept, and nothing turns _exact back on. `why` is stored as a bare
    // pointer that goes out with the result, so it must be a string literal or live as long.
    void Inexact(const char* why) {
        if (_exact) _why = why;
        _exact = false;
    }

    // The first decision stands. With the last army and the last enemy both gone the result is
    // Lost, as a win needs an army left.
    void CheckEnded() {
        if (_outcome != Outcome::Going) return;
        if (!_list.empty() && _enemyCount == 0) {
            _outcome = Outcome::Won;
        } else if (_list.empty()) {
            _outcome = Outcome::Lost;
        }
    }

    // Armies come out in list order, which is the order in which the next swipe will move them.
    // One still on its way when the play stopped is reported on the cell its slide set out from,
    // since `cell` changes only in EndSlide.
    Board Finish() const {
        Board out;
        out.layout = _board.layout;
        for (const int i : _list) {
            const SimArmy& a = _armies[static_cast<std::size_t>(i)];
            out.armies.push_back({a.cell, a.soldiers});
        }
        for (const SimEnemy& e : _enemies) {
            if (e.listed) out.enemies.push_back({e.cell, e.soldiers});
        }
        for (const SimPower& p : _powers) {
            if (p.standing) out.powerUps.push_back(p.power);
        }
        out.spentMines = _spent;
        out.hazardFrames = _board.hazardFrames + static_cast<std::uint32_t>(_frame);
        return out;
    }

    const Board& _board;
    const Layout& _layout;
    const MoveTuning& _t;
    std::vector<SimArmy> _armies;
    // The armies still in play, as indices into _armies, in the order a swipe moves them.
    std::vector<int> _list;
    std::vector<SimEnemy> _enemies;
    int _enemyCount = 0;
    std::vector<SimPower> _powers;
    // One slot for each cell, so registering a piece replaces whatever was there. A sliding army
    // stays registered on its starting cell until it arrives.
    std::array<Occupant, kCells> _occupants{};
    std::bitset<kCells> _spent;
    std::vector<Slide> _slides;
    std::vector<Battle> _battles;
    int _frame = 0;
    // Set by merges, pick-ups, the start of a battle and shots or mines; Endless measures from it.
    int _lastChange = 0;
    Outcome _outcome = Outcome::Going;
    bool _exact = true;
    const char* _why = "";
};

}  // namespace

Outcome OutcomeOf(const Board& board) {
    // Armies are tested first, so a board with neither side left is Lost, in line with
    // Model::CheckEnded.
    if (board.armies.empty()) return Outcome::Lost;
    if (board.enemies.empty()) return Outcome::Won;
    return Outcome::Going;
}

MoveResult ApplyMove(const Board& board, Move move) {
    // Model needs a layout, and a decided board has nothing left to play. The board then comes
    // back as it was, with its outcome filled in.
    if (!board.layout || OutcomeOf(board) != Outcome::Going) {
        MoveResult same;
        same.board = board;
        same.outcome = OutcomeOf(board);
        return same;
    }
    // Static, so the reference that Model keeps stays valid.
    static constexpr MoveTuning kTuning;
    return Model(board, kTuning).Play(move);
}

}  // namespace Quillmarch::rules
