// A renderer for benchmarks: the game runs with no window at all.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/session.h"

namespace korval {

// Shows nothing, plays nothing and answers every question with "no".
class SilentRenderer : public Renderer {
public:
    Answer MsgBox(Icon, Buttons buttons, const std::string&, const std::string&) override {
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    void RunModal(Form&) override { throw std::logic_error("no window may open during the benchmark"); }
};

}  // namespace korval
