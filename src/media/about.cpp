/*
 * Builds the version line shown to the player from three numbers, adding a zero-padded build tag
 * only when the revision is nonzero.
 */
#include "media/about.h"

#include <cstdio>

namespace korval {

std::string AppVersionText(int major, int minor, int revision) {
    std::string text = "KORVAL-III " + std::to_string(major) + "." + std::to_string(minor);
    if (revision != 0) {
        char build[32];
        std::snprintf(build, sizeof build, " (Build %03d)", revision);
        text += build;
    }
    return text;
}

}  // namespace korval
