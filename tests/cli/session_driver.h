// Drives an EngineSession in-process: lines in through Handle, lines out
// through a stream that the think may write from its own thread.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "cli/engine_session.h"

namespace vixdida::cli::testing {

// Collects complete output lines; safe to read while another thread writes.
class LineSink : public std::streambuf {
 public:
  std::vector<std::string> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

  // Waits for line `index` to arrive.
  std::optional<std::string> WaitForLine(std::size_t index, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, timeout, [&] { return lines_.size() > index; }))
      return std::nullopt;
    return lines_[index];
  }

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    std::lock_guard lock(mutex_);
    if (c == '\n') {
      lines_.push_back(std::move(partial_));
      partial_.clear();
      arrived_.notify_all();
    } else {
      partial_ += static_cast<char>(c);
    }
    return c;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::string> lines_;
  std::string partial_;
};

class SessionDriver {
 public:
  // Far longer than any answer here takes; only a hang reaches it.
  static constexpr std::chrono::milliseconds Patience{10000};

  explicit SessionDriver(Protocol protocol) : out_(&sink_), session_(protocol, out_) {}

  EngineSession& Session() { return session_; }

  void Send(std::string_view line) { session_.Handle(line); }

  // Reads lines until one for which `done` holds and returns them, that one
  // included; empty after `timeout`.
  template <typename Done>
  std::vector<std::string> ReadUntilMatch(Done done, std::chrono::milliseconds timeout = Patience) {
    std::vector<std::string> out;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      auto line = sink_.WaitForLine(read_, std::max(left, std::chrono::milliseconds(0)));
      if (!line) return {};
      ++read_;
      out.push_back(*line);
      if (done(*line)) return out;
    }
  }

  std::vector<std::string> ReadUntil(std::string_view prefix,
                                     std::chrono::milliseconds timeout = Patience) {
    return ReadUntilMatch([&](const std::string& l) { return l.rfind(prefix, 0) == 0; }, timeout);
  }

  // The lines of one think: its info lines and the answer, which is last.
  std::vector<std::string> ReadThink(std::chrono::milliseconds timeout = Patience) {
    return ReadUntilMatch(
        [](const std::string& l) {
          return l.rfind("bestmove", 0) == 0 || l.rfind("nobestmove", 0) == 0;
        },
        timeout);
  }

  // Whatever arrived and was not read yet, without waiting.
  std::vector<std::string> ReadArrived() {
    auto all = sink_.Lines();
    std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(read_), all.end());
    read_ = all.size();
    return out;
  }

 private:
  LineSink sink_;
  std::ostream out_;
  EngineSession session_;
  std::size_t read_ = 0;
};

}  // namespace vixdida::cli::testing
