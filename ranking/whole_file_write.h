// Writing a small file so that a crash or a full disk leaves the old contents
// whole, yet with the outcome of a plain open for writing (creating or
// emptying the file): through symbolic links, refused where the file may not
// be written, the file's permission bits kept.
#pragma once

#include <cstddef>

// False when nothing was written, or nothing whole.
bool WriteWholeFile(const char* name, const unsigned char* bytes, size_t count);
