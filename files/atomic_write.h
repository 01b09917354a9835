// Replacing a file's contents so that a failure at any moment leaves either
// the old file or the new one, never a mix or a truncated file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vixdida::files {

// Writes `bytes` to a temporary file in the folder of the file `path` names
// and renames it over that file.
// - A symbolic link (or a chain of them) is followed: the file it points to is
//   replaced and the link stays a link. A link that points nowhere makes the
//   file it names, as saving to a missing path would.
// - Something that exists and is not a regular file (a folder, FIFO, socket or
//   device) is refused before anything is written.
// - A replaced file keeps its permission bits (and its owner where allowed).
// - A file with several hard links: only the name saved to gets the new
//   contents; the other names keep the old ones (see the .cpp for why).
// On failure returns false and, if `error` is given, says what went wrong.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);

}  // namespace vixdida::files
