// How the driver prints colours, flags and pointers: "#RRGGBB", True/False
// and the pointer's name, in the output of print, expect and dump alike.
#pragma once

#include <cstdio>
#include <string>

#include "core/field.h"

namespace korval {

inline std::string Hex(Color c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", c & 0xFFFFFFu);
    return buf;
}

inline std::string Bool(bool b) { return b ? "True" : "False"; }

inline const char* PointerName(Pointer p) {
    switch (p) {
        case Pointer::Hand: return "hand";
        case Pointer::Busy: return "busy";
        case Pointer::Custom: return "custom";
        case Pointer::Default: break;
    }
    return "default";
}

}  // namespace korval
