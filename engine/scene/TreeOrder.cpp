/*
 * Orders two objects of one scene by turning each into a list of sibling indices, from its root
 * down, and comparing the two lists.
 */
#include "engine/scene/TreeOrder.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

std::size_t IndexIn(const std::vector<GameObject*>& siblings, const GameObject& object) {
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), &object) - siblings.begin());
}

// The place of each object from the root down among its siblings.
std::vector<std::size_t> PathOf(const GameObject& object) {
    std::vector<std::size_t> path;
    const GameObject* o = &object;
    for (; o->parent(); o = o->parent()) path.push_back(IndexIn(o->parent()->children(), *o));
    path.push_back(IndexIn(o->scene().roots(), *o));
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

bool ComesBefore(const GameObject& a, const GameObject& b) {
    if (&a == &b) return false;
    // Vector comparison is lexicographic and puts a prefix first: a parent {0} precedes its child
    // {0, 2}, which precedes the next root {1}.
    return PathOf(a) < PathOf(b);
}

}  // namespace engine
