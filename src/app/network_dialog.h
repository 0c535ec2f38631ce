// "Jogar em rede": the start screen's way into network games. Two choices:
// host a game here (the seats as on the start screen, each person "aqui" or
// "convidado", then the invitations to send, with a QR code each) or enter
// one that someone else hosts (a pasted link). The dialog only asks; what is
// asked for is done by whoever listens (`host`, `join`).
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "app/hosted_game.h"
#include "client/join_link.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace korval {

class NetworkDialog : public QDialog {
public:
    // `proposal`: the seats the start screen holds; `scale`: the game's.
    NetworkDialog(const HostedGame::Setup& proposal, double scale, QWidget* parent = nullptr);

    // "Criar": false with the reason, shown in the dialog.
    std::function<bool(const HostedGame::Setup&, QString* why)> host;
    // "Entrar": a link that reads well.
    std::function<void(const client::JoinLink&)> join;

    // The pages, for the command line and for tests.
    void ShowChoice();
    void ShowHostSeats();
    void ShowJoin();
    // The links of the game hosted here, to send to the invited.
    void ShowInvites(const HostedGame& game);

    // The seats as the host page now stands.
    HostedGame::Setup Seats() const;

private:
    struct SeatRow {
        QLineEdit* name = nullptr;
        QComboBox* kind = nullptr;
        QComboBox* personality = nullptr;
    };
    QWidget* MakeChoicePage();
    QWidget* MakeHostPage(const HostedGame::Setup& proposal);
    QWidget* MakeJoinPage();
    QWidget* MakeInvitesPage();
    // A page's line for refusals, pale on the dark red.
    QLabel* ErrorLine(QWidget* page, const char* name);
    // A page's "Voltar" (to the choice) and its own default button `name`.
    QHBoxLayout* BackAnd(QWidget* page, const QString& text, const char* name, const std::function<void()>& act);
    void FillInvites();
    void Create();
    void Enter();

    double scale_;
    QStackedWidget* pages_ = nullptr;
    SeatRow rows_[3];
    QComboBox* level_ = nullptr;
    QLabel* hostError_ = nullptr;
    QLineEdit* link_ = nullptr;
    QLabel* joinError_ = nullptr;
    QComboBox* address_ = nullptr;
    QLabel* firewall_ = nullptr;
    QVBoxLayout* invitesBox_ = nullptr;
    QWidget* invitesPage_ = nullptr;
    std::vector<HostedGame::Invite> invitesAt_;
    const HostedGame* game_ = nullptr;
};

}  // namespace korval
