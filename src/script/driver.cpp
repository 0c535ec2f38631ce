/*
 * Plays a script against the game session. Each line that is not blank or a comment is split into
 * words. It is then either handed to the session as a player input or dispatched through the table
 * of driver commands (seed, rnd, print, expect, set, dump, save, load). As the renderer, it
 * answers message boxes from queued answers and runs a modal form by reading further script lines
 * until the form closes. print, expect and set resolve a name first through NamedValues and then
 * as Form.Control.Property on an open form. Run turns the exceptions thrown on the way into the
 * exit status.
 */
#include "script/driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/value_ranges.h"
#include "core/property_text.h"
#include "ui/words.h"
#include "ui/saved_games.h"

namespace korval {

namespace {

bool ParseInt(const std::string& word, long long& out) {
    // Accepts the full long long range and returns false for any word ParseWholeNumber rejects.
    return ParseWholeNumber(word, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), out);
}

}  // namespace

ScriptDriver::ScriptDriver(std::istream& in, std::ostream& out)
    : in_(in), out_(out), session_(std::make_unique<Session>(*this)) {
    // Built after session_ because it binds to the session's game state.
    named_ = std::make_unique<NamedValues>(session_->game.s);
}

ScriptDriver::~ScriptDriver() = default;

void ScriptDriver::Seed(std::uint64_t seed) { session_->game.random.Seed(seed); }

void ScriptDriver::Trace() {
    // Replaces any earlier onSkip handler on the session.
    session_->onSkip = [this](const std::string& step, const std::string& reason) {
        out_ << "skip " << step << ": " << reason << "\n";
    };
}

int ScriptDriver::Run(std::ostream& err) {
    // errors_ shares err's buffer, so lines reported under keep-going land on the same stream as
    // fatal ones.
    errors_.rdbuf(err.rdbuf());
    try {
        try {
            session_->Start();
            while (RunNextCommand()) {
            }
        } catch (const EndOfScript&) {
        } catch (const ProgramEnded&) {
            // Nothing may follow the end of the program.
            while (RunNextCommand()) {
            }
        }
        out_.flush();
        // Stays 0 unless keep-going recorded a failure or an error.
        return worst_;
    } catch (const Failure& f) {
        out_.flush();
        err << "korval-script: " << line_ << ": " << f.what() << "\n";
        return 1;
    } catch (const Error& e) {
        out_.flush();
        err << "korval-script: " << line_ << ": " << e.what() << "\n";
        return 2;
    } catch (const ScriptSyntaxError& e) {
        out_.flush();
        err << "korval-script: " << line_ << ": " << e.what() << "\n";
        return 2;
    } catch (const EndOfScript&) {
        out_.flush();
        return 0;
    } catch (const std::exception& e) {
        out_.flush();
        err << "korval-script: " << line_ << ": internal error: " << e.what() << "\n";
        return 2;
    }
}

bool ScriptDriver::RunNextCommand() {
    std::string line;
    while (std::getline(in_, line)) {
        ++line_;
        const auto first = line.find_first_not_of(" \t\r");
        // Skipped lines still advance line_, so reports give the script's own line numbers.
        if (first == std::string::npos || line[first] == '#') continue;
        // Checked after the skip, so trailing blanks and comments after the end are allowed.
        if (ended_) throw Error("the program has ended");
        if (keepGoing_) {
            // Studies and robustness runs: a line in error is reported and skipped.
            try {
                Execute(SplitWords(line));
            } catch (const Error& e) {
                errors_ << "korval-script: " << line_ << ": " << e.what() << "\n";
                worst_ = 2;
            } catch (const Failure& f) {
                errors_ << "korval-script: " << line_ << ": " << f.what() << "\n";
                // A failed expect never lowers an earlier 2 to a 1. Exceptions other than these
                // three still end the run.
                worst_ = std::max(worst_, 1);
            } catch (const ScriptSyntaxError& e) {
                errors_ << "korval-script: " << line_ << ": " << e.what() << "\n";
                worst_ = 2;
            }
        } else {
            Execute(SplitWords(line));
        }
        // Closed forms may still have handlers on the stack inside a modal
        // loop; they are destroyed only between top-level events.
        if (modalDepth_ == 0) session_->Idle();
        // Exactly one command runs per call, which lets RunModal stop as soon as its form closes.
        return true;
    }
    return false;
}

void ScriptDriver::Fail(const std::string& message) { throw Error(message); }

Form& ScriptDriver::OpenForm(const std::string& name) {
    Form* form = session_->FindOpen(name);
    if (!form) {
        // A name CreateForm rejects is reported as unknown. Any other closed form is reported as
        // not open.
        if (!CreateForm(*session_, name)) Fail("unknown form " + Clip(name));
        Fail("form " + Clip(name) + " is not open");
    }
    return *form;
}

struct ScriptDriver::Command {
    const char* name;
    std::size_t minWords, maxWords;
    void (ScriptDriver::*run)(const Words&);
};

const std::vector<ScriptDriver::Command>& ScriptDriver::Commands() {
    // The players' events are read by the input layer (ui/input.h).
    static const std::vector<Command> commands = {
        {"seed", 2, 2, &ScriptDriver::DoSeed},     {"rnd", 2, 1000, &ScriptDriver::DoRnd},
        {"print", 2, 2, &ScriptDriver::DoPrint},   {"expect", 3, 3, &ScriptDriver::DoExpect},
        {"set", 3, 3, &ScriptDriver::DoSet},       {"dump", 1, 1, &ScriptDriver::DoDump},
        {"save", 2, 2, &ScriptDriver::DoSave},     {"load", 2, 2, &ScriptDriver::DoLoad},
    };
    return commands;
}

void ScriptDriver::Execute(const Words& w) {
    // Input commands are tried first, so they win over any driver command with the same name.
    if (IsInputCommand(w[0])) {
        const InputOutcome outcome = session_->Apply(ParseInput(w));
        if (outcome.refused()) Fail(outcome.message);
        return;
    }
    for (const Command& c : Commands()) {
        if (w[0] != c.name) continue;
        if (w.size() < c.minWords || w.size() > c.maxWords) Fail("wrong number of words for " + Clip(w[0]));
        (this->*c.run)(w);
        return;
    }
    Fail("unknown command " + Clip(w[0]));
}

void ScriptDriver::DoSeed(const Words& w) {
    long long n;
    // Negative seeds are refused, so the cast to unsigned never wraps.
    if (!ParseInt(w[1], n) || n < 0) Fail("seed needs a whole number");
    session_->game.random.Seed(static_cast<std::uint64_t>(n));
}

void ScriptDriver::DoRnd(const Words& w) {
    for (std::size_t i = 1; i < w.size(); ++i) {
        char* end = nullptr;
        const double v = std::strtod(w[i].c_str(), &end);
        // Trailing text is refused ("0.5x"), and so is anything outside [0, 1), such as "1". The
        // negated test also refuses NaN.
        if (*end != '\0' || !(v >= 0 && v < 1)) Fail("rnd needs values in [0, 1): " + Clip(w[i]));
        // Values are queued in the order written.
        session_->game.random.Queue(v);
    }
}

void ScriptDriver::DoPrint(const Words& w) {
    // Nothing is written for a value that cannot be printed.
    const std::string value = Print(w[1]);
    out_ << w[1] << " = " << value << "\n";
}

void ScriptDriver::DoExpect(const Words& w) {
    const std::string actual = Print(w[1]);
    // The comparison is on exact text, so the expected word must be in the printed form, quotes
    // included.
    if (actual != w[2]) throw Failure("expected " + Clip(w[1]) + " " + Clip(w[2]) + ", got " + Clip(actual));
}

void ScriptDriver::DoSet(const Words& w) { Set(w[1], w[2]); }

void ScriptDriver::DoDump(const Words&) { Dump(); }

void ScriptDriver::DoSave(const Words& w) {
    if (!BoardAlone(*session_)) Fail("save needs the board open alone");
    SaveGame(*session_, Unquote(w[1]));
}

void ScriptDriver::DoLoad(const Words& w) {
    // Opening a game is the player's act: an open popup menu closes.
    session_->CloseMenu();
    const auto& open = session_->OpenForms();
    // The start screen counts only when "FIniCiaL" is the sole open form.
    const bool startScreen = open.size() == 1 && open.front()->Name() == "FIniCiaL";
    if (!startScreen && !BoardAlone(*session_)) Fail("load needs the start screen or the board open alone");
    OpenSavedGame(*session_, Unquote(w[1]));
}

std::string ScriptDriver::Print(const std::string& what) {
    if (what == "forms") {
        std::string names;
        for (Form* f : session_->OpenForms()) names += (names.empty() ? "" : " ") + f->Name();
        return Quote(names);
    }
    if (what == "menu") {
        std::string items;
        for (const auto& i : session_->MenuItems()) items += (items.empty() ? "" : "|") + i;
        return Quote(items);
    }
    try {
        // Named values are tried before form paths. A RuleError from them, such as an unknown
        // pregão, becomes a script Error.
        if (auto v = named_->Get(what)) return *v;
    } catch (const RuleError& e) {
        Fail(e.what());  // a history row the game does not hold
    }

    const auto dot = what.find('.');
    if (dot == std::string::npos) Fail("unknown value " + Clip(what));
    const std::string formName = what.substr(0, dot);
    std::string rest = what.substr(dot + 1);
    Form& form = OpenForm(formName);
    // Refreshed first, so the read shows the form's current values.
    if (form.onRefresh) form.onRefresh();
    if (rest == "Caption") return PropertyText(*form.f, Property::Text);
    if (rest == "Tag") return PropertyText(*form.f, Property::Tag);
    if (const NamedField* field = form.FindField(rest)) return PrintNamedField(*field);
    // With no property given, Text is read: "Form1.CarteiRa1" reads its Text, and
    // "Form1.CarteiRa1.Tag" reads its Tag.
    std::string prop = "Text";
    const auto pdot = rest.find('.');
    if (pdot != std::string::npos) {
        prop = rest.substr(pdot + 1);
        rest = rest.substr(0, pdot);
    }
    Control* c = form.Find(rest);
    if (!c) Fail("unknown control " + Clip(formName + "." + rest));
    const Field& f = *c->f;
    // While the session is busy, every control reports the busy pointer, whatever its own pointer
    // is.
    if (prop == "MousePointer") return PointerText(session_->Busy() ? Pointer::Busy : f.pointer);
    if (const auto property = PropertyNamed(prop)) return PropertyText(f, *property);
    if (prop == "List") return ListText(c->list);
    if (prop == "Left") return WholeText(c->left);
    if (prop == "Top") return WholeText(c->top);
    if (prop == "Width") return WholeText(c->width);
    if (prop == "Height") return WholeText(c->height);
    if (prop == "FontUnderline") return FlagText(f.underline);
    if (prop == "ToolTipText") {
        // Hints are filled in before the tool tip is read.
        if (form.onHints) form.onHints();
        return QuotedText(c->toolTip);
    }
    if (prop == "FontBold") return FlagText(c->font.bold);
    Fail("unknown property " + Clip(prop));
}

// "CarteiRa1", "CarteiRa1.Tag", "Caption": the name the table of values gives
// that property of a board field, when it gives one.
std::optional<std::string> ScriptDriver::BoardValueName(const std::string& path) const {
    std::string control = path, prop = "Text";
    // Bare "Caption" and "Tag" refer to Form1 itself. "Caption" maps to its Text property.
    if (path == "Caption" || path == "Tag") {
        control = "Form1";
        prop = path == "Caption" ? "Text" : "Tag";
    } else if (const auto pdot = path.find('.'); pdot != std::string::npos) {
        control = path.substr(0, pdot);
        prop = path.substr(pdot + 1);
    }
    // The pointer is shown, never set: it has no name to store through.
    const auto property = PropertyNamed(prop);
    if (!property || *property == Property::MousePointer) return std::nullopt;
    // The first Board slot with the same control and property gives the name.
    for (const ValueSlot& v : session_->game.s.Values())
        if (v.kind == ValueSlot::Kind::Board && v.control == control && v.board.property() == *property) return v.name;
    return std::nullopt;
}

void ScriptDriver::Set(const std::string& what, const std::string& value) {
    try {
        // Named values come first, and their RuleError is reported as a bad value.
        if (named_->Set(what, value)) return;
    } catch (const RuleError& e) {
        Fail(std::string("bad value: ") + e.what());
    }
    const auto dot = what.find('.');
    if (dot == std::string::npos) Fail("unknown value " + Clip(what));
    const std::string formName = what.substr(0, dot);
    std::string rest = what.substr(dot + 1);
    Form& form = OpenForm(formName);
    // The board's fields are the game's: what a saved game could not keep is refused.
    const bool board = formName == "Form1";
    if (board) {
        // A board field that has a value-table name is set through that name. Its range checks are
        // then those of the named value.
        if (const auto name = BoardValueName(rest)) return Set(*name, value);
    }
    // What a control of a dialog holds is bounded only by its type.
    auto limits = [&](Property p) {
        // Board fields keep their board limits. A dialog control takes default limits with no
        // limit on length.
        PropertyLimits l = board ? BoardFieldLimits(p) : PropertyLimits{};
        if (!board) l.maxChars = std::numeric_limits<std::size_t>::max();
        return l;
    };
    auto store = [&](Field& f, Property p) {
        if (const auto refused = SetPropertyText(f, p, value, limits(p))) Fail(what + " " + *refused);
    };
    if (rest == "Caption") return store(*form.f, Property::Text);
    if (rest == "Tag") return store(*form.f, Property::Tag);
    if (NamedField* field = form.FindField(rest)) {
        try {
            ReadNamedField(*field, value);
        } catch (const RuleError& e) {
            Fail(std::string("bad value: ") + e.what());
        }
        return;
    }
    std::string prop = "Text";
    const auto pdot = rest.find('.');
    if (pdot != std::string::npos) {
        prop = rest.substr(pdot + 1);
        rest = rest.substr(0, pdot);
    }
    Control* c = form.Find(rest);
    if (!c) Fail("unknown control " + Clip(formName + "." + rest));
    Field& f = *c->f;
    // MousePointer is left out here, so setting it ends in "unknown property".
    if (const auto property = PropertyNamed(prop); property && *property != Property::MousePointer)
        return store(f, *property);
    auto whole = [&](int& to) {
        // Positions and sizes are bounded by the default whole-number limits.
        const PropertyLimits l;
        const auto n = ReadWholeText(value, l.least, l.most);
        if (!n) Fail(what + " holds " + FormOf(PropertyKind::Whole, l) + ", not " + Clip(value));
        to = static_cast<int>(*n);
    };
    if (prop == "Left") whole(c->left);
    else if (prop == "Top") whole(c->top);
    else if (prop == "Width") whole(c->width);
    else if (prop == "Height") whole(c->height);
    else if (prop == "FontUnderline") {
        const auto b = ReadFlagText(value);
        if (!b) Fail(what + " holds " + FormOf(PropertyKind::Flag) + ", not " + Clip(value));
        f.underline = *b;
    } else Fail("unknown property " + Clip(prop));
}

void ScriptDriver::Dump() {
    DumpGame(session_->game.s, session_->game.random.Draws(), out_);
    // Then what the windows keep of their own: those stepped aside first, as
    // they lie beneath, then the open ones bottom to top.
    std::vector<Form*> forms = session_->HiddenForms();
    // Hidden forms come before the open ones, so the dump lists windows bottom to top.
    forms.insert(forms.end(), session_->OpenForms().begin(), session_->OpenForms().end());
    for (Form* form : forms)
        for (const auto& field : form->Fields())
            out_ << form->Name() << "." << field->name << " = " << PrintNamedField(*field) << "\n";
}

Answer ScriptDriver::MsgBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text) {
    Answer answer = Answer::Ok;
    // A box with only OK answers Ok and uses no queued answer.
    if (buttons != Buttons::Ok) {
        const auto queued = session_->TakeAnswer();
        if (!queued) {
            // The unanswered question is printed with "?" before failing, so the transcript shows
            // what was asked.
            out_ << MsgBoxLine(icon, buttons, title, text, "?") << "\n";
            Fail("a question box with no answer queued");
        }
        // A yes/no box has no cancel: Escape there says no.
        answer = *queued == Answer::Cancel && buttons == Buttons::YesNo ? Answer::No : *queued;
    }
    out_ << MsgBoxLine(icon, buttons, title, text, AnswerName(answer)) << "\n";
    return answer;
}

void ScriptDriver::RunModal(Form& form) {
    // The same semantics as a modal window: the handler that opened the form
    // goes on only once it is closed; the script meanwhile drives it.
    ++modalDepth_;
    while (form.visible) {
        // Running out of script while the form is still open ends the run through EndOfScript.
        if (!RunNextCommand()) throw EndOfScript{};
    }
    --modalDepth_;
}

void ScriptDriver::ProgramEnding() {
    // Set before the base class runs, so any later command line is refused.
    ended_ = true;
    TranscriptRenderer::ProgramEnding();
}

void ScriptDriver::Line(const std::string& line) { out_ << line << "\n"; }

}  // namespace korval
