/*
 * Gives a run its own working folder: the constructor copies every asset into a temp folder,
 * writes a default ranking file and only then enters it; the destructor goes back and deletes it.
 */
#include "run_folder.h"

#include <unistd.h>

#include <fstream>

#include "ranking/ranking.h"

namespace fs = std::filesystem;

RunFolder::RunFolder(const std::string& purpose)
    : m_path(fs::temp_directory_path() / ("kabloomix-" + purpose + "-" + std::to_string(getpid()))),
      m_previous(fs::current_path())
{
    fs::create_directories(m_path);
    for (const auto& entry : fs::directory_iterator(KABLOOMIX_ASSET_DIR)) {
        fs::copy_file(entry.path(), m_path / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    const CRanking initial;
    std::ofstream(m_path / kRankingFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(initial.m_entries), sizeof initial.m_entries);
    fs::current_path(m_path);
}

RunFolder::~RunFolder()
{
    // The error-code overloads keep the destructor from throwing.
    std::error_code ec;
    fs::current_path(m_previous, ec);
    fs::remove_all(m_path, ec);
}
