#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/BusLink.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Quillmarch {

class LevelManager;
class LevelRecords;
class UIController;

// The level select, opened by "Levels" on the title screen: every active level by chapter, a
// page each, with its number and stars, locked beyond the next level not yet won. A won level
// is played again from here without touching the progress; the next one starts as "Play" does.
class LevelSelectController final : public engine::Component {
public:
    static constexpr std::size_t CELLS_PER_PAGE = 16;

    // One level's place on a page.
    struct Cell {
        engine::Handle<engine::GameObject> root;
        engine::Handle<engine::Image> face;
        engine::Handle<engine::Text> number;
        std::array<engine::Handle<engine::Image>, 3> stars;
        engine::Handle<engine::GameObject> lock;
    };

    // What the select shows of one level.
    struct Entry {
        int id = 0;
        int stars = 0;
        bool won = false;
        bool unlocked = false;
    };
    struct Page {
        std::string chapter;
        std::vector<Entry> levels;
    };

    BusLink eventManager;
    engine::Handle<UIController> screens;
    engine::Handle<LevelManager> levels;
    engine::Handle<LevelRecords> records;
    engine::Handle<engine::GameObject> selectScreen;
    engine::Handle<engine::Text> chapterLabel;
    engine::Handle<engine::Text> pageLabel;
    std::array<Cell, CELLS_PER_PAGE> cells;

    void Open();
    void Close();
    void NextPage();
    void PreviousPage();
    void CellPressed(std::size_t index);

    // The pages as they stand now: chapters in the order their first level comes, each level's
    // stars from the records, and won as the records or the progress say.
    std::vector<Page> Pages() const;
    std::size_t PageIndex() const { return _page; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show();

    std::vector<Page> _pages;
    std::size_t _page = 0;
};

}  // namespace Quillmarch
