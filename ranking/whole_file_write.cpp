#include "whole_file_write.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

bool WriteWholeFile(const char* name, const unsigned char* bytes, size_t count)
{
    // A file-size limit would cut the write short, mixing old and new bytes.
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur < count) return false;
    struct stat st{};
    const bool existed = ::lstat(name, &st) == 0;
    // The kernel follows links and refuses just what a plain write is refused.
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // One write of less than a page over the file's first block stands whole
    // or not at all, and needs no new space where the file had it.
    bool ok = ::write(fd, bytes, count) == static_cast<ssize_t>(count) && ::fstat(fd, &st) == 0;
    // A longer file is cut only once the new bytes stand.
    if (ok && S_ISREG(st.st_mode)) ok = ::ftruncate(fd, static_cast<off_t>(count)) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // A file this write made but could not fill would read as a table next run.
    if (!ok && !existed) ::unlink(name);
    return ok;
}
