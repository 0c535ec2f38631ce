/*
 * Connects saved-game files to the session's windows and message boxes: opening, saving,
 * autosaving and offering an interrupted game again. Reading, encoding and decoding go through the
 * save modules. A SaveError becomes an exclamation box naming the file and the reason, and the
 * function returns false. Loading from the start screen shows the board first so the decoded
 * values can replace its freshly loaded state, and only then closes the start screen.
 */
#include "ui/saved_games.h"

#include "saves/save_file.h"
#include "saves/saved_game.h"
#include "ui/session.h"

namespace korval {

namespace {

const char* const kTitle = "KORVAL-III";

void Refuse(Session& session, const std::string& what, const std::string& path, const std::string& reason) {
    session.MsgBox(Icon::Exclamation, Buttons::Ok, kTitle, what + "\n\"" + path + "\":\n" + reason + ".");
}

}  // namespace

// True only when exactly one form is open and it is named Form1.
bool BoardAlone(const Session& session) {
    const auto& open = session.OpenForms();
    return open.size() == 1 && open.front()->Name() == "Form1";
}

bool BoardInPlay(const Session& session) {
    if (!session.FindOpen("Form1")) return false;
    // Any other modal form blocks play, and so does the start screen FIniCiaL even when it is not
    // modal.
    for (const Form* f : session.OpenForms())
        if (f->Name() != "Form1" && (f->modal || f->Name() == "FIniCiaL")) return false;
    return true;
}

bool OpenSavedGame(Session& session, const std::string& path) {
    std::string bytes;
    try {
        bytes = ReadSaveFile(path);
    } catch (const SaveError& e) {
        Refuse(session, "Não foi possível abrir o jogo salvo", path, e.what());
        return false;
    }
    return OpenSavedGameText(session, bytes, path);
}

std::string SavedGameText(const Session& session) {
    return EncodeSavedGame(session.game, session.Music(), GameFinished(session.game.s));
}

bool OpenSavedGameText(Session& session, const std::string& bytes, const std::string& path) {
    try {
        // A finished game is turned into a SaveError so that it is refused through the same
        // message box as a file that fails to decode.
        if (InspectSavedGame(bytes).finished) throw SaveError("esse jogo já terminou");
    } catch (const SaveError& e) {
        Refuse(session, "Não foi possível abrir o jogo salvo", path, e.what());
        return false;
    }
    // Whatever plays on the start screen stops, as when a game starts.
    if (!session.Music().empty()) session.StopTrack(session.Music());
    // When the board is already open, nothing is shown or closed; the decoded values simply
    // overwrite the running game.
    const bool fromStart = session.FindOpen("Form1") == nullptr;
    // The board loads as always; the saved values then replace all of it.
    if (fromStart) session.Show("Form1");
    const SavedGameInfo info = DecodeSavedGame(bytes, session.game);
    // The start screen is closed only after decoding, so the board is never left as the only form
    // with its fresh, unloaded values.
    if (fromStart) session.Close("FIniCiaL");
    if (!info.music.empty()) session.StartTrack(info.music);
    return true;
}

bool WriteGameQuietly(Session& session, const std::string& path, std::string* reason) {
    try {
        WriteSaveFileAtomically(path, SavedGameText(session));
        return true;
    } catch (const SaveError& e) {
        if (reason) *reason = e.what();
        return false;
    }
}

bool SaveGame(Session& session, const std::string& path) {
    std::string reason;
    if (WriteGameQuietly(session, path, &reason)) return true;
    Refuse(session, "Não foi possível salvar o jogo em", path, reason);
    return false;
}

void ConfirmSaved(Session& session, const std::string& path) {
    session.MsgBox(Icon::Information, Buttons::Ok, kTitle, "Jogo salvo em\n\"" + path + "\".");
}

bool AskToContinue(Session& session, const std::string& path) {
    // Most starts have no interrupted game: told without an exception.
    if (!SaveFileExists(path)) return false;
    SavedGameInfo info;
    try {
        info = InspectSavedGame(ReadSaveFile(path));
    } catch (const SaveFileMissing&) {
        return false;  // no interrupted game: the usual start
    } catch (const SaveError& e) {
        Refuse(session, "O jogo interrompido não pode ser continuado. O arquivo", path,
               std::string(e.what()) + (SetAsideDamaged(path) ? "; ele foi guardado como \"" + path + ".bad\"" : ""));
        return false;
    }
    // A finished game is passed over silently, with no box.
    if (info.finished) return false;
    const std::string question =
        "Continuar o jogo interrompido de " + JoinPlayerNames(info.players) + " (pregão " + info.pregao + ")?";
    // Only Yes returns true; No and Cancel both return false.
    return session.MsgBox(Icon::Question, Buttons::YesNoCancel, kTitle, question) == Answer::Yes;
}

}  // namespace korval
