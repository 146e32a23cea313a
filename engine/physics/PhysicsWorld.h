#pragma once

namespace engine {

class Context;

// The physics of one scene on the ground plane.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Context& context) : _context(context) {}
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float /*seconds*/) {}

private:
    [[maybe_unused]] Context& _context;
};

}  // namespace engine
