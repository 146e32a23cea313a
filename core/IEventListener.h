#pragma once

namespace Quillmarch {

// A component that listens on the bus.
class IEventListener {
public:
    virtual ~IEventListener() = default;
    // Subscribes each of the component's handlers to its event.
    virtual void SubscribeToEvents() = 0;
    // Removes exactly the subscriptions SubscribeToEvents made.
    virtual void UnsubscribeToEvents() = 0;
};

}  // namespace Quillmarch
