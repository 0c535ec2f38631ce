/*
 * Turns the start screen's seats or a command line into a network game and owns what runs it: the
 * HostedGame served from here and, once play begins, one RemoteGame drawing the room. Both hosting
 * paths, Create from the dialog or Resume of a kept game, end in Play with this machine's own
 * links and then in ShowInvites, which waits for the board before placing the invitations beside
 * it. Play runs only once: it drops the start screen's menu hook and lets the local game go. When
 * the RemoteGame ends, Done closes the dialog, the remote game and the hosted room, then quits.
 * Steps that would run inside a click or a game handler are deferred with zero-delay timers.
 */
#include "app/network_play.h"

#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "app/network_dialog.h"
#include "app/qt_renderer.h"
#include "app/remote_game.h"
#include "app/window_type.h"
#include "saves/kept_slots.h"
#include "saves/save_file.h"
#include "saves/saved_game.h"
#include "ui/form.h"
#include "ui/session.h"

namespace korval {

namespace {

// The invitations wait for the board this often, 100 times at most.
constexpr int kBoardWaitStepMs = 100;
// At 100 ms a step, the invitations wait up to ten seconds for the board, then show in a window of
// their own.
constexpr int kBoardWaitTries = 100;

}  // namespace

HostedGame::Setup StartScreenSeats(Session& session) {
    HostedGame::Setup setup;
    setup.create.level = session.game.s.DifficultyLevel;
    Form* start = session.FindOpen("FIniCiaL");
    bool here = false;
    // Seat n reads the controls Text1(n) and Check1(n), counting from 1.
    for (std::size_t i = 0; i < 3; ++i) {
        protocol::SeatChoice& seat = setup.create.seats[i];
        const std::string n = std::to_string(i + 1);
        // With no start form open, every name is empty and nothing is marked, so only seat 1
        // becomes a person, played here.
        const Control* name = start ? start->Find("Text1(" + n + ")") : nullptr;
        const Control* mark = start ? start->Find("Check1(" + n + ")") : nullptr;
        seat.name = name ? name->own.text : std::string();
        if (mark && mark->own.value) {
            // The mark's tag keeps the personality: 1 Cauteloso, 2 Arrojado.
            seat.kind = protocol::SeatChoice::Kind::Computer;
            seat.personality = mark->own.tag == "2" ? "Arrojado" : "Cauteloso";
        } else if (!seat.name.empty() || i == 0) {
            seat.kind = protocol::SeatChoice::Kind::Person;
            // `here` is set after the first person, so only that seat is played on this machine.
            setup.here[i] = !here;
            here = true;
        }
    }
    return setup;
}

NetworkPlay::NetworkPlay(QtRenderer& renderer, const QString& dataFolder, const QString& webDir,
                         std::function<void()> leaveLocal, std::function<void()> quit, const QString& bind)
    : renderer_(renderer), hosted_(dataFolder, webDir, bind), leaveLocal_(std::move(leaveLocal)), quit_(std::move(quit)) {}

NetworkPlay::~NetworkPlay() {
    renderer_.SetNetworkPlay(nullptr);
    // The QPointer is null once a dialog has closed and deleted itself, so only a live one is
    // deleted.
    if (dialog_) delete dialog_.data();
    // The seats played here leave first; the others hear that the host went.
    remote_.reset();
    hosted_.Close();
}

void NetworkPlay::Tell(const QString& text) {
    renderer_.MsgBox(Icon::Exclamation, Buttons::Ok, "KORVAL-III", text.toStdString());
}

NetworkDialog& NetworkPlay::MakeDialog(const HostedGame::Setup& proposal, bool modal, QWidget* over) {
    // At most one dialog exists: the open one is deleted before its replacement is made.
    if (dialog_) delete dialog_.data();
    dialog_ = new NetworkDialog(proposal, renderer_.Scale(), over);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    dialog_->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Nothing else on the start screen moves while the players choose.
    if (modal) dialog_->setWindowModality(Qt::ApplicationModal);
    // Asking for the window id creates the native window before KeepTitleButtonsOff acts on it.
    dialog_->winId();
    KeepTitleButtonsOff(dialog_);
    // `hostPort_` is 0 unless Host set it from --port.
    dialog_->host = [this](const HostedGame::Setup& setup, QString* why) { return StartHosting(setup, hostPort_, why); };
    dialog_->join = [this](const client::JoinLink& link) {
        // After the dialog's own click has returned.
        QTimer::singleShot(0, this, [this, link] { Play({link}); });
    };
    return *dialog_;
}

void NetworkPlay::ServeStartScreen(Session& session) {
    // `session` is held by reference until Play removes this hook.
    renderer_.SetNetworkPlay([this, &session] { OpenDialog(StartScreenSeats(session)); });
}

void NetworkPlay::OpenDialog(const HostedGame::Setup& proposal) {
    if (Playing()) return;
    NetworkDialog& dialog = MakeDialog(proposal, true, nullptr);
    dialog.ShowChoice();
    dialog.show();
}

void NetworkPlay::Host(quint16 port, const HostedGame::Setup& proposal) {
    hostPort_ = port;
    // If the kept game cannot be resumed, the reason is shown and the host page opens instead.
    if (hosted_.Kept() && ResumeHosting(port)) return;
    NetworkDialog& dialog = MakeDialog(proposal, true, nullptr);
    dialog.ShowHostSeats();
    dialog.show();
}

void NetworkPlay::Join(const client::JoinLink& link) { Play({link}); }

bool NetworkPlay::OfferKept() {
    const auto kept = hosted_.Kept();
    if (!kept) return false;
    SavedGameInfo info;
    try {
        info = InspectSavedGame(ReadKeptGame(hosted_.SavedGamePath(*kept).toStdString()));
    } catch (const SaveError&) {
        // Nothing left worth offering (the room never kept a game, or it is damaged).
        hosted_.Discard();
        return false;
    }
    if (info.finished) {
        hosted_.Discard();
        return false;
    }
    const std::string question = "Continuar o jogo em rede de " + JoinPlayerNames(info.players) + " (pregão " +
                                 info.pregao + "), hospedado neste computador, com os mesmos convites?";
    // Any answer but Yes discards the kept game, so it is not offered again.
    if (renderer_.MsgBox(Icon::Question, Buttons::YesNo, "KORVAL-III", question) != Answer::Yes) {
        hosted_.Discard();
        return false;
    }
    return ResumeHosting(0);
}

bool NetworkPlay::StartHosting(const HostedGame::Setup& setup, quint16 port, QString* why) {
    if (!hosted_.Create(setup, port, why)) return false;
    // Deferred so the dialog's "Criar" click returns before the dialog is replaced.
    QTimer::singleShot(0, this, [this] {
        Play(hosted_.HereLinks());
        // Play comes first: it brings up the board that ShowInvites waits for.
        ShowInvites(kBoardWaitTries);
    });
    return true;
}

bool NetworkPlay::ResumeHosting(quint16 port) {
    // Read before Resume, so the kept port can be compared with the one in use afterwards.
    const auto kept = hosted_.Kept();
    QString why;
    if (!hosted_.Resume(port, &why)) {
        Tell(QStringLiteral("Não foi possível continuar o jogo em rede: %1.").arg(why));
        return false;
    }
    Play(hosted_.HereLinks());
    ShowInvites(kBoardWaitTries);
    if (kept && kept->port != hosted_.Port())
        Tell(QStringLiteral("A porta %1 está ocupada: o jogo agora usa a porta %2, e os convites mudaram. Mande os "
                            "novos links aos convidados.")
                 .arg(kept->port)
                 .arg(hosted_.Port()));
    return true;
}

void NetworkPlay::ShowInvites(int tries) {
    // Beside the board, once it is on the screen (shown after it, so on top
    // where the screen is too small for both), leaving it the players' input.
    QWidget* board = renderer_.WindowOf("Form1");
    if (board) board = board->window();
    // With no tries left, the dialog opens without the board as its parent.
    if (!board && tries > 0) {
        QTimer::singleShot(kBoardWaitStepMs, this, [this, tries] { ShowInvites(tries - 1); });
        return;
    }
    // A window of its own, which the board does not wait for, kept above it.
    MakeDialog({}, false, board);
    dialog_->ShowInvites(hosted_);
    if (board) {
        const QRect frame = board->frameGeometry();
        const QRect screen = board->screen()->availableGeometry();
        const QSize size = dialog_->sizeHint();
        // With the board's right edge at 1000, a 500-wide dialog and the screen ending at 1919, x
        // is min(1008, 1403) = 1008. With the edge at 1600, x is 1403 and the dialog overlaps the
        // board. y follows the board's top, raised until the dialog fits.
        const int x = std::max(screen.left(), std::min(frame.right() + 8, screen.right() - size.width() - 16));
        const int y = std::max(screen.top(), std::min(frame.top(), screen.bottom() - size.height()));
        dialog_->move(x, y);
    }
    dialog_->show();
    dialog_->raise();
}

void NetworkPlay::Play(std::vector<client::JoinLink> links) {
    // A second call while a game runs is ignored, as is an empty list of links.
    if (remote_ || links.empty()) return;
    renderer_.SetNetworkPlay(nullptr);
    if (leaveLocal_) {
        // Cleared before it is called, so the local game is let go at most once.
        auto leave = std::move(leaveLocal_);
        leaveLocal_ = nullptr;
        leave();
    }
    remote_ = std::make_unique<RemoteGame>(renderer_, std::move(links), [this] {
        // Not from inside the game's own handlers.
        QTimer::singleShot(0, this, [this] { Done(); });
    });
    remote_->Start();
}

void NetworkPlay::Done() {
    // Read before `remote_` is reset, since the client lives in it.
    const bool over = remote_ && remote_->Client().over();
    if (dialog_) dialog_->close();
    remote_.reset();
    // A game joined elsewhere has no room here to close. A room that ended without its game being
    // over stays kept for OfferKept at the next start.
    if (hosted_.Running()) {
        hosted_.Close();
        // A game that ended is not offered again.
        if (over) hosted_.Discard();
    }
    if (quit_) quit_();
}

}  // namespace korval
