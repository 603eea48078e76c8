#include "store/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace varlo {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunk = 1 << 16;

FileStatus Failure(const char* operation, int error = errno) { return {error ? error : EIO, operation, {}}; }

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, const SaveHook& hook) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, std::min(size, kChunk));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        if (hook) hook(SaveStep::Wrote);
    }
    return true;
}

// Closes the descriptor once; a failing close is a failing write (NFS reports late).
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

void FlushFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A second name for the old file, so the backup can replace the previous one in a single rename.
// Where hard links are not supported the old bytes are copied instead.
FileStatus LinkOrCopy(const fs::path& from, const fs::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return {};
    ReadFileResult old = ReadWholeFile(from, UINTMAX_MAX);
    if (old.kind != ReadFileResult::Kind::Read) return Failure("backup", old.status.error);
    Descriptor fd(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.Get() < 0) return Failure("backup");
    if (!WriteAll(fd.Get(), old.bytes.data(), old.bytes.size(), {}) || ::fsync(fd.Get()) != 0 || !fd.Close()) {
        FileStatus status = Failure("backup");
        ::unlink(to.c_str());
        return status;
    }
    return {};
}

} // namespace

std::string FileStatus::Describe() const {
    if (Ok()) return {};
    if (!detail.empty()) return operation + ": " + detail;
    return operation + ": " + std::strerror(error);
}

ReadFileResult ReadWholeFile(const fs::path& path, std::uintmax_t maxSize) {
    ReadFileResult result;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        result.kind = errno == ENOENT ? ReadFileResult::Kind::Missing : ReadFileResult::Kind::Failed;
        result.status = Failure("open");
        return result;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        result.status = Failure("open");
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = Failure("open", S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
        return result;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxSize) {
        result.status = Failure("open", EFBIG);
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < result.bytes.size()) {
        ssize_t n = ::read(fd.Get(), result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = Failure("read");
            return result;
        }
        if (n == 0) break; // the file shrank while being read
        got += static_cast<std::size_t>(n);
    }
    result.bytes.resize(got);
    result.kind = ReadFileResult::Kind::Read;
    return result;
}

fs::path BackupPath(const fs::path& path) {
    fs::path backup = path;
    return backup.replace_extension(".BAK");
}

FileStatus SaveFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes, const SaveHook& hook) {
    auto step = [&](SaveStep s) {
        if (hook) hook(s);
    };
    fs::path folder = path.parent_path();
    std::string pattern = path.string() + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    Descriptor fd(::mkstemp(name.data()));
    if (fd.Get() < 0) return Failure("create");
    fs::path temp(name.data());
    auto fail = [&](const char* operation) {
        FileStatus status = Failure(operation);
        ::unlink(temp.c_str());
        return status;
    };
    step(SaveStep::Created);

    struct stat old {};
    bool exists = ::stat(path.c_str(), &old) == 0;
    // The new file keeps the old one's permissions; a first save stays private to its owner.
    if (exists) ::fchmod(fd.Get(), old.st_mode & 07777);
    if (!WriteAll(fd.Get(), bytes.data(), bytes.size(), hook)) return fail("write");
    if (::fsync(fd.Get()) != 0) return fail("flush");
    if (!fd.Close()) return fail("close");
    step(SaveStep::Flushed);

    fs::path backup = BackupPath(path);
    if (exists && backup != path) {
        fs::path backupTemp = temp;
        backupTemp += ".bak";
        FileStatus linked = LinkOrCopy(path, backupTemp);
        if (!linked.Ok()) {
            ::unlink(temp.c_str());
            return linked;
        }
        if (::rename(backupTemp.c_str(), backup.c_str()) != 0) {
            FileStatus status = Failure("backup");
            ::unlink(backupTemp.c_str());
            ::unlink(temp.c_str());
            return status;
        }
        step(SaveStep::BackupMade);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename");
    step(SaveStep::Renamed);
    FlushFolder(folder);
    return {};
}

namespace {

fs::path KeptAsideName(const fs::path& path, int n) {
    fs::path kept = path;
    kept += ".unreadable." + std::to_string(n);
    return kept;
}

} // namespace

fs::path NextKeptAsideName(const fs::path& path) {
    std::error_code ec;
    int n = 1;
    while (n < 10000 && fs::exists(KeptAsideName(path, n), ec)) ++n;
    return KeptAsideName(path, n);
}

fs::path KeepAside(const fs::path& path, FileStatus& status) {
    status = {};
    for (int n = 1; n < 10000; ++n) {
        fs::path kept = KeptAsideName(path, n);
        // A hard link never replaces an existing name, so nothing kept before is lost.
        if (::link(path.c_str(), kept.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                status = Failure("keep");
                ::unlink(kept.c_str());
                return {};
            }
            FlushFolder(path.parent_path());
            return kept;
        }
        if (errno == EEXIST) continue;
        // Without hard links: a rename to a name that does not exist yet.
        std::error_code ec;
        if (fs::exists(kept, ec)) continue;
        if (::rename(path.c_str(), kept.c_str()) == 0) {
            FlushFolder(path.parent_path());
            return kept;
        }
        status = Failure("keep");
        return {};
    }
    status = Failure("keep", EEXIST);
    return {};
}

} // namespace varlo
