// The protocol's messages: every kind reads back as it was written, and a
// client's message that is not what the protocol says is refused with its
// reason, whatever bytes arrive.
#include <gtest/gtest.h>

#include <random>

#include "room/protocol.h"

namespace korval::protocol {
namespace {

TEST(Protocol, EveryMessageReadsBackAsItWasWritten) {
    Create create;
    // Accented names take more than one byte each, so the round trip must keep UTF-8 text intact;
    // a person seat carries no personality.
    create.seats[0] = {SeatChoice::Kind::Person, "João Ávila", ""};
    // A computer seat carries both a name and a personality, and both must come back.
    create.seats[1] = {SeatChoice::Kind::Computer, "Arrojado", "Arrojado"};
    create.level = 56;
    // Includes seq 0 and seq 2^53 (9007199254740992), the two ends of the range the refusal test
    // allows, and an event line whose quotes and backslashes need escaping twice.
    const ClientMessage clients[] = {
        Join{"ABC-12_x", "t0k3n"},
        Event{0, "click Form1.Command4"},
        Event{std::uint64_t{1} << 53, "type OPCompRa.Text1 \"5 \\\"0\\\"\""},
        create,
    };
    for (const ClientMessage& m : clients) {
        // Each message is written to text and read back. The written text goes into the failure
        // trace, so a mismatch shows the exact bytes that did not round-trip.
        const std::string text = Encode(m);
        SCOPED_TRACE(text);
        const auto read = ParseClientMessage(text);
        // The streamed reason is only evaluated when the assertion fails. So `std::get<Malformed>`
        // runs only when the read really produced a Malformed, and the test stops at the first
        // message that cannot be read at all.
        ASSERT_TRUE(std::holds_alternative<ClientMessage>(read)) << std::get<Malformed>(read).reason;
        // Equality covers every field, so a field that is dropped or altered on the way shows here
        // even when the text parses.
        EXPECT_EQ(std::get<ClientMessage>(read), m);
    }

    // Seats 0 and 2 are filled, and seat 1 keeps its default, so empty and filled seats both
    // round-trip.
    TableState table;
    table.seats[0] = {"Ana Maria", false, true, true};
    table.seats[2] = {"Cauteloso", true, false, false};
    table.floor = 1;
    const Box box{Icon::Question, Buttons::YesNoCancel, "KORVAL-III", "Deseja realmente encerrar o jogo ?", 2};
    // The forms are raw JSON text; the check after the loop shows they are embedded as JSON rather
    // than as a quoted string.
    const std::string forms = R"([{"name":"Form1","controls":{"CarteiRa1":{"Text":"6.800,00"}}}])";
    // Welcome and Changes appear both with every optional part filled and with none, beside
    // messages whose only text is empty.
    const ServerMessage servers[] = {
        Welcome{1, table, forms, box, "Form1", {"Investir", "Resgatar"}, "Calc2.Z"},
        Welcome{0, {}, "[]", std::nullopt, std::nullopt, {}, ""},
        Changes{R"([{"op":"close","name":"OPCompRa"}])", table},
        Changes{"[]", std::nullopt},
        Reply{7, Reply::Status::Refused, "Ana está jogando."},
        Reply{8, Reply::Status::Ignored, ""},
        box,
        BoxClosed{},
        Menu{"Form1", {"Investir"}},
        MenuClosed{},
        Cue{"Calc09"},
        Music{""},
        Notice{"Bruna está jogando."},
        Created{"SALA1", {"a1", "", "c3"}, "ver"},
        Error{"sala não encontrada"},
        Ended{},
    };
    for (const ServerMessage& m : servers) {
        const std::string text = Encode(m);
        SCOPED_TRACE(text);
        // `rfind(prefix, 0)` only matches at position 0, so every server message must start with
        // the version and then the type, in that order.
        EXPECT_EQ(text.rfind(R"({"v":1,"type":")", 0), 0u);
        const auto read = ParseServerMessage(text);
        // As in the client loop, the reason is only read when the text was refused.
        ASSERT_TRUE(std::holds_alternative<ServerMessage>(read)) << std::get<Malformed>(read).reason;
        EXPECT_EQ(std::get<ServerMessage>(read), m);
    }
    // The forms travel as JSON, not as a text holding JSON.
    EXPECT_NE(Encode(ServerMessage{Changes{forms, std::nullopt}}).find(R"("forms":[{"name":"Form1")"), std::string::npos);
}

// Folds both outcomes into one string, the refusal's reason or "accepted", so each case compares a
// single value.
std::string Refusal(std::string_view text) {
    const auto read = ParseClientMessage(text);
    return std::holds_alternative<Malformed>(read) ? std::get<Malformed>(read).reason : "accepted";
}

// The level is spliced in as raw JSON, so non-integers and negatives can be sent. For example,
// CreateWith(seat, "-7") gives a level of -7 with `seat` first and two empty seats after it.
std::string CreateWith(const std::string& seat, const std::string& level = "35") {
    return R"({"v":1,"type":"create","level":)" + level + R"(,"seats":[)" + seat +
           R"(,{"kind":"empty"},{"kind":"empty"}]})";
}

// Reasons are compared whole, so a change of wording in any refusal fails here.
TEST(Protocol, ClientMessagesOutsideTheProtocolAreRefusedWithTheReason) {
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "mensagem inválida: não é JSON"},
        {"{\"v\":1,", "mensagem inválida: não é JSON"},
        {"[1,2]", "mensagem inválida: não é um objeto JSON"},
        {R"({"type":"join"})", "mensagem inválida: falta o campo \"v\""},
        {R"({"v":"1","type":"join"})", "mensagem inválida: o campo \"v\" deve ser um número inteiro"},
        {R"({"v":2,"type":"join"})", "versão do protocolo não suportada: 2"},
        {R"({"v":1})", "mensagem inválida: falta o campo \"type\""},
        {R"({"v":1,"type":"welcome"})", "tipo de mensagem desconhecido: \"welcome\""},
        {R"({"v":1,"type":"event","seq":1})", "mensagem inválida: falta o campo \"line\""},
        {R"({"v":1,"type":"event","seq":"1","line":""})", "mensagem inválida: o campo \"seq\" deve ser um número inteiro"},
        {R"({"v":1,"type":"event","seq":1.5,"line":""})", "mensagem inválida: o campo \"seq\" deve ser um número inteiro"},
        {R"({"v":1,"type":"event","seq":-1,"line":""})",
         "mensagem inválida: o campo \"seq\" está fora do intervalo 0 a 9007199254740992"},
        {R"({"v":1,"type":"event","seq":9007199254740993,"line":""})",
         "mensagem inválida: o campo \"seq\" está fora do intervalo 0 a 9007199254740992"},
        {R"({"v":1,"type":"event","seq":1,"line":7})", "mensagem inválida: o campo \"line\" deve ser um texto"},
        {R"({"v":1,"type":"event","seq":1,"line":"a\u0000b"})", "mensagem inválida: o campo \"line\" tem um caractere nulo"},
        {R"({"v":1,"type":"event","seq":1,"line":")" + std::string(1025, 'x') + "\"}",
         "mensagem inválida: o campo \"line\" passa de 1024 bytes"},
        {"{\"v\":1,\"type\":\"event\",\"seq\":1,\"line\":\"\xC3\x28\"}", "mensagem inválida: não é JSON"},
        {R"({"v":1,"type":"join","room":"ABC","token":""})",
         "mensagem inválida: o campo \"token\" deve ter de 1 a 64 caracteres entre A-Z, a-z, 0-9, _ e -"},
        {R"({"v":1,"type":"join","room":"A B","token":"t"})",
         "mensagem inválida: o campo \"room\" deve ter de 1 a 64 caracteres entre A-Z, a-z, 0-9, _ e -"},
        {R"({"v":1,"type":"join","room":")" + std::string(65, 'a') + R"(","token":"t"})",
         "mensagem inválida: o campo \"room\" deve ter de 1 a 64 caracteres entre A-Z, a-z, 0-9, _ e -"},
        {CreateWith(R"({"kind":"robot"})"), "mensagem inválida: tipo de lugar desconhecido: \"robot\""},
        {CreateWith(R"({"kind":"computer"})"), "mensagem inválida: falta o campo \"personality\""},
        {CreateWith(R"({"kind":"computer","personality":"cauteloso"})"),
         "mensagem inválida: personalidade desconhecida: \"cauteloso\""},
        {CreateWith(R"({"kind":"person","name":"Ana"})", "36"), "mensagem inválida: nível desconhecido: 36"},
        {CreateWith(R"({"kind":"person","name":"Ana"})", "-7"),
         "mensagem inválida: o campo \"level\" está fora do intervalo 0 a 1000"},
        {CreateWith(R"({"kind":"person","name":"Bartolomeu Dias de No"})"),
         "mensagem inválida: nome com mais de 20 caracteres: \"Bartolomeu Dias de No\""},
        {CreateWith(R"({"kind":"person","name":"Ana\nMaria"})"), "mensagem inválida: o nome tem um caractere de controle"},
        {CreateWith(R"("person")"), "mensagem inválida: o campo \"seats\" deve ser um objeto"},
        // Names the start screen would not seat.
        {CreateWith(R"({"kind":"person","name":"Al"})"), "mensagem inválida: o nome do jogador 1 precisa de pelo menos 3 letras"},
        {R"({"v":1,"type":"create","level":35,"seats":[{"kind":"person","name":"Ana"},{"kind":"person","name":"Bia"},{"kind":"empty"}]})",
         "mensagem inválida: o nome do jogador 2 precisa de pelo menos 4 letras"},
        {R"({"v":1,"type":"create","level":35,"seats":[{"kind":"person","name":"Ana"},{"kind":"empty"},{"kind":"person","name":"Bruna"}]})",
         "mensagem inválida: os lugares ocupados vêm antes dos vazios"},
        {R"({"v":1,"type":"create","level":35,"seats":[{"kind":"empty"},{"kind":"empty"},{"kind":"empty"}]})",
         "mensagem inválida: a sala precisa de um jogador no primeiro lugar"},
        {R"({"v":1,"type":"create","level":35,"seats":[]})", "mensagem inválida: o campo \"seats\" deve ter 3 elementos"},
        {std::string(kMaxClientMessage + 1, ' '), "mensagem longa demais: 4097 bytes (o máximo é 4096)"},
    };
    for (const auto& c : cases) {
        // Only the first 120 bytes go into the trace, which keeps the 1025-byte line and the
        // 4097-byte message readable.
        SCOPED_TRACE(c.text.substr(0, 120));
        EXPECT_EQ(Refusal(c.text), c.reason);
    }
    // At the limits, and with fields it does not know, a message is taken.
    const std::string accepted[] = {
        CreateWith(R"({"kind":"person","name":"João Ávila da Silva"})", "7"),
        CreateWith(R"({"kind":"computer","personality":"Passivo","mood":"calm"})"),
        R"({"v":1,"type":"event","seq":9007199254740992,"line":")" + std::string(1024, 'x') + R"(","extra":[1]})",
        R"({"v":1,"type":"join","room":")" + std::string(64, 'Z') + R"(","token":"a_-9"})",
    };
    // These sit on the limits. The name "João Ávila da Silva" is 19 characters but 21 bytes, and
    // it passes while a 21-character name is refused, so the limit counts characters. Also on the
    // limits are seq 2^53, a 1024-byte line and a 64-character room; the unknown fields "mood" and
    // "extra" are ignored.
    for (const std::string& text : accepted) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Refusal(text), "accepted");
    }
}

// Random bytes, and valid messages with bytes changed, dropped or doubled:
// each is read or refused, never a crash nor an exception, and whatever is
// read writes back to a message that reads the same.
TEST(Protocol, AnyBytesAreReadOrRefusedNeverACrash) {
    // A fixed seed makes the 6000 cases the same on every run, so a failure can be reproduced.
    std::mt19937 rng(2024);
    // Returns an index from 0 to n-1; n must be at least 1.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    // The server's Welcome is also fed to the client parser, and the client messages to the server
    // parser, so each parser meets the other side's text too.
    const std::string valid[] = {
        Encode(ClientMessage{Join{"SALA", "tok"}}),
        Encode(ClientMessage{Event{12, "type OPCompRa.Text1 \"50\""}}),
        CreateWith(R"({"kind":"computer","name":"Zé","personality":"Cauteloso"})"),
        Encode(ServerMessage{Welcome{1, {}, R"([{"name":"Form1"}])", std::nullopt, "Form1", {"Investir"}, ""}}),
    };
    // Holds JSON punctuation, digits, the letters of the literals, escape characters, a control
    // byte, a lone UTF-8 lead byte and a byte that never occurs in UTF-8.
    const std::string alphabet = "{}[]\":,0123456789-.eE truefalsnvyp\\u\x01\xC3\xFF";
    for (int i = 0; i < 6000; ++i) {
        std::string text;
        // One case in four is pure noise of 0 to 39 bytes; the rest are damaged valid messages.
        if (i % 4 == 0) {
            for (std::size_t n = pick(40); n > 0; --n) text.push_back(static_cast<char>(pick(256)));
        } else {
            text = valid[pick(std::size(valid))];
            // Makes one to three edits, and stops once the text is empty, because pick(0) has no
            // valid result.
            for (std::size_t n = 1 + pick(3); n > 0 && !text.empty(); --n) {
                const std::size_t at = pick(text.size());
                switch (pick(3)) {
                    // The three edits are: one byte swapped for an alphabet byte, 1 to 4 bytes
                    // erased (erase stops at the end), or 1 to 6 bytes repeated in place.
                    case 0: text[at] = alphabet[pick(alphabet.size())]; break;
                    case 1: text.erase(at, 1 + pick(4)); break;
                    default: text.insert(at, text.substr(at, 1 + pick(6))); break;
                }
            }
        }
        SCOPED_TRACE(text);
        const auto client = ParseClientMessage(text);
        // Whatever parses must write back to text that parses to the same message, so the parser
        // never accepts something the encoder cannot express.
        if (const auto* m = std::get_if<ClientMessage>(&client)) {
            const auto again = ParseClientMessage(Encode(*m));
            ASSERT_TRUE(std::holds_alternative<ClientMessage>(again));
            EXPECT_EQ(std::get<ClientMessage>(again), *m);
        } else {
            // A refusal must always say why.
            EXPECT_FALSE(std::get<Malformed>(client).reason.empty());
        }
        // The server parser is held to the same round trip; its refusals are not checked for a
        // reason.
        const auto server = ParseServerMessage(text);
        if (const auto* m = std::get_if<ServerMessage>(&server)) {
            const auto again = ParseServerMessage(Encode(*m));
            ASSERT_TRUE(std::holds_alternative<ServerMessage>(again));
            EXPECT_EQ(std::get<ServerMessage>(again), *m);
        }
    }
}

}  // namespace
}  // namespace korval::protocol
