/*
 * Builds the game objects of both armies, their soldiers and the two power-ups from registered
 * builder functions. SetUpArmies loads the settings, defines the layers and then registers the
 * builders, in that order, because registration looks the layer numbers up by name once and the
 * builders keep the resulting numbers. The two animator controllers and the settings are likewise
 * made once and shared by the objects built later. A builder creates its root under the given
 * parent, adds children, colliders, effects and behaviours through the helpers in the unnamed
 * namespace, and returns the root.
 */
#include "content/templates/ArmyTemplates.h"

#include <utility>

#include "armies/CounterLabel.h"
#include "armies/EnemySoldier.h"
#include "armies/PlayerSoldier.h"
#include "armies/SoldierSettings.h"
#include "content/Game.h"
#include "content/looks/CounterFlash.h"
#include "content/looks/FadeOnDeath.h"
#include "content/looks/GameSounds.h"
#include "content/looks/HitFeedback.h"
#include "content/looks/SoldierLooks.h"
#include "content/looks/SoundCues.h"
#include "core/PartNames.h"
#include "engine/Context.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "presentation/CelebrationScript.h"

namespace Quillmarch::content {

namespace {

using engine::GameObject;
using engine::Scene;
using Controller = std::shared_ptr<const engine::AnimatorController>;

// Radius of the trigger that the movement's rays find on an army or power-up; the army ray
// merges a moving army once it comes this close to the next one's centre (plus its ray length).
constexpr float kArmyColliderRadius = 0.35f;
// The floating counter, above and a little behind its army as seen from the camera, so that it
// hides no soldier's head.
constexpr engine::Vec3 kCounterOffset{0, 1.0f, 0.3f};

// An army's root: alive until "IsAlive" drops, then the death clip plays once. The wait of the
// death routines is the length of "Alive".
Controller ArmyController() {
    auto c = std::make_shared<engine::AnimatorController>();
    // "IsAlive" has to start true: from a false start the condition for "Death" would hold at
    // once.
    c->Bool("IsAlive", true)
        .State("Alive", 0.5f)
        .State("Death", 0.5f, false)
        .Transition("Alive", "Death")
        .When("IsAlive", false);
    return c;
}

// A soldier walks while "Walking" and shoots on "Fire". "Unassigned" is there for the grey
// model; a reassigned soldier keeps it set and looks like any other once its blue model shows.
Controller SoldierController() {
    auto c = std::make_shared<engine::AnimatorController>();
    // No transition below reads "Unassigned", so setting it changes no state in this controller.
    c->Bool("Walking").Trigger("Fire").Bool("Unassigned");
    c->State("Idle", 1.0f).State("Walk", 0.6f).State("Fire", 0.15f, false);
    // The two conditions are exact opposites, so "Idle" and "Walk" follow the flag and neither can
    // hold a soldier against it.
    c->Transition("Idle", "Walk").When("Walking", true);
    c->Transition("Walk", "Idle").When("Walking", false);
    // Leaving from any state lets a shot interrupt walking as well as standing.
    c->TransitionFromAny("Fire").When("Fire");
    // After its 0.15 the shot leads to "Idle" even for a walking soldier; "Walking" is still true
    // then, so the transition above takes it on to "Walk".
    c->Transition("Fire", "Idle").AfterExitTime();
    return c;
}

// The position is relative to the parent; left out, the child sits at the parent's origin.
GameObject& Child(Scene& scene, GameObject& parent, const char* name, engine::Vec3 localPosition = {}) {
    GameObject& child = scene.CreateObject(name, &parent);
    child.transform().setLocalPosition(localPosition);
    return child;
}

// Puts the layer on the same object as the collider, so `layer` must be a number that NameToLayer
// gave for a defined name. The radius is the same for armies and power-ups.
engine::CircleCollider& Trigger(GameObject& object, int layer) {
    object.setLayer(layer);
    auto& collider = object.AddComponent<engine::CircleCollider>();
    collider.isTrigger = true;
    collider.radius = kArmyColliderRadius;
    return collider;
}

// Hangs a label above `parent`, which it then follows. The armies and the adding power-up leave
// the text empty at first; only the doubling one passes its own.
void Counter(Scene& scene, GameObject& parent, std::string text = {}) {
    auto& label = Child(scene, parent, "Counter", kCounterOffset).AddComponent<CounterLabel>();
    label.text = std::move(text);
    StyleCounter(label);
    // The flash sits on the label's own object, so the plain pointer refers to a neighbour
    // component.
    label.gameObject().AddComponent<CounterFlash>().label = &label;
}

// A single puff: no steady emission, all `count` particles at time 0, each shrinking to nothing
// and turning transparent over its life. The duration equals the lifetime, so the effect ends when
// its particles do. Callers adjust the returned effect further, for instance its angle.
engine::ParticleSystem& Burst(GameObject& object, int count, float speed, float lifetime, float size,
                              engine::Color color) {
    auto& effect = object.AddComponent<engine::ParticleSystem>();
    effect.duration = lifetime;
    effect.rateOverTime = 0;
    effect.bursts = {{0.0f, count}};
    effect.startSpeed = speed;
    effect.startLifetime = lifetime;
    effect.startSize = size;
    effect.endSize = 0;
    effect.startColor = color;
    effect.endColor = color.WithAlpha(0);
    return effect;
}

// The parts both sides' soldiers share: a damped body that cannot turn by itself, the muzzle
// flash and tracer in front of the rifle, and the death burst that outlives the soldier.
struct SoldierParts {
    // Both are references to parts of the built soldier, so they must not be kept beyond its life.
    // The muzzle is handed back because the enemy builder attaches a second effect to it.
    GameObject& root;
    engine::ParticleSystem& muzzle;
};

// Mass, damping and radius are read from the settings at the moment the soldier is built. The
// caller chooses the layer and the name and colour of the death burst, which are what differ
// between the sides here.
SoldierParts SoldierBody(Scene& scene, GameObject* parent, const char* name, int layer, const SoldierSettings& settings,
                         const char* deathChild, engine::Color deathColor) {
    GameObject& root = scene.CreateObject(name, parent);
    root.setLayer(layer);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.mass = settings.bodyMass;
    body.linearDamping = settings.bodyLinearDamping;
    body.freezeRotation = true;
    root.AddComponent<engine::CircleCollider>().radius = settings.bodyRadius;

    auto& muzzle =
        Burst(Child(scene, root, kMuzzleFlashChild, {0, 0.3f, 0.25f}), 6, 1.5f, 0.08f, 0.06f, engine::Color::Yellow());
    // One fast particle serves as the bullet: at speed 25 for 0.08 it covers about 2 units before
    // it vanishes. The zero angle below keeps it on a straight line instead of spreading it.
    auto& tracer =
        Burst(Child(scene, root, kBulletTracerChild, {0, 0.3f, 0.3f}), 1, 25.0f, 0.08f, 0.04f, engine::Color::Yellow());
    tracer.shapeAngle = 0;
    auto& death = Burst(Child(scene, root, deathChild, {0, 0.2f, 0}), 20, 3.0f, 0.45f, 0.16f, deathColor);
    // At 180 the burst spreads in all directions, and world space keeps its particles where they
    // were thrown when the object moves.
    death.shapeAngle = 180;
    death.simulationSpace = engine::ParticleSimulationSpace::World;
    // Released into the scene at death, it removes itself once played out.
    death.stopAction = engine::ParticleStopAction::Destroy;
    // Runs after the three effects have their values, so whatever the styling sets is what stays.
    StyleSoldierEffects(muzzle, tracer, death);
    auto& shot = root.AddComponent<SoundOnEffect>();
    shot.effect = &muzzle;
    shot.sound = GameSound::Shot;
    return {root, muzzle};
}

}  // namespace

// When loading fails it returns before touching the layers or templates, and `problem` comes from
// the loader.
bool SetUpArmies(engine::Context& context, std::string& problem) {
    auto settings = LoadSoldierSettings(ContentDir() / kSoldierSettingsFile, problem);
    if (!settings) return false;
    DefineArmyLayers(context.layers);
    // The settings are copied into a shared constant object, which the builders keep alive after
    // this function has returned.
    RegisterArmyTemplates(context.templates, context.layers, std::make_shared<const SoldierSettings>(*settings));
    return true;
}

// The builders here and the minefield refer to these layers by name, so this has to run before
// templates are registered and before a mine is built.
void DefineArmyLayers(engine::Layers& layers) {
    layers.Define(8, kPlayerSoldiersLayer);
    layers.Define(9, kEnemySoldiersLayer);
    layers.Define(10, kArmyCenterLayer);
    layers.Define(11, kEnemyArmyLayer);
    layers.Define(12, kPowerUpLayer);
}

void RegisterArmyTemplates(engine::Templates& templates, const engine::Layers& layers,
                           std::shared_ptr<const SoldierSettings> settings) {
    // A null pointer is replaced by default settings, so the soldier builders can dereference it
    // without a check.
    if (!settings) settings = std::make_shared<const SoldierSettings>();
    const Controller army = ArmyController();
    const Controller soldier = SoldierController();
    const int playerSoldiers = layers.NameToLayer(kPlayerSoldiersLayer);
    const int enemySoldiers = layers.NameToLayer(kEnemySoldiersLayer);
    const int armyCenter = layers.NameToLayer(kArmyCenterLayer);
    const int enemyArmy = layers.NameToLayer(kEnemyArmyLayer);
    const int powerUp = layers.NameToLayer(kPowerUpLayer);

    // Builders run after this function has returned, so they capture the shared pointers and layer
    // numbers by value; references to the locals would dangle.
    templates.Register(kPlayerArmyTemplate, [army, armyCenter](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject& root = scene.CreateObject(kPlayerArmyTemplate, parent);
        root.AddComponent<engine::Animator>().controller = army;
        root.AddComponent<FadeOnDeath>();
        // Trigger and counter hang on the centre child and move with it, apart from the root. The
        // enemy army differs: its trigger is on the root.
        GameObject& center = Child(scene, root, kPlayerCenterChild);
        Trigger(center, armyCenter);
        Counter(scene, center);
        GameObject& soldiers = Child(scene, root, kSoldiersChild);
        // The celebration needs the soldiers' container and the fireworks, so the container is
        // created before it.
        auto& celebration = root.AddComponent<CelebrationScript>();
        celebration.playerSoldiers = &soldiers;
        celebration.fireworksParticles =
            &Burst(Child(scene, center, "Fireworks", {0, 0.5f, 0}), 40, 4.0f, 1.0f, 0.1f, engine::Color::Yellow());
        celebration.fireworksParticles->shapeAngle = 40;
        StyleFireworks(scene, celebration.fireworksParticles->gameObject());
        return root;
    });

    templates.Register(kPlayerSoldierTemplate,
                       [soldier, settings, playerSoldiers](Scene& scene, GameObject* parent) -> GameObject& {
                           // The returned parts are a temporary, but `root` in it is a reference
                           // to the scene's object and stays valid.
                           GameObject& root = SoldierBody(scene, parent, kPlayerSoldierTemplate, playerSoldiers,
                                                          *settings, kBlueDeathChild, settings->defaultColor)
                                                  .root;
                           auto& animator = root.AddComponent<engine::Animator>();
                           animator.controller = soldier;
                           GameObject& blue = Child(scene, root, kBlueSoldierModelChild);
                           GameObject& grey = Child(scene, root, kGreySoldierModelChild);
                           AddPlayerSoldierLook(scene, blue, grey);
                           // Both models get their look first; then the grey one is hidden, so a
                           // new soldier shows blue.
                           grey.SetActive(false);
                           auto& component = root.AddComponent<PlayerSoldier>();
                           component.settings = settings;
                           component.animator = &animator;
                           component.blueSoldierModel = &blue;
                           component.unassignedSoldierModel = &grey;
                           // This is the blue model, not the root that carries the rigid body.
                           component.soldierTransform = &blue;
                           root.AddComponent<HitFeedback>().soldier = &component;
                           return root;
                       });

    templates.Register(kEnemyArmyTemplate, [army, enemyArmy](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject& root = scene.CreateObject(kEnemyArmyTemplate, parent);
        root.AddComponent<engine::Animator>().controller = army;
        root.AddComponent<FadeOnDeath>();
        // The whole army is found through its root, while the counter hangs on the separate centre
        // child below.
        Trigger(root, enemyArmy);
        Child(scene, root, kSoldiersChild);
        Counter(scene, Child(scene, root, kEnemyCenterChild));
        return root;
    });

    templates.Register(kEnemySoldierTemplate,
                       [soldier, settings, enemySoldiers](Scene& scene, GameObject* parent) -> GameObject& {
                           // Keeps all the parts, not just the root, because the smoke is attached
                           // to the muzzle.
                           const SoldierParts parts = SoldierBody(scene, parent, kEnemySoldierTemplate, enemySoldiers,
                                                                  *settings, kRedDeathChild, engine::Color::Red());
                           GameObject& root = parts.root;
                           root.AddComponent<engine::Animator>().controller = soldier;
                           AddEnemySoldierLook(scene, Child(scene, root, kRedSoldierModelChild));
                           // A second flash below the first: an enemy plays every effect of its muzzle.
                           Burst(Child(scene, parts.muzzle.gameObject(), "Smoke"), 3, 0.5f, 0.3f, 0.08f,
                                 engine::Color(0.8f, 0.8f, 0.8f, 0.6f));
                           auto& component = root.AddComponent<EnemySoldier>();
                           component.settings = settings;
                           root.AddComponent<HitFeedback>().soldier = &component;
                           return root;
                       });

    templates.Register(kAddPowerUpTemplate, [powerUp](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject& root = scene.CreateObject(kAddPowerUpTemplate, parent);
        Trigger(root, powerUp);
        Child(scene, root, kObjectCenterChild);
        // The label starts empty, since the amount is not known to the template.
        Counter(scene, root);
        return root;
    });

    templates.Register(kDoublePowerUpTemplate, [powerUp](Scene& scene, GameObject* parent) -> GameObject& {
        GameObject& root = scene.CreateObject(kDoublePowerUpTemplate, parent);
        Trigger(root, powerUp);
        Child(scene, root, kObjectCenterChild);
        // Unlike the adding power-up, this one has a fixed label.
        Counter(scene, root, "x2");
        return root;
    });
}

}  // namespace Quillmarch::content
