#include "files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

namespace vixdida::files {

namespace {

namespace fs = std::filesystem;

// As many links in a row as the system follows before it gives up.
constexpr int MaxLinkHops = 40;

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

// The file a save replaces or creates: `path` with its symbolic links
// followed, and the old file's status when there is one.
struct SaveTarget {
  fs::path path;
  std::optional<struct stat> old;
};

std::optional<SaveTarget> ResolveSaveTarget(const std::string& path, std::string& message) {
  fs::path at(path);
  for (int hops = 0; hops <= MaxLinkHops; ++hops) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno == ENOENT) return SaveTarget{at, std::nullopt};
      message = ErrnoText("cannot examine '" + at.string() + "'");
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) {
      if (!S_ISREG(st.st_mode)) {
        message = "cannot replace '" + at.string() + "': not a regular file";
        return std::nullopt;
      }
      return SaveTarget{at, st};
    }
    std::error_code ec;
    const fs::path next = fs::read_symlink(at, ec);
    if (ec) {
      message = "cannot read the link '" + at.string() + "': " + ec.message();
      return std::nullopt;
    }
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  message = "too many symbolic links from '" + path + "'";
  return std::nullopt;
}

// Opens a new file with a name no one else uses, in `dir`, named after `base`.
int CreateUniqueFile(const fs::path& dir, const std::string& base, std::string& tempPath) {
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
  std::string message;
  const auto target = ResolveSaveTarget(path, message);
  if (!target) return fail(message);
  fs::path dir = target->path.parent_path();
  if (dir.empty()) dir = ".";
  const std::string base = target->path.filename().string();
  if (base.empty()) return fail("no file name in '" + path + "'");

  // The new contents go to a new file that is renamed into place. For a file
  // with other hard links this gives the saved name a file of its own while
  // the other names keep the old contents. Writing into the linked file
  // instead would keep the links together, but it truncates the player's file
  // first: a full disk or a crash half-way would leave neither the old
  // position nor the new one. Keeping the old file whole matters more.
  std::string tempPath;
  const int fd = CreateUniqueFile(dir, base, tempPath);
  if (fd < 0) return fail(ErrnoText("cannot create a file in '" + dir.string() + "'"));

  if (target->old) {
    // A replaced file keeps its owner where the system allows it (root
    // saving someone's file), and its permissions; the owner goes first, as
    // changing it may clear permission bits.
    [[maybe_unused]] const int owned = ::fchown(fd, target->old->st_uid, target->old->st_gid);
    ::fchmod(fd, target->old->st_mode & 07777);
  }

  if (!WriteAll(fd, bytes.data(), bytes.size())) {
    message = ErrnoText("cannot write '" + tempPath + "'");
  } else if (::fsync(fd) != 0) {
    message = ErrnoText("cannot flush '" + tempPath + "'");
  }
  if (::close(fd) != 0 && message.empty()) message = ErrnoText("cannot close '" + tempPath + "'");
  if (message.empty() && ::rename(tempPath.c_str(), target->path.c_str()) != 0) {
    message = ErrnoText("cannot replace '" + target->path.string() + "'");
  }
  if (!message.empty()) {
    ::unlink(tempPath.c_str());
    return fail(message);
  }

  // Make the rename itself durable; the file is already in place if this fails.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace vixdida::files
