/*
 * Owns the top-level tweens of a scene and steps them once per Advance. Tweens are added at the
 * back, and killed or completed ones stay in the list until Compact drops them after the step. A
 * sequence takes a tween out through Adopt, which leaves an empty slot, so loops over the list
 * test for null.
 */
#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/services/Log.h"
#include "engine/time/Clock.h"

namespace engine {

TweenEngine::TweenEngine(const Clock& clock, Log* log) : _clock(clock), _log(log) {}

TweenEngine::~TweenEngine() { KillAll(); }

Sequence& TweenEngine::CreateSequence() {
    auto sequence = std::make_unique<Sequence>(TweenKey{}, *this);
    Sequence& ref = *sequence;
    Add(std::move(sequence));
    return ref;
}

void TweenEngine::Add(std::unique_ptr<Tween> tween) { _tweens.push_back(std::move(tween)); }

std::unique_ptr<Tween> TweenEngine::Adopt(Tween& tween) {
    // New tweens sit at the back.
    for (auto it = _tweens.rbegin(); it != _tweens.rend(); ++it) {
        // Erasing here would shift the indices of a loop that is running a callback.
        if (it->get() == &tween) return std::move(*it);  // the empty slot goes in Compact
    }
    return nullptr;
}

int TweenEngine::KillTarget(const Object& target, bool complete) {
    int killed = 0;
    // By index: completing runs callbacks, which may add tweens.
    const std::size_t count = _tweens.size();
    // Tweens added meanwhile lie beyond `count` and are not visited. The slot is looked up anew
    // each time because adding may move the list's storage.
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = _tweens[i].get();
        if (t && t->IsActive() && t->Targets(target)) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenEngine::KillTarget(const Transform& transform, bool complete) {
    return KillTarget(transform.gameObject(), complete);
}

void TweenEngine::KillAll() {
    for (auto& t : _tweens) {
        if (t) t->_killed = true;
    }
    // During a step the flags are enough: Advance skips killed tweens and Compact deletes them
    // afterwards, so the tween whose callback called this is not destroyed while it runs.
    if (_advancing) return;
    // Moved out first: a dying callback's captures may reach back into the engine.
    auto doomed = std::move(_tweens);
    _tweens.clear();
    doomed.clear();
}

bool TweenEngine::IsTweening(const Object& target) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const auto& t) { return t && t->IsActive() && t->Targets(target); });
}

bool TweenEngine::IsTweening(const Transform& transform) const { return IsTweening(transform.gameObject()); }

int TweenEngine::ActiveCount() const {
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t && t->IsActive(); }));
}

void TweenEngine::Advance(float deltaTime) {
    // A callback that calls Advance would otherwise step tweens from inside their own update.
    if (_advancing) return;
    _advancing = true;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = _tweens[i].get();
        if (!t || t->_killed || t->_completed) continue;
        // Tested before the pause, so a paused tween whose object is gone is still dropped,
        // without callbacks.
        if (!t->TargetsAlive()) {
            t->_killed = true;
            continue;
        }
        if (t->_paused) continue;
        t->Update(t->_unscaled ? _clock.unscaledDeltaTime() : deltaTime);
    }
    _advancing = false;
    Compact();
}

void TweenEngine::Compact() {
    std::vector<std::unique_ptr<Tween>> done;
    for (auto& t : _tweens) {
        // Only moved here, not destroyed: destructors of captured objects may call the engine, so
        // they run at the end, once the list is whole again.
        if (t && (t->_killed || t->_completed)) done.push_back(std::move(t));
    }
    std::erase(_tweens, nullptr);
    done.clear();
}

void TweenEngine::Warn(const char* message) const {
    if (_log) _log->Warning(std::string("Tween: ") + message);
}

}  // namespace engine
