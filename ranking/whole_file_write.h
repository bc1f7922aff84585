// Writing a small file over the old one in place, as a plain open for
// writing would reach and be refused, but without emptying it first: the old
// contents stand until the new ones do.
#pragma once

#include <cstddef>

// False when the file could not be written whole.
bool WriteWholeFile(const char* name, const unsigned char* bytes, size_t count);
