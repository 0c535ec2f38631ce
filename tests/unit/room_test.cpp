// A room played by clients at its three seats and a spectator, with no
// network: the floor, the agreed pregão, bids from every seat at once, a
// question answered by the right seat, a seat taken over, and a recording
// that replays to the same game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "core/board_flags.h"
#include "room/form_state.h"
#include "room/room.h"
#include "script/named_values.h"
#include "script_run.h"

namespace korval {
namespace {

using protocol::Reply;

class Client : public RoomClient {
public:
    void Deliver(const std::string& message) override {
        std::lock_guard lock(mutex_);
        messages_.push_back(message);
    }
    void Close(const std::string& reason) override {
        std::lock_guard lock(mutex_);
        closed_ = reason;
    }
    std::vector<protocol::ServerMessage> Take() {
        std::lock_guard lock(mutex_);
        std::vector<protocol::ServerMessage> out;
        for (const auto& m : messages_) {
            auto parsed = protocol::ParseServerMessage(m);
            EXPECT_TRUE(std::holds_alternative<protocol::ServerMessage>(parsed)) << m;
            if (auto* ok = std::get_if<protocol::ServerMessage>(&parsed)) out.push_back(*ok);
        }
        messages_.clear();
        return out;
    }
    std::string Closed() {
        std::lock_guard lock(mutex_);
        return closed_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> messages_;
    std::string closed_;
};

template <class T>
std::vector<T> Only(const std::vector<protocol::ServerMessage>& all) {
    std::vector<T> out;
    for (const auto& m : all)
        if (auto* x = std::get_if<T>(&m)) out.push_back(*x);
    return out;
}

protocol::Create ThreePeople() {
    protocol::Create c;
    c.seats[0] = {protocol::SeatChoice::Kind::Person, "Ana", ""};
    c.seats[1] = {protocol::SeatChoice::Kind::Person, "Bruna", ""};
    c.seats[2] = {protocol::SeatChoice::Kind::Person, "Carla", ""};
    return c;
}

struct RoomFixture : ::testing::Test {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Room> room;
    std::array<std::shared_ptr<Client>, 4> at;  // 0: the spectator
    std::array<std::uint64_t, 4> seq{};

    void Open(const protocol::Create& setup, std::uint64_t seed = 7) {
        RoomOptions options;
        options.clock = clock;
        options.computerDelayMs = 10;
        room = std::make_unique<Room>(setup, options, seed);
        for (int p = 0; p <= 3; ++p) {
            at[p] = std::make_shared<Client>();
            room->Join(p, at[p]);
        }
        room->Settle();
        for (auto& c : at) c->Take();
    }

    // Sends `line` from seat p and returns the answer to it.
    Reply Send(int p, const std::string& line) {
        room->Post(at[p], {++seq[p], line});
        room->Settle();
        const auto replies = Only<Reply>(at[p]->Take());
        for (const Reply& r : replies)
            if (r.seq == seq[p]) {
                return r;
            }
        ADD_FAILURE() << "no reply to " << line;
        return {};
    }

    template <class T>
    T Read(const std::function<T(Session&)>& f) {
        T value{};
        room->Inspect([&](Session& s) { value = f(s); });
        return value;
    }
    int Floor() {
        return Read<int>([](Session& s) { return s.game.s.CurrentPlayer; });
    }
    std::string Text(const std::string& form, const std::string& control) {
        return Read<std::string>([&](Session& s) {
            Form* f = s.FindOpen(form);
            return f ? (*f)[control].Text() : std::string("(not open)");
        });
    }
    std::string Pregao() { return Text("Form1", "Label17"); }
    std::vector<std::string> OpenForms() {
        return Read<std::vector<std::string>>([](Session& s) {
            std::vector<std::string> names;
            for (const Form* f : s.OpenForms()) names.push_back(f->Name());
            return names;
        });
    }
};

TEST_F(RoomFixture, EverySeatAndTheSpectatorAreWelcomedWithTheBoard) {
    RoomOptions options;
    options.clock = clock;
    room = std::make_unique<Room>(ThreePeople(), options, 7);
    auto ana = std::make_shared<Client>(), watcher = std::make_shared<Client>();
    room->Join(1, ana);
    room->Join(0, watcher);
    room->Settle();
    for (auto* c : {ana.get(), watcher.get()}) {
        const auto welcome = Only<protocol::Welcome>(c->Take());
        ASSERT_EQ(welcome.size(), 1u);
        EXPECT_NE(welcome[0].forms.find("Form1"), std::string::npos);
        EXPECT_EQ(welcome[0].table.seats[0].name, "Ana");
        EXPECT_EQ(welcome[0].table.seats[2].name, "Carla");
    }
    EXPECT_TRUE(room->PersonSeat(1));
}

TEST_F(RoomFixture, AnActionOnTheIdleBoardTakesTheFloorAndOthersWaitWhileADialogIsOpen) {
    Open(ThreePeople());
    ASSERT_EQ(OpenForms(), std::vector<std::string>{"Form1"});
    // Bia opens the bank: her player button is clicked for her first.
    EXPECT_EQ(Send(2, "click Form1.Label28").status, Reply::Status::Applied);
    EXPECT_EQ(Floor(), 2);
    EXPECT_EQ(OpenForms().back(), "BKorVal");
    // Ana is refused, with a notice naming who plays; so is a spectator.
    const Reply refused = Send(1, "click Form1.Label28");
    EXPECT_EQ(refused.status, Reply::Status::Refused);
    EXPECT_EQ(refused.reason, "Bruna está jogando.");
    EXPECT_EQ(Send(0, "click BKorVal.Command1").reason, "Quem assiste não joga.");
    // Another seat's player button is its own; the clock's ticks are the room's.
    EXPECT_EQ(Send(3, "click Form1.CJoG1").status, Reply::Status::Refused);
    EXPECT_EQ(Send(2, "tick Form1.Timer1").status, Reply::Status::Refused);
    EXPECT_EQ(Send(2, "nonsense here").status, Reply::Status::Refused);
    // Bia closes the bank; the board is idle again and Ana may take the floor.
    EXPECT_EQ(Send(2, "key BKorVal 27").status, Reply::Status::Applied);
    EXPECT_EQ(OpenForms(), std::vector<std::string>{"Form1"});
    // Closing the board would stop the game for everyone: that is the room's.
    EXPECT_EQ(Send(2, "closewindow Form1").reason, "Esse evento é da sala.");
    EXPECT_EQ(Send(1, "click Form1.CJoG1").status, Reply::Status::Applied);
    EXPECT_EQ(Floor(), 1);
}

TEST_F(RoomFixture, ThePregaoRunsWhenEveryConnectedPersonHasAsked) {
    Open(ThreePeople());
    const std::string first = Pregao();
    EXPECT_EQ(Send(1, "click Form1.Command7").status, Reply::Status::Applied);
    const auto changes = Only<protocol::Changes>(at[3]->Take());
    ASSERT_FALSE(changes.empty());
    ASSERT_TRUE(changes.back().table);
    EXPECT_TRUE(changes.back().table->seats[0].asked);
    // Asking again withdraws; the key asks as the button does.
    Send(2, "key Form1 80");
    Send(2, "key Form1 80");
    Send(3, "click Form1.Command7");
    EXPECT_EQ(Pregao(), first);
    Send(2, "click Form1.Command7");
    EXPECT_NE(Pregao(), first);
    // A seat gone does not hold the game up.
    const std::string second = Pregao();
    room->Leave(at[3]);
    Send(1, "click Form1.Command7");
    EXPECT_EQ(Pregao(), second);
    Send(2, "click Form1.Command7");
    EXPECT_NE(Pregao(), second);
}

// Asking for the pregão, joining and leaving change the table alone: their
// Changes carry no forms. A spectator's mirror, fed by every message, shows
// exactly the room's forms after each step, those and the events between.
TEST_F(RoomFixture, TableOnlyStepsSendNoFormsAndAMirrorStaysExact) {
    Open(ThreePeople());
    FormMirror mirror(LayoutJson);
    auto watcher = std::make_shared<Client>();
    room->Join(0, watcher);
    auto check = [&](const std::string& step) {
        room->Settle();
        for (const auto& m : watcher->Take()) {
            if (const auto* w = std::get_if<protocol::Welcome>(&m)) {
                ASSERT_TRUE(mirror.Reset(w->forms)) << step;
            } else if (const auto* c = std::get_if<protocol::Changes>(&m)) {
                ASSERT_TRUE(mirror.Apply(c->forms)) << step;
            }
        }
        FormsShot now;
        room->Inspect([&](Session& s) { now = ShootOpenForms(s); });
        EXPECT_TRUE(mirror.Matches(now)) << "after " << step;
    };
    auto tableOnly = [&](const std::string& step) {
        const auto changes = Only<protocol::Changes>(at[1]->Take());
        ASSERT_EQ(changes.size(), 1u) << step;
        EXPECT_EQ(changes[0].forms, "[]") << step;
        EXPECT_TRUE(changes[0].table) << step;
    };
    check("the welcome");
    for (const std::string line : {"click Form1.Label28", "click BKorVal.Command3", "key BKorVal 27"}) {
        Send(2, line);
        check(line);
    }
    at[1]->Take();
    Send(2, "click Form1.Command7");
    tableOnly("asking");
    check("asking");
    room->Leave(at[3]);
    room->Settle();
    tableOnly("leaving");
    check("leaving");
    at[3] = std::make_shared<Client>();
    room->Join(3, at[3]);
    room->Settle();
    tableOnly("joining");
    check("joining");
    // Everyone asked: the pregão runs and its changes reach the mirror.
    const std::string first = Pregao();
    Send(1, "click Form1.Command7");
    Send(3, "click Form1.Command7");
    EXPECT_NE(Pregao(), first);
    check("the pregão");
}

TEST_F(RoomFixture, AQuestionWaitsForItsSeatAndASeatAwayGetsEscapesAnswer) {
    Open(ThreePeople());
    // Ana asks to end the game: the question is hers.
    Send(1, "click Form1.Image2");
    std::vector<protocol::Box> boxes = Only<protocol::Box>(at[2]->Take());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].seat, 1);
    EXPECT_EQ(Send(2, "answer yes").status, Reply::Status::Refused);
    EXPECT_EQ(Send(2, "click Form1.Label28").reason, "Ana está respondendo uma pergunta.");
    EXPECT_EQ(Send(1, "answer no").status, Reply::Status::Applied);
    EXPECT_FALSE(room->Finished());
    // Asked again and gone: two minutes later the room answers as Escape would.
    Send(1, "click Form1.Image2");
    at[2]->Take();
    room->Leave(at[1]);
    room->Settle();
    clock->Advance(119000);
    room->Settle();
    EXPECT_EQ(Only<protocol::BoxClosed>(at[2]->Take()).size(), 0u);
    clock->Advance(1000);
    room->Settle();
    EXPECT_EQ(Only<protocol::BoxClosed>(at[2]->Take()).size(), 1u);
    EXPECT_FALSE(room->Finished());
}

TEST_F(RoomFixture, EverySeatBidsWithItsOwnButtonAndKeyWhileTheCountdownRuns) {
    Open(ThreePeople(), 35);
    // The draws of a pregão that opens an auction, as a scenario forces them.
    room->Inspect([](Session& s) {
        for (double d : {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0, 0.0, 0.25})
            s.game.random.Queue(d);
        for (const char* wallet : {"CarteiRa1", "CarteiRa2", "CarteiRa3"}) {
            (*s.FindOpen("Form1"))[wallet].f->text = "50.000,00";
            (*s.FindOpen("Form1"))[wallet].f->tag = "50.000,00";
        }
    });
    for (int p = 1; p <= 3; ++p) Send(p, "click Form1.Command7");
    ASSERT_TRUE(Read<bool>([](Session& s) { return AuctionRunning(s.game.s); }));
    EXPECT_EQ(Send(1, "click Form1.Command11").status,
              Reply::Status::Refused);  // Bia's button
    EXPECT_EQ(Send(2, "click Form1.Command11").status, Reply::Status::Applied);
    EXPECT_EQ(Text("Form1", "Label23"), "2");
    EXPECT_EQ(Send(3, "key Form1 67").status,
              Reply::Status::Applied);  // C: Caio's bid key
    EXPECT_EQ(Text("Form1", "Label23"), "3");
    EXPECT_EQ(Send(1, "key Form1 88").status,
              Reply::Status::Refused);  // X is Bia's
    // The countdown runs on the room's clock: three seconds, three ticks.
    const std::string left = Text("Form1", "Label8");
    for (int second = 0; second < 3; ++second) {
        clock->Advance(1000);
        room->Settle();
    }
    EXPECT_EQ(std::stoi(Text("Form1", "Label8")), std::stoi(left) - 2);
}

TEST_F(RoomFixture, ASeatsOwnCommandNamesItsOwnerOrItsNumberWhenEmpty) {
    protocol::Create c = ThreePeople();
    c.seats[2] = {protocol::SeatChoice::Kind::Empty, "", ""};
    Open(c);
    EXPECT_EQ(Send(1, "click Form1.Command11").reason, "Esse comando é de Bruna.");
    EXPECT_EQ(Send(1, "click Form1.Command12").reason, "Esse comando é do lugar 3.");
}

TEST_F(RoomFixture, ASeatOpenedOnAnotherDeviceIsTakenOver) {
    Open(ThreePeople());
    auto phone = std::make_shared<Client>();
    room->Join(1, phone);
    room->Settle();
    EXPECT_FALSE(at[1]->Closed().empty());
    EXPECT_EQ(Only<protocol::Welcome>(phone->Take()).size(), 1u);
    at[1] = phone;
    EXPECT_EQ(Send(1, "click Form1.CJoG1").status, Reply::Status::Applied);
}

TEST_F(RoomFixture, ComputerSeatsPlayTheirTurnsOnTheRoomsClock) {
    protocol::Create c;
    c.seats[0] = {protocol::SeatChoice::Kind::Person, "Ana", ""};
    c.seats[1] = {protocol::SeatChoice::Kind::Computer, "", "Arrojado"};
    Open(c, 11);
    // The computer seat plays first: Ana waits, told who plays.
    EXPECT_EQ(Send(1, "click Form1.Command7").reason, "Arrojado 2 está jogando.");
    // One computer event each 10 ms of the room's clock until its turn ends
    // and the board goes back to Ana.
    auto playOut = [&] {
        for (int i = 0; i < 400 && Send(1, "hover Form1").status == Reply::Status::Refused; ++i) {
            clock->Advance(10);
            room->Settle();
        }
    };
    playOut();
    EXPECT_EQ(Floor(), 1);
    const std::string first = Pregao();
    EXPECT_EQ(Send(1, "click Form1.Command7").status, Reply::Status::Applied);
    EXPECT_NE(Pregao(), first);
    playOut();
    EXPECT_EQ(Floor(), 1);
}

TEST_F(RoomFixture, TheRecordingReplaysToTheSameGame) {
    Open(ThreePeople(), 21);
    for (int round = 0; round < 3; ++round) {
        Send(2, "click Form1.Label28");
        Send(2, "key BKorVal 27");
        for (int p = 1; p <= 3; ++p) Send(p, "click Form1.Command7");
    }
    Send(1, "click Form1.Image2");
    Send(1, "answer no");
    std::string dumped;
    room->Inspect([&](Session& s) {
        std::ostringstream out;
        DumpGame(s.game.s, s.game.random.Draws(), out);
        dumped = out.str();
    });
    const testing::ScriptRun replay = testing::RunScriptText(room->Recording() + "dump\n");
    ASSERT_EQ(replay.status, 0) << replay.Transcript();
    EXPECT_NE(replay.Transcript().find(dumped), std::string::npos);
}

TEST_F(RoomFixture, ARoomBroughtBackFromItsFilesGoesOnAndItsRecordingStillReplays) {
    const auto dir = std::filesystem::temp_directory_path() / ("korval-room-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    RoomOptions options;
    options.clock = clock;
    options.autosavePath = (dir / "room.korval").string();
    options.recordingPath = (dir / "room.kvs").string();
    auto dump = [](Room& r) {
        std::string out;
        r.Inspect([&](Session& s) {
            std::ostringstream text;
            DumpGame(s.game.s, s.game.random.Draws(), text);
            out = text.str();
        });
        return out;
    };
    room = std::make_unique<Room>(ThreePeople(), options, 5);
    for (int p = 1; p <= 3; ++p) room->Join(p, at[p] = std::make_shared<Client>());
    for (int p = 1; p <= 3; ++p) Send(p, "click Form1.Command7");
    Send(2, "click Form1.Label28");
    Send(2, "key BKorVal 27");
    const std::string before = dump(*room);
    room.reset();  // the server stops; its files stay

    std::ifstream saved(options.autosavePath, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
    std::string why;
    room = Room::Resume(text, options, &why);
    ASSERT_TRUE(room) << why;
    EXPECT_EQ(dump(*room), before);
    for (int p = 1; p <= 3; ++p) room->Join(p, at[p] = std::make_shared<Client>());
    for (int p = 1; p <= 3; ++p) Send(p, "click Form1.Command7");
    const testing::ScriptRun replay = testing::RunScriptText(room->Recording() + "dump\n");
    ASSERT_EQ(replay.status, 0) << replay.Transcript();
    EXPECT_NE(replay.Transcript().find(dump(*room)), std::string::npos) << room->Recording();
    room.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace korval
