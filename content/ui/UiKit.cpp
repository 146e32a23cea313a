/*
 * Provides the builders that the screens are assembled from. Element creates a child with a
 * rectangle, Fill stretches one over its parent, and Paint and Write add an image or a text to it.
 * MakeButton combines these with a press listener and the tap sound. The references returned are
 * to components owned by the scene's objects, so callers adjust them in place.
 */
#include "content/ui/UiKit.h"

#include "content/looks/GameSounds.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace Quillmarch::content::ui {

// Reuses the scene's event system if there is one, so several canvases can be made without adding
// a second.
engine::UiEventSystem& EnsureEventSystem(engine::Scene& scene) {
    if (engine::UiEventSystem* existing = engine::UiEventSystem::Find(scene)) return *existing;
    return scene.CreateObject("EventSystem").AddComponent<engine::UiEventSystem>();
}

engine::Canvas& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    EnsureEventSystem(scene);
    engine::GameObject& root = scene.CreateObject(name);
    root.setLayer(engine::Layers::kUI);
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    // Gives the canvas the same minimum that the buttons are sized by, so the two stay in step.
    canvas.minTouchUnits = kMinTouchSize;
    return canvas;
}

engine::RectTransform& Element(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                               engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& object = parent.scene().CreateObject(name, &parent);
    object.setLayer(engine::Layers::kUI);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchor(anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// On a stretched rectangle sizeDelta is the difference from the parent's size, hence the negative
// value: an inset of 8 in a parent of 126 leaves 110.
engine::RectTransform& Fill(engine::GameObject& parent, const std::string& name, float inset) {
    engine::RectTransform& rect = Element(parent, name, {}, {}, {});
    rect.Stretch();
    rect.sizeDelta = {-2 * inset, -2 * inset};
    return rect;
}

engine::Image& Paint(engine::RectTransform& element, engine::Color color, engine::ImageShape shape,
                     float cornerRadius) {
    auto& image = element.gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.shape = shape;
    image.cornerRadius = cornerRadius;
    return image;
}

engine::Text& Write(engine::RectTransform& element, const std::string& text, float fontSize, engine::Color color) {
    auto& label = element.gameObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    // Labels usually lie over a button, and one that took presses would keep them from it.
    label.raycastTarget = false;
    return label;
}

// Puts the text on a child of its own, so the element can carry an image as well. Code that needs
// the element back from the label takes the label's parent.
engine::Text& Caption(engine::RectTransform& element, const std::string& text, float fontSize, engine::Color color) {
    engine::Text& label = Write(Fill(element.gameObject(), "Caption"), text, fontSize, color);
    label.autoSize = true;
    return label;
}

void PaintRoundButton(engine::RectTransform& element) {
    Paint(element, palette::kRim, engine::ImageShape::Circle);
    Paint(Fill(element.gameObject(), "Face", kRimWidth), palette::kWhite, engine::ImageShape::Circle).raycastTarget =
        false;
}

// Adds a listener beside any others on the button, so calling it twice would play the sound twice.
// The handle guards against a button that is already gone.
void AddTapSound(engine::Button& button) {
    button.onClick.AddListener([b = engine::Handle<engine::Button>(&button)] {
        if (b) PlaySound(b->context(), GameSound::Tap);
    });
}

engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, engine::Color color, const std::string& caption,
                           std::function<void()> onClick, float captionSize) {
    engine::RectTransform& rect = Element(parent, name, anchor, position, size);
    // The rim is the button's own image, drawn first; the face lies on it, grown and shrunk with it.
    Paint(rect, palette::kRim, engine::ImageShape::RoundedRectangle, 36 + kRimWidth);
    // The face's radius of 36 plus the rim's width gives the outer radius of 44, which keeps the
    // rim equally wide round the corners. The level select looks this child up by the name "Face".
    Paint(Fill(rect.gameObject(), "Face", kRimWidth), color, engine::ImageShape::RoundedRectangle, 36).raycastTarget =
        false;
    // An empty caption makes no label at all, which leaves room for callers that add their own
    // text.
    if (!caption.empty()) Caption(rect, caption, captionSize);
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    AddTapSound(button);
    button.onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace Quillmarch::content::ui
