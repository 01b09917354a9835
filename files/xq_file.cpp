#include "files/xq_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/piece.h"
#include "engine/tables.h"

namespace vixdida::files {

namespace {

constexpr std::size_t SideOffset = 12;
constexpr std::size_t BoardSize = 256;

bool PlausibleBoard(const Board& board) {
  std::array<int, 23> count{};
  for (int s = 0; s < 256; ++s) {
    PieceCode p = board[s];
    if (p == 0) continue;
    if (!InBoardTable[s]) return false;
    if (++count[p] > StandardSetCount(p)) return false;
  }
  return true;
}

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

std::array<std::uint8_t, XqFileSize> EncodeXq(const Board& board, std::int32_t sideToMove) {
  std::array<std::uint8_t, XqFileSize> bytes{};
  std::copy(XqTag.begin(), XqTag.end(), bytes.begin());
  auto side = static_cast<std::uint32_t>(sideToMove);
  for (int i = 0; i < 4; ++i) bytes[SideOffset + i] = static_cast<std::uint8_t>(side >> (8 * i));
  std::copy(board.begin(), board.end(), bytes.begin() + SideOffset + 4);
  return bytes;
}

std::optional<XqContents> DecodeXq(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < XqTag.size() || !std::equal(XqTag.begin(), XqTag.end(), bytes.begin())) {
    return std::nullopt;
  }
  if (bytes.size() < XqFileSize) return std::nullopt;

  XqContents contents;
  std::uint32_t side = 0;
  for (int i = 0; i < 4; ++i) side |= std::uint32_t{bytes[SideOffset + i]} << (8 * i);
  contents.storedSide = static_cast<std::int32_t>(side);
  contents.position.side = SideFromRaw(contents.storedSide);

  Board& board = contents.position.board;
  auto stored = bytes.last(BoardSize);
  for (std::size_t s = 0; s < BoardSize; ++s) board[s] = IsPieceCode(stored[s]) ? stored[s] : 0;
  if (!PlausibleBoard(board)) return std::nullopt;
  return contents;
}

std::optional<XqContents> LoadXqFile(const std::string& path) {
  // Non-blocking, so that a FIFO cannot hang the caller; it is refused below.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::vector<std::uint8_t> bytes;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<std::uintmax_t>(st.st_size) <= XqMaxFileSize;
  if (ok) {
    // The size may change while reading; the cap is enforced on what is read.
    bytes.resize(XqMaxFileSize + 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
      ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      got += static_cast<std::size_t>(n);
    }
    if (got > XqMaxFileSize) ok = false;
    bytes.resize(got);
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return DecodeXq(bytes);
}

bool SaveXqFile(const std::string& path, const Board& board, std::int32_t sideToMove,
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

  const auto bytes = EncodeXq(board, sideToMove);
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
