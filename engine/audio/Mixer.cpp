/*
 * Mixes overlapping clips, one block per Mix call. Play only queues voices; Mix reads them,
 * advances the sample count `_mixed` and drops the finished ones. `_mixed` is the clock for both
 * the retrigger rule and the age of voices, so time stands still between Mix calls.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Mixer(int sampleRate) : _sampleRate(std::max(sampleRate, 1)) {}

void Mixer::Define(int kind, std::vector<float> clip, float gain, int maxVoices) {
    if (kind < 0) return;
    // Kinds that the resize adds in between have empty clips, and so stay undefined.
    if (static_cast<std::size_t>(kind) >= _kinds.size()) _kinds.resize(static_cast<std::size_t>(kind) + 1);
    Kind& k = _kinds[static_cast<std::size_t>(kind)];
    k.clip = std::move(clip);
    k.gain = gain;
    k.maxVoices = std::max(maxVoices, 1);
}

bool Mixer::Defined(int kind) const {
    return kind >= 0 && static_cast<std::size_t>(kind) < _kinds.size() &&
           !_kinds[static_cast<std::size_t>(kind)].clip.empty();
}

void Mixer::Play(int kind) {
    if (_muted || !Defined(kind)) return;
    Kind& k = _kinds[static_cast<std::size_t>(kind)];
    const auto retrigger = static_cast<long long>(retriggerSeconds * static_cast<float>(_sampleRate));
    // At 22050 Hz and 0.03 s, a repeat fewer than 661 samples after the last start is dropped.
    if (_mixed - k.lastStart < retrigger) return;
    k.lastStart = _mixed;
    int same = 0;
    auto oldest = _voices.end();
    for (auto it = _voices.begin(); it != _voices.end(); ++it) {
        if (it->kind != kind) continue;
        ++same;
        if (oldest == _voices.end() || it->started < oldest->started) oldest = it;
    }
    // maxVoices is at least 1, so reaching it means `oldest` was found.
    if (same >= k.maxVoices) _voices.erase(oldest);
    _voices.push_back({kind, 0, _mixed});
}

void Mixer::setMuted(bool muted) {
    _muted = muted;
    if (muted) _voices.clear();
}

void Mixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    _mixed += static_cast<long long>(out.size());
    if (_voices.empty()) return;
    // Each voice is quieter the more play together; the level glides there, never jumps.
    const float target = 1.0f / std::sqrt(static_cast<float>(_voices.size()));
    // At 22050 Hz each sample closes 1/220.5 of the gap; four voices aim at a level of 0.5.
    const float glide = 1.0f / (0.01f * static_cast<float>(_sampleRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        _level += (target - _level) * glide;
        float sum = 0;
        for (Voice& v : _voices) {
            const Kind& k = _kinds[static_cast<std::size_t>(v.kind)];
            // A clip that ends inside the block adds nothing more; its voice is erased only after
            // the block.
            if (v.position < k.clip.size()) sum += k.clip[v.position++] * k.gain;
        }
        // A soft limit rather than a hard clip.
        out[i] = std::tanh(sum * _level);
    }
    std::erase_if(
        _voices, [this](const Voice& v) { return v.position >= _kinds[static_cast<std::size_t>(v.kind)].clip.size(); });
}

}  // namespace engine
