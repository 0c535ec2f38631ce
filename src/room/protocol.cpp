/*
 * Turns the room protocol's messages into JSON text and back, in both directions: client messages
 * (join, event, create) and server messages (welcome, changes, reply, box, menu and the rest).
 * Parse checks the envelope, an object whose "v" equals kVersion and whose "type" is text, then
 * hands it to ReadClient or ReadServer, which dispatch on the type to readers built from small
 * field helpers. Each helper throws Refused on a missing or wrongly typed field, and Parse turns
 * that, or any std::exception, into Malformed, so no parse throws to its caller. Encoding visits
 * the variant with one writer per message kind, each starting from Head.
 */
#include "room/protocol.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/levels.h"
#include "core/property_text.h"

namespace korval::protocol {
namespace {

// Fields keep the order they are written in: "v" and "type" come first.
using J = nlohmann::ordered_json;

// Upper bound for "seq" both when an event is read and when a reply is read.
constexpr std::uint64_t kMaxSeq = std::uint64_t{1} << 53;  // the largest whole a JavaScript number holds exactly
// A word's index in each table is the enum value it stands for: OneOf returns the index and the
// writers index the table with static_cast of the enum, so each table's order has to follow its
// enum's order.
constexpr const char* kSeatKinds[] = {"empty", "person", "computer"};
constexpr const char* kPersonalities[] = {"Passivo", "Cauteloso", "Arrojado"};
constexpr const char* kIcons[] = {"none", "information", "exclamation", "question", "critical"};
constexpr const char* kButtons[] = {"ok", "yes-no-cancel", "yes-no"};
constexpr const char* kStatuses[] = {"applied", "ignored", "refused"};

// Why a message is refused; thrown inside the parser only, caught at its top.
struct Refused {
    // Carries the whole text for Malformed; Refuse adds the "mensagem inválida: " prefix, while
    // the unknown-type throws set their own text.
    std::string reason;
};
[[noreturn]] void Refuse(const std::string& why) { throw Refused{"mensagem inválida: " + why}; }
// Quotes a field for messages: Named("seq") gives o campo "seq".
std::string Named(const char* field) { return std::string("o campo \"") + field + "\""; }

bool ValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length: below 0x80 one byte, 110xxxxx two, 1110xxxx
        // three, 11110xxx four; a stray continuation byte or 0xF8 and above gives 0 and fails.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        // 0x7F >> n keeps the lead byte's payload bits, for example 0x1F for a two-byte lead.
        std::uint32_t cp = n == 1 ? c : c & (0x7Fu >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // Example: "é" is C3 A9; n is 2, cp starts at 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9,
        // which is at least 0x80 and is accepted. C0 80 decodes to 0, below 0x80, so it is refused
        // as overlong.
        if (cp < kLeast[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        i += n;
    }
    return true;
}

// Counts the bytes that are not continuation bytes (10xxxxxx), which is the number of code points
// only in valid UTF-8; "é" is two bytes counted once. SeatName validates before it counts.
std::size_t Characters(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// --- reading fields: each refuses what is missing or of the wrong kind ---

const J& Member(const J& o, const char* field) {
    // Uses find, so a field that is present with a null value still counts as present; only an
    // absent one is refused.
    const auto it = o.find(field);
    if (it == o.end()) Refuse("falta " + Named(field));
    return *it;
}
std::string Text(const J& o, const char* field) {
    const J& v = Member(o, field);
    if (!v.is_string()) Refuse(Named(field) + " deve ser um texto");
    return v.get<std::string>();
}
bool Flag(const J& o, const char* field) {
    const J& v = Member(o, field);
    if (!v.is_boolean()) Refuse(Named(field) + " deve ser true ou false");
    return v.get<bool>();
}
std::uint64_t Whole(const J& o, const char* field, std::uint64_t least, std::uint64_t most) {
    const J& v = Member(o, field);
    if (!v.is_number_integer()) Refuse(Named(field) + " deve ser um número inteiro");
    // A non-negative integer is stored unsigned and a negative one signed, so a signed value is
    // read as int64 first; that way -1 is refused instead of wrapping to 2^64-1.
    const bool negative = !v.is_number_unsigned() && v.get<std::int64_t>() < 0;
    const std::uint64_t n = negative ? 0 : v.get<std::uint64_t>();
    if (negative || n < least || n > most)
        Refuse(Named(field) + " está fora do intervalo " + std::to_string(least) + " a " + std::to_string(most));
    return n;
}
// Callers pass least of 0 or more, because a negative least would cast to a huge unsigned bound;
// the result fits in an int because most does.
int Small(const J& o, const char* field, int least, int most) {
    return static_cast<int>(Whole(o, field, static_cast<std::uint64_t>(least), static_cast<std::uint64_t>(most)));
}
// A size of 0 means any length, so these helpers cannot demand an empty list.
const J& Array(const J& o, const char* field, std::size_t size = 0) {
    const J& v = Member(o, field);
    if (!v.is_array()) Refuse(Named(field) + " deve ser uma lista");
    if (size && v.size() != size) Refuse(Named(field) + " deve ter " + std::to_string(size) + " elementos");
    return v;
}
// Takes the value itself rather than its parent; field only names it in the refusal.
const J& Object(const J& v, const char* field) {
    if (!v.is_object()) Refuse(Named(field) + " deve ser um objeto");
    return v;
}
std::vector<std::string> Texts(const J& o, const char* field) {
    std::vector<std::string> texts;
    for (const J& v : Array(o, field)) {
        if (!v.is_string()) Refuse(Named(field) + " deve ser uma lista de textos");
        texts.push_back(v.get<std::string>());
    }
    return texts;
}
// One of `names`, by its index.
template <std::size_t N>
int OneOf(const J& o, const char* field, const char* const (&names)[N], const char* unknown) {
    // The match is exact and case-sensitive; an unknown word is clipped and quoted in the refusal.
    const std::string word = Text(o, field);
    for (std::size_t i = 0; i < N; ++i)
        if (word == names[i]) return static_cast<int>(i);
    Refuse(std::string(unknown) + ": " + QuotedText(ClipWord(word)));
}

std::string Code(const J& o, const char* field) {
    std::string code = Text(o, field);
    const bool fits = !code.empty() && code.size() <= kMaxCode &&
                      std::all_of(code.begin(), code.end(), [](char c) {
                          return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                 c == '_' || c == '-';
                      });
    if (!fits) Refuse(Named(field) + " deve ter de 1 a 64 caracteres entre A-Z, a-z, 0-9, _ e -");
    return code;
}

// A missing "name" gives an empty name, not a refusal. UTF-8 is checked before characters are
// counted, so the limit counts code points.
std::string SeatName(const J& o) {
    if (!o.contains("name")) return {};
    std::string name = Text(o, "name");
    if (!ValidUtf8(name)) Refuse("o nome não é UTF-8 válido");
    if (Characters(name) > kMaxSeatName)
        Refuse("nome com mais de " + std::to_string(kMaxSeatName) + " caracteres: " + QuotedText(ClipWord(name)));
    // Bytes of multibyte sequences are 0x80 or above as unsigned values, so this check only
    // catches ASCII control characters.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        Refuse("o nome tem um caractere de controle");
    return name;
}

// --- the client's messages ---

ClientMessage ReadJoin(const J& o) { return Join{Code(o, "room"), Code(o, "token")}; }

ClientMessage ReadEvent(const J& o) {
    Event e;
    e.seq = Whole(o, "seq", 0, kMaxSeq);
    e.line = Text(o, "line");
    // The limit is in bytes, not characters, and it is checked before the NUL and UTF-8 scans.
    if (e.line.size() > kMaxEventLine) Refuse(Named("line") + " passa de " + std::to_string(kMaxEventLine) + " bytes");
    if (e.line.find('\0') != std::string::npos) Refuse(Named("line") + " tem um caractere nulo");
    if (!ValidUtf8(e.line)) Refuse(Named("line") + " não é UTF-8 válido");
    return e;
}

ClientMessage ReadCreate(const J& o) {
    Create c;
    const J& seats = Array(o, "seats", 3);
    for (std::size_t i = 0; i < 3; ++i) {
        const J& seat = Object(seats[i], "seats");
        SeatChoice& choice = c.seats[i];
        choice.kind = static_cast<SeatChoice::Kind>(OneOf(seat, "kind", kSeatKinds, "tipo de lugar desconhecido"));
        choice.name = SeatName(seat);
        // A computer seat needs its personality; another may name none ("").
        const bool blank = seat.contains("personality") && seat["personality"] == "";
        if (choice.kind == SeatChoice::Kind::Computer || (seat.contains("personality") && !blank))
            choice.personality = kPersonalities[OneOf(seat, "personality", kPersonalities, "personalidade desconhecida")];
    }
    // The start screen seats the names from the first box on: the first of
    // three letters or more, the others of four or more; a shorter name or a
    // gap would leave a seat out.
    bool gap = false;
    // Example: computer, empty, person sets gap at seat 2 and is refused at seat 3. A computer
    // seat with no name skips the length check, but a person always needs at least `least`
    // characters.
    for (std::size_t i = 0; i < 3; ++i) {
        const SeatChoice& choice = c.seats[i];
        if (choice.kind == SeatChoice::Kind::Empty) {
            gap = true;
            continue;
        }
        if (gap) Refuse("os lugares ocupados vêm antes dos vazios");
        const std::size_t least = i == 0 ? kLeastFirstName : kLeastSeatName;
        if ((choice.kind == SeatChoice::Kind::Person || !choice.name.empty()) && Characters(choice.name) < least)
            Refuse("o nome do jogador " + std::to_string(i + 1) + " precisa de pelo menos " + std::to_string(least) +
                   " letras");
    }
    // Needed for three empty seats, which the loop lets through because no occupied seat ever
    // follows the gap.
    if (c.seats[0].kind == SeatChoice::Kind::Empty) Refuse("a sala precisa de um jogador no primeiro lugar");
    // First read as a whole number from 0 to 1000, then accepted only if it is kSuperfacil or the
    // code of a band.
    c.level = Small(o, "level", 0, 1000);
    const bool known = c.level == kSuperfacil || std::any_of(kLevelBands.begin(), kLevelBands.end(),
                                                             [&](const LevelBand& b) { return b.code == c.level; });
    if (!known) Refuse("nível desconhecido: " + std::to_string(c.level));
    return c;
}

// --- the room's messages ---

J Write(const TableState& t) {
    J seats = J::array();
    for (const SeatState& s : t.seats)
        seats.push_back(J{{"name", s.name}, {"computer", s.computer}, {"connected", s.connected}, {"asked", s.asked}});
    return J{{"seats", seats}, {"floor", t.floor}};
}
// Mirrors Write: it requires exactly three seat objects, each with all four fields, and a floor
// from 0 to 3.
TableState ReadTable(const J& v) {
    const J& o = Object(v, "table");
    TableState t;
    const J& seats = Array(o, "seats", 3);
    for (std::size_t i = 0; i < 3; ++i) {
        const J& s = Object(seats[i], "seats");
        t.seats[i] = SeatState{Text(s, "name"), Flag(s, "computer"), Flag(s, "connected"), Flag(s, "asked")};
    }
    t.floor = Small(o, "floor", 0, 3);
    return t;
}

// Each enum indexes its name table; ReadBox maps the words back through OneOf.
J Write(const Box& b) {
    return J{{"icon", kIcons[static_cast<int>(b.icon)]},
             {"buttons", kButtons[static_cast<int>(b.buttons)]},
             {"title", b.title},
             {"text", b.text},
             {"seat", b.seat}};
}
Box ReadBox(const J& o) {
    Box b;
    b.icon = static_cast<Icon>(OneOf(o, "icon", kIcons, "ícone desconhecido"));
    b.buttons = static_cast<Buttons>(OneOf(o, "buttons", kButtons, "conjunto de botões desconhecido"));
    b.title = Text(o, "title");
    b.text = Text(o, "text");
    b.seat = Small(o, "seat", 0, 3);
    return b;
}

// The forms' JSON, made by form_state.cpp, goes in as it is, not re-parsed.
std::string WithForms(const J& message, const std::string& forms) {
    std::string text = message.dump();
    text.pop_back();
    return text + ",\"forms\":" + (forms.empty() ? "[]" : forms) + "}";
}
// Dumps the array back to text on the reading side, so Welcome and Changes hold their forms as a
// string either way.
std::string Forms(const J& o) { return Array(o, "forms").dump(); }

// Because J is ordered_json, "v" and "type" stay first in every message built from this.
J Head(const char* type) { return J{{"v", kVersion}, {"type", type}}; }

struct ServerWriter {
    std::string operator()(const Welcome& m) const {
        J j = Head("welcome");
        j["seat"] = m.seat;
        j["table"] = Write(m.table);
        if (m.box) j["box"] = Write(*m.box);
        // "menu" is written only when a menu form is set, and its items go with it.
        if (m.menuForm) j["menu"] = J{{"form", *m.menuForm}, {"items", m.menuItems}};
        j["music"] = m.music;
        return WithForms(j, m.forms);
    }
    std::string operator()(const Changes& m) const {
        J j = Head("changes");
        if (m.table) j["table"] = Write(*m.table);
        return WithForms(j, m.forms);
    }
    std::string operator()(const Reply& m) const {
        J j = Head("reply");
        j["seq"] = m.seq;
        j["status"] = kStatuses[static_cast<int>(m.status)];
        // The reason is always written, even when empty, while ReadServer treats it as optional.
        j["reason"] = m.reason;
        return j.dump();
    }
    std::string operator()(const Box& m) const {
        J j = Head("box");
        // Merges the box's fields into the head object, so a box message is flat rather than
        // nested.
        j.update(Write(m));
        return j.dump();
    }
    std::string operator()(const BoxClosed&) const { return Head("box-closed").dump(); }
    std::string operator()(const Menu& m) const {
        J j = Head("menu");
        j["form"] = m.form;
        j["items"] = m.items;
        return j.dump();
    }
    std::string operator()(const MenuClosed&) const { return Head("menu-closed").dump(); }
    std::string operator()(const Cue& m) const {
        J j = Head("cue");
        j["name"] = m.name;
        return j.dump();
    }
    std::string operator()(const Music& m) const {
        J j = Head("music");
        j["track"] = m.track;
        return j.dump();
    }
    std::string operator()(const Notice& m) const {
        J j = Head("notice");
        j["text"] = m.text;
        return j.dump();
    }
    std::string operator()(const Created& m) const {
        J j = Head("created");
        j["room"] = m.room;
        j["tokens"] = m.tokens;
        j["spectator"] = m.spectator;
        return j.dump();
    }
    std::string operator()(const Error& m) const {
        J j = Head("error");
        j["reason"] = m.reason;
        return j.dump();
    }
    std::string operator()(const Ended&) const { return Head("ended").dump(); }
};

// Each type here mirrors a ServerWriter overload. In a welcome, box and menu are optional but
// forms, table, seat and music are required; in changes only the table is optional.
ServerMessage ReadServer(const std::string& type, const J& o) {
    if (type == "welcome") {
        Welcome m;
        m.seat = Small(o, "seat", 0, 3);
        m.table = ReadTable(Member(o, "table"));
        m.forms = Forms(o);
        if (o.contains("box")) m.box = ReadBox(Object(o["box"], "box"));
        if (o.contains("menu")) {
            const J& menu = Object(o["menu"], "menu");
            m.menuForm = Text(menu, "form");
            m.menuItems = Texts(menu, "items");
        }
        m.music = Text(o, "music");
        return m;
    }
    if (type == "changes") {
        Changes m;
        m.forms = Forms(o);
        if (o.contains("table")) m.table = ReadTable(o["table"]);
        return m;
    }
    if (type == "reply") {
        Reply m;
        m.seq = Whole(o, "seq", 0, kMaxSeq);
        m.status = static_cast<Reply::Status>(OneOf(o, "status", kStatuses, "estado desconhecido"));
        if (o.contains("reason")) m.reason = Text(o, "reason");
        return m;
    }
    if (type == "box") return ReadBox(o);
    if (type == "box-closed") return BoxClosed{};
    if (type == "menu") return Menu{Text(o, "form"), Texts(o, "items")};
    if (type == "menu-closed") return MenuClosed{};
    if (type == "cue") return Cue{Text(o, "name")};
    if (type == "music") return Music{Text(o, "track")};
    if (type == "notice") return Notice{Text(o, "text")};
    if (type == "created") {
        Created m;
        m.room = Text(o, "room");
        const auto tokens = Texts(o, "tokens");
        // Checked after reading because Texts accepts a list of any length, while the message
        // holds exactly three tokens.
        if (tokens.size() != 3) Refuse(Named("tokens") + " deve ter 3 elementos");
        std::copy(tokens.begin(), tokens.end(), m.tokens.begin());
        m.spectator = Text(o, "spectator");
        return m;
    }
    if (type == "error") return Error{Text(o, "reason")};
    if (type == "ended") return Ended{};
    // Thrown directly, so this text has no Refuse prefix.
    throw Refused{"tipo de mensagem desconhecido: " + QuotedText(ClipWord(type))};
}

ClientMessage ReadClient(const std::string& type, const J& o) {
    if (type == "join") return ReadJoin(o);
    if (type == "event") return ReadEvent(o);
    if (type == "create") return ReadCreate(o);
    throw Refused{"tipo de mensagem desconhecido: " + QuotedText(ClipWord(type))};
}

// Reads the envelope (an object of this version with a type) and hands the
// rest to `read`; any refusal becomes Malformed.
template <class Message, class Read>
std::variant<Message, Malformed> Parse(std::string_view text, Read read) {
    try {
        // With exceptions turned off, bad JSON comes back as a discarded value instead of
        // throwing.
        const J j = J::parse(text.begin(), text.end(), nullptr, false);
        if (j.is_discarded()) return Malformed{"mensagem inválida: não é JSON"};
        if (!j.is_object()) return Malformed{"mensagem inválida: não é um objeto JSON"};
        const J& v = Member(j, "v");
        if (!v.is_number_integer()) Refuse(Named("v") + " deve ser um número inteiro");
        // A "v" that is an integer but differs from kVersion gets its own message, which shows the
        // clipped value it had.
        if (v != kVersion) return Malformed{"versão do protocolo não suportada: " + ClipWord(v.dump())};
        return read(Text(j, "type"), j);
    } catch (const Refused& r) {
        return Malformed{r.reason};
    } catch (const std::exception&) {
        return Malformed{"mensagem inválida"};
    }
}

}  // namespace

std::variant<ClientMessage, Malformed> ParseClientMessage(std::string_view text) {
    // The size check runs before any parsing, so text that is too long is never parsed; server
    // messages have no such cap.
    if (text.size() > kMaxClientMessage)
        return Malformed{"mensagem longa demais: " + std::to_string(text.size()) + " bytes (o máximo é " +
                         std::to_string(kMaxClientMessage) + ")"};
    return Parse<ClientMessage>(text, ReadClient);
}

std::string Encode(const ClientMessage& message) {
    struct Writer {
        std::string operator()(const Join& m) const {
            J j = Head("join");
            j["room"] = m.room;
            j["token"] = m.token;
            return j.dump();
        }
        std::string operator()(const Event& m) const {
            J j = Head("event");
            j["seq"] = m.seq;
            j["line"] = m.line;
            return j.dump();
        }
        // The name and personality are always written, even when empty, and ReadCreate accepts ""
        // for any seat that is not a computer.
        std::string operator()(const Create& m) const {
            J j = Head("create");
            J seats = J::array();
            for (const SeatChoice& s : m.seats)
                seats.push_back(J{{"kind", kSeatKinds[static_cast<int>(s.kind)]},
                                  {"name", s.name},
                                  {"personality", s.personality}});
            j["seats"] = std::move(seats);
            j["level"] = m.level;
            return j.dump();
        }
    };
    return std::visit(Writer{}, message);
}

// Uses the same writer set that ReadServer mirrors, so an encoded message parses back to its own
// kind.
std::string Encode(const ServerMessage& message) { return std::visit(ServerWriter{}, message); }

std::variant<ServerMessage, Malformed> ParseServerMessage(std::string_view text) {
    return Parse<ServerMessage>(text, ReadServer);
}

}  // namespace korval::protocol
