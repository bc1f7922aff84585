#include "instance_lock.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string LockDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st{};
    if (runtime && *runtime && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && access(runtime, W_OK) == 0) {
        return runtime;
    }
    return "/tmp";
}

std::string FileSafe(const std::string& name)
{
    std::string safe;
    for (unsigned char c : name) safe += std::isalnum(c) || c == '-' || c == '_' ? static_cast<char>(c) : '_';
    return safe.empty() ? std::string("kit") : safe;
}

std::string LockPath(const std::string& programName)
{
    return LockDirectory() + "/" + FileSafe(programName) + "-" + std::to_string(getuid()) + ".lock";
}
}  // namespace

bool InstanceLock::Acquire(const std::string& programName)
{
    Release();
    const std::string path = LockPath(programName);
    // O_NOFOLLOW: /tmp is shared, and the lock must not be steered elsewhere.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        std::fprintf(stderr, "kit: cannot open %s (%s); not guarding against a second copy\n", path.c_str(),
                     std::strerror(errno));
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
