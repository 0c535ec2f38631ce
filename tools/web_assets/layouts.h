// The forms as the page draws them: read from the same layouts the server
// sends (room/form_state.h), so the files made here fit what the page gets.
#pragma once

#include <string>
#include <vector>

#include "ui/form.h"

namespace korval::web {

struct LaidControl {
    std::string name;
    int left = 0, top = 0, width = 0, height = 0;  // twips
    std::string picture;
    int cells = 1;
    Font font;
};

struct LaidForm {
    std::string name;
    int width = 0, height = 0;  // twips
    std::string picture;
    std::vector<LaidControl> controls;
};

// Every form the game has, in the order of FormNames().
const std::vector<LaidForm>& Layouts();

}  // namespace korval::web
