#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;

// Object templates (prefabs): named builder functions. A builder makes the template's root
// object, with its children and components, under `parent` and answers it.
class Templates {
public:
    using Builder = std::function<GameObject&(Scene& scene, GameObject* parent)>;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    // Null when no template has this name.
    const Builder* Find(std::string_view name) const;

private:
    std::map<std::string, Builder, std::less<>> _builders;
};

}  // namespace engine
