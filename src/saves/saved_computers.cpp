/*
 * Encodes the computer seats' memory as one line of JSON and reads it back with a check on every
 * value. DecodeComputers reads turnsAfter and played, then hands each seat, keyed "1" to "3", to
 * DecodeSeat. The helpers Member, Whole and Unsigned build a dotted path such as "seats.2.fund" as
 * they descend and throw SaveError naming it at the first bad value. EncodeComputers writes only
 * seats whose kind is set, so a seat absent from the file keeps its default SeatMemory. Each
 * decoded seat is rewound last, once all its fields are in place.
 */
#include "saves/saved_computers.h"

#include <nlohmann/json.hpp>

#include "saves/saved_game.h"

namespace korval {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Far more values than any game draws, yet quick to wind the generator to.
constexpr std::uint64_t kMostDraws = 100'000'000;
// The seat's own tallies stay far from overflowing its sums.
constexpr long kMostTally = 1'000'000'000'000'000'000;
// Caps on how many entries a seat's paid map may hold and how long each name in it may be, so that
// reading a file keeps that map small.
constexpr std::size_t kMostPaid = 32;
constexpr std::size_t kLongestName = 64;

[[noreturn]] void Damaged(const std::string& where) {
    throw SaveError("o arquivo está danificado (valor inválido em computers." + where + ")");
}

// Joins `where` and `key` with a dot only when `where` is not empty, so top-level members are
// named "turnsAfter" and not ".turnsAfter".
const Json& Member(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object()) Damaged(where);
    const auto it = object.find(key);
    if (it == object.end()) Damaged(where + (where.empty() ? "" : ".") + key);
    return *it;
}

// A JSON integer above INT64_MAX is stored unsigned. It is refused against `max` before get<long
// long>, which would wrap it negative: 2^63 would read as the most negative value and could pass a
// range such as [-kMostTally, kMostTally].
long long Whole(const Json& j, const std::string& name, long long min, long long max) {
    if (!j.is_number_integer()) Damaged(name);
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) Damaged(name);
    const long long n = j.get<long long>();
    if (n < min || n > max) Damaged(name);
    return n;
}

long long Whole(const Json& object, const char* key, const std::string& where, long long min, long long max) {
    return Whole(Member(object, key, where), where + (where.empty() ? "" : ".") + key, min, max);
}

// Only a JSON unsigned integer passes, so a negative number or a fraction is damage. `where` is
// always non-empty here, so the path is joined with a dot unconditionally.
std::uint64_t Unsigned(const Json& object, const char* key, const std::string& where, std::uint64_t max) {
    const Json& j = Member(object, key, where);
    if (!j.is_number_unsigned() || j.get<std::uint64_t>() > max) Damaged(where + "." + key);
    return j.get<std::uint64_t>();
}

SeatMemory DecodeSeat(const Json& j, const std::string& where) {
    SeatMemory m;
    const Json& kind = Member(j, "kind", where);
    // Only the three known kinds are accepted; any other string or non-string names ".kind".
    if (kind != "passivo" && kind != "cauteloso" && kind != "arrojado") Damaged(where + ".kind");
    m.kind = kind.get<std::string>();
    // seed may take any 64-bit value. draws is capped so that winding the generator forward stays
    // quick.
    m.seed = Unsigned(j, "seed", where, UINT64_MAX);
    m.draws = Unsigned(j, "draws", where, kMostDraws);
    m.fund = static_cast<long>(Whole(j, "fund", where, -kMostTally, kMostTally));
    m.lots = static_cast<long>(Whole(j, "lots", where, -kMostTally, kMostTally));
    m.titles = static_cast<long>(Whole(j, "titles", where, -kMostTally, kMostTally));
    m.policyAt = static_cast<long>(Whole(j, "policyAt", where, -kMostTally, kMostTally));
    const Json& paid = Member(j, "paid", where);
    // paid must be an object of at most kMostPaid entries; each name must be 1 to kLongestName
    // bytes long and each price a whole number that fits int64.
    if (!paid.is_object() || paid.size() > kMostPaid) Damaged(where + ".paid");
    for (const auto& [name, price] : paid.items()) {
        if (name.empty() || name.size() > kLongestName || !price.is_number_integer()) Damaged(where + ".paid");
        if (price.is_number_unsigned() && price.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            Damaged(where + ".paid");
        m.paid[name] = Money::FromRaw(price.get<std::int64_t>());
    }
    // Games saved before the seats learned the black market have learned nothing.
    if (j.is_object() && j.contains("closerOf")) {
        // Each list must have exactly five elements, which is what lets the loop below index 0 to
        // 4 without a bounds check.
        const auto list = [&](const char* key) -> const Json& {
            const Json& a = Member(j, key, where);
            if (!a.is_array() || a.size() != 5) Damaged(where + "." + key);
            return a;
        };
        const Json& closers = list("closerOf");
        const Json& seen = list("dealsSeen");
        const Json& results = list("dealResults");
        for (std::size_t k = 0; k < 5; ++k) {
            const std::string at = "[" + std::to_string(k) + "]";
            // closerOf is limited to -1 through 4. dealsSeen may not be negative, while
            // dealResults may be.
            m.closerOf[k] = static_cast<int>(Whole(closers[k], where + ".closerOf" + at, -1, 4));
            m.dealsSeen[k] = static_cast<long>(Whole(seen[k], where + ".dealsSeen" + at, 0, kMostTally));
            m.dealResults[k] = static_cast<long>(Whole(results[k], where + ".dealResults" + at, -kMostTally, kMostTally));
        }
    }
    // Runs only after seed and draws have been read, so the header's promise of generators in
    // place rests on this call coming last.
    m.Rewind();
    return m;
}

}  // namespace

std::string EncodeComputers(const ComputerSeats& computers) {
    OrderedJson seats = OrderedJson::object();
    for (int p = 1; p <= 3; ++p) {
        const SeatMemory& m = computers.seats[static_cast<std::size_t>(p)];
        // A seat with no kind is left out of the file. Index 0 is never written, matching
        // DecodeComputers, which accepts only the keys "1" to "3".
        if (m.kind.empty()) continue;
        OrderedJson paid = OrderedJson::object();
        for (const auto& [name, price] : m.paid) paid[name] = price.Raw();
        seats[std::to_string(p)] = OrderedJson{{"kind", m.kind},     {"seed", m.seed},         {"draws", m.draws},
                                               {"fund", m.fund},     {"lots", m.lots},         {"titles", m.titles},
                                               {"policyAt", m.policyAt}, {"paid", std::move(paid)},
                                               {"closerOf", m.closerOf}, {"dealsSeen", m.dealsSeen},
                                               {"dealResults", m.dealResults}};
    }
    const OrderedJson j{{"turnsAfter", computers.turnsAfter}, {"played", computers.played}, {"seats", std::move(seats)}};
    // Indent -1 keeps it to one line. The replace handler writes bad UTF-8 in a kind or a paid
    // name as replacement characters rather than throwing mid-save.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

ComputerSeats DecodeComputers(const Json& j) {
    ComputerSeats c;
    c.turnsAfter = static_cast<long>(Whole(j, "turnsAfter", "", 0, INT32_MAX));
    // played must lie from 0 to 7.
    c.played = static_cast<unsigned>(Whole(j, "played", "", 0, 7));
    const Json& seats = Member(j, "seats", "");
    if (!seats.is_object()) Damaged("seats");
    for (const auto& [key, seat] : seats.items()) {
        if (key != "1" && key != "2" && key != "3") Damaged("seats");
        // The key has already been checked to be one of "1", "2" or "3", so key[0] - '0' indexes 1
        // to 3.
        c.seats[static_cast<std::size_t>(key[0] - '0')] = DecodeSeat(seat, "seats." + key);
    }
    return c;
}

}  // namespace korval
