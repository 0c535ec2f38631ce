/*
 * Under X11 with the Openbox window manager, rewrites a window's _NET_WM_WINDOW_TYPE so that the
 * manager draws no minimise or maximise button. KeepTitleButtonsOff first checks the platform and
 * the X connection. It then asks the root window, through WindowManagerName, which manager is
 * running, and only under Openbox replaces the window's type list. Builds without KORVAL_HAVE_XCB
 * reduce it to a no-op. The manager's name is read once per process and kept.
 */
#include "app/window_type.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef KORVAL_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace korval {

#ifdef KORVAL_HAVE_XCB
namespace {

// Interns the atom by name, creating it if absent because only_if_exists is 0; a failed request
// yields XCB_ATOM_NONE. Each call waits for the server's reply.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The window a window manager that follows the desktop conventions names on
// the root window, and the name it gives itself there.
std::string WindowManagerName(xcb_connection_t* c, xcb_window_t root) {
    // Reads at most 64 32-bit units (256 bytes) of the property; no reply gives an empty string,
    // and so does a property of another type, since the server then sends no value.
    auto readProperty = [c](xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
        std::string value;
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 64), nullptr);
        if (reply) {
            const auto* data = static_cast<const char*>(xcb_get_property_value(reply));
            value.assign(data, static_cast<std::size_t>(xcb_get_property_value_length(reply)));
            std::free(reply);
        }
        return value;
    };
    const std::string check = readProperty(root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    // The check property must hold exactly one window id; anything else means no conforming
    // manager, and the empty name never equals "Openbox".
    if (check.size() != sizeof(xcb_window_t)) return {};
    xcb_window_t wm = 0;
    std::memcpy(&wm, check.data(), sizeof wm);
    return readProperty(wm, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"));
}

bool UnderOpenbox(xcb_connection_t* c, xcb_window_t root) {
    // A function-local static, so the first call's answer stands for the whole process, even if
    // the manager is replaced later.
    static const bool openbox = WindowManagerName(c, root) == "Openbox";
    return openbox;
}

}  // namespace
#endif

void KeepTitleButtonsOff(QWidget* top) {
#ifdef KORVAL_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // Only the first screen's root window is consulted.
    if (!screen || !UnderOpenbox(c, screen->root)) return;
    // The type property is a list in order of preference: toolbar first, which Openbox acts on,
    // then utility as the fallback.
    const xcb_atom_t kinds[2] = {Atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"), Atom(c, "_NET_WM_WINDOW_TYPE_UTILITY")};
    // REPLACE drops whatever type Qt set. winId() makes the native window exist if it does not
    // yet. The list is two 32-bit atoms.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(top->winId()),
                        Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 2, kinds);
#else
    (void)top;
#endif
}

}  // namespace korval
