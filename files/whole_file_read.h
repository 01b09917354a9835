// Reading a whole small file, refusing anything that could hang the caller
// or exhaust memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vixdida::files {

struct FileRead {
  enum class Status {
    Ok,
    CannotRead,  // missing, unreadable, or not a regular file (a FIFO is never waited on)
    TooLarge,    // more than the limit
  };
  Status status = Status::CannotRead;
  std::vector<std::uint8_t> bytes;  // the whole file when Ok
};

// The bytes of the regular file `path` if it holds at most `maxSize` bytes;
// the limit holds even for a file that grows while it is read.
FileRead ReadWholeFile(const std::string& path, std::size_t maxSize);

}  // namespace vixdida::files
