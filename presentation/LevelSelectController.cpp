/*
 * Lists the active levels by chapter, cuts each chapter into pages and draws one page at a time
 * into a fixed set of cells. Open takes a snapshot of the pages; paging, drawing and cell presses
 * all work from it, so a change in progress shows at the next Open. A press starts the next level
 * through the title screen's own button, or replays a won one behind the loading screen.
 */
#include "presentation/LevelSelectController.h"

#include <algorithm>

#include "core/LevelRecords.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/UIController.h"
#include "tilemap/LevelManager.h"

namespace Quillmarch {

namespace {

constexpr engine::Color kStarLit{1.0f, 0.84f, 0.2f, 1.0f};
constexpr engine::Color kStarDim{1.0f, 1.0f, 1.0f, 0.22f};
constexpr engine::Color kWonFace{0.2f, 0.62f, 0.36f, 1.0f};
constexpr engine::Color kNextFace{0.95f, 0.55f, 0.15f, 1.0f};
constexpr engine::Color kLockedFace{0.35f, 0.38f, 0.48f, 1.0f};
constexpr const char* kNoChapter = "More levels";

}  // namespace

void LevelSelectController::Awake() { eventManager.Take(*this); }

void LevelSelectController::OnDestroy() { eventManager.EndSubscriptions(); }

std::vector<LevelSelectController::Page> LevelSelectController::Pages() const {
    std::vector<Page> pages;
    const LevelManager* manager = levels.Get();
    const LevelsDatabase* database = manager ? manager->levelsDatabase.get() : nullptr;
    // With no database the list is empty, which Show draws as blank labels and no cells.
    if (!database) return pages;
    const int last = eventManager.Ask(&EventManager::OnGetLastLevelFinished);
    const LevelRecords* kept = records.Get();
    // Past the last id the game plays on from the replay range: every level has been won.
    const bool allWon = last >= database->highestID;
    bool nextFound = false;
    // A list of pairs rather than a map, to keep chapters in the order they first appear. Levels
    // of one chapter are joined even when their ids are apart.
    std::vector<std::pair<std::string, std::vector<Entry>>> chapters;
    for (int id = 1; id <= database->highestID; ++id) {
        const auto level = database->GetLevelCustom(id);
        if (!level || !level->isActive) continue;
        Entry entry;
        entry.id = id;
        const LevelRecord record = kept ? kept->Get(id) : LevelRecord{};
        entry.stars = record.stars;
        entry.won = allWon || record.wins > 0 || id <= last;
        entry.unlocked = entry.won;
        // The first active level not won is the next one. With last at 4, level 5 inactive and 6
        // and 7 not won, 6 is unlocked and 7 stays locked.
        if (!entry.won && !nextFound && id > last) {
            entry.unlocked = true;
            nextFound = true;
        }
        const std::string name = level->chapter.empty() ? kNoChapter : level->chapter;
        auto it = std::find_if(chapters.begin(), chapters.end(), [&](const auto& c) { return c.first == name; });
        // insert returns the new element's place, so the iterator holds even if the vector had to
        // move its contents.
        if (it == chapters.end()) it = chapters.insert(chapters.end(), {name, {}});
        it->second.push_back(entry);
    }
    for (auto& [name, entries] : chapters) {
        // A chapter of 20 levels gives two pages of the same name, with 16 and 4 entries; the min
        // keeps the second from running past the end.
        for (std::size_t from = 0; from < entries.size(); from += CELLS_PER_PAGE) {
            const auto end =
                entries.begin() + static_cast<std::ptrdiff_t>(std::min(entries.size(), from + CELLS_PER_PAGE));
            pages.push_back({name, {entries.begin() + static_cast<std::ptrdiff_t>(from), end}});
        }
    }
    return pages;
}

void LevelSelectController::Open() {
    const UIController* ui = screens.Get();
    if (ui && ui->IsLoadingScreen()) return;
    _pages = Pages();
    // Opens on the chapter of the next level to play.
    _page = 0;
    // When no level is waiting, as after the last win, the first page stays chosen.
    for (std::size_t p = 0; p < _pages.size(); ++p) {
        const auto& entries = _pages[p].levels;
        if (std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.unlocked && !e.won; })) {
            _page = p;
            break;
        }
    }
    if (engine::GameObject* screen = selectScreen.Get()) screen->SetActive(true);
    Show();
}

void LevelSelectController::Close() {
    if (engine::GameObject* screen = selectScreen.Get()) screen->SetActive(false);
}

void LevelSelectController::NextPage() {
    // Adding on the left keeps this right with no pages, where size() - 1 would wrap round to a
    // huge number.
    if (_page + 1 < _pages.size()) ++_page;
    Show();
}

void LevelSelectController::PreviousPage() {
    if (_page > 0) --_page;
    Show();
}

void LevelSelectController::Show() {
    const Page* page = _page < _pages.size() ? &_pages[_page] : nullptr;
    if (engine::Text* label = chapterLabel.Get()) label->text = page ? page->chapter : "";
    if (engine::Text* label = pageLabel.Get()) {
        label->text = page ? std::to_string(_page + 1) + " / " + std::to_string(_pages.size()) : "";
    }
    // Goes through the whole set of cells, not just the page's entries, so that those filled by a
    // longer page are switched off.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        engine::GameObject* root = cell.root.Get();
        if (!root) continue;
        const bool shown = page && i < page->levels.size();
        root->SetActive(shown);
        if (!shown) continue;
        const Entry& entry = page->levels[i];
        if (engine::Image* face = cell.face.Get()) {
            face->color = entry.won ? kWonFace : entry.unlocked ? kNextFace : kLockedFace;
        }
        if (engine::Text* number = cell.number.Get()) number->text = std::to_string(entry.id);
        for (std::size_t s = 0; s < cell.stars.size(); ++s) {
            engine::Image* star = cell.stars[s].Get();
            if (!star) continue;
            star->gameObject().SetActive(entry.won);
            // With 2 stars, indices 0 and 1 are lit and 2 is dim. A won level with none shows
            // three dim stars, while one not won shows no stars.
            star->color = static_cast<int>(s) < entry.stars ? kStarLit : kStarDim;
        }
        if (engine::GameObject* lock = cell.lock.Get()) lock->SetActive(!entry.unlocked);
    }
}

void LevelSelectController::CellPressed(std::size_t index) {
    UIController* ui = screens.Get();
    // The index counts within the shown page, so it is checked against that page: a last page of 4
    // entries takes 0 to 3 only.
    if (!ui || ui->IsLoadingScreen() || _page >= _pages.size() || index >= _pages[_page].levels.size()) return;
    const Entry entry = _pages[_page].levels[index];
    if (!entry.unlocked) return;
    Close();
    if (!entry.won) {
        // The next level is the one waiting behind the title screen.
        ui->OnUIButtonPressed("Play");
        return;
    }
    const int id = entry.id;
    // The callback may run after this component is gone, so it holds a handle instead of a bare
    // this, and looks up the manager and screens anew. The id is copied, so it does not depend on
    // the pages by then.
    ui->FadeLoadingScreen(1, UIController::LOADING_FADE_DURATION,
                          [self = engine::Handle<LevelSelectController>(this), id] {
                              if (!self) return;
                              LevelManager* manager = self->levels.Get();
                              UIController* screens = self->screens.Get();
                              if (!manager || !screens) return;
                              manager->ReplayLevel(id);
                              screens->HideMainMenu();
                          });
}

}  // namespace Quillmarch
