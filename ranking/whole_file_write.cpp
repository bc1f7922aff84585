#include "whole_file_write.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;
constexpr mode_t kPermissionBits = 0777;

enum class TempOutcome { Written, Failed, FolderRefused };

// The file a plain open reaches: the name itself, or where its links lead,
// even when the last one leads to no file yet.
std::string FollowLinks(const char* name)
{
    fs::path path = name;
    std::error_code ec;
    for (int hop = 0; hop < kMaxLinkHops && fs::is_symlink(path, ec); ++hop) {
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path.string();
}

bool WriteAll(int fd, const unsigned char* bytes, size_t count)
{
    while (count > 0) {
        const ssize_t done = ::write(fd, bytes, count);
        if (done <= 0) return false;
        bytes += done;
        count -= static_cast<size_t>(done);
    }
    return true;
}

// The whole new file is written and synced beside the old one before it
// takes the old one's place.
TempOutcome ReplaceThroughTemp(const std::string& target, const unsigned char* bytes, size_t count,
                               const struct stat* old)
{
    const std::string temp = target + ".tmp";
    const int unlinkError = ::unlink(temp.c_str()) == 0 ? 0 : errno;
    // Exclusive and never through a link: whatever appears at this name
    // after the unlink makes the write fail rather than go elsewhere.
    const mode_t mode = old ? old->st_mode & kPermissionBits : 0666;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        const int error = errno;
        const bool refused = error == EACCES || error == EPERM ||
                             (error == EEXIST && (unlinkError == EACCES || unlinkError == EPERM));
        return refused ? TempOutcome::FolderRefused : TempOutcome::Failed;
    }
    bool ok = true;
    if (old) {
        // The old group where the player may give it; the bits exactly, as
        // the umask may have narrowed them.
        ok = (::fchown(fd, static_cast<uid_t>(-1), old->st_gid) == 0 || errno == EPERM) &&
             ::fchmod(fd, old->st_mode & kPermissionBits) == 0;
    }
    ok = ok && WriteAll(fd, bytes, count) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok ? TempOutcome::Written : TempOutcome::Failed;
}

// Only for a folder that takes no new file while the file itself may be
// written: the one path where a crash half-way can leave a mix of old and
// new bytes.
bool WriteInPlace(const std::string& target, const unsigned char* bytes, size_t count)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // Written over first, then cut, so a longer file never loses bytes
    // before the new ones stand.
    bool ok = WriteAll(fd, bytes, count) && ::ftruncate(fd, static_cast<off_t>(count)) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}
}  // namespace

bool WriteWholeFile(const char* name, const unsigned char* bytes, size_t count)
{
    const std::string target = FollowLinks(name);
    // Opening for writing asks just what a plain write would ask: the
    // file's permissions, a read-only mount, a folder in the way.
    struct stat old{};
    const int probe = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0 && errno != ENOENT) return false;
    const bool exists = probe >= 0;
    if (exists) {
        const bool known = ::fstat(probe, &old) == 0;
        ::close(probe);
        if (!known) return false;
    }
    switch (ReplaceThroughTemp(target, bytes, count, exists ? &old : nullptr)) {
    case TempOutcome::Written:
        return true;
    case TempOutcome::FolderRefused:
        return WriteInPlace(target, bytes, count);
    case TempOutcome::Failed:
        break;
    }
    return false;
}
