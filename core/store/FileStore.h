#pragma once
// The file-system side of the data file: reading a file whole, saving bytes so that a crash at any
// instant leaves the file as either its old or its new content, the ".BAK" backup, and keeping an
// unreadable file aside under a name no later save touches.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace varlo {

struct FileStatus {
    int error = 0;         // errno of the failing call; 0 on success
    std::string operation; // what failed: "create", "write", "flush", "close", "backup", "rename", "read", ...
    std::string detail;    // why, where no errno says it (the cipher's failure); empty otherwise
    bool Ok() const { return error == 0 && detail.empty(); }
    std::string Describe() const; // "write: No space left on device"
};

struct ReadFileResult {
    enum class Kind { Read, Missing, Failed } kind = Kind::Failed;
    std::vector<std::uint8_t> bytes;
    FileStatus status;
};

// Files larger than this are not data files; reading refuses them instead of allocating.
inline constexpr std::uintmax_t kMaxDataFileSize = 256u << 20;
ReadFileResult ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxSize = kMaxDataFileSize);

// P with its extension replaced by ".BAK".
std::filesystem::path BackupPath(const std::filesystem::path& path);

// The points of a save at which a test may stop the process.
enum class SaveStep { Created, Wrote, Flushed, BackupMade, Renamed };
using SaveHook = std::function<void(SaveStep)>;

// Writes the bytes to a temporary file in the same folder, flushes it to disk, makes the existing file
// (if any) the backup, and renames the temporary file over the path. The path names either the old or
// the new content at every instant; a failure leaves the old file and backup as they were.
[[nodiscard]] FileStatus SaveFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                            const SaveHook& hook = {});

// Moves the file to the first free name "P.unreadable.N" (N from 1); the name, or empty on failure.
std::filesystem::path KeepAside(const std::filesystem::path& path, FileStatus& status);
// The name KeepAside would give the file now, to tell the user before the file is moved.
std::filesystem::path NextKeptAsideName(const std::filesystem::path& path);

} // namespace varlo
