/*
 * Keeps a saved game in three copies written in turn, and reads back the newest copy whose check
 * holds. Write closes each copy with a tail carrying its number and a hash of its body and number.
 * KeptNumber finds that tail again and recomputes the hash. For each copy, KeptSlots remembers its
 * number, whether it is whole and the flush count at its write. Write uses this to pick a copy
 * that is neither the last written nor the newest known to be on the disk. Look reads the copies
 * once, before the first Write.
 */
#include "saves/kept_slots.h"

#include <filesystem>
#include <system_error>

#include "saves/byte_hash.h"
#include "saves/save_file.h"
#include "saves/saved_game.h"

namespace korval {

namespace {

// `,\n "kept": "NUMBER CHECK"\n}\n` closes a copy, in place of the usual tail.
constexpr std::string_view kKeptKey = ",\n \"kept\": \"";
constexpr std::string_view kKeptEnd = "\"\n}\n";

// The check of a copy: its body and its number.
std::uint64_t Check(std::string_view body, std::uint64_t number) {
    ByteHash h;
    // The number is hashed first, so the same body under another number gets another check.
    h.Word(number);
    h.Add(body);
    return h.h;
}

std::string Hex(std::uint64_t v) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s(16, '0');
    // Sixteen lowercase digits, zero-padded, most significant first: 255 gives 00000000000000ff.
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = kDigits[v & 0xF];
    return s;
}

std::optional<std::string> ReadIfThere(const std::string& path) {
    try {
        // Only a missing file becomes nullopt; any other SaveError reaches the caller.
        return ReadSaveFile(path);
    } catch (const SaveFileMissing&) {
        return std::nullopt;
    }
}

}  // namespace

std::array<std::string, 3> KeptCopies(const std::string& path) { return {path, path + ".1", path + ".2"}; }

std::optional<std::uint64_t> KeptNumber(std::string_view text) {
    const std::size_t tail = std::string_view(kSavedGameTail).size();
    // Without the saved game's tail the text is torn or is not a saved game.
    if (text.size() < tail || text.substr(text.size() - tail) != kSavedGameTail) return std::nullopt;
    if (text.size() < kKeptEnd.size() || text.substr(text.size() - kKeptEnd.size()) != kKeptEnd) return 0;
    // rfind finds the key nearest the end, the one the tail belongs to.
    const std::size_t key = text.rfind(kKeptKey);
    if (key == std::string_view::npos) return 0;
    const std::string_view kept =
        text.substr(key + kKeptKey.size(), text.size() - kKeptEnd.size() - key - kKeptKey.size());
    const std::size_t space = kept.find(' ');
    // The number has 1 to 19 digits, then one space, then 16 hex digits: "7 " plus 16 digits is 18
    // = 1 + 17. Nineteen digits always fit in 64 bits.
    if (space == std::string_view::npos || space == 0 || space > 19 || kept.size() != space + 17) return std::nullopt;
    std::uint64_t number = 0;
    for (char c : kept.substr(0, space)) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // The check covers everything before the key, the same bytes Write hashed as the body.
    if (kept.substr(space + 1) != Hex(Check(text.substr(0, key), number))) return std::nullopt;
    return number;
}

std::string ReadKeptGame(const std::string& path) {
    std::optional<std::string> best;
    std::uint64_t bestNumber = 0;
    std::optional<SaveError> firstFailure;
    bool any = false;
    for (const std::string& name : KeptCopies(path)) {
        std::optional<std::string> text;
        try {
            text = ReadIfThere(name);
        } catch (const SaveError& e) {
            // The loop goes on to the other copies, and this failure is reported only when no copy
            // is whole.
            if (!firstFailure) firstFailure = e;
            continue;
        }
        if (!text) continue;
        any = true;
        const std::optional<std::uint64_t> number = KeptNumber(*text);
        if (!number) continue;
        // Strictly greater, so on a tie the earlier name wins.
        if (!best || *number > bestNumber) {
            best = std::move(text);
            bestNumber = *number;
        }
    }
    if (best) return *best;
    if (firstFailure) throw *firstFailure;
    // Reached only when every name was missing.
    if (!any) throw SaveFileMissing("o arquivo não existe");
    throw SaveError("o arquivo está danificado (nenhuma cópia inteira)");
}

bool KeptGameExists(const std::string& path) {
    for (const std::string& name : KeptCopies(path))
        if (SaveFileExists(name)) return true;
    return false;
}

void RemoveKeptGame(const std::string& path) {
    std::error_code ec;
    // The error_code makes a missing name pass without a throw.
    for (const std::string& name : KeptCopies(path)) std::filesystem::remove(name, ec);
}

void SetKeptGameAside(const std::string& path) {
    for (const std::string& name : KeptCopies(path))
        if (SaveFileExists(name)) SetAsideDamaged(name);
}

KeptSlots::KeptSlots(std::string path, std::function<std::uint64_t()> flushesStarted,
                     std::function<std::uint64_t()> flushesDone)
    : names_(KeptCopies(path)), flushesStarted_(std::move(flushesStarted)), flushesDone_(std::move(flushesDone)) {}

void KeptSlots::Look() {
    // The copies a game brought back left: they are on the disk by now, or
    // as good as (the program before this one ended, the system did not).
    looked_ = true;
    std::uint64_t newest = 0;
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        std::optional<std::string> text;
        try {
            text = ReadIfThere(names_[i]);
        } catch (const SaveError&) {
        }
        const std::optional<std::uint64_t> number = text ? KeptNumber(*text) : std::nullopt;
        // A copy that is missing, unreadable or fails its check counts as torn, with number 0.
        // before marks copies found here as already on the disk.
        copies_[i] = {number.value_or(0), number.has_value(), 0, true};
        // On equal numbers the later name becomes last_.
        if (number && (last_ < 0 || *number >= newest)) {
            newest = *number;
            last_ = static_cast<int>(i);
        }
    }
}

void KeptSlots::Write(std::vector<std::string_view> pieces) {
    if (!looked_) Look();
    // Neither the newest copy nor the newest one on the disk.
    int onDisk = -1;
    std::uint64_t newest = 0;
    for (int i = 0; i < 3; ++i) {
        const Copy& c = copies_[static_cast<std::size_t>(i)];
        // onDisk is the whole copy with the highest number known to be on the disk.
        if (OnDisk(c) && (onDisk < 0 || c.number > copies_[static_cast<std::size_t>(onDisk)].number)) onDisk = i;
        // newest covers every whole copy, so the next number is above them all.
        if (c.whole) newest = std::max(newest, c.number);
    }
    // Of the others, a torn or missing one first (the first name first), else the oldest.
    const auto better = [this](int i, int j) {
        const Copy& a = copies_[static_cast<std::size_t>(i)];
        const Copy& b = copies_[static_cast<std::size_t>(j)];
        if (a.whole != b.whole) return !a.whole;
        // Torn copies come before whole ones, and among whole copies the lower number comes first.
        return a.whole && a.number < b.number;
    };
    int target = -1;
    // At most two names are excluded, so a target is always found.
    for (int i = 0; i < 3; ++i)
        if (i != last_ && i != onDisk && (target < 0 || better(i, target))) target = i;
    // Replace the usual tail with the number and the check.
    const std::string_view tail = kSavedGameTail;
    // The last piece must be exactly the saved game's tail, since the kept tail replaces it.
    if (pieces.empty() || pieces.back() != tail) throw SaveError("cópia sem o fim de um jogo salvo");
    pieces.pop_back();
    // With copies numbered 4, 5 and a torn one, the new copy gets 6.
    const std::uint64_t number = newest + 1;
    // The check runs over the pieces as one text.
    std::string body;
    std::size_t size = 0;
    for (std::string_view p : pieces) size += p.size();
    body.reserve(size);
    // Joined so the hash covers the same bytes that KeptNumber later reads before the key.
    for (std::string_view p : pieces) body += p;
    const std::string kept = std::string(kKeptKey) + std::to_string(number) + " " + Hex(Check(body, number)) +
                             std::string(kKeptEnd);
    Copy& copy = copies_[static_cast<std::size_t>(target)];
    // Torn until the write returns.
    copy.whole = false;
    WriteSaveFileInPlace(names_[static_cast<std::size_t>(target)], {body, kept});
    // The flush count is taken now, so OnDisk holds only after a flush begun after this write has
    // ended.
    copy = {number, true, flushesStarted_(), false};
    last_ = target;
}

}  // namespace korval
