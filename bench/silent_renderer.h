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
    void FormOpened(Form&) override {}
    void FormClosed(Form&) override {}
    void FormHidden(Form&) override {}
    void FormShownAgain(Form&) override {}
    void RunModal(Form&) override { throw std::logic_error("no window may open during the benchmark"); }
    void PopupMenu(Form&, const std::vector<std::string>&) override {}
    void BusyPointer(bool) override {}
    void PlayCue(const std::string&) override {}
    void StartTrack(const std::string&) override {}
    void StopTrack(const std::string&) override {}
    bool OpenHelp(const std::string&) override { return true; }
    LinkResult OpenLink(const std::string&) override { return {}; }
    void ProgramEnding() override {}
    int ScreenWidthTwips() const override { return 1024 * 15; }
    int ScreenHeightTwips() const override { return 768 * 15; }
};

}  // namespace korval
