// A game kept after every action without a new file each time: three
// copies (PATH, PATH.1, PATH.2) overwritten in place in turn, each a saved
// game that ends with its number and a check of its bytes. A write never
// touches the newest copy, so a program killed in the middle of one leaves
// the game of the last action whole; nor the newest copy known to be on the
// disk, so a power cut leaves at worst the game of the last flush. Reading
// takes the newest whole copy.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korval {

// The copies' names for `path`.
std::array<std::string, 3> KeptCopies(const std::string& path);

// The number of a copy's text when it is whole: its check holds, or it has
// none (a game saved the usual way counts as number 0). Nothing for a
// torn or altered copy.
std::optional<std::uint64_t> KeptNumber(std::string_view text);

// The text of the newest whole copy of `path`, as a saved game; a
// SaveError (SaveFileMissing when there is no copy at all) otherwise.
std::string ReadKeptGame(const std::string& path);

// True when any copy of `path` exists.
bool KeptGameExists(const std::string& path);
// Removes every copy of `path`; moves them aside to NAME.bad.
void RemoveKeptGame(const std::string& path);
void SetKeptGameAside(const std::string& path);

class KeptSlots {
public:
    // `flushesStarted` counts the flushes of the disk begun so far,
    // `flushesDone` those ended: a copy is on the disk once a flush begun
    // after its write has ended.
    KeptSlots(std::string path, std::function<std::uint64_t()> flushesStarted,
              std::function<std::uint64_t()> flushesDone);

    // Writes the saved game `pieces` (ending with the saved game's tail) as
    // the next copy; a SaveError when the write fails.
    void Write(std::vector<std::string_view> pieces);

private:
    struct Copy {
        std::uint64_t number = 0;
        bool whole = false;
        std::uint64_t flushMark = 0;  // flushes begun when it was written
        bool before = false;          // left by the program before this one
    };
    void Look();
    bool OnDisk(const Copy& c) const { return c.whole && (c.before || flushesDone_() > c.flushMark); }

    std::array<std::string, 3> names_;
    std::function<std::uint64_t()> flushesStarted_, flushesDone_;
    std::array<Copy, 3> copies_{};
    bool looked_ = false;
    int last_ = -1;  // the copy written last
};

}  // namespace korval
