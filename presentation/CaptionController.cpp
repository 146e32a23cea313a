/*
 * Shows a level's caption with rings around the cells it is about, and takes both down at the
 * first swipe made while Playing or when the level ends. Loading a level clears what was up,
 * decides whether the new caption is due, and picks the cells with NewestThing, which reads only
 * the level record. The saved mark of a seen caption is written by the swipe, not by the showing,
 * so a level left before a swipe shows its caption again.
 */
#include "presentation/CaptionController.h"

#include "engine/Context.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "tilemap/LevelManager.h"
#include "tilemap/TilemapManager.h"

namespace Quillmarch {

namespace {

constexpr engine::Color kRing{1.0f, 0.84f, 0.2f, 0.95f};
// Just above the tiles, under the armies.
constexpr float kRingHeight = 0.05f;

}  // namespace

void CaptionController::Awake() {
    eventManager.Take(*this);
    eventManager.On(&EventManager::OnLevelLoaded, this, &CaptionController::LevelLoaded);
    eventManager.On(&EventManager::OnMoveAllInDirection, this, &CaptionController::Swiped);
    eventManager.On(&EventManager::OnLevelFailed, this, &CaptionController::Hide);
    eventManager.On(&EventManager::OnLevelFinished, this, &CaptionController::Hide);
    if (engine::GameObject* root = captionRoot.Get()) root->SetActive(false);
}

void CaptionController::OnDestroy() { eventManager.EndSubscriptions(); }

std::vector<std::pair<int, int>> CaptionController::NewestThing(const TilemapBase& level) {
    // Obstacles outrank everything else, and each is marked by its from cell alone.
    if (!level.obstacles.empty()) {
        std::vector<std::pair<int, int>> cells;
        for (const ObstacleData& o : level.obstacles) cells.emplace_back(o.fromX, o.fromY);
        return cells;
    }
    // Counted over the whole level first, because the rank of an army or enemy cell depends on the
    // totals.
    int players = 0;
    int enemies = 0;
    for (int x = 0; x < level.GetWidth(); ++x) {
        for (int y = 0; y < level.GetHeight(); ++y) {
            const TileObjectType on = level.GetTile(x, y, false).tileObjectData.objectType;
            players += on == TileObjectType::Player ? 1 : 0;
            enemies += on == TileObjectType::Enemy ? 1 : 0;
        }
    }
    // In the order the chapters bring them in, latest highest: merging (two armies or more),
    // power-ups, battles against several enemies, then the tiles. One army or one enemy is
    // nothing new after the first levels.
    const auto newest = [&](const TileData& cell) {
        // The tile kind is tried first, so a ranked tile hides the object on it: an Enemy on a
        // Sticky cell ranks 5.
        switch (cell.tileTypeData.tileType) {
            case TileType::Sawblade:
                return 8;
            case TileType::Minefield:
                return 7;
            case TileType::Booster:
                return 6;
            case TileType::Sticky:
                return 5;
            default:
                break;
        }
        switch (cell.tileObjectData.objectType) {
            case TileObjectType::Enemy:
                return enemies > 1 ? 4 : 0;
            case TileObjectType::Double:
                return 3;
            case TileObjectType::Add:
                return 2;
            case TileObjectType::Player:
                return players > 1 ? 1 : 0;
            default:
                return 0;
        }
    };
    // One pass keeps the cells of the highest rank so far. An army, an Add and another army, met
    // in that order, rank 1, 2, 1: the first army is kept, then cleared for the Add, and the last
    // is skipped.
    int best = 0;
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < level.GetWidth(); ++x) {
        for (int y = 0; y < level.GetHeight(); ++y) {
            const int rank = newest(level.GetTile(x, y, false));
            if (rank == 0 || rank < best) continue;
            if (rank > best) cells.clear();
            best = rank;
            cells.emplace_back(x, y);
        }
    }
    return cells;
}

void CaptionController::LevelLoaded(int id) {
    // Comes first so that the last level's caption and rings go even when a return below shows
    // nothing.
    Hide();
    _levelId = id;
    const auto* levels = scene().FindComponent<LevelManager>();
    const TilemapBase* level = levels ? levels->currentLevel().get() : nullptr;
    if (!level || level->caption.empty()) return;
    // levels is not null here: without it level would be null and the method would have returned.
    const bool again = levels->Replaying().has_value();
    if (!again && context().prefs.GetInt(SEEN_PREF_PREFIX + std::to_string(id), 0) != 0) return;
    _shown = level->caption;
    if (engine::Text* text = captionText.Get()) text->text = _shown;
    if (engine::GameObject* root = captionRoot.Get()) root->SetActive(true);
    Mark(*level);
}

void CaptionController::Mark(const TilemapBase& level) {
    _marked = NewestThing(level);
    const auto offset = level.GetOffset();
    for (const auto& [x, y] : _marked) {
        const engine::Vec3 at = TilemapManager::GetWorldPosition(x, y, offset) + engine::Vec3{0, kRingHeight, 0};
        engine::GameObject& ring = scene().CreateObject("CaptionRing", &gameObject());
        ring.transform().setPosition(at);
        auto& sprite = ring.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = engine::SpriteShape::Ring;
        sprite.size = {0.95f, 0.95f};
        sprite.lineWidth = 0.14f;
        sprite.material.color = kRing;
        sprite.material.emission = 1;
        engine::ScaleTo(ring.transform(), 1.12f, 0.45f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
        _rings.emplace_back(&ring);
    }
}

void CaptionController::Swiped(engine::Vec2 /*dir*/) {
    // A swipe in another state leaves the caption up and unseen, so the state must still be
    // Playing when this handler runs. After Hide, _shown is empty and later swipes stop here.
    if (_shown.empty() || eventManager.Ask(&EventManager::OnGetGameState) != GameState::Playing) return;
    context().prefs.SetInt(SEEN_PREF_PREFIX + std::to_string(_levelId), 1);
    Hide();
}

void CaptionController::Hide() {
    _shown.clear();
    _marked.clear();
    if (engine::GameObject* root = captionRoot.Get()) root->SetActive(false);
    // The rings are held by handles, so one that is already gone is skipped.
    for (const auto& ring : _rings) {
        if (engine::GameObject* r = ring.Get()) scene().Destroy(*r);
    }
    _rings.clear();
}

}  // namespace Quillmarch
