/*
 * Turns each form's layout JSON, fetched by LayoutJson for every name in FormNames, into a
 * LaidForm with its LaidControls. Layouts builds the list once and keeps it for the rest of the
 * run; a form with no layout throws.
 */
#include "layouts.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "room/form_state.h"
#include "ui/session.h"

namespace korval::web {

namespace {

template <class T>
T Get(const nlohmann::json& j, const char* key, T fallback) {
    // An absent key gives the fallback, but a key holding the wrong JSON type throws from get<T>.
    return j.contains(key) ? j[key].get<T>() : fallback;
}

LaidForm Read(const std::string& name, const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text);
    LaidForm form;
    form.name = name;
    form.width = Get(j, "Width", 0);
    form.height = Get(j, "Height", 0);
    form.picture = Get<std::string>(j, "PictureId", "");
    // Unlike the other keys, "controls" is required: at() throws when it is absent.
    for (const nlohmann::json& c : j.at("controls")) {
        LaidControl control;
        control.name = Get<std::string>(c, "name", "");
        control.left = Get(c, "Left", 0);
        control.top = Get(c, "Top", 0);
        control.width = Get(c, "Width", 0);
        control.height = Get(c, "Height", 0);
        control.picture = Get<std::string>(c, "PictureId", "");
        control.cells = Get(c, "PictureCells", 1);
        // Absent font keys keep the defaults a fresh Font starts with.
        control.font.name = Get<std::string>(c, "FontName", control.font.name);
        control.font.size = Get(c, "FontSize", control.font.size);
        control.font.bold = Get(c, "FontBold", false);
        control.font.italic = Get(c, "FontItalic", false);
        form.controls.push_back(std::move(control));
    }
    return form;
}

}  // namespace

const std::vector<LaidForm>& Layouts() {
    // If a throw ends this lambda, the static stays unset and the next call tries again.
    static const std::vector<LaidForm> forms = [] {
        std::vector<LaidForm> all;
        for (const std::string& name : FormNames()) {
            const auto text = LayoutJson(name);
            if (!text) throw std::runtime_error("no layout for form " + name);
            all.push_back(Read(name, *text));
        }
        return all;
    }();
    return forms;
}

}  // namespace korval::web
