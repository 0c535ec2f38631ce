#include "app/game_keeper.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTimer>

#include "app/file_dialogs.h"
#include "app/qt_renderer.h"
#include "saves/saved_game.h"
#include "ui/recorder.h"
#include "ui/words.h"
#include "ui/saved_games.h"
#include "ui/session.h"

namespace korval {

namespace {

const char* const kFilter = "Jogos do KORVAL-III (*.korval)";

std::string Local(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

}  // namespace

GameKeeper::GameKeeper(QtRenderer& renderer, Session& session, const QString& dataFolder)
    : renderer_(renderer), session_(session) {
    QDir().mkpath(dataFolder);
    autosavePath_ = QDir(dataFolder).filePath(QStringLiteral("autosave.korval"));
    renderer_.SetObserver([this] { Checkpoint(); });
    qApp->installEventFilter(this);
}

GameKeeper::~GameKeeper() {
    qApp->removeEventFilter(this);
    renderer_.SetObserver(nullptr);
}

QString GameKeeper::DefaultDataFolder() {
    const QByteArray forced = qgetenv("KORVAL_DATA_DIR");
    if (!forced.isEmpty()) return QString::fromLocal8Bit(forced);
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void GameKeeper::OfferInterruptedGame() {
    bool resume = false;
    // The question belongs to no game yet: it is not part of any recording.
    Recorder* recorder = renderer_.recorder();
    renderer_.SetRecorder(nullptr);
    renderer_.Dispatch("", [&] { resume = AskToContinue(session_, Local(autosavePath_)); });
    renderer_.SetRecorder(recorder);
    if (resume) Open(autosavePath_);
}

void GameKeeper::Open(const QString& path) {
    const std::string file = Local(path);
    // A recording carries the game it starts from: the autosave it was
    // opened from is overwritten as the game goes on.
    std::string named = file;
    if (Recorder* recorder = renderer_.recorder())
        if (const auto copy = recorder->KeepCopyOf(file)) named = *copy;
    renderer_.Dispatch("load " + Quote(named), [this, file] { OpenSavedGame(session_, file); });
}

void GameKeeper::SaveTo(const QString& path) {
    const std::string file = Local(path);
    renderer_.Dispatch("", [this, file] {
        if (SaveGame(session_, file)) ConfirmSaved(session_, file);
    });
}

void GameKeeper::Checkpoint() {
    // A computer seat's turn is kept whole: a resumed game plays it again
    // from its start, exactly as it went.
    if (renderer_.Ended() || !session_.FindOpen("Form1") || renderer_.ComputerActing()) return;
    const bool finished = GameFinished(session_.game.s);
    // A game over by its rules is written once more, marked finished, even
    // with its victory screen open: it is never offered again.
    if (!finished && (!BoardAlone(session_) || renderer_.OpenMessageBox())) return;
    std::string bytes = EncodeSavedGame(session_.game, session_.Music(), finished);
    if (bytes == lastWritten_) return;  // a hover or a refused click changed nothing
    lastWritten_ = bytes;
    writer_.Submit(Local(autosavePath_), std::move(bytes));
}

bool GameKeeper::StartScreenAlone() const {
    const auto& open = session_.OpenForms();
    return open.size() == 1 && open.front()->Name() == "FIniCiaL";
}

bool GameKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A key travels up through its widget's parents; it is looked at once,
    // where it starts. It goes on to the board as every key does.
    QWidget* focus = QApplication::focusWidget();
    if (key->isAutoRepeat() || !(key->modifiers() & Qt::ControlModifier) || watched != (focus ? focus : watched))
        return false;
    if (renderer_.Ended() || renderer_.OpenMessageBox()) return false;
    // Only the board's or the start screen's own keys: not those typed into
    // a file dialog or the help window.
    const auto* widget = qobject_cast<QWidget*>(watched);
    const QWidget* window = widget ? widget->window() : nullptr;
    const bool onBoard = BoardAlone(session_) && window == renderer_.WindowOf("Form1");
    const bool onStart = StartScreenAlone() && window == renderer_.WindowOf("FIniCiaL");
    if (key->key() == Qt::Key_S && onBoard) QTimer::singleShot(0, this, [this] { AskWhereToSave(); });
    if (key->key() == Qt::Key_O && (onBoard || onStart)) QTimer::singleShot(0, this, [this] { AskWhatToOpen(); });
    return false;
}

void GameKeeper::AskWhereToSave() {
    if (!BoardAlone(session_) || renderer_.OpenMessageBox()) return;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = AskFileToSave(renderer_.WindowOf("Form1"), QStringLiteral("Salvar o jogo"),
                                 QDir(documents).filePath(QStringLiteral("jogo.korval")), QString::fromUtf8(kFilter),
                                 renderer_.Scale());
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".korval"), Qt::CaseInsensitive)) path += QStringLiteral(".korval");
    SaveTo(path);
}

void GameKeeper::AskWhatToOpen() {
    const bool onBoard = BoardAlone(session_);
    if ((!onBoard && !StartScreenAlone()) || renderer_.OpenMessageBox()) return;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = AskFileToOpen(renderer_.WindowOf(onBoard ? "Form1" : "FIniCiaL"),
                                       QStringLiteral("Abrir um jogo salvo"), documents, QString::fromUtf8(kFilter),
                                       renderer_.Scale());
    if (path.isEmpty()) return;
    // The window may have changed while the dialog was open.
    if (BoardAlone(session_) || StartScreenAlone()) Open(path);
}

}  // namespace korval
