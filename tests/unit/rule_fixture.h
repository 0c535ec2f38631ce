// The fixture of the rule tests: the session of the real program, shown by a
// fake that records what the players would see, in the words the script
// driver prints them (message boxes, cues, music, help, links, forms opened,
// closed, hidden and shown again), and answers question boxes from the
// session's queue (`answer` events). A modal form stays open and the rule
// that opened it goes on at once, so a test can look at it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/session.h"
#include "ui/transcript.h"
#include "ui/words.h"

namespace korval::testing {

class RecordingScreen : public TranscriptRenderer {
public:
    std::vector<std::string> lines;
    Session* session = nullptr;

    // Every line so far, each ended by a line feed.
    std::string Printed() const {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }

    Answer MsgBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text) override {
        Answer answer = Answer::Ok;
        if (buttons == Buttons::YesNoCancel) {
            const auto queued = session ? session->TakeAnswer() : std::nullopt;
            if (!queued) ADD_FAILURE() << "a question box with no answer queued: " << text;
            answer = queued.value_or(Answer::Cancel);
        }
        lines.push_back(MsgBoxLine(icon, buttons, title, text, AnswerName(answer)));
        return answer;
    }
    void RunModal(Form&) override {}
    int ScreenWidthTwips() const override { return screenWidth; }
    int ScreenHeightTwips() const override { return screenHeight; }
    double DrawingScale() const override { return drawingScale; }
    // The screen's free area in twips of the game: pixels × 15 / scale.
    int screenWidth = 1024 * 15, screenHeight = 768 * 15;
    double drawingScale = 1;

protected:
    void Line(const std::string& line) override { lines.push_back(line); }
};

// A session on the recording screen; nothing is open until a test opens it.
struct TestSession {
    RecordingScreen screen;
    Session session{screen};
    TestSession() { screen.session = &session; }
};

// The usual base of a rule test; `Base` may be ::testing::TestWithParam<T>.
template <typename Base = ::testing::Test>
class RuleFixture : public Base, protected TestSession {
protected:
    Game& g = session.game;
    GameState& s = g.s;

    std::string Printed() const { return screen.Printed(); }
};

using RuleTest = RuleFixture<>;

}  // namespace korval::testing
