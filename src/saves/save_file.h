// Saved-game files on disk: read with every check a file from outside
// needs, written so that a crash at any instant leaves the old file or the
// new one, never half of one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "saves/saved_game.h"

namespace korval {

// There is no file of that name.
struct SaveFileMissing : SaveError {
    using SaveError::SaveError;
};

// A saved game is some tens of kilobytes; anything far larger is not one.
inline constexpr std::size_t kMaxSaveBytes = 48 * 1024 * 1024;  // holds the longest history a save keeps

// The bytes of a regular file of at most kMaxSaveBytes; a SaveError (in the
// players' words) for a missing file, a folder, a device, a pipe, a file
// too large or one that cannot be read. Never waits on a pipe or device.
std::string ReadSaveFile(const std::string& path);

// False when nothing at all has that name (a broken link included).
bool SaveFileExists(const std::string& path);

// Writes `bytes` to a new file beside `path`, flushes it to the disk and
// renames it over `path`. Only a regular file or a new name is written
// over: a folder, a link, a pipe or a device is refused as it is. A
// SaveError when any step fails (naming why: no permission, no such folder,
// the disk full); `path` is then as it was and the temporary file is gone.
void WriteSaveFileAtomically(const std::string& path, const std::string& bytes);
// The same for a file made of `pieces` written one after the other, so that
// a large file need not be joined in memory first.
void WriteSaveFileAtomically(const std::string& path, const std::vector<std::string_view>& pieces);
// Writes `pieces` over the file `path` in place (made when missing), with
// no new file and no flush: the cheapest write there is, for copies that
// are checked when read (kept_slots.h). Once it returns the file stands
// whatever becomes of the program; a power cut may still leave it torn until
// the system writes it out or SyncFolders. Only a regular file is written.
void WriteSaveFileInPlace(const std::string& path, const std::vector<std::string_view>& pieces);
// Brings everything written to the file systems of `folders` to the disk.
void SyncFolders(const std::vector<std::string>& folders);

// Moves an unreadable file aside to PATH.bad (replacing an older .bad), so
// that nothing writes over it. False when it cannot be moved.
bool SetAsideDamaged(const std::string& path);

}  // namespace korval
