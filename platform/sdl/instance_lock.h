// Keeps a second copy of the program from running: the first copy holds an
// exclusive lock on a per-user file named after the program, in the user's
// runtime folder /run/user/UID when the system made one, else in /tmp.
#pragma once

#include <string>

class InstanceLock {
public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock() { Release(); }

    // False only when another holder has the lock. Where no lock file of
    // this user's can be had the program runs unguarded rather than not at all.
    bool Acquire(const std::string& programName);
    void Release();

    static std::string PathFor(const std::string& programName);

private:
    int m_fd = -1;
};
