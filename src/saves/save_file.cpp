#include "saves/save_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "saves/saved_game.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace korval {

std::string ReadSaveFile(const std::string& path) {
    std::error_code ec;
    // Looked at before it is opened: opening a pipe or a device could wait forever.
    const fs::file_status status = fs::status(fs::path(path), ec);
    if (ec || !fs::exists(status)) throw SaveFileMissing("o arquivo não existe");
    if (fs::is_directory(status)) throw SaveError("o nome é de uma pasta, não de um arquivo");
    if (!fs::is_regular_file(status)) throw SaveError("não é um arquivo comum");
    const auto size = fs::file_size(fs::path(path), ec);
    if (ec) throw SaveError("o arquivo não pode ser lido");
    if (size > kMaxSaveBytes) throw SaveError("o arquivo é grande demais para ser um jogo salvo");
    std::ifstream in(fs::path(path), std::ios::binary);
    if (!in) throw SaveError("o arquivo não pode ser lido");
    // One byte more than its size tells when it grew meanwhile.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) throw SaveError("o arquivo não pode ser lido");
    if (static_cast<std::size_t>(in.gcount()) > size) throw SaveError("o arquivo mudou enquanto era lido");
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool SaveFileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::status(fs::path(path), ec));
}

namespace {

// Why a file could not be made or written, from the system's error number.
std::string WriteFailure(int error) {
    std::string reason = "não foi possível gravar o arquivo";
    switch (error) {
        case EACCES:
        case EPERM: return reason + " (sem permissão de escrita na pasta)";
        case EROFS: return reason + " (a pasta é somente leitura)";
        case ENOENT:
        case ENOTDIR: return reason + " (a pasta não existe)";
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return reason + " (o disco está cheio)";
        default: return reason;
    }
}

#ifndef _WIN32
// Writes every piece, one after the other, from where `fd` stands; the
// error number of the first failure, 0 when all went well. `written`, when
// given, learns how many bytes went.
int WritePieces(int fd, const std::vector<std::string_view>& pieces, off_t* written) {
    off_t at = 0;
    for (std::string_view piece : pieces) {
        const char* p = piece.data();
        std::size_t left = piece.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return n < 0 ? errno : EIO;
            p += n;
            left -= static_cast<std::size_t>(n);
            at += n;
        }
    }
    if (written) *written = at;
    return 0;
}

// Writes and flushes every piece to a new file `temp`; the error number of
// the first failure, 0 when all went well.
int WriteNewFile(const std::string& temp, const std::vector<std::string_view>& pieces, bool flush) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno != 0 ? errno : EIO;
    int error = WritePieces(fd, pieces, nullptr);
    if (flush && error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// The folder's entry for the new name reaches the disk too.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void SyncFileSystemOf(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
#ifdef __linux__
    ::syncfs(fd);
#else
    ::fsync(fd);
#endif
    ::close(fd);
}
#else
int WriteNewFile(const std::string& temp, const std::vector<std::string_view>& pieces, bool flush) {
    std::FILE* f = std::fopen(temp.c_str(), "wbx");
    if (!f) return errno != 0 ? errno : EIO;
    bool ok = true;
    for (std::string_view piece : pieces) ok = ok && std::fwrite(piece.data(), 1, piece.size(), f) == piece.size();
    ok = ok && std::fflush(f) == 0 && (!flush || _commit(_fileno(f)) == 0);
    const int error = ok ? 0 : (errno != 0 ? errno : EIO);
    return std::fclose(f) == 0 && ok ? 0 : (error != 0 ? error : EIO);
}
void SyncFolder(const fs::path&) {}
void SyncFileSystemOf(const std::string&) {}
#endif

void WriteAtomically(const std::string& path, const std::vector<std::string_view>& pieces, bool flush);

}  // namespace

void WriteSaveFileAtomically(const std::string& path, const std::string& bytes) {
    WriteSaveFileAtomically(path, std::vector<std::string_view>{bytes});
}

void WriteSaveFileAtomically(const std::string& path, const std::vector<std::string_view>& pieces) {
    WriteAtomically(path, pieces, true);
}

void WriteSaveFileInPlace(const std::string& path, const std::vector<std::string_view>& pieces) {
#ifndef _WIN32
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        if (errno == ELOOP) throw SaveError("o nome é de um link simbólico, não de um arquivo comum");
        throw SaveError(WriteFailure(errno != 0 ? errno : EIO));
    }
    struct stat st {};
    int error = ::fstat(fd, &st) != 0 ? errno : 0;
    if (error == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw SaveError("o nome não é de um arquivo comum");
    }
    // From the start of the file, just opened.
    off_t at = 0;
    if (error == 0) error = WritePieces(fd, pieces, &at);
    // What was longer before is cut off.
    if (error == 0 && ::ftruncate(fd, at) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) throw SaveError(WriteFailure(error));
#else
    WriteAtomically(path, pieces, false);
#endif
}

void SyncFolders(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) SyncFileSystemOf(folder);
}

namespace {

void WriteAtomically(const std::string& path, const std::vector<std::string_view>& pieces, bool flush) {
    const fs::path target = fs::path(path);
    std::error_code ec;
    // The name itself, not what a link points to: a rename would put a
    // regular file in place of the link, the pipe or the device.
    const fs::file_status status = fs::symlink_status(target, ec);
    if (fs::is_directory(status)) throw SaveError("o nome é de uma pasta, não de um arquivo");
    if (fs::is_symlink(status)) throw SaveError("o nome é de um link simbólico, não de um arquivo comum");
    if (fs::exists(status) && !fs::is_regular_file(status))
        throw SaveError("o nome não é de um arquivo comum (é um dispositivo, um pipe ou um socket)");
    // Beside the target, so that the rename stays on one file system.
    const fs::path temp = target.parent_path() / fs::path("." + target.filename().string() + ".tmp");
    fs::remove(temp, ec);
    if (const int error = WriteNewFile(temp.string(), pieces, flush); error != 0) {
        fs::remove(temp, ec);
        throw SaveError(WriteFailure(error));
    }
    fs::rename(temp, target, ec);
    if (ec) {
        const int error = ec.value();
        fs::remove(temp, ec);
        throw SaveError(WriteFailure(error));
    }
    if (flush) SyncFolder(target.parent_path());
}

}  // namespace

bool SetAsideDamaged(const std::string& path) {
    std::error_code ec;
    fs::rename(fs::path(path), fs::path(path + ".bad"), ec);
    return !ec;
}

}  // namespace korval
