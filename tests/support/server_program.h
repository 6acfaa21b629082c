// The real tessgrid-server program on a free loopback port over a fresh data folder, for the
// length of a test.
#pragma once
#include <fmt/core.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tessgrid::testing {

class ServerProgram {
 public:
  explicit ServerProgram(const std::string& name)
      : data_(std::filesystem::temp_directory_path() / fmt::format("tessgrid-{}-{}", name, ::getpid())) {
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
  }
  ~ServerProgram() {
    Stop();
    std::filesystem::remove_all(data_);
  }

  const std::filesystem::path& Data() const { return data_; }
  // Starts the program; the address is empty when it did not come up.
  void Start() {
    std::string cmd =
        fmt::format("{}/tessgrid-server --port 0 --data-dir {} & echo $!", TESSGRID_BUILD_DIR, data_.string());
    proc_ = popen(cmd.c_str(), "r");
    if (!proc_) return;
    char line[128] = {};
    std::string a = fgets(line, sizeof line, proc_) ? line : "";
    std::string b = fgets(line, sizeof line, proc_) ? line : "";
    if (a.rfind("http", 0) == 0) std::swap(a, b);  // the two lines may come either way
    pid_ = a;
    pid_.erase(pid_.find_last_not_of("\r\n") + 1);
    url_ = b;
    url_.erase(url_.find_last_not_of("\r\n") + 1);
  }
  void Stop() {
    if (!proc_) return;
    std::system(fmt::format("kill {}", pid_).c_str());
    pclose(proc_);
    proc_ = nullptr;
  }
  const std::string& Url() const { return url_; }

 private:
  std::filesystem::path data_;
  FILE* proc_ = nullptr;
  std::string pid_;
  std::string url_;
};

}  // namespace tessgrid::testing
