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

#ifndef _WIN32
// Writes and flushes the whole of `bytes` to a new file `temp`; false on any failure.
bool WriteNewFile(const std::string& temp, const std::string& bytes) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) {
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// The folder's entry for the new name reaches the disk too.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
#else
bool WriteNewFile(const std::string& temp, const std::string& bytes) {
    std::FILE* f = std::fopen(temp.c_str(), "wbx");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
              _commit(_fileno(f)) == 0;
    return std::fclose(f) == 0 && ok;
}
void SyncFolder(const fs::path&) {}
#endif

}  // namespace

void WriteSaveFileAtomically(const std::string& path, const std::string& bytes) {
    const fs::path target = fs::path(path);
    std::error_code ec;
    if (fs::is_directory(target, ec)) throw SaveError("o nome é de uma pasta, não de um arquivo");
    // Beside the target, so that the rename stays on one file system.
    const fs::path temp = target.parent_path() / fs::path("." + target.filename().string() + ".tmp");
    fs::remove(temp, ec);
    if (!WriteNewFile(temp.string(), bytes)) {
        fs::remove(temp, ec);
        throw SaveError("não foi possível gravar o arquivo");
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw SaveError("não foi possível gravar o arquivo");
    }
    SyncFolder(target.parent_path());
}

bool SetAsideDamaged(const std::string& path) {
    std::error_code ec;
    fs::rename(fs::path(path), fs::path(path + ".bad"), ec);
    return !ec;
}

}  // namespace korval
