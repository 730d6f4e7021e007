#pragma once
// Keeps a few cores busy while it lives: threads that spin until it goes.
// Runs that must repeat exactly are run under it to show that the machine's
// load does not reach what they do.
//
// Header only.

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace kwal::testing {

class BusyMachine {
 public:
  explicit BusyMachine(unsigned threads = 3) {
    for (unsigned i = 0; i < threads; ++i) {
      spinners_.emplace_back([this] {
        while (!stop_.load(std::memory_order_relaxed)) spins_.fetch_add(1, std::memory_order_relaxed);
      });
    }
  }
  ~BusyMachine() {
    stop_ = true;
    for (std::thread& spinner : spinners_) spinner.join();
  }
  BusyMachine(const BusyMachine&) = delete;
  BusyMachine& operator=(const BusyMachine&) = delete;

 private:
  std::atomic<bool> stop_ = false;
  std::atomic<std::uint64_t> spins_ = 0;
  std::vector<std::thread> spinners_;
};

}  // namespace kwal::testing
