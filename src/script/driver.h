// The headless renderer: plays a script of player events against the form
// models and prints what the players would see.
#pragma once

#include <deque>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "script/named_values.h"
#include "ui/session.h"
#include "ui/transcript.h"

namespace korval {

class ScriptDriver : public TranscriptRenderer {
public:
    ScriptDriver(std::istream& in, std::ostream& out);
    ~ScriptDriver() override;

    // Runs the whole script. Returns the exit status: 0 ran to its end with
    // every expect holding, 1 an expect failed, 2 a script error. Failures
    // and errors print one line on `err`.
    int Run(std::ostream& err);

    // Seeds the generator before the program starts (--seed).
    void Seed(std::uint64_t seed);
    // Reports a line in error and goes on with the next (--keep-going); the
    // exit status still tells the worst that happened.
    void KeepGoing() { keepGoing_ = true; }
    // Prints `skip STEP: REASON` for every rule step skipped on a failure (--trace).
    void Trace();

    // Renderer
    Answer MsgBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text) override;
    void RunModal(Form& form) override;
    void ProgramEnding() override;

    Session& session() { return *session_; }
    // How many modal forms are running their loops now.
    int ModalDepth() const { return modalDepth_; }

protected:
    void Line(const std::string& line) override;

private:
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    struct EndOfScript {};

    using Words = std::vector<std::string>;
    struct Command;
    static const std::vector<Command>& Commands();

    bool RunNextCommand();  // runs the next command; false at the end of the script
    void Execute(const Words& words);
    void DoSeed(const Words& w);
    void DoRnd(const Words& w);
    void DoPrint(const Words& w);
    void DoExpect(const Words& w);
    void DoSet(const Words& w);
    void DoDump(const Words& w);
    void DoSave(const Words& w);
    void DoLoad(const Words& w);
    Form& OpenForm(const std::string& name);
    std::string Print(const std::string& what);
    void Set(const std::string& what, const std::string& value);
    std::optional<std::string> BoardValueName(const std::string& path) const;
    void Dump();
    [[noreturn]] void Fail(const std::string& message);

    std::istream& in_;
    std::ostream& out_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<NamedValues> named_;
    int line_ = 0;
    int modalDepth_ = 0;
    bool keepGoing_ = false;
    int worst_ = 0;  // with keepGoing_: 1 an expect failed, 2 a line was in error
    std::ostream errors_{nullptr};
    bool ended_ = false;
};

}  // namespace korval
