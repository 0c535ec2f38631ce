// A renderer that shows the game as lines of text, in the words the script
// driver prints: forms opened, closed, hidden and shown again, sound cues,
// music, help, links and the program's end. What becomes of each line (a
// stream, a list kept by a test) is the subclass's; so are the answers to
// boxes and the modal wait.
#pragma once

#include <string>

#include "ui/session.h"

namespace korval {

class TranscriptRenderer : public Renderer {
public:
    void FormOpened(Form& form) override { Line("open " + form.Name()); }
    void FormClosed(Form& form) override { Line("close " + form.Name()); }
    void FormHidden(Form& form) override { Line("hide " + form.Name()); }
    void FormShownAgain(Form& form) override { Line("show " + form.Name()); }
    void PlayCue(const std::string& cue) override { Line("cue " + cue); }
    void StartTrack(const std::string& track) override { Line("music start " + track); }
    void StopTrack(const std::string& track) override { Line("music stop " + track); }
    bool OpenHelp(const std::string& document) override {
        Line("help " + document);
        return true;
    }
    LinkResult OpenLink(const std::string& target) override {
        Line("link " + target);
        return {};
    }
    void ProgramEnding() override { Line("program ended"); }

protected:
    // One line of the transcript, without its line feed.
    virtual void Line(const std::string& line) = 0;
};

}  // namespace korval
