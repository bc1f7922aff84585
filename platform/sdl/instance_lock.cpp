#include "instance_lock.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Derived from the user alone, so every copy of one user meets the same lock
// whatever its environment.
std::string LockDirectory()
{
    const std::string runtime = "/run/user/" + std::to_string(getuid());
    struct stat st{};
    if (stat(runtime.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()) return runtime;
    return "/tmp";
}

std::string FileSafe(const std::string& name)
{
    std::string safe;
    for (unsigned char c : name) safe += std::isalnum(c) || c == '-' || c == '_' ? static_cast<char>(c) : '_';
    return safe.empty() ? std::string("kit") : safe;
}
}  // namespace

std::string InstanceLock::PathFor(const std::string& programName)
{
    return LockDirectory() + "/" + FileSafe(programName) + "-" + std::to_string(getuid()) + ".lock";
}

bool InstanceLock::Acquire(const std::string& programName)
{
    Release();
    const std::string path = PathFor(programName);
    // O_NOFOLLOW: /tmp is shared, and the lock must not be steered elsewhere.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        std::fprintf(stderr, "kit: cannot open %s (%s); not guarding against a second copy\n", path.c_str(),
                     std::strerror(errno));
        return true;
    }
    // In /tmp anyone may make the file first, or hard-link there a file of
    // this user's that anyone may write; a lock held on such a file must not
    // keep this user's game from running.
    struct stat st{};
    if (fstat(fd, &st) != 0 || st.st_uid != getuid() || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        close(fd);
        std::fprintf(stderr, "kit: %s is not this user's own lock file; not guarding against a second copy\n",
                     path.c_str());
        return true;
    }
    // flock locks belong to the open file, so even a second open in this
    // process is refused while the first holds it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return false;
        std::fprintf(stderr, "kit: cannot lock %s (%s); not guarding against a second copy\n", path.c_str(),
                     std::strerror(error));
        return true;
    }
    m_fd = fd;
    return true;
}

void InstanceLock::Release()
{
    if (m_fd < 0) return;
    close(m_fd);
    m_fd = -1;
}
