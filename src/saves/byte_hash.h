// A quick 64-bit hash of bytes, eight at a step (FNV-1a's constants, with a
// shift to mix the high bits down): to tell whether what was written before
// still holds, not against anyone forging it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace korval {

struct ByteHash {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    void Word(std::uint64_t w) {
        h = (h ^ w) * 0x100000001b3ULL;
        h ^= h >> 32;
    }
    // The bytes and their count: "ab" then "c" differs from "a" then "bc".
    void Add(std::string_view bytes) {
        std::size_t i = 0;
        for (; i + 8 <= bytes.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, bytes.data() + i, 8);
            Word(w);
        }
        std::uint64_t last = 0;
        std::memcpy(&last, bytes.data() + i, bytes.size() - i);
        Word(last ^ (static_cast<std::uint64_t>(bytes.size()) << 56));
    }
};

}  // namespace korval
