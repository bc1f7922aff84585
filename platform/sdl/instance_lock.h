// Keeps a second copy of the program from running: the first copy holds an
// exclusive lock on a per-user file named after the program, in
// XDG_RUNTIME_DIR when that is usable, else in /tmp.
#pragma once

#include <string>

class InstanceLock {
public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock() { Release(); }

    // False only when another holder has the lock. Where no lock file can be
    // made at all the program runs unguarded rather than not at all.
    bool Acquire(const std::string& programName);
    void Release();

private:
    int m_fd = -1;
};
