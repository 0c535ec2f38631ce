/*
 * Reads the session's open windows for a computer player and exposes only what is visible. Every
 * per-control getter goes through Find, which gives null for a window that is not open or a hidden
 * control, so each falls back to "", 0, Black or nothing rather than failing. Find ignores whether
 * a window is covered; TakesInput is the check for that.
 */
#include "players/screen.h"

#include <algorithm>
#include <cctype>

namespace korval {

bool Screen::TakesInput(const std::string& form) const {
    const Form* f = session_.FindOpen(form);
    return f && !session_.IsCovered(*f);
}

std::string Screen::Top() const {
    const auto& open = session_.OpenForms();
    // The last entry of OpenForms is taken as the top window.
    return open.empty() ? std::string() : open.back()->Name();
}

const Control* Screen::Find(const std::string& form, const std::string& control) const {
    Form* f = session_.FindOpen(form);
    if (!f) return nullptr;
    const Control* c = f->Find(control);
    // A hidden control is treated as absent, so its text reads "".
    return c && c->f->visible ? c : nullptr;
}

std::string Screen::Text(const std::string& form, const std::string& control) const {
    const Control* c = Find(form, control);
    return c ? c->f->text : std::string();
}

bool Screen::Enabled(const std::string& form, const std::string& control) const {
    const Control* c = Find(form, control);
    return c && c->f->enabled;
}

Color Screen::Back(const std::string& form, const std::string& control) const {
    const Control* c = Find(form, control);
    // A missing control reads Black, the same as a black one.
    return c ? c->f->back : colors::Black;
}

int Screen::Value(const std::string& form, const std::string& control) const {
    const Control* c = Find(form, control);
    return c ? c->f->value : 0;
}

int Screen::Picture(const std::string& form, const std::string& control) const {
    const Control* c = Find(form, control);
    return c ? c->f->picture : 0;
}

std::optional<Money> Screen::Amount(const std::string& form, const std::string& control) const {
    const Control* c = Find(form, control);
    if (!c) return std::nullopt;
    // Nothing both for a missing control and for text that does not parse as an amount.
    return TryParseMoney(c->f->text);
}

long Screen::Count(const std::string& form, const std::string& control) const {
    const Control* c = Find(form, control);
    return c ? static_cast<long>(ParseLeadingNumber(c->f->text)) : 0;
}

std::string Screen::Shown() const {
    std::string all;
    for (const auto& form : session_.OpenForms()) {
        // A window line marks a covered window; hidden controls are skipped, so screens that
        // differ only in hidden controls give the same text.
        all += "[" + form->Name() + (session_.IsCovered(*form) ? " covered]\n" : "]\n");
        for (const auto& c : form->Controls()) {
            if (!c->f->visible) continue;
            all += c->name + " " + std::to_string(c->f->back) + " " + std::to_string(c->f->fore) + " " +
                   (c->f->enabled ? "on " : "off ") + std::to_string(c->f->value) + " " +
                   std::to_string(c->f->picture) + " " + c->f->text + "\n";
        }
    }
    return all;
}

std::string Screen::CloseButton(const std::string& form) const {
    Form* f = session_.FindOpen(form);
    if (!f) return {};
    // Strips '&' and spaces and lowercases the caption: "&OK" becomes "ok".
    auto plain = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    // A visible, enabled cancel button wins; otherwise captions are tried in list order, so
    // "Cancelar" beats "Ok" on the same window.
    if (const Control* c = f->CancelButton(); c && c->f->visible && c->f->enabled) return c->name;
    for (const char* caption : {"cancel", "cancelar", "ok", "fechar", "sair"}) {
        for (const auto& c : f->Controls())
            if (c->kind == ControlKind::Button && c->f->visible && c->f->enabled && plain(c->f->text) == caption)
                return c->name;
    }
    return {};
}

}  // namespace korval
