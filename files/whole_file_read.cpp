#include "files/whole_file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

namespace vixdida::files {

FileRead ReadWholeFile(const std::string& path, std::size_t maxSize) {
  FileRead result;
  // Non-blocking, so that a FIFO cannot hang the caller; it is refused below.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return result;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return result;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > maxSize) {
    ::close(fd);
    result.status = FileRead::Status::TooLarge;
    return result;
  }
  // The size may change while reading; the cap is enforced on what is read.
  std::vector<std::uint8_t> bytes(maxSize + 1);
  std::size_t got = 0;
  bool ok = true;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (!ok) return result;
  if (got > maxSize) {
    result.status = FileRead::Status::TooLarge;
    return result;
  }
  bytes.resize(got);
  result.status = FileRead::Status::Ok;
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace vixdida::files
