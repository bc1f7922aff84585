// A working folder like the game's own: a copy of every asset and a ranking
// file, so no box stops the start. It is the current directory for the life
// of the object, which removes it afterwards.
#pragma once

#include <filesystem>
#include <string>

class RunFolder {
public:
    // The folder's name in the temporary directory ends in `purpose` and the
    // process id.
    explicit RunFolder(const std::string& purpose);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};
