// Saving onto what is already at the path: links are followed and stay
// links, anything but a regular file is refused untouched, and the replaced
// file keeps its permissions.
#include "files/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "temp_folder.h"

namespace vixdida::files {
namespace {

using testing::Bytes;
using testing::ReadAll;
using testing::WriteAll;
namespace fs = std::filesystem;

const Bytes NewContents = {'n', 'e', 'w', 0, 1, 2};
const Bytes OldContents(300, 0xAB);

using AtomicWriteTest = testing::TempFolderTest;

// The kind of thing at `path`, without following a link.
mode_t KindAt(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

void MakeSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.string().size(), sizeof(address.sun_path));
  std::strcpy(address.sun_path, path.c_str());
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::close(fd);
}

// A device node of our own where the system lets us make one. Otherwise a link
// to /dev/null, but only for a user who could not replace /dev/null anyway.
void MakeDevice(const fs::path& path) {
  if (::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) return;
  if (::geteuid() == 0) GTEST_SKIP() << "no device node can be made here";
  fs::create_symlink("/dev/null", path);
}

struct NonRegularCase {
  const char* name;
  // Makes the thing at the path (and whatever it needs beside it).
  std::function<void(const fs::path&)> make;
};

void PrintTo(const NonRegularCase& c, std::ostream* os) { *os << c.name; }

class NonRegularTargetTest : public AtomicWriteTest,
                             public ::testing::WithParamInterface<NonRegularCase> {};

TEST_P(NonRegularTargetTest, RefusedBeforeAnythingIsWritten) {
  const fs::path target = dir_ / "game.xq";
  GetParam().make(target);
  if (::testing::Test::IsSkipped()) return;
  const mode_t kind = KindAt(target);
  ASSERT_NE(kind, 0u);
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(target.string(), NewContents, &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  EXPECT_EQ(KindAt(target), kind);
  // Nothing was written anywhere: no temporary file beside it either.
  for (const fs::path& other : OtherFiles(target)) {
    EXPECT_NE(KindAt(other), static_cast<mode_t>(S_IFREG)) << other;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Saving, NonRegularTargetTest,
    ::testing::Values(
        NonRegularCase{"Folder",
                       [](const fs::path& p) {
                         fs::create_directory(p);
                         WriteAll(p / "inside", {7});
                       }},
        NonRegularCase{"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        NonRegularCase{"Socket", MakeSocket}, NonRegularCase{"Device", MakeDevice},
        NonRegularCase{"LinkToAFifo",
                       [](const fs::path& p) {
                         ASSERT_EQ(::mkfifo((p.parent_path() / "fifo").c_str(), 0600), 0);
                         fs::create_symlink("fifo", p);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
  const char* name;
  // Makes the links at `link` that end at `file`; the folders exist.
  std::function<void(const fs::path& link, const fs::path& file)> make;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinkTargetTest : public AtomicWriteTest, public ::testing::WithParamInterface<LinkCase> {
 protected:
  void TearDown() override {
    if (!shm_.empty()) fs::remove_all(shm_);
    AtomicWriteTest::TearDown();
  }
  // A folder on another file system, or empty when there is none.
  fs::path OtherFileSystemFolder() {
    struct stat here {
    }, there{};
    if (::stat(dir_.c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 ||
        here.st_dev == there.st_dev) {
      return {};
    }
    shm_ = FreshFolder("/dev/shm");
    return shm_;
  }
  fs::path shm_;
};

TEST_P(LinkTargetTest, TheFileIsReplacedAndTheLinkStays) {
  const bool elsewhere = std::string(GetParam().name) == "ToAnotherFileSystem";
  const fs::path linkDir = dir_ / "links";
  const fs::path fileDir = elsewhere ? OtherFileSystemFolder() : dir_ / "files";
  if (fileDir.empty()) GTEST_SKIP() << "no second file system";
  fs::create_directories(linkDir);
  fs::create_directories(fileDir);
  const fs::path link = linkDir / "game.xq", file = fileDir / "real.xq";
  WriteAll(file, OldContents);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  GetParam().make(link, file);
  auto links = [&] {
    auto entries = OtherEntries(linkDir, {});
    std::sort(entries.begin(), entries.end());
    return entries;
  };
  const auto linksBefore = links();

  std::string error;
  ASSERT_TRUE(WriteFileAtomically(link.string(), NewContents, &error)) << error;
  EXPECT_EQ(ReadAll(file), NewContents);
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(links(), linksBefore) << "links unchanged, nothing left beside them";
  EXPECT_TRUE(OtherEntries(fileDir, file).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Saving, LinkTargetTest,
    ::testing::Values(LinkCase{"Relative",
                               [](const fs::path& link, const fs::path& file) {
                                 fs::create_symlink("../files" / file.filename(), link);
                               }},
                      LinkCase{"Absolute",
                               [](const fs::path& link, const fs::path& file) {
                                 fs::create_symlink(file, link);
                               }},
                      LinkCase{"ChainThroughALinkedFolder",
                               [](const fs::path& link, const fs::path& file) {
                                 // game.xq -> hop.xq -> ../to-files/real.xq, to-files -> files
                                 fs::create_directory_symlink(
                                     file.parent_path(),
                                     link.parent_path().parent_path() / "to-files");
                                 fs::create_symlink("../to-files" / file.filename(),
                                                    link.parent_path() / "hop.xq");
                                 fs::create_symlink("hop.xq", link);
                               }},
                      // Renamed within the file's own folder, so that the rename can work.
                      LinkCase{"ToAnotherFileSystem",
                               [](const fs::path& link, const fs::path& file) {
                                 fs::create_symlink(file, link);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// A link that points nowhere makes the file it names, like a save to a new
// path; where that file cannot be made the save fails and the link stays.
TEST_F(AtomicWriteTest, DanglingLinkMakesTheFileItNames) {
  const fs::path link = dir_ / "game.xq", named = dir_ / "new.xq";
  fs::create_symlink("new.xq", link);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(link.string(), NewContents, &error)) << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(named), NewContents);

  const fs::path nowhere = dir_ / "nowhere.xq";
  fs::create_symlink("missing-folder/new.xq", nowhere);
  EXPECT_FALSE(WriteFileAtomically(nowhere.string(), NewContents, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_symlink(nowhere));
  EXPECT_FALSE(fs::exists(dir_ / "missing-folder"));
}

TEST_F(AtomicWriteTest, LinksInACircleAreRefused) {
  const fs::path a = dir_ / "a.xq", b = dir_ / "b.xq";
  fs::create_symlink("b.xq", a);
  fs::create_symlink("a.xq", b);
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(a.string(), NewContents, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_symlink(a));
  EXPECT_TRUE(fs::is_symlink(b));
  EXPECT_EQ(OtherFiles({}).size(), 2u);
}

// The chosen behaviour for hard links: the name saved to gets a file of its
// own, and the other names keep the old contents whole.
TEST_F(AtomicWriteTest, OtherHardLinksKeepTheOldContents) {
  const fs::path saved = dir_ / "game.xq", other = dir_ / "copy.xq";
  WriteAll(saved, OldContents);
  fs::create_hard_link(saved, other);
  ASSERT_TRUE(WriteFileAtomically(saved.string(), NewContents));
  EXPECT_EQ(ReadAll(saved), NewContents);
  EXPECT_EQ(ReadAll(other), OldContents);
  EXPECT_EQ(fs::hard_link_count(other), 1u);
}

}  // namespace
}  // namespace vixdida::files
