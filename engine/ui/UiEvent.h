#pragma once

#include <functional>
#include <vector>

namespace engine {

// The listeners of a UI control's event (a button's click, a field's edit), called in the
// order they were added. A listener added or removed during a call counts from the next one.
template <class... Args>
class UiEvent {
public:
    void AddListener(std::function<void(Args...)> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t listenerCount() const { return _listeners.size(); }
    void Invoke(Args... args) const {
        const auto snapshot = _listeners;
        for (const auto& listener : snapshot) listener(args...);
    }

private:
    std::vector<std::function<void(Args...)>> _listeners;
};

}  // namespace engine
