/*
 * Tests the xq file format through its encoder, decoder, and file save and load functions. Codec
 * tests build byte images with Encoded and check the layout, the round trip and how stray bytes
 * are handled. File tests each run in a fresh folder from TempFolderTest and check that a save
 * replaces the target in place without leftovers. A parameterized suite lists the inputs
 * LoadXqFile must refuse, and a regression test replays kept inputs from a folder through the
 * decoder.
 */
#include "files/xq_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/fen.h"
#include "engine/piece.h"
#include "engine/tables.h"
#include "temp_folder.h"

namespace vixdida::files {
namespace {

using testing::Bytes;
using testing::ReadAll;
using testing::WriteAll;
namespace fs = std::filesystem;

Board StartBoard() { return ParseFen(StartFen)->board; }

// Copies the encoder's fixed-size result into a vector so tests can slice it, edit it and compare
// it with file contents.
Bytes Encoded(const Board& board, std::int32_t side) {
  auto a = EncodeXq(board, side);
  return Bytes(a.begin(), a.end());
}

using XqFileTest = testing::TempFolderTest;

TEST(XqCodecTest, EncodesTagSideAndBoardInOrder) {
  Board board = StartBoard();
  Bytes bytes = Encoded(board, 1);
  // 272 bytes are a 12-byte tag, a 4-byte side and the 256-byte board.
  ASSERT_EQ(bytes.size(), 272u);
  const Bytes tag = {'v', 'i', 'x', '_', 0xCF, 0xF3, 0xC6, 0xE5, 0xCE, 0xC4, 0xBC, 0xFE};
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), tag);
  // Side 1 is written as 1, 0, 0, 0: lowest byte first.
  EXPECT_EQ(Bytes(bytes.begin() + 12, bytes.begin() + 16), (Bytes{1, 0, 0, 0}));
  EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.end()), Bytes(board.begin(), board.end()));
}

// The side value is kept as stored, whatever it is.
TEST(XqCodecTest, RoundTripKeepsBoardAndStoredSide) {
  // Values other than 0 and 1, including negatives, must survive unchanged in storedSide, while
  // position.side gets whatever SideFromRaw makes of them.
  for (std::int32_t side : {1, 0, 5, -1, 0x12345678}) {
    auto pos = DecodeXq(Encoded(StartBoard(), side));
    ASSERT_TRUE(pos) << side;
    EXPECT_EQ(pos->storedSide, side);
    EXPECT_EQ(pos->position.side, SideFromRaw(side));
    EXPECT_EQ(pos->position.board, StartBoard());
  }
  // Patching only byte 12 of a side-0 image to 5 must re-encode to the very same bytes, so the
  // decoder keeps the raw side rather than a normalized one.
  Bytes five = Encoded(StartBoard(), 0);
  five[12] = 5;
  EXPECT_EQ(Encoded(DecodeXq(five)->position.board, DecodeXq(five)->storedSide), five);
}

TEST(XqCodecTest, BoardIsTheLastBytesOfALongerFile) {
  // Keeps the tag and side of a side-1 image, then adds 100 junk bytes and a full board: 16 + 100
  // + 256 = 372 bytes, of which the decoder must take the last 256 as the board.
  Bytes bytes = Encoded(Board{}, 1);
  bytes.resize(16);
  bytes.insert(bytes.end(), 100, 0xEE);  // junk between the side and the board
  Board board = StartBoard();
  bytes.insert(bytes.end(), board.begin(), board.end());
  auto pos = DecodeXq(bytes);
  ASSERT_TRUE(pos);
  EXPECT_EQ(pos->position.board, board);
}

TEST(XqCodecTest, BytesThatAreNoPieceCodeBecomeEmpty) {
  Board board = StartBoard();
  Board expected = board;
  // Each square gets a byte that is no piece code. Unlike a piece code on a border square, which
  // the refusal cases below reject, such bytes are cleared to empty and the file still loads.
  for (auto [square, junk] :
       {std::pair{0x00, 0xFF}, {0x32, 7}, {0xCC, 15}, {0x77, 23}, {0x88, 1}, {0xFF, 128}}) {
    board[square] = static_cast<std::uint8_t>(junk);
    expected[square] = 0;
  }
  auto pos = DecodeXq(Encoded(board, 1));
  ASSERT_TRUE(pos);
  EXPECT_EQ(pos->position.board, expected);
}

TEST_F(XqFileTest, SaveAndLoadRoundTrip) {
  const fs::path file = dir_ / "game.xq";
  std::string error;
  // Side 5 is saved as is; the loaded contents keep 5 as storedSide while the position reads Red.
  ASSERT_TRUE(SaveXqFile(file.string(), StartBoard(), 5, &error)) << error;
  EXPECT_EQ(fs::file_size(file), 272u);
  auto pos = LoadXqFile(file.string());
  ASSERT_TRUE(pos);
  EXPECT_EQ(*pos, (XqContents{Position{StartBoard(), Side::Red}, 5}));
  // Nothing else is in the folder: no temporary file is left beside the target.
  EXPECT_TRUE(OtherFiles(file).empty());
}

TEST_F(XqFileTest, SaveReplacesAnOldFileAndKeepsItsPermissions) {
  const fs::path file = dir_ / "game.xq";
  // Starts from an old 1000-byte file readable and writable by its owner only. After the save it
  // must hold exactly the 272 new bytes and keep the same mode bits.
  WriteAll(file, Bytes(1000, 'x'));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(SaveXqFile(file.string(), StartBoard(), 0));
  EXPECT_EQ(ReadAll(file), Encoded(StartBoard(), 0));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(OtherFiles(file).empty());
}

struct RefusalCase {
  const char* name;
  // Writes the file to load at the path, or makes the path unreadable.
  std::function<void(const fs::path&)> make;
};

// Gives gtest the case name for failure messages instead of a byte dump.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Writes a side-1 image of the start board after change has edited it, so each refusal case
// differs from a loadable file by one square.
void WriteWithBoard(const fs::path& path, const std::function<void(Board&)>& change) {
  Board board = StartBoard();
  change(board);
  WriteAll(path, Encoded(board, 1));
}

class XqRefusalTest : public XqFileTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each case prepares in.xq, or leaves it missing, and LoadXqFile must return nothing.
TEST_P(XqRefusalTest, Refused) {
  const fs::path file = dir_ / "in.xq";
  GetParam().make(file);
  EXPECT_FALSE(LoadXqFile(file.string()));
}

INSTANTIATE_TEST_SUITE_P(
    Reading, XqRefusalTest,
    ::testing::Values(
        RefusalCase{"Missing", [](const fs::path&) {}},
        RefusalCase{"Directory", [](const fs::path& p) { fs::create_directory(p); }},
        // Opened without waiting for a writer, then refused.
        RefusalCase{"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        RefusalCase{"Device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        RefusalCase{"Empty", [](const fs::path& p) { WriteAll(p, {}); }},
        RefusalCase{"ShorterThanTag",
                    [](const fs::path& p) {
                      Bytes b = Encoded(StartBoard(), 1);
                      WriteAll(p, Bytes(b.begin(), b.begin() + 11));
                    }},
        RefusalCase{"WrongTag",
                    [](const fs::path& p) {
                      Bytes b = Encoded(StartBoard(), 1);
                      // Flips the lowest bit of the last tag byte; the length and everything else
                      // stay right.
                      b[11] ^= 1;
                      WriteAll(p, b);
                    }},
        RefusalCase{"RightTagTooShort",
                    [](const fs::path& p) {
                      Bytes b = Encoded(StartBoard(), 1);
                      // 271 bytes: the right tag, but one byte short of a full image.
                      b.pop_back();
                      WriteAll(p, b);
                    }},
        RefusalCase{"RightTagOnly",
                    [](const fs::path& p) {
                      Bytes b = Encoded(StartBoard(), 1);
                      WriteAll(p, Bytes(b.begin(), b.begin() + 12));
                    }},
        RefusalCase{"OverTheSizeCap",
                    [](const fs::path& p) {
                      Bytes b = Encoded(StartBoard(), 1);
                      // Puts XqMaxFileSize zero bytes between the side and the board, so the board
                      // is still the last 256 bytes and only the file's size can be why it is
                      // refused.
                      b.insert(b.begin() + 16, XqMaxFileSize, 0);
                      WriteAll(p, b);
                    }},
        RefusalCase{"PieceOnTopBorder",
                    [](const fs::path& p) { WriteWithBoard(p, [](Board& b) { b[0x23] = 20; }); }},
        RefusalCase{"PieceOnRightBorder",
                    [](const fs::path& p) { WriteWithBoard(p, [](Board& b) { b[0x8C] = 14; }); }},
        RefusalCase{"PieceInCorner",
                    [](const fs::path& p) { WriteWithBoard(p, [](Board& b) { b[0xFF] = 8; }); }},
        RefusalCase{"TwoRedGenerals",
                    [](const fs::path& p) { WriteWithBoard(p, [](Board& b) { b[0xB7] = 8; }); }},
        RefusalCase{"ThreeBlackAdvisors",
                    [](const fs::path& p) { WriteWithBoard(p, [](Board& b) { b[0x47] = 17; }); }},
        RefusalCase{"ThreeRedElephants",
                    [](const fs::path& p) { WriteWithBoard(p, [](Board& b) { b[0xA7] = 10; }); }},
        RefusalCase{"ThreeBlackHorses",
                    [](const fs::path& p) { WriteWithBoard(p, [](Board& b) { b[0x77] = 19; }); }},
        RefusalCase{"ThreeRedChariots",
                    [](const fs::path& p) { WriteWithBoard(p, [](Board& b) { b[0x87] = 12; }); }},
        RefusalCase{"ThreeBlackCannons",
                    [](const fs::path& p) { WriteWithBoard(p, [](Board& b) { b[0x57] = 21; }); }},
        RefusalCase{"SixRedSoldiers",
                    [](const fs::path& p) { WriteWithBoard(p, [](Board& b) { b[0x84] = 14; }); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(XqFileTest, SaveIntoAFolderThatCannotExistFails) {
  WriteAll(dir_ / "plain", {1, 2, 3});
  // One parent path is a plain file, the other does not exist. Both saves must fail with an error
  // text, so the save does not create missing folders.
  for (const fs::path& target : {dir_ / "plain" / "game.xq", dir_ / "missing" / "game.xq"}) {
    std::string error;
    EXPECT_FALSE(SaveXqFile(target.string(), StartBoard(), 1, &error)) << target;
    EXPECT_FALSE(error.empty());
  }
  // The plain file is untouched, and nothing else was left in the test folder.
  EXPECT_EQ(ReadAll(dir_ / "plain"), (Bytes{1, 2, 3}));
  EXPECT_EQ(OtherFiles(dir_ / "plain").size(), 0u);
}

// A folder where the file should go is refused; it and what it holds stay.
TEST_F(XqFileTest, SaveOverAFolderFailsAndLeavesIt) {
  const fs::path target = dir_ / "game.xq";
  // A file inside the folder shows whether the save emptied or removed it.
  fs::create_directory(target);
  WriteAll(target / "inside", {7});
  std::string error;
  EXPECT_FALSE(SaveXqFile(target.string(), StartBoard(), 1, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(ReadAll(target / "inside"), (Bytes{7}));
  EXPECT_TRUE(OtherFiles(target).empty());
}

// A write that fails half-way (here: the file size limit, which binds root
// too) must leave the old file as it was.
TEST_F(XqFileTest, FailedWriteLeavesOldFileAndNoTemporaryFile) {
  const fs::path target = dir_ / "game.xq";
  const Bytes old(300, 0xAB);
  WriteAll(target, old);
  // The size limit is set in a child process so the test process itself can still write files
  // afterwards.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // 100 bytes is below the 272 that a save writes, so the new data cannot be written completely.
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    bool saved = SaveXqFile(target.string(), StartBoard(), 1, &error);
    ::_exit(!saved && !error.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The 300 old bytes are still there, so the save never truncated or rewrote the target itself.
  EXPECT_EQ(ReadAll(target), old);
  EXPECT_TRUE(OtherFiles(target).empty());
}

// Inputs the fuzzer once crashed on, kept for good.
TEST(XqRegressionTest, KeptInputsDecodeSafely) {
  for (const auto& entry : fs::directory_iterator(VIXDIDA_XQ_REGRESSION_DIR)) {
    // Notes in .md files and anything that is not a regular file are skipped.
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    SCOPED_TRACE(entry.path().string());
    auto pos = DecodeXq(ReadAll(entry.path()));
    // Refusing an input is fine; only accepted inputs are checked further.
    if (!pos) continue;
    for (int s = 0; s < 256; ++s) {
      // Every square of an accepted board is either empty or holds a piece code on a square that
      // InBoardTable marks.
      EXPECT_TRUE(pos->position.board[s] == 0 || (IsPieceCode(pos->position.board[s]) && InBoardTable[s])) << s;
    }
    // Encoding the accepted contents and decoding them again must give the same contents back.
    EXPECT_EQ(DecodeXq(Encoded(pos->position.board, pos->storedSide)), pos);
  }
}

}  // namespace
}  // namespace vixdida::files
