// Board texts are short ("-12.345.678,90" is 14 characters): they are
// compared and copied a word at a time, with no call into the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace korval {

inline constexpr std::size_t kShortText = 24;

namespace short_text {
template <typename Word>
Word Load(const char* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}
template <typename Word>
void Store(char* p, Word w) {
    std::memcpy(p, &w, sizeof w);
}
}  // namespace short_text

// The n characters at a and b (n at most kShortText) are the same.
inline bool SameShort(const char* a, const char* b, std::size_t n) {
    using short_text::Load;
    if (n > 16) return Load<std::uint64_t>(a) == Load<std::uint64_t>(b) &&
                       Load<std::uint64_t>(a + 8) == Load<std::uint64_t>(b + 8) &&
                       Load<std::uint64_t>(a + n - 8) == Load<std::uint64_t>(b + n - 8);
    if (n >= 8) return Load<std::uint64_t>(a) == Load<std::uint64_t>(b) &&
                       Load<std::uint64_t>(a + n - 8) == Load<std::uint64_t>(b + n - 8);
    if (n >= 4) return Load<std::uint32_t>(a) == Load<std::uint32_t>(b) &&
                       Load<std::uint32_t>(a + n - 4) == Load<std::uint32_t>(b + n - 4);
    // One to three characters: the first, the middle and the last (no loop,
    // which the compiler would make a library call).
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

// n characters (at most kShortText) held in registers: read all at once,
// written later, so the place they are written to may be where they were.
class ShortWords {
public:
    ShortWords(const char* from, std::size_t n) : n_(n) {
        using short_text::Load;
        if (n >= 8) {
            head_ = Load<std::uint64_t>(from);
            middle_ = n > 16 ? Load<std::uint64_t>(from + 8) : 0;
            tail_ = Load<std::uint64_t>(from + n - 8);
        } else if (n >= 4) {
            head_ = Load<std::uint32_t>(from);
            tail_ = Load<std::uint32_t>(from + n - 4);
        } else if (n > 0) {
            head_ = static_cast<unsigned char>(from[0]);
            middle_ = static_cast<unsigned char>(from[n / 2]);
            tail_ = static_cast<unsigned char>(from[n - 1]);
        }
    }

    void StoreTo(char* to) const {
        using short_text::Store;
        const std::size_t n = n_;
        if (n >= 8) {
            Store(to, head_);
            if (n > 16) Store(to + 8, middle_);
            Store(to + n - 8, tail_);
        } else if (n >= 4) {
            Store(to, static_cast<std::uint32_t>(head_));
            Store(to + n - 4, static_cast<std::uint32_t>(tail_));
        } else if (n > 0) {
            to[0] = static_cast<char>(head_);
            to[n / 2] = static_cast<char>(middle_);
            to[n - 1] = static_cast<char>(tail_);
        }
    }

private:
    std::size_t n_;
    std::uint64_t head_ = 0, middle_ = 0, tail_ = 0;
};

// Copies n characters (at most kShortText), all read before any is written,
// so the two may overlap.
inline void CopyShort(char* to, const char* from, std::size_t n) { ShortWords(from, n).StoreTo(to); }

}  // namespace korval
