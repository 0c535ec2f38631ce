/*
 * A network-play dialog of four pages in one stacked widget (choice, host seats, join link,
 * invitations), at indexes 0 to 3 in the order the constructor adds them; the Show methods switch
 * by those indexes. The host page reads its three seat rows and the level into a
 * HostedGame::Setup; Create checks it with HostedGame::Refusal, then passes it to the `host`
 * callback and shows any reason on the page's error line. The join page parses the pasted link and
 * passes it to `join`. Once a game is hosted, ShowInvites takes it and the invitations page
 * rebuilds one row of link, copy button and QR code per invitation for the chosen address.
 */
#include "app/network_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/look.h"
#include "app/qr_code.h"
#include "core/field.h"
#include "core/levels.h"

namespace korval {

namespace {

// What a person seat's box offers, in its order.
enum SeatKind { kHere, kInvited, kComputer, kEmpty };
// The items are added in this order, so a box's current index is read directly as a SeatKind.
const char* const kKinds[] = {"aqui", "convidado", "computador", "vazio"};
// Personalities go into the seat as the shown text; a proposal's personality is found back by
// text.
const char* const kPersonalities[] = {"Passivo", "Cauteloso", "Arrojado"};

// Plain text, so a seat name or link containing '<' is never read as markup.
QLabel* Text(const QString& text, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// Wide enough for its longest item and the arrow beside it, at any scale.
void FitToItems(QComboBox* box, double scale) {
    int widest = 0;
    for (int i = 0; i < box->count(); ++i) widest = std::max(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
    // The longest item's width plus 36 pixels scaled for the arrow: items 100 pixels wide at scale
    // 2 give a minimum of 172.
    box->setMinimumWidth(widest + qRound(36 * scale));
}

// A person seat is shown as played here or invited by the proposal's `here` flag; an empty seat,
// and a kind the switch does not return for, give kEmpty.
int KindOf(const protocol::SeatChoice& seat, bool here) {
    switch (seat.kind) {
        case protocol::SeatChoice::Kind::Person: return here ? kHere : kInvited;
        case protocol::SeatChoice::Kind::Computer: return kComputer;
        case protocol::SeatChoice::Kind::Empty: break;
    }
    return kEmpty;
}

}  // namespace

NetworkDialog::NetworkDialog(const HostedGame::Setup& proposal, double scale, QWidget* parent)
    : QDialog(parent), scale_(scale) {
    setWindowTitle(QStringLiteral("Jogar em rede"));
    // The start screen's colours: pale text on its dark red, the name boxes pale.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(colors::DarkRed));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, ToQColor(colors::PaleYellow));
    palette.setColor(QPalette::Text, Qt::black);
    setPalette(palette);
    // Without filling its background the widget would not paint the Window colour set above.
    setAutoFillBackground(true);

    // The order of these four calls fixes the indexes ShowChoice, ShowHostSeats, ShowJoin and
    // ShowInvites use.
    pages_ = new QStackedWidget(this);
    pages_->addWidget(MakeChoicePage());
    pages_->addWidget(MakeHostPage(proposal));
    pages_->addWidget(MakeJoinPage());
    pages_->addWidget(MakeInvitesPage());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    const int margin = qRound(12 * scale_);
    layout->setContentsMargins(margin, margin, margin, margin);
}

QWidget* NetworkDialog::MakeChoicePage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* hostButton = new QPushButton(QStringLiteral("Hospedar aqui"), page);
    hostButton->setObjectName(QStringLiteral("hostButton"));
    auto* joinButton = new QPushButton(QStringLiteral("Entrar"), page);
    joinButton->setObjectName(QStringLiteral("joinButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancelar"), page);
    layout->addWidget(Text(QStringLiteral("Jogue com amigos em outros computadores, celulares ou tablets."), page, true));
    layout->addWidget(hostButton);
    layout->addWidget(Text(QStringLiteral("Este computador guarda o jogo; os convidados abrem um link no "
                                          "navegador ou no KORVAL-III."),
                           page));
    layout->addWidget(joinButton);
    layout->addWidget(Text(QStringLiteral("Cole o link que o anfitrião mandou."), page));
    layout->addStretch();
    layout->addWidget(cancel, 0, Qt::AlignRight);
    connect(hostButton, &QPushButton::clicked, this, [this] { ShowHostSeats(); });
    connect(joinButton, &QPushButton::clicked, this, [this] { ShowJoin(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

QWidget* NetworkDialog::MakeHostPage(const HostedGame::Setup& proposal) {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Text(QStringLiteral("Os jogadores: quem joga aqui, quem é convidado e os computadores."), page, true));
    auto* grid = new QGridLayout;
    const QColor boxColors[3] = {ToQColor(colors::PaleYellow), ToQColor(colors::PaleGreen),
                                 ToQColor(colors::PaleCyan)};
    for (std::size_t i = 0; i < 3; ++i) {
        SeatRow& row = rows_[i];
        const protocol::SeatChoice& seat = proposal.create.seats[i];
        const int r = static_cast<int>(i);
        row.name = new QLineEdit(QString::fromStdString(seat.name), page);
        row.name->setObjectName(QStringLiteral("name%1").arg(i + 1));
        // A name longer than the protocol allows cannot be typed.
        row.name->setMaxLength(static_cast<int>(protocol::kMaxSeatName));
        QPalette p = row.name->palette();
        p.setColor(QPalette::Base, boxColors[i]);
        row.name->setPalette(p);
        row.kind = new QComboBox(page);
        row.kind->setObjectName(QStringLiteral("kind%1").arg(i + 1));
        for (const char* kind : kKinds) row.kind->addItem(QString::fromUtf8(kind));
        // The box starts at the proposal's kind for this seat.
        row.kind->setCurrentIndex(KindOf(seat, proposal.here[i]));
        row.personality = new QComboBox(page);
        row.personality->setObjectName(QStringLiteral("personality%1").arg(i + 1));
        for (const char* name : kPersonalities) row.personality->addItem(QString::fromUtf8(name));
        const int known = row.personality->findText(QString::fromStdString(seat.personality));
        // A personality not in the list falls back to index 1, "Cauteloso".
        row.personality->setCurrentIndex(known >= 0 ? known : 1);
        FitToItems(row.kind, scale_);
        FitToItems(row.personality, scale_);
        // The lambda holds a copy of the row, that is of its three widget pointers: the
        // personality is enabled only for a computer, the name for any seat that is not empty.
        const auto follow = [row] {
            row.personality->setEnabled(row.kind->currentIndex() == kComputer);
            row.name->setEnabled(row.kind->currentIndex() != kEmpty);
        };
        // Run once now so the row starts in step with its kind, before any change fires it.
        follow();
        connect(row.kind, &QComboBox::currentIndexChanged, this, follow);
        grid->addWidget(Text(QStringLiteral("%1.").arg(i + 1), page), r, 0);
        grid->addWidget(row.name, r, 1);
        grid->addWidget(row.kind, r, 2);
        grid->addWidget(row.personality, r, 3);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    auto* levelRow = new QHBoxLayout;
    level_ = new QComboBox(page);
    level_->setObjectName(QStringLiteral("level"));
    for (const LevelBand& band : kLevelBands) level_->addItem(QString::fromUtf8(band.name), band.code);
    const int level = level_->findData(proposal.create.level);
    // A level that no band has starts the box at kMedio's band.
    level_->setCurrentIndex(level >= 0 ? level : level_->findData(kMedio));
    FitToItems(level_, scale_);
    QLabel* levelLabel = Text(QStringLiteral("Nível de dificuldade:"), page);
    levelLabel->setWordWrap(false);
    levelRow->addWidget(levelLabel);
    levelRow->addWidget(level_);
    levelRow->addStretch();
    layout->addLayout(levelRow);
    hostError_ = ErrorLine(page, "hostError");
    layout->addWidget(hostError_);
    layout->addStretch();
    layout->addLayout(BackAnd(page, QStringLiteral("Criar"), "createButton", [this] { Create(); }));
    return page;
}

QLabel* NetworkDialog::ErrorLine(QWidget* page, const char* name) {
    // Starts empty; the page's action writes its reason here.
    QLabel* line = Text(QString(), page);
    line->setObjectName(QString::fromLatin1(name));
    QPalette warn = line->palette();
    warn.setColor(QPalette::WindowText, ToQColor(colors::PaleYellow));
    line->setPalette(warn);
    return line;
}

QHBoxLayout* NetworkDialog::BackAnd(QWidget* page, const QString& text, const char* name,
                                    const std::function<void()>& act) {
    auto* buttons = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("Voltar"), page);
    auto* action = new QPushButton(text, page);
    action->setObjectName(QString::fromLatin1(name));
    // The default button takes Enter pressed on its page.
    action->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(action);
    connect(back, &QPushButton::clicked, this, [this] { ShowChoice(); });
    connect(action, &QPushButton::clicked, this, act);
    return buttons;
}

QWidget* NetworkDialog::MakeJoinPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Text(QStringLiteral("O link que o anfitrião mandou:"), page, true));
    link_ = new QLineEdit(page);
    link_->setObjectName(QStringLiteral("link"));
    link_->setPlaceholderText(QStringLiteral("http://ENDEREÇO:PORTA/#room=...&seat=..."));
    link_->setMinimumWidth(qRound(420 * scale_));
    layout->addWidget(link_);
    joinError_ = ErrorLine(page, "joinError");
    layout->addWidget(joinError_);
    layout->addStretch();
    layout->addLayout(BackAnd(page, QStringLiteral("Entrar"), "enterButton", [this] { Enter(); }));
    // Return in the link box joins just as the button does.
    connect(link_, &QLineEdit::returnPressed, this, [this] { Enter(); });
    return page;
}

QWidget* NetworkDialog::MakeInvitesPage() {
    invitesPage_ = new QWidget(this);
    auto* layout = new QVBoxLayout(invitesPage_);
    layout->addWidget(Text(QStringLiteral("O jogo começou. Mande a cada convidado o seu link (ou mostre o código "
                                          "para a câmera do celular):"),
                           invitesPage_, true));
    auto* addressRow = new QHBoxLayout;
    address_ = new QComboBox(invitesPage_);
    address_->setObjectName(QStringLiteral("address"));
    QLabel* addressLabel = Text(QStringLiteral("Endereço deste computador:"), invitesPage_);
    addressLabel->setWordWrap(false);
    addressRow->addWidget(addressLabel);
    addressRow->addWidget(address_);
    addressRow->addStretch();
    layout->addLayout(addressRow);
    auto* scroll = new QScrollArea(invitesPage_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    // The list and the viewport below are left unpainted, so the dialog's dark red shows through
    // the scroll area.
    list->setAutoFillBackground(false);
    invitesBox_ = new QVBoxLayout(list);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);
    firewall_ = Text(QString(), invitesPage_);
    firewall_->setObjectName(QStringLiteral("firewall"));
    layout->addWidget(firewall_);
    auto* close = new QPushButton(QStringLiteral("Fechar"), invitesPage_);
    close->setObjectName(QStringLiteral("closeButton"));
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Choosing another address rebuilds every invitation row for it.
    connect(address_, &QComboBox::currentIndexChanged, this, [this] { FillInvites(); });
    return invitesPage_;
}

void NetworkDialog::ShowChoice() { pages_->setCurrentIndex(0); }
void NetworkDialog::ShowHostSeats() {
    pages_->setCurrentIndex(1);
    // Focus goes to seat 1's name so it can be typed at once.
    rows_[0].name->setFocus();
}
void NetworkDialog::ShowJoin() {
    pages_->setCurrentIndex(2);
    link_->setFocus();
}

HostedGame::Setup NetworkDialog::Seats() const {
    HostedGame::Setup setup;
    for (std::size_t i = 0; i < 3; ++i) {
        const SeatRow& row = rows_[i];
        protocol::SeatChoice& seat = setup.create.seats[i];
        const int kind = row.kind->currentIndex();
        // An empty row is left as the Setup made it, and its `here` stays false.
        if (kind == kEmpty) continue;
        seat.name = row.name->text().trimmed().toStdString();
        if (kind == kComputer) {
            seat.kind = protocol::SeatChoice::Kind::Computer;
            seat.personality = row.personality->currentText().toStdString();
            // A computer with no name plays under its personality's.
            if (seat.name.empty()) seat.name = seat.personality;
        } else {
            seat.kind = protocol::SeatChoice::Kind::Person;
            // `here` is set only for person seats: true for played at this window, false for
            // invited.
            setup.here[i] = kind == kHere;
        }
    }
    // The level is the band's code kept as the item's data, not its shown name.
    setup.create.level = level_->currentData().toInt();
    return setup;
}

void NetworkDialog::Create() {
    const HostedGame::Setup setup = Seats();
    QString why;
    // The start screen's rules are checked first; the host callback is reached only when they pass
    // and a callback is set, and a success returns leaving the error line as it was.
    if (const auto refusal = HostedGame::Refusal(setup.create)) why = *refusal;
    else if (!host) why = QStringLiteral("não é possível hospedar aqui");
    else if (host(setup, &why)) return;
    // The room's words start in lower case; the dialog's line is a sentence.
    if (!why.isEmpty()) why[0] = why[0].toUpper();
    hostError_->setText(why + QLatin1Char('.'));
}

void NetworkDialog::Enter() {
    // The parse gives either the link or a reason to show.
    const auto parsed = client::ParseJoinLink(link_->text().trimmed());
    if (const auto* why = std::get_if<QString>(&parsed)) {
        joinError_->setText(*why);
        return;
    }
    // The dialog closes after a parsed link, whether or not a `join` callback is set.
    if (join) join(std::get<client::JoinLink>(parsed));
    accept();
}

void NetworkDialog::ShowInvites(const HostedGame& game) {
    game_ = &game;
    // Signals are held while the list is refilled, so FillInvites runs once, below, instead of
    // once per change.
    address_->blockSignals(true);
    address_->clear();
    address_->addItems(HostedGame::Addresses());
    FitToItems(address_, scale_);
    address_->blockSignals(false);
    firewall_->setText(QStringLiteral("Se ninguém conseguir entrar, confira se todos estão na mesma rede e libere "
                                      "a porta TCP %1 no firewall deste computador (por exemplo: sudo ufw allow "
                                      "%1/tcp).")
                           .arg(game.Port()));
    FillInvites();
    pages_->setCurrentIndex(3);
}

void NetworkDialog::FillInvites() {
    // Before ShowInvites there is no game to list.
    if (!game_) return;
    // Every item goes, the trailing stretch too, whose widget pointer is null.
    while (QLayoutItem* item = invitesBox_->takeAt(0)) {
        // Not from inside a row: the address box asked for the new rows.
        delete item->widget();
        delete item;
    }
    // The invitations are kept in the member while their rows show them.
    invitesAt_ = game_->Invites(address_->currentText());
    QWidget* list = invitesBox_->parentWidget();
    // Each QR module is at least 2 pixels and grows with the scale.
    const int module = std::max(2, qRound(2 * scale_));
    for (const HostedGame::Invite& invite : invitesAt_) {
        auto* row = new QWidget(list);
        auto* grid = new QGridLayout(row);
        grid->setContentsMargins(0, 0, 0, 0);
        const QString who = invite.name.isEmpty() ? QStringLiteral("Espectadores (só assistem)") : invite.name;
        grid->addWidget(Text(who, row, true), 0, 0, 1, 2);
        auto* link = new QLineEdit(invite.link, row);
        link->setReadOnly(true);
        link->setCursorPosition(0);
        link->setMinimumWidth(qRound(220 * scale_));
        auto* copy = new QPushButton(QStringLiteral("Copiar"), row);
        // The link text is copied into the lambda, so the button keeps its own link.
        connect(copy, &QPushButton::clicked, this, [text = invite.link] { QApplication::clipboard()->setText(text); });
        grid->addWidget(link, 1, 0);
        grid->addWidget(copy, 1, 1);
        auto* qr = new QLabel(row);
        qr->setPixmap(QPixmap::fromImage(QrCode(invite.link, module)));
        qr->setToolTip(invite.link);
        // The QR code spans rows 0 to 2 beside the name and link; the stretch on row 2 lets it be
        // taller than they are.
        grid->addWidget(qr, 0, 2, 3, 1);
        grid->setRowStretch(2, 1);
        invitesBox_->addWidget(row);
    }
    // The stretch keeps the rows at the top of the list.
    invitesBox_->addStretch();
    // Every invitation in sight, as far as the screen allows.
    list->adjustSize();
    // QScrollArea::setWidget puts the list in the viewport, so the viewport's parent is the scroll
    // area.
    auto* scroll = qobject_cast<QScrollArea*>(list->parentWidget() ? list->parentWidget()->parentWidget() : nullptr);
    const QScreen* screen = this->screen();
    // At most 60 % of the screen's available height, or 600 pixels without a screen; beyond that
    // the list scrolls.
    const int most = screen ? screen->availableGeometry().height() * 6 / 10 : 600;
    if (scroll) scroll->setMinimumSize(list->sizeHint().width() + 4, std::min(list->sizeHint().height() + 4, most));
    // The dialog then grows or shrinks to the new minimum of its scroll area.
    adjustSize();
}

}  // namespace korval
