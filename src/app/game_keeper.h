// Keeps the players' game in the window: the autosave after every completed
// action, the question at start that offers an interrupted game again, and
// the saved games the players name (Ctrl+S on the board, Ctrl+O on the
// board or the start screen).
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "saves/autosave_writer.h"
#include "saves/history_text.h"
#include "saves/saved_game.h"

namespace korval {

class QtRenderer;
class Session;

class GameKeeper : public QObject {
public:
    // `dataFolder`: where the autosave lives (created when missing).
    GameKeeper(QtRenderer& renderer, Session& session, const QString& dataFolder);
    ~GameKeeper() override;

    // The data folder of the user (~/.local/share/korval), or the folder
    // named by KORVAL_DATA_DIR.
    static QString DefaultDataFolder();
    // Where the file dialogs open: `documents`, or the home folder when
    // there is no such folder.
    static QString DialogFolder(const QString& documents);
    QString AutosavePath() const { return autosavePath_; }
    // Where the unfinished game of the autosave is kept when another game
    // is opened over it.
    QString BackupPath() const { return backupPath_; }

    // At start: the continue question; "Sim" opens the interrupted game.
    void OfferInterruptedGame();
    // Opens a saved game (from the command line or the open dialog). An
    // unfinished game in the autosave is first copied to BackupPath().
    void Open(const QString& path);
    // Saves the board's game to `path`.
    void SaveTo(const QString& path);
    // Writes the autosave when it is due; the renderer calls this whenever
    // the game may have changed.
    void Checkpoint();
    // Waits for the autosave in flight.
    void Flush() { writer_.Flush(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AskWhereToSave();
    void AskWhatToOpen();
    bool StartScreenAlone() const;
    bool OnBoardWindow(const QWidget* window) const;
    // Tells the players, once, that the autosave fails.
    void TellOfFailure();
    void KeepInterruptedGame(const QString& opening);

    QtRenderer& renderer_;
    Session& session_;
    QString dataFolder_;
    QString autosavePath_;
    QString backupPath_;
    SavedHeadCache head_;  // the last head, and how it was made
    HistoryFollower follower_;
    bool endWritten_ = false;
    // The count of good writes when a failure was last told.
    std::optional<std::uint64_t> toldAt_;
    AutosaveWriter writer_;
};

}  // namespace korval
