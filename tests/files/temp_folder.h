// A fresh folder per test (tests run in parallel processes), and whole-file
// reads and writes in it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vixdida::files::testing {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

class TempFolderTest : public ::testing::Test {
 protected:
  // A folder named after the test under `root`.
  static fs::path FreshFolder(const fs::path& root) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    fs::path dir = root / ("vixdida_files_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
  }
  void SetUp() override { dir_ = FreshFolder(fs::temp_directory_path()); }
  void TearDown() override { fs::remove_all(dir_); }

  // Entries of `dir` other than `keep`: leftovers of a save.
  static std::vector<fs::path> OtherEntries(const fs::path& dir, const fs::path& keep) {
    std::vector<fs::path> others;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.path() != keep) others.push_back(e.path());
    }
    return others;
  }
  std::vector<fs::path> OtherFiles(const fs::path& keep) const { return OtherEntries(dir_, keep); }

  fs::path dir_;
};

}  // namespace vixdida::files::testing
