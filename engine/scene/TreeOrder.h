#pragma once

namespace engine {

class GameObject;

// Whether `a` comes before `b` in a depth-first walk of their scene: roots and siblings in
// order, parents before their children.
bool ComesBefore(const GameObject& a, const GameObject& b);

}  // namespace engine
