/*
 * Turns a Game into the text of a saved game and reads such text back, checking it. Writing:
 * EncodeHead produces the top keys, each module value, each board field, the random generator and
 * the computer seats, and stops at the "history" key; EncodeSavedGame then adds the history and
 * kSavedGameTail. The cached overload copies each entry's text from the previous head whenever its
 * hash is unchanged. Reading: Parse decides whether the text is this game's JSON at all, and
 * Decode checks every value into a GameState. DecodeSavedGame runs Decode on a throwaway state
 * first, so that a fault throws before the live game changes.
 */
#include "saves/saved_game.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/board_flags.h"
#include "core/game.h"
#include "core/property_text.h"
#include "core/value_ranges.h"
#include "media/about.h"
#include "saves/byte_hash.h"
#include "saves/json_reader.h"
#include "saves/json_writer.h"
#include "saves/playable_game.h"
#include "saves/saved_computers.h"
#include "saves/saved_history.h"

namespace korval {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace {

[[noreturn]] void Damaged(const std::string& where) { throw DamagedAt(where); }

// --- Money as "-1234.5678" (trailing zeros dropped), exact both ways ---

std::string MoneyText(Money m) {
    // raw counts ten-thousandths. For example, raw -12345000 gives mag 12345000, whole part 1234
    // and frac 5000; the fraction prints as "5000", is trimmed to "5", and the result is
    // "-1234.5".
    const std::int64_t raw = m.Raw();
    const bool negative = raw < 0;
    // The magnitude as unsigned: the most negative raw value has no positive twin.
    const std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::string text = (negative ? "-" : "") + std::to_string(mag / 10000);
    std::uint64_t frac = mag % 10000;
    if (frac != 0) {
        char digits[8];
        // %04u keeps the fraction's leading zeros: frac 50 prints "0050", which is trimmed to
        // "005", giving .005. Eight bytes hold the four digits and the terminator.
        std::snprintf(digits, sizeof digits, "%04u", static_cast<unsigned>(frac));
        std::string f = digits;
        while (f.back() == '0') f.pop_back();
        text += "." + f;
    }
    return text;
}

// Any amount Money holds, its whole part with any number of leading zeros.
bool ParseMoneyText(const std::string& text, Money& out) {
    const std::string_view t = text;
    const bool negative = !t.empty() && t[0] == '-';
    const std::size_t dot = t.find('.');
    // `whole` is the run after an optional '-' up to the dot. With text "-.5" it is empty and is
    // refused below.
    std::string_view whole = t.substr(negative ? 1 : 0, dot == std::string_view::npos ? std::string_view::npos
                                                                                      : dot - (negative ? 1 : 0));
    const std::string_view frac = dot == std::string_view::npos ? std::string_view() : t.substr(dot + 1);
    auto digitsOnly = [](std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == s.npos; };
    // Both parts must be plain digits, and the fraction must have 1 to 4 of them. This refuses
    // "12.", "+5", exponents and spaces.
    if (!digitsOnly(whole) || (dot != t.npos && (!digitsOnly(frac) || frac.size() > 4))) return false;
    // If every digit is zero, the whole part is stripped to empty and parses as 0.
    whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
    // 922337203685477 is the largest whole part: 15 digits and four decimals fit 64 bits unsigned.
    if (whole.size() > 15) return false;
    std::uint64_t mag = 0;
    for (char c : whole) mag = mag * 10 + static_cast<std::uint64_t>(c - '0');
    mag *= 10000;
    // The first decimal is worth 1000 raw units: ".05" gives 0*1000 + 5*100 = 500.
    std::uint64_t unit = 1000;
    for (char c : frac) {
        mag += static_cast<std::uint64_t>(c - '0') * unit;
        unit /= 10;
    }
    // A negative amount may reach one unit further. "-922337203685477.5808" gives mag 2^63, which
    // equals `most` and becomes the most negative raw value.
    const std::uint64_t most = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (mag > most) return false;
    // In unsigned, so that the most negative amount needs no positive twin.
    out = Money::FromRaw(static_cast<std::int64_t>(negative ? 0 - mag : mag));
    return true;
}

// --- singles as the shortest decimal that reads back to the same value ---

double SingleAsJson(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return static_cast<float>(d) == v ? d : static_cast<double>(v);
}

// A whole number within [min, max]; JSON keeps large ones unsigned.
bool IntegerIn(const Json& j, long long min, long long max, long long& out) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return false;
    }
    out = j.get<long long>();
    return out >= min && out <= max;
}

// --- the module values, by the names and ranges of the table of values ---

// Every value of the game that is not a board field's property.
bool InModule(const ValueSlot& v) { return v.kind != ValueSlot::Kind::Board; }

// AppendValue relies on this for Single values. Board gives null, but the encoders filter board
// slots out with InModule before ever calling here.
OrderedJson EncodeValue(const ValueSlot& v) {
    switch (v.kind) {
        case ValueSlot::Kind::Integer: return v.GetInteger();
        case ValueSlot::Kind::Money: return MoneyText(*v.money);
        case ValueSlot::Kind::Single: return SingleAsJson(*v.single);
        case ValueSlot::Kind::Flag: return *v.flag;
        case ValueSlot::Kind::Text: return *v.text;
        case ValueSlot::Kind::Board: break;
    }
    return nullptr;
}

std::string CheckedText(const Json& j, std::size_t maxChars, const std::string& where) {
    if (!j.is_string()) Damaged(where);
    const auto& s = j.get_ref<const std::string&>();
    // The limit is measured by Characters(s), not by the string's byte size.
    if (Characters(s) > maxChars) Damaged(where);
    return s;
}

// The slot is const, but it points into the state being filled, so each case writes through v's
// pointers.
void DecodeValue(const Json& j, const ValueSlot& v) {
    const std::string& where = v.name;
    switch (v.kind) {
        case ValueSlot::Kind::Integer: {
            long long n = 0;
            // Beyond the slot's min and max, the value must also pass Holds for that slot.
            if (!IntegerIn(j, v.min, v.max, n) || !Holds(v, n)) Damaged(where);
            v.SetInteger(n);
            return;
        }
        case ValueSlot::Kind::Money:
            // ParseMoneyText assigns to its output only on success, so a refused text leaves the
            // money untouched until the throw.
            if (!j.is_string() || !ParseMoneyText(j.get_ref<const std::string&>(), *v.money)) Damaged(where);
            return;
        case ValueSlot::Kind::Single: {
            if (!j.is_number()) Damaged(where);
            const double d = j.get<double>();
            // 3.0e38 sits just under the largest float (about 3.4e38), so the cast to float stays
            // finite.
            if (!std::isfinite(d) || std::fabs(d) > 3.0e38) Damaged(where);
            *v.single = static_cast<float>(d);
            return;
        }
        case ValueSlot::Kind::Flag:
            if (!j.is_boolean()) Damaged(where);
            *v.flag = j.get<bool>();
            return;
        case ValueSlot::Kind::Text:
            // Every text of a file is bounded, also one the game leaves open.
            if (!j.is_string() || !HoldsText(v, j.get_ref<const std::string&>())) Damaged(where);
            *v.text = j.get<std::string>();
            return;
        case ValueSlot::Kind::Board: return;
    }
}

// --- board fields ---

Color ParseColor(const Json& j, const std::string& where) {
    if (!j.is_string()) Damaged(where);
    const auto c = ReadColorText(j.get_ref<const std::string&>());
    if (!c) Damaged(where);
    return *c;
}

// The replace handler turns bad UTF-8 into replacement characters instead of throwing while
// saving.
std::string Dumped(const OrderedJson& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// One field on one line; written by hand, as this runs at every autosave.
void AppendField(std::string& out, const Field& f) {
    auto flag = [](bool b) { return b ? "true" : "false"; };
    out += "{\"text\":";
    AppendJsonString(out, f.text);
    out += ",\"back\":\"";
    out += ColorText(f.back);
    out += "\",\"fore\":\"";
    out += ColorText(f.fore);
    out += "\",\"tag\":";
    AppendJsonString(out, f.tag);
    out += ",\"enabled\":";
    out += flag(f.enabled);
    out += ",\"visible\":";
    out += flag(f.visible);
    out += ",\"value\":";
    out += std::to_string(f.value);
    out += ",\"picture\":";
    out += std::to_string(f.picture);
    out += ",\"pointer\":\"";
    out += PointerText(f.pointer);
    out += "\",\"underline\":";
    out += flag(f.underline);
    out += '}';
}

// Unlike the computers' Member, this one always joins with a dot; every caller here passes a
// non-empty `where`.
const Json& Member(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object()) Damaged(where);
    const auto it = object.find(key);
    if (it == object.end()) Damaged(where + "." + key);
    return *it;
}

bool Flag(const Json& object, const char* key, const std::string& where) {
    const Json& j = Member(object, key, where);
    if (!j.is_boolean()) Damaged(where + "." + key);
    return j.get<bool>();
}

int Small(const Json& object, const char* key, const std::string& where, int min, int max) {
    long long n = 0;
    if (!IntegerIn(Member(object, key, where), min, max, n)) Damaged(where + "." + key);
    return static_cast<int>(n);
}

void DecodeField(const Json& j, Field& f, const std::string& where) {
    f.text = CheckedText(Member(j, "text", where), kMaxFieldText, where + ".text");
    f.back = ParseColor(Member(j, "back", where), where + ".back");
    f.fore = ParseColor(Member(j, "fore", where), where + ".fore");
    f.tag = CheckedText(Member(j, "tag", where), kMaxFieldText, where + ".tag");
    f.enabled = Flag(j, "enabled", where);
    f.visible = Flag(j, "visible", where);
    const PropertyLimits value = BoardFieldLimits(Property::Value), picture = BoardFieldLimits(Property::Picture);
    // value and picture must lie within the limits the board's property table gives.
    f.value = Small(j, "value", where, static_cast<int>(value.least), static_cast<int>(value.most));
    f.picture = Small(j, "picture", where, static_cast<int>(picture.least), static_cast<int>(picture.most));
    const Json& pointer = Member(j, "pointer", where);
    // A pointer that is not a string, or a string ReadPointerText rejects, is damage.
    const auto shown = pointer.is_string() ? ReadPointerText(pointer.get_ref<const std::string&>()) : std::nullopt;
    if (!shown) Damaged(where + ".pointer");
    f.pointer = *shown;
    f.underline = Flag(j, "underline", where);
}

// Every board text and tag the rules read, by the table's rule for it.
void CheckBoardTexts(const GameState& s) {
    for (const ValueSlot& v : s.Values()) {
        if (v.kind != ValueSlot::Kind::Board) continue;
        const Property p = v.board.property();
        if ((p == Property::Text || p == Property::Tag) && !HoldsText(v, v.board.Text()))
            Damaged(v.control + (p == Property::Tag ? ".tag" : ".text"));
    }
}

// What Decode returns beyond the GameState it fills.
struct Decoded {
    SavedGameInfo info;
    Random::State random;
    ComputerSeats computers;
};

std::uint64_t Unsigned(const Json& object, const char* key, const std::string& where) {
    const Json& j = Member(object, key, where);
    if (!j.is_number_unsigned()) Damaged(where + "." + key);
    return j.get<std::uint64_t>();
}

// Reads the whole file into `s`; throws SaveError at the first fault.
// The file's JSON, read once; throws SaveError when it is none or not ours.
Json Parse(const std::string& text) {
    if (text.empty()) throw SaveError("o arquivo está vazio");
    JsonReading read = ReadJson(text);
    if (read.fault != JsonReading::Fault::None) {
        // A file cut short, scrambled or saying a value twice is damage; anything else is not ours.
        const auto first = text.find_first_not_of(" \t\r\n");
        const bool ours =
            first != std::string::npos && text[first] == '{' && text.find(kSaveGameId) != std::string::npos;
        if (!ours) throw SaveError("o arquivo não é um jogo salvo do KORVAL-III");
        if (read.fault == JsonReading::Fault::DuplicateKey)
            throw SaveError("o arquivo está danificado (chave repetida em " + read.where + ")");
        throw SaveError("o arquivo está danificado ou incompleto");
    }
    const Json& doc = read.value;
    const auto game = doc.is_object() ? doc.find("game") : doc.end();
    // Even a valid JSON document must be an object whose "game" equals kSaveGameId.
    if (!doc.is_object() || game == doc.end() || *game != kSaveGameId)
        throw SaveError("o arquivo não é um jogo salvo do KORVAL-III");
    return std::move(read.value);
}

// The checks run in this order: format, module values, board fields, board texts and playability,
// random state, music, finished, players, then the optional history and computers.
Decoded Decode(const Json& doc, GameState& s) {
    const Json& format = Member(doc, "format", "format");
    if (!format.is_number_integer()) Damaged("format");
    long long version = 0;
    // Formats 1 to kSaveFormat pass. A larger unsigned value means a newer game wrote the file;
    // zero, negatives and other values are damage.
    if (!IntegerIn(format, 1, kSaveFormat, version)) {
        if (format.is_number_unsigned() && format.get<std::uint64_t>() > kSaveFormat)
            throw SaveError("o arquivo foi salvo por uma versão mais nova do jogo");
        Damaged("format");
    }

    Decoded d;
    const Json& values = Member(doc, "values", "values");
    // The names come from the state's own table, so a missing value is named by its slot. Keys the
    // table does not know are ignored.
    for (const ValueSlot& v : s.Values())
        if (InModule(v)) DecodeValue(Member(values, v.name.c_str(), "values"), v);
    const Json& board = Member(doc, "board", "board");
    // The form itself is stored as the board entry "Form1" and decoded into s.Board.
    DecodeField(Member(board, "Form1", "board"), s.Board, "Form1");
    for (const auto& [name, field] : s.BoardFields()) DecodeField(Member(board, name.c_str(), "board"), *field, name);
    CheckBoardTexts(s);
    // Both whole-state checks run only after every value and field has been read.
    CheckPlayable(s);

    const Json& random = Member(doc, "random", "random");
    d.random.seed = Unsigned(random, "seed", "random");
    d.random.seeded = Flag(random, "seeded", "random");
    d.random.draws = Unsigned(random, "draws", "random");
    d.random.engine = CheckedText(Member(random, "engine", "random"), 20000, "random.engine");
    const Json& queued = Member(random, "queued", "random");
    // queued may hold at most 100000 numbers, each in [0, 1). engine is limited to 20000
    // characters.
    if (!queued.is_array() || queued.size() > 100000) Damaged("random.queued");
    for (const Json& v : queued) {
        if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() < 1)) Damaged("random.queued");
        d.random.queued.push_back(v.get<double>());
    }
    // Restoring into a scratch generator checks the engine text without touching the game's own
    // generator.
    if (!Random().Restore(d.random)) Damaged("random.engine");

    d.info.music = CheckedText(Member(doc, "music", "music"), 64, "music");
    d.info.finished = Flag(doc, "finished", "finished");
    // PlayerNames were decoded with the module values above. Trailing spaces are trimmed and blank
    // names skipped; if no name remains, the file is damaged.
    for (int p = 1; p <= 3; ++p) {
        std::string name = s.PlayerNames[p];
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (!name.empty()) d.info.players.push_back(name);
    }
    if (d.info.players.empty()) Damaged("PlayerNames");
    d.info.pregao = s.PregaoCounter.Text();
    // Files written before the game kept its history, or its computer
    // seats' memory, hold none.
    s.History = doc.contains("history") ? DecodeHistory(doc.at("history")) : History{};
    if (doc.contains("computers")) d.computers = DecodeComputers(doc.at("computers"));
    return d;
}

}  // namespace

namespace {

// One "name": value line per entry, so that the file reads as a list:
// Begin, then Entry for each (its value appended after), then End.
struct Section {
    // The constructor writes the opening brace, and the destructor closes it with ",\n". A Section
    // must therefore leave scope, as the braced blocks in EncodeHead ensure, before the next key
    // is written. With no entries, the output reads " \"name\": { },".
    std::string& out;
    bool first = true;
    Section(std::string& o, const char* name) : out(o) {
        out += " \"";
        out += name;
        out += "\": {\n";
    }
    // Returns the output string so that the caller appends the value directly after the key.
    std::string& Entry(std::string_view key) {
        out += first ? "  \"" : ",\n  \"";
        first = false;
        out += key;
        out += "\": ";
        return out;
    }
    ~Section() { out += first ? " },\n" : "\n },\n"; }
};

// A value as the JSON library would write it; by hand for the kinds there
// are hundreds of.
void AppendValue(std::string& out, const ValueSlot& v) {
    switch (v.kind) {
        case ValueSlot::Kind::Integer: out += std::to_string(v.GetInteger()); return;
        case ValueSlot::Kind::Money: AppendJsonString(out, MoneyText(*v.money)); return;
        case ValueSlot::Kind::Flag: out += *v.flag ? "true" : "false"; return;
        case ValueSlot::Kind::Text: AppendJsonString(out, *v.text); return;
        // Singles need the shortest round-trip digits, so they go through EncodeValue and the
        // library.
        case ValueSlot::Kind::Single:
        case ValueSlot::Kind::Board: break;
    }
    out += Dumped(EncodeValue(v));
}

}  // namespace

SaveError DamagedAt(const std::string& where) {
    return SaveError("o arquivo está danificado (valor inválido em " + where + ")");
}

namespace {

// A hash of what an entry is made from: equal hashes, the same entry.
std::uint64_t HashOf(const ValueSlot& v) {
    // The kind is mixed in so that equal bits of different kinds hash apart. Singles hash by their
    // bit pattern, so 0 and -0 differ, just as their texts do.
    ByteHash h;
    h.Word(static_cast<std::uint64_t>(v.kind));
    switch (v.kind) {
        case ValueSlot::Kind::Integer: h.Word(static_cast<std::uint64_t>(v.GetInteger())); break;
        case ValueSlot::Kind::Money: h.Word(static_cast<std::uint64_t>(v.money->Raw())); break;
        case ValueSlot::Kind::Flag: h.Word(*v.flag ? 1 : 0); break;
        case ValueSlot::Kind::Single: {
            std::uint32_t bits = 0;
            std::memcpy(&bits, v.single, sizeof bits);
            h.Word(bits);
            break;
        }
        case ValueSlot::Kind::Text: h.Add(*v.text); break;
        case ValueSlot::Kind::Board: break;
    }
    return h.h;
}

std::uint64_t HashOf(const Field& f) {
    ByteHash h;
    h.Add(f.text);
    h.Add(f.tag);
    // Goes through uint32 first, so that a negative value such as -1 does not sign-extend over the
    // neighbouring half of the word.
    const auto u32 = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)); };
    h.Word(static_cast<std::uint64_t>(f.back) << 32 | f.fore);
    h.Word(u32(f.value) << 32 | u32(f.picture));
    // pointer fills the low bits, with the three flags at bits 8, 9 and 10.
    h.Word(static_cast<std::uint64_t>(f.pointer) | std::uint64_t{f.enabled} << 8 | std::uint64_t{f.visible} << 9 |
           std::uint64_t{f.underline} << 10);
    return h.h;
}

// Writes one entry: copied from the last head when it was made from the
// same, else written anew; `entry` learns where it stands now.
template <typename Write>
void CachedEntry(std::string& out, const SavedHeadCache* last, std::size_t index, std::uint64_t hash,
                 SavedHeadCache::Entry& entry, Write write) {
    // The offset and size are relative to the new head, so the next call can copy from it. The
    // previous copy is trusted only when its index is in range and its hash matches.
    const std::size_t at = out.size();
    if (last && index < last->entries.size() && last->entries[index].hash == hash)
        out.append(last->head, last->entries[index].at, last->entries[index].size);
    else
        write(out);
    entry = {hash, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(out.size() - at)};
}

std::string EncodeHead(const Game& g, const std::string& music, bool finished, const SavedHeadCache* last,
                       std::vector<SavedHeadCache::Entry>* entries) {
    const GameState& s = g.s;
    std::string out;
    // Starts from the previous head's size, or from 40000 bytes when there is none, to avoid
    // regrowing the buffer.
    out.reserve(last ? last->head.size() + 1024 : 40000);
    out += "{\n";
    auto top = [&out](const char* key, const OrderedJson& value) {
        out += " \"" + std::string(key) + "\": " + Dumped(value) + ",\n";
    };
    top("game", kSaveGameId);
    top("format", kSaveFormat);
    top("version", std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
                       std::to_string(kVersionRevision));
    top("finished", finished);
    out += " \"music\": ";
    AppendJsonString(out, music);
    out += ",\n";
    // One slot per value, one per board field and one for Form1. Slots of board values, which are
    // not written, stay default.
    if (entries) entries->assign(s.Values().size() + s.BoardFields().size() + 1, {});
    {
        Section values(out, "values");
        for (std::size_t i = 0; i < s.Values().size(); ++i) {
            const ValueSlot& v = s.Values()[i];
            if (!InModule(v)) continue;
            std::string& o = values.Entry(v.name);
            const auto write = [&v](std::string& to) { AppendValue(to, v); };
            if (entries) CachedEntry(o, last, i, HashOf(v), (*entries)[i], write);
            else write(o);
        }
    }
    {
        Section board(out, "board");
        const auto field = [&](std::string_view name, const Field& f, std::size_t i) {
            std::string& o = board.Entry(name);
            const auto write = [&f](std::string& to) { AppendField(to, f); };
            if (entries) CachedEntry(o, last, i, HashOf(f), (*entries)[i], write);
            else write(o);
        };
        // Board entries are indexed after all the values: Form1 at `first`, and field i at first +
        // 1 + i.
        const std::size_t first = s.Values().size();
        field("Form1", s.Board, first);
        for (std::size_t i = 0; i < s.BoardFields().size(); ++i)
            field(s.BoardFields()[i].first, *s.BoardFields()[i].second, first + 1 + i);
    }
    const Random::State r = g.random.Save();
    out += " \"random\": {\"seed\":" + std::to_string(r.seed) + ",\"seeded\":" + (r.seeded ? "true" : "false") +
           ",\"draws\":" + std::to_string(r.draws) + ",\"queued\":" + Dumped(OrderedJson(r.queued)) + ",\"engine\":";
    AppendJsonString(out, r.engine);
    // The head ends just after the "history" key. EncodeSavedGame appends the history and the
    // tail, and the cached overload compares only this part.
    out += "},\n \"computers\": " + EncodeComputers(g.computers) + ",\n \"history\": ";
    return out;
}

}  // namespace

std::string EncodeSavedGameHead(const Game& g, const std::string& music, bool finished) {
    return EncodeHead(g, music, finished, nullptr, nullptr);
}

// The cache is replaced whether or not the text changed. The first call, with an empty head,
// writes every entry anew; the return value tells whether the head differs from the last one.
bool EncodeSavedGameHead(const Game& g, const std::string& music, bool finished, SavedHeadCache& cache) {
    std::vector<SavedHeadCache::Entry> entries;
    std::string head = EncodeHead(g, music, finished, cache.head.empty() ? nullptr : &cache, &entries);
    const bool changed = head != cache.head;
    cache.head = std::move(head);
    cache.entries = std::move(entries);
    return changed;
}

std::string EncodeSavedGame(const Game& g, const std::string& music, bool finished) {
    return EncodeSavedGameHead(g, music, finished) + EncodeHistory(g.s.History) + kSavedGameTail;
}

// Runs every check on a throwaway state and returns only the summary.
SavedGameInfo InspectSavedGame(const std::string& text) {
    GameState staging;
    return Decode(Parse(text), staging).info;
}

SavedGameInfo DecodeSavedGame(const std::string& text, Game& g) {
    const Json doc = Parse(text);
    {
        // Everything is checked on a copy first: a fault leaves the game as it was.
        GameState staging;
        // Any SaveError leaves this block before the live state is touched.
        Decode(doc, staging);
    }
    // The same document decodes again, now into the live state, and cannot fail on anything the
    // staging pass checked.
    Decoded d = Decode(doc, g.s);
    g.random.Restore(d.random);
    g.computers = std::move(d.computers);
    return d.info;
}

bool GameFinished(const GameState& s) {
    const bool anyoneIn = s.IsInGame(1) || s.IsInGame(2) || s.IsInGame(3);
    // The game counts as finished once a victory tag is set, the apprentice ending is set, or no
    // seat is still in the game.
    return !s.VictoryTag.empty() || ApprenticeEndSet(s) || !anyoneIn;
}

std::string JoinPlayerNames(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last pair is joined with " e " and earlier ones with ", ": three names give "A, B e
        // C", two give "A e B", and none give "".
        if (i > 0) text += i + 1 == names.size() ? " e " : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace korval
