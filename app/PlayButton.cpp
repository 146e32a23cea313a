/*
 * Starts a level by driving the title screen through scripted pointer input rather than by calling
 * the game directly. It looks up the scene objects, runs frames until the loading screen is gone,
 * queues a tap, then runs frames until the game state reads Playing.
 */
#include "app/PlayButton.h"

#include "core/BusLink.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "presentation/UIController.h"

namespace Quillmarch::app {

bool PressPlayButton(engine::Engine& engine, float frameSeconds, float maxSeconds, std::string& problem) {
    engine::Scene* scene = engine.scene();
    UIController* ui = scene ? scene->FindComponent<UIController>() : nullptr;
    engine::GameObject* title = ui ? ui->menuTitleScreen.Get() : nullptr;
    engine::GameObject* button = scene ? scene->Find("PlayButton") : nullptr;
    engine::RectTransform* rect = button ? engine::RectTransform::Of(*button) : nullptr;
    // A non-null title implies a scene and a UIController, so the lambdas may dereference both
    // title and ui.
    if (!title || !rect) {
        problem = "the game scene has no title screen with a \"Play\" button";
        return false;
    }
    engine::Context& context = engine.context();
    const auto started = [&] {
        return !title->activeSelf() &&
               BusLink(EventManager::Instance(context)).Ask(&EventManager::OnGetGameState) == GameState::Playing;
    };
    // Presses while the cover fades are ignored, as they are for a player.
    engine.RunFor(maxSeconds, frameSeconds, [&] { return !ui->IsLoadingScreen(); });
    // Taken after the wait, so the tap aims at where the button lies now.
    const engine::Vec2 at = rect->screenRect().center();
    engine::ScriptedPointer& pointer = context.input.scriptedPointer;
    using Kind = engine::ScriptedPointer::Change::Kind;
    pointer.QueueFrame({{Kind::Move, at}, {Kind::Press, at}});
    pointer.QueueFrame({{Kind::Release, at}});
    engine.RunFor(maxSeconds, frameSeconds, started);
    // Asked again because the run may also have ended on its time limit.
    if (!started()) {
        problem = "pressing \"Play\" did not start the level";
        return false;
    }
    return true;
}

}  // namespace Quillmarch::app
