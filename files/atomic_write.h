// Replacing a file's contents so that a failure at any moment leaves either
// the old file or the new one, never a mix or a truncated file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vixdida::files {

// Writes `bytes` to a temporary file beside `path` and renames it over that
// file, so the old file survives any failure; a replaced file keeps its
// permission bits. On failure returns false and, if `error` is given, says
// what went wrong.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);

}  // namespace vixdida::files
