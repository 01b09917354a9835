#include "files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vixdida::files {

namespace {

std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Opens a new file with a name no one else uses, in `dir`, named after `base`.
int CreateUniqueFile(const std::filesystem::path& dir, const std::string& base,
                     std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = (dir / ("." + base + "." + std::to_string(::getpid()) + "." +
                       std::to_string(counter++) + ".tmp"))
                   .string();
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  const std::filesystem::path target(path);
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  const std::string base = target.filename().string();
  if (base.empty()) return fail("no file name in '" + path + "'");

  std::string tempPath;
  int fd = CreateUniqueFile(dir, base, tempPath);
  if (fd < 0) return fail(ErrnoText("cannot create a file in '" + dir.string() + "'"));

  // A replaced file keeps its permissions.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  std::string message;
  if (!WriteAll(fd, bytes.data(), bytes.size())) {
    message = ErrnoText("cannot write '" + tempPath + "'");
  } else if (::fsync(fd) != 0) {
    message = ErrnoText("cannot flush '" + tempPath + "'");
  }
  if (::close(fd) != 0 && message.empty()) message = ErrnoText("cannot close '" + tempPath + "'");
  if (message.empty() && ::rename(tempPath.c_str(), path.c_str()) != 0) {
    message = ErrnoText("cannot replace '" + path + "'");
  }
  if (!message.empty()) {
    ::unlink(tempPath.c_str());
    return fail(message);
  }

  // Make the rename itself durable; the file is already in place if this fails.
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace vixdida::files
