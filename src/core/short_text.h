// Board texts are short ("-12.345.678,90" is 14 characters): they are
// compared and copied a word at a time, with no call into the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace korval {

inline constexpr std::size_t kShortText = 16;

namespace short_text {
template <typename Word>
Word Load(const char* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}
}  // namespace short_text

// The n characters at a and b (n at most kShortText) are the same.
inline bool SameShort(const char* a, const char* b, std::size_t n) {
    using short_text::Load;
    if (n >= 8) return Load<std::uint64_t>(a) == Load<std::uint64_t>(b) &&
                       Load<std::uint64_t>(a + n - 8) == Load<std::uint64_t>(b + n - 8);
    if (n >= 4) return Load<std::uint32_t>(a) == Load<std::uint32_t>(b) &&
                       Load<std::uint32_t>(a + n - 4) == Load<std::uint32_t>(b + n - 4);
    // One to three characters: the first, the middle and the last (no loop,
    // which the compiler would make a library call).
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

// Copies n characters (at most kShortText), all read before any is written,
// so the two may overlap.
inline void CopyShort(char* to, const char* from, std::size_t n) {
    using short_text::Load;
    if (n >= 8) {
        const auto head = Load<std::uint64_t>(from), tail = Load<std::uint64_t>(from + n - 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
        const auto head = Load<std::uint32_t>(from), tail = Load<std::uint32_t>(from + n - 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0) {
        const char first = from[0], middle = from[n / 2], last = from[n - 1];
        to[0] = first;
        to[n / 2] = middle;
        to[n - 1] = last;
    }
}

}  // namespace korval
