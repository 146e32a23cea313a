#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Image.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class RectTransform;
class Scene;
class Text;
class UiEventSystem;
}  // namespace engine

// Small builders for the game's screens, so that each screen reads as its layout.
namespace Quillmarch::content::ui {

// The game's colours: deep navy and white, with one warm and one fresh accent. Button colours are
// deep enough for white captions, and every button sits on a navy rim, so that it stands out on
// every ground colour.
namespace palette {
inline constexpr engine::Color kNavy{0.086f, 0.11f, 0.2f, 1};
inline constexpr engine::Color kPanel{0.13f, 0.16f, 0.28f, 0.96f};
inline constexpr engine::Color kShade{0.05f, 0.06f, 0.12f, 0.55f};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kSoftWhite{0.86f, 0.9f, 1, 1};
inline constexpr engine::Color kGreen{0.1f, 0.56f, 0.28f, 1};
inline constexpr engine::Color kOrange{0.86f, 0.38f, 0.04f, 1};
inline constexpr engine::Color kRed{0.82f, 0.18f, 0.22f, 1};
inline constexpr engine::Color kBlue{0.24f, 0.52f, 0.96f, 1};
inline constexpr engine::Color kBlueDeep{0.14f, 0.32f, 0.66f, 1};
inline constexpr engine::Color kOutline{0.05f, 0.06f, 0.14f, 0.85f};
inline constexpr engine::Color kRim{0.05f, 0.06f, 0.14f, 1};
}  // namespace palette

// Width of the rim round every button, in canvas units.
inline constexpr float kRimWidth = 8;
// The smallest side of anything pressable; every canvas keeps it at 48 dp or more on the screen.
inline constexpr float kMinTouchSize = 126;

// A root canvas, with the scene's event system made alongside if it has none yet.
engine::Canvas& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder);
engine::UiEventSystem& EnsureEventSystem(engine::Scene& scene);

// A child element with both anchors at `anchor` (0,0 lower left, 1,1 upper right).
engine::RectTransform& Element(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                               engine::Vec2 position, engine::Vec2 size);
// A child element filling its parent, less `inset` on every side.
engine::RectTransform& Fill(engine::GameObject& parent, const std::string& name, float inset = 0);

engine::Image& Paint(engine::RectTransform& element, engine::Color color,
                     engine::ImageShape shape = engine::ImageShape::Rectangle, float cornerRadius = 0);
// A text label on the element itself.
engine::Text& Write(engine::RectTransform& element, const std::string& text, float fontSize,
                    engine::Color color = palette::kWhite);
// A label filling the element, shrinking with it.
engine::Text& Caption(engine::RectTransform& element, const std::string& text, float fontSize,
                      engine::Color color = palette::kWhite);
// A round icon button's look: a white face on a navy rim, which stands out from every ground
// colour and sky where a white circle alone would not (WCAG's 3:1 for controls). The rim is the
// element's own image, so it is what a press hits.
void PaintRoundButton(engine::RectTransform& element);
// The tick every button makes when pressed.
void AddTapSound(engine::Button& button);
// A rounded button on a navy rim with a caption that runs `onClick` and ticks.
engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, engine::Color color, const std::string& caption,
                           std::function<void()> onClick, float captionSize = 64);

}  // namespace Quillmarch::content::ui
