#include "app/game_keeper.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTimer>

#include "app/file_dialogs.h"
#include "app/qt_renderer.h"
#include "saves/save_file.h"
#include "saves/saved_game.h"
#include "ui/recorder.h"
#include "ui/words.h"
#include "ui/saved_games.h"
#include "ui/session.h"

namespace korval {

namespace {

const char* const kFilter = "Jogos do KORVAL-III (*.korval)";

std::string Local(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

QString Documents() { return GameKeeper::DialogFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)); }

}  // namespace

GameKeeper::GameKeeper(QtRenderer& renderer, Session& session, const QString& dataFolder)
    : renderer_(renderer),
      session_(session),
      dataFolder_(dataFolder),
      // Told on the writer's thread; the players are told on the window's.
      writer_([this] { QMetaObject::invokeMethod(this, [this] { TellOfFailure(); }, Qt::QueuedConnection); }) {
    QDir().mkpath(dataFolder);
    autosavePath_ = QDir(dataFolder).filePath(QStringLiteral("autosave.korval"));
    backupPath_ = QDir(dataFolder).filePath(QStringLiteral("autosave-anterior.korval"));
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

QString GameKeeper::DialogFolder(const QString& documents) {
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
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

void GameKeeper::KeepInterruptedGame(const QString& opening) {
    writer_.Flush();
    if (QFileInfo(opening).absoluteFilePath() == QFileInfo(autosavePath_).absoluteFilePath()) return;
    std::string bytes;
    try {
        bytes = ReadSaveFile(Local(autosavePath_));
    } catch (const SaveError&) {
        return;  // no autosave, or none worth keeping
    }
    // Our own file: its head tells whether the game was over.
    if (bytes.find("\n \"finished\": true,") < 1000) return;
    try {
        WriteSaveFileAtomically(Local(backupPath_), bytes);
    } catch (const SaveError&) {
        // The autosave's own failure is told when it next writes.
    }
}

void GameKeeper::Open(const QString& path) {
    KeepInterruptedGame(path);
    follower_.Restart();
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
    if (!session_.FindOpen("Form1")) return;
    bool finished = GameFinished(session_.game.s);
    if (renderer_.Ended()) {
        // The program ends with a game on the board only when the players
        // ended it themselves (or its rules did): it is not offered again.
        // Stopped for now (the window's close), it is kept as it stands.
        if (endWritten_ || session_.StoppedForNow()) return;
        endWritten_ = true;
        finished = true;
    } else if (renderer_.ComputerActing()) {
        // A computer seat's turn is kept whole: a resumed game plays it
        // again from its start, exactly as it went.
        return;
    } else if (!finished && (!BoardInPlay(session_) || renderer_.OpenMessageBox())) {
        // A game over by its rules is written once more, marked finished,
        // even with its victory screen open: it is never offered again.
        return;
    }
    const bool changed = EncodeSavedGameHead(session_.game, session_.Music(), finished, head_);
    HistoryDelta history = follower_.Follow(session_.game.s.History);
    const AutosaveWriter::Outcome last = writer_.LastOutcome();
    // A hover or a refused click changes nothing; after a failure every
    // action tries again.
    if (last.ok && !changed && !history.restart && history.rows.empty()) return;
    writer_.Submit({Local(autosavePath_), head_.head, std::move(history)});
    if (!last.ok && toldAt_ != last.successes) QTimer::singleShot(0, this, [this] { TellOfFailure(); });
}

void GameKeeper::TellOfFailure() {
    const AutosaveWriter::Outcome last = writer_.LastOutcome();
    if (last.ok || toldAt_ == last.successes) return;
    // Told where the game goes on: not over a dialog or another box (the
    // next action that leaves the board in play tells it).
    if (renderer_.Ended() || !BoardInPlay(session_) || renderer_.OpenMessageBox() || QApplication::activeModalWidget())
        return;
    toldAt_ = last.successes;
    const std::string text = "O jogo não pôde ser salvo automaticamente na pasta\n\"" + Local(dataFolder_) +
                             "\":\n" + last.reason +
                             ".\nO jogo continua, e o salvamento automático será tentado de novo a cada ação.";
    // The box belongs to no event of the game: not part of any recording.
    Recorder* recorder = renderer_.recorder();
    renderer_.SetRecorder(nullptr);
    renderer_.Dispatch("", [&] { session_.MsgBox(Icon::Exclamation, Buttons::Ok, "KORVAL-III", text); });
    renderer_.SetRecorder(recorder);
}

bool GameKeeper::StartScreenAlone() const {
    const auto& open = session_.OpenForms();
    return open.size() == 1 && open.front()->Name() == "FIniCiaL";
}

bool GameKeeper::OnBoardWindow(const QWidget* window) const {
    // The charts window stays open beside the board while the game goes on.
    return window && (window == renderer_.WindowOf("Form1") || window == renderer_.WindowOf("FGraficos"));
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
    // Only the game's own keys: not those typed into a file dialog or the
    // help window.
    const auto* widget = qobject_cast<QWidget*>(watched);
    const QWidget* window = widget ? widget->window() : nullptr;
    const bool inPlay = BoardInPlay(session_) && OnBoardWindow(window);
    const bool onBoard = BoardAlone(session_) && window == renderer_.WindowOf("Form1");
    const bool onStart = StartScreenAlone() && window == renderer_.WindowOf("FIniCiaL");
    if (key->key() == Qt::Key_S && inPlay) QTimer::singleShot(0, this, [this] { AskWhereToSave(); });
    if (key->key() == Qt::Key_O && (onBoard || onStart)) QTimer::singleShot(0, this, [this] { AskWhatToOpen(); });
    return false;
}

void GameKeeper::AskWhereToSave() {
    if (!BoardInPlay(session_) || renderer_.OpenMessageBox()) return;
    QString path = AskFileToSave(renderer_.WindowOf("Form1"), QStringLiteral("Salvar o jogo"),
                                 QDir(Documents()).filePath(QStringLiteral("jogo.korval")), QString::fromUtf8(kFilter),
                                 renderer_.Scale());
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".korval"), Qt::CaseInsensitive)) path += QStringLiteral(".korval");
    // The game may have moved on to a dialog while the file dialog was open.
    if (BoardInPlay(session_)) SaveTo(path);
}

void GameKeeper::AskWhatToOpen() {
    // Another game replaces the board's only when nothing else shows this one.
    const bool onBoard = BoardAlone(session_);
    if ((!onBoard && !StartScreenAlone()) || renderer_.OpenMessageBox()) return;
    const QString path = AskFileToOpen(renderer_.WindowOf(onBoard ? "Form1" : "FIniCiaL"),
                                       QStringLiteral("Abrir um jogo salvo"), Documents(), QString::fromUtf8(kFilter),
                                       renderer_.Scale());
    if (path.isEmpty()) return;
    // The window may have changed while the dialog was open.
    if (BoardAlone(session_) || StartScreenAlone()) Open(path);
}

}  // namespace korval
