// Bakes the game font's distance-field atlas at build time, so that the game reads it at launch
// instead of measuring every glyph. Usage: qm_bake_font FONT_FILE OUT_FILE
#include <iostream>
#include <string>

#include "engine/render/Font.h"
#include "engine/services/AtomicFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: qm_bake_font FONT_FILE OUT_FILE\n";
        return 2;
    }
    std::string error;
    const auto font = engine::Font::Load(argv[1], error);
    if (!font) {
        std::cerr << "qm_bake_font: " << error << '\n';
        return 1;
    }
    if (!engine::WriteFileAtomically(argv[2], font->Baked(), error)) {
        std::cerr << "qm_bake_font: " << argv[2] << ": " << error << '\n';
        return 1;
    }
    return 0;
}
