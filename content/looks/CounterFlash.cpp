#include "content/looks/CounterFlash.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/Context.h"
#include "engine/graphics/TextLabel3D.h"

namespace Quillmarch::content {

namespace {

// The counter's number, or -1 for any other text ("x2", nothing).
int Number(const std::string& text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : -1;
}

}  // namespace

void CounterFlash::Start() {
    if (const engine::TextLabel3D* l = label.Get()) {
        _color = l->color;
        _last = Number(l->text);
    }
}

void CounterFlash::Update() {
    engine::TextLabel3D* l = label.Get();
    if (!l) return;
    const int now = Number(l->text);
    // A loss during a flash holds it rather than starting another, and a flash lasts a third of
    // a second at least: the counter flashes at most three times a second, and never with less
    // motion asked for.
    const float length = std::max(flashSeconds, kShortestFlashSeconds);
    if (now >= 0 && _last >= 0 && now < _last && !context().comfort.reduceMotion) _left = length;
    if (now >= 0) _last = now;
    if (_left <= 0) return;
    _left = std::max(0.0f, _left - context().clock.deltaTime());
    // The alpha is the death fade's.
    const float alpha = l->color.a;
    l->color = engine::Color::Lerp(_color, lossColor, _left / length);
    l->color.a = alpha;
}

}  // namespace Quillmarch::content
