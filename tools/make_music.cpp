// korval-make-music DIR: writes the game's four music tracks into DIR, where
// the program looks for them.
#include <fstream>
#include <iostream>
#include <string>

#include "media/music.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: korval-make-music DIR\n";
        return 2;
    }
    for (const char* name : korval::kTrackNames) {
        const std::vector<std::uint8_t> smf = korval::ComposeTrack(name);
        const std::string path = std::string(argv[1]) + "/" + name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(smf.data()), static_cast<std::streamsize>(smf.size()));
        if (!out) {
            std::cerr << "korval-make-music: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
