// Writes the game's icons for the web app manifest and home screens into the folder given.
#include <iostream>
#include <string>

#include "content/looks/AppIcon.h"
#include "engine/services/PngFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: qm_write_icons OUT_DIR\n";
        return 2;
    }
    struct Icon {
        const char* name;
        int size;
        float cornerRadius;
    };
    // Browsers round plain icons themselves on some systems and not on others: those get soft
    // corners; the maskable one fills its square for the home screen to cut.
    constexpr Icon kIcons[] = {{"icon-192.png", 192, 0.18f},
                               {"icon-512.png", 512, 0.18f},
                               {"icon-maskable-192.png", 192, 0.0f},
                               {"icon-maskable-512.png", 512, 0.0f},
                               {"apple-touch-icon.png", 180, 0.0f}};
    for (const Icon& icon : kIcons) {
        const auto image = Quillmarch::content::DrawAppIcon(icon.size, icon.cornerRadius);
        std::string error;
        const std::string file = std::string(argv[1]) + "/" + icon.name;
        if (!engine::WritePngFile(file, image.size, image.size, image.rgba, error)) {
            std::cerr << "qm_write_icons: " << file << ": " << error << '\n';
            return 1;
        }
    }
    return 0;
}
