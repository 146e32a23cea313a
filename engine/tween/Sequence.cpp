/*
 * Plays tweens and callbacks along one shared timeline. The building calls take ownership of a
 * tween through Take and file it by start time through Put, lengthening the loop as needed. During
 * play, Render turns a loop position into a timeline time and PlayTo moves there from the last
 * time, seeking the tweens and firing the callbacks it passes in either direction. All building
 * must be done before the sequence starts or is nested.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenEngine.h"

namespace engine {

// A callback has no tween, so it ends where it starts.
double Sequence::Entry::end() const { return start + (tween ? tween->FullDuration() : 0.0); }

Sequence::Sequence(TweenKey, TweenEngine& engine) : TweenOptions<Sequence>(engine, 0.0f, nullptr) {
    // Linear leaves the timeline unwarped, so entries play at the times they were given; another
    // curve bends the whole sequence in Render.
    Tween::SetEase(Ease::Linear);
}

Sequence::~Sequence() = default;

bool Sequence::CanChange() const {
    // PlayTo walks the entries with iterators and references, which an insertion during play would
    // invalidate.
    if (!started() && !IsNested() && IsActive()) return true;
    engine().Warn("a sequence cannot change once it plays, is nested or was killed");
    return false;
}

std::unique_ptr<Tween> Sequence::Take(Tween& tween) {
    if (!CanChange()) return nullptr;
    // The tween must not have begun, not even its delay, because its start is about to be measured
    // on this timeline instead.
    const bool fresh = &tween.engine() == &engine() && !tween.IsNested() && !tween.started() &&
                       tween._delayElapsed == 0 && tween.IsActive() && &tween != this;
    std::unique_ptr<Tween> owned = fresh ? engine().Adopt(tween) : nullptr;
    if (!owned) {
        engine().Warn("only a new tween of the same scene that plays on its own can join a sequence");
        return nullptr;
    }
    if (owned->_loops < 0) {
        engine().Warn("a tween that loops for ever plays its loop once inside a sequence");
        owned->_loops = 1;
    }
    owned->_parent = this;
    return owned;
}

void Sequence::Put(double at, std::unique_ptr<Tween> tween) {
    // Take gives null for a refused tween, so the sequence stays as it was.
    if (!tween) return;
    Entry entry;
    // The delay becomes part of the start and is then cleared so it is not waited for twice:
    // placed at 2 with a delay of 0.5, the tween starts at 2.5.
    entry.start = at + tween->_delay;
    tween->_delay = 0;
    entry.tween = std::move(tween);
    SetDuration(std::max(LoopDuration(), entry.end()));
    // Remembers the place before the delay was added, so a tween joined next starts at 2 in that
    // case, not 2.5.
    _lastPlaced = at;
    // Kept in order of start, so a step meets the entries in the order it passes them.
    const auto it = std::upper_bound(_entries.begin(), _entries.end(), entry.start,
                                     [](double s, const Entry& e) { return s < e.start; });
    _entries.insert(it, std::move(entry));
}

void Sequence::Shift(double seconds) {
    for (Entry& e : _entries) e.start += seconds;
    SetDuration(LoopDuration() + seconds);
    _lastPlaced += seconds;
}

Sequence& Sequence::Append(Tween& tween) {
    Put(LoopDuration(), Take(tween));
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Put(_lastPlaced, Take(tween));
    return *this;
}

Sequence& Sequence::Prepend(Tween& tween) {
    std::unique_ptr<Tween> owned = Take(tween);
    if (!owned) return *this;
    // Room is made before placing: a delay of 0.5 and a length of 1 move everything else 1.5
    // later. Taking the tween first means a refused one shifts nothing.
    Shift(owned->_delay + owned->FullDuration());
    Put(0, std::move(owned));
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween& tween) {
    Put(std::max(0.0f, atTime), Take(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A gap is only extra length with no entry, so Join still lines up with the last tween placed.
    if (CanChange()) SetDuration(LoopDuration() + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (CanChange()) Shift(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    return InsertCallback(static_cast<float>(LoopDuration()), std::move(callback));
}

Sequence& Sequence::InsertCallback(float atTime, Callback callback) {
    if (!CanChange()) return *this;
    Entry entry;
    entry.start = std::max(0.0f, atTime);
    entry.callback = std::move(callback);
    SetDuration(std::max(LoopDuration(), entry.start));
    const auto it = std::upper_bound(_entries.begin(), _entries.end(), entry.start,
                                     [](double s, const Entry& e) { return s < e.start; });
    _entries.insert(it, std::move(entry));
    return *this;
}

void Sequence::Render(int loop, double loopPosition) {
    const double length = LoopDuration();
    // In a backwards loop of length 4, position 1 is time 3 on the timeline.
    double time = Backwards(loop) ? length - loopPosition : loopPosition;
    // Curves such as Back overshoot, so the eased time is held within the loop.
    if (ease() != Ease::Linear) time = std::clamp(Progress(loop, loopPosition) * length, 0.0, length);
    PlayTo(time);
}

void Sequence::BeginLoop(int /*loop*/) {
    if (loopType() == LoopType::Yoyo) return;  // turns round where it stands
    // Restart: everything back to its start, latest first, so the earliest start value wins.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->tween && it->tween->started()) {
            it->tween->Seek(0);
            // Seeking can lead to this sequence being stopped, so it is checked after each entry.
            if (!Alive()) return;
        }
    }
    // Below 0, so callbacks placed at 0 count as ahead and fire again in the new loop.
    _time = -1;
}

void Sequence::PlayTo(double time) {
    const double from = _time;
    _time = time;
    if (time >= from) {
        for (Entry& e : _entries) {
            // Sorted starts mean nothing later can have been reached either.
            if (e.start > time) break;
            if (e.tween) {
                // A tween that ended before the last time is skipped, but one passed whole in this
                // step is still sought: going from 1 to 5, a tween starting at 2 gets 3.
                if (e.end() < from) continue;
                e.tween->Seek(time - e.start);
            } else {
                // Fires when from < start <= time, so a callback at 2 fires on the step from 1 to
                // 2 and not again on the step from 2 to 3.
                if (e.start <= from) continue;
                Fire(e.callback);
            }
            if (!Alive()) {
                // Stopped by a callback: resume from here when asked to finish.
                _time = std::max(from, e.start);
                return;
            }
        }
        return;
    }
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        Entry& e = *it;
        // This skips instead of stopping, since ends are not sorted: an early, long tween may
        // still cover the time.
        if (e.end() < time) continue;
        if (e.tween) {
            if (e.start > from) continue;
            e.tween->Seek(time - e.start);
        } else {
            // Going back, the starting time is left out and the arrival time counts, so each
            // crossing fires once.
            if (e.start >= from) continue;
            Fire(e.callback);
        }
        if (!Alive()) {
            // If a callback at 3 stops a run from 5 down to 0, the time stays at 3 and resuming
            // backwards does not fire it again.
            _time = std::min(from, e.end());
            return;
        }
    }
}

bool Sequence::TargetsAlive() const {
    if (!Tween::TargetsAlive()) return false;
    // One nested tween with a lost target is enough to make the whole sequence answer false.
    return std::all_of(_entries.begin(), _entries.end(),
                       [](const Entry& e) { return !e.tween || e.tween->TargetsAlive(); });
}

bool Sequence::Targets(const Object& object) const {
    if (Tween::Targets(object)) return true;
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.tween && e.tween->Targets(object); });
}

}  // namespace engine
