/*
 * Writes strings as JSON text and checks text for valid UTF-8. AppendJsonString copies runs of
 * plain bytes whole and escapes only quotes, backslashes and bytes below 0x20. It hands text that
 * fails ValidUtf8 to the JSON library, dumping with replacement.
 */
#include "saves/json_writer.h"

#include <nlohmann/json.hpp>

namespace korval {

bool ValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    const auto in = [](unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; };
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        // The second byte's range depends on the first; the rest are 80-BF.
        int more = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        // E0 needs A0-BF next, against overlong forms. ED needs 80-9F, against surrogates. F0
        // needs 90-BF, against overlong forms, and F4 needs 80-8F, against values past U+10FFFF.
        if (in(c, 0xC2, 0xDF)) more = 1;
        else if (c == 0xE0) more = 2, lo = 0xA0;
        else if (c == 0xED) more = 2, hi = 0x9F;
        else if (in(c, 0xE1, 0xEF)) more = 2;
        else if (c == 0xF0) more = 3, lo = 0x90;
        else if (c == 0xF4) more = 3, hi = 0x8F;
        else if (in(c, 0xF1, 0xF3)) more = 3;
        else return false;
        // The lead must have more bytes after it inside the text.
        if (end - p <= more || !in(p[1], lo, hi)) return false;
        for (int i = 2; i <= more; ++i)
            if (!in(p[i], 0x80, 0xBF)) return false;
        p += more + 1;
    }
    return true;
}

void AppendJsonString(std::string& out, std::string_view text) {
    if (!ValidUtf8(text)) {
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;  // the start of the run copied as it is
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Bytes 0x80 and up pass unchanged, since the text is already known to be UTF-8.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + plain, i - plain);
        // The next run starts after the escaped byte.
        plain = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    // The run after the last escaped byte, or the whole text when nothing needed escaping.
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

}  // namespace korval
