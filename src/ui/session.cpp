/*
 * Keeps the session's window state. forms_ owns each form model by name, open_ lists the visible
 * forms bottom to top, hidden_ holds the forms stepped aside, and retired_ keeps closed models
 * alive until Idle. Showing goes through Get, which creates a model on first use, and LoadAndShow,
 * which runs Load once and then activates the form. Close unloads the form, drops it from both
 * lists and retires its model. Each change is passed on to the renderer, and answered_ counts what
 * the players were shown.
 */
#include "ui/session.h"

#include <algorithm>

namespace korval {

// The game holds a pointer back to the session so that game code reaches windows, boxes and sounds
// through it.
Session::Session(Renderer& r) : renderer(r) { game.ui = this; }

Session::~Session() = default;

void Session::Start() { Show("FIniCiaL"); }

Form* Session::FindOpen(const std::string& name) const {
    for (Form* f : open_)
        if (f->Name() == name) return f;
    return nullptr;
}

// A form that is not open is never covered; only modal forms later in open_, that is above it,
// count.
bool Session::IsCovered(const Form& form) const {
    auto it = std::find(open_.begin(), open_.end(), &form);
    if (it == open_.end()) return false;
    for (++it; it != open_.end(); ++it)
        if ((*it)->modal) return true;
    return false;
}

// Retired models die here, between events, so that a handler still running on a just-closed form
// does not find its model destroyed.
void Session::Idle() { retired_.clear(); }

Form& Session::Get(const std::string& name) {
    auto it = forms_.find(name);
    if (it != forms_.end()) return *it->second;
    auto form = CreateForm(*this, name);
    // An unknown name is a logic error rather than a refusal, since names come from the game's own
    // code.
    if (!form) throw std::logic_error("no form " + name);
    return *(forms_[name] = std::move(form));
}

bool Session::LoadAndShow(Form& form, bool modal) {
    // A hidden form comes back only when the one who hid it is done.
    if (form.visible || std::find(hidden_.begin(), hidden_.end(), &form) != hidden_.end()) return false;
    if (!form.loaded) {
        form.loaded = true;
        if (form.onLoad) form.onLoad();
        // onLoad may call Close, which clears loaded; the reference stays valid because Close
        // moves the model into retired_.
        if (!form.loaded) return false;  // it closed itself while loading
    }
    form.visible = true;
    form.modal = modal;
    open_.push_back(&form);
    // Opening a form counts as something shown to the players, just as a message box or a cue
    // does.
    ++answered_;
    renderer.FormOpened(form);
    if (form.onActivate) form.onActivate();
    // onActivate may hide or close the form again; the result tells ShowModal whether a modal loop
    // is still needed.
    return form.visible;
}

void Session::ShowModal(const std::string& name) {
    Form& form = Get(name);
    if (LoadAndShow(form, true)) renderer.RunModal(form);
}

void Session::Show(const std::string& name) { LoadAndShow(Get(name), false); }

void Session::Close(const std::string& name) {
    auto it = forms_.find(name);
    if (it == forms_.end() || !it->second->loaded) return;
    Form& form = *it->second;
    if (form.onUnload) form.onUnload();
    form.loaded = false;
    if (menuForm_ == &form) CloseMenu();
    const auto hidden = std::find(hidden_.begin(), hidden_.end(), &form);
    // Hidden forms count as open here, so the renderer also hears of closing a form it had only
    // hidden.
    const bool wasOpen = form.visible || hidden != hidden_.end();
    if (hidden != hidden_.end()) hidden_.erase(hidden);
    form.visible = false;
    open_.erase(std::remove(open_.begin(), open_.end(), &form), open_.end());
    if (wasOpen) renderer.FormClosed(form);
    // The model is destroyed between events; the next show loads it anew.
    retired_.push_back(std::move(it->second));
    forms_.erase(it);
}

void Session::HideWhile(const std::string& name, const std::function<void()>& body) {
    Form* form = FindOpen(name);
    if (!form) {
        body();
        return;
    }
    const bool modal = form->modal;
    if (menuForm_ == form) CloseMenu();
    form->visible = false;
    open_.erase(std::remove(open_.begin(), open_.end(), form), open_.end());
    hidden_.push_back(form);
    renderer.FormHidden(*form);
    body();
    // A closed form is gone from hidden_ and stays away.
    const auto it = std::find(hidden_.begin(), hidden_.end(), form);
    // Once the program has ended, the hidden form is not brought back.
    if (it == hidden_.end() || ended_) return;
    hidden_.erase(it);
    form->visible = true;
    form->modal = modal;
    open_.push_back(form);
    renderer.FormShownAgain(*form);
    if (form->onActivate) form->onActivate();
}

Answer Session::MsgBox(Icon icon, Buttons buttons, const std::string& title, const std::string& text) {
    ++answered_;
    return renderer.MsgBox(icon, buttons, title, text);
}

void Session::PopupMenu(const std::string& name, const std::vector<std::string>& items) {
    Form* form = FindOpen(name);
    if (!form) return;
    menuForm_ = form;
    menuItems_ = items;
    renderer.PopupMenu(*form, items);
}

void Session::CloseMenu() {
    menuForm_ = nullptr;
    menuItems_.clear();
}

std::optional<Answer> Session::TakeAnswer() {
    if (answers_.empty()) return std::nullopt;
    const Answer a = answers_.front();
    answers_.pop_front();
    return a;
}

void Session::SetBusyPointer(bool busy) {
    busy_ = busy;
    renderer.BusyPointer(busy);
}

void Session::EndProgram() {
    if (!ended_) {
        ended_ = true;
        renderer.ProgramEnding();
    }
    // Throws on every call, but the renderer hears of the ending only the first time.
    throw ProgramEnded{};
}

}  // namespace korval
