// What a person at the table sees: the open windows, the texts, colours and
// states of their visible controls, and the message box on show. Computer
// players decide from this and from nothing else (no queued draws, no hidden
// values of the rules).
#pragma once

#include <optional>
#include <string>

#include "core/money.h"
#include "core/services.h"
#include "ui/input.h"
#include "ui/session.h"

namespace korval {

struct ShownBox {
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    std::string title;
    std::string text;
};

class Screen {
public:
    explicit Screen(Session& session) : session_(session) {}

    // Open and not covered by a modal window: the one a person can act on.
    bool TakesInput(const std::string& form) const;
    // The name of the top open window, "" when none.
    std::string Top() const;

    // A visible control of an open window, or null.
    const Control* Find(const std::string& form, const std::string& control) const;
    std::string Text(const std::string& form, const std::string& control) const;
    bool Enabled(const std::string& form, const std::string& control) const;
    Color Back(const std::string& form, const std::string& control) const;
    int Value(const std::string& form, const std::string& control) const;
    int Picture(const std::string& form, const std::string& control) const;
    // The text read as an amount ("6.800,00"), or nothing for a word.
    std::optional<Money> Amount(const std::string& form, const std::string& control) const;
    // The leading whole number of the text ("61", "90").
    long Count(const std::string& form, const std::string& control) const;

    // The caption of a window's button that closes it without acting
    // ("Cancel", "Ok"), "" when it has none.
    std::string CloseButton(const std::string& form) const;

    // Everything on show, as text: each open window and each visible
    // control's text, colour, state, value and picture. Two screens a person
    // cannot tell apart give the same text.
    std::string Shown() const;

private:
    Session& session_;
};

}  // namespace korval
