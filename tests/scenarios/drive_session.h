// A launch of the driver that answers command by command, for play that reads each answer
// before it chooses the next, and that can be killed as a crash would end it.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <fmt/core.h>

#include "engine/json.h"
#include "scenarios/drive_fixture.h"

namespace tessgrid::testing {

class Session {
 public:
  Session(const DriveFixture& f, const std::string& options) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      int err = ::open((f.Folder() / "session.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(err, 2);
      ::close(in[1]);
      ::close(out[0]);
      std::string cmd =
          fmt::format("exec {}/tessgrid-drive --data-dir '{}' {}", TESSGRID_BUILD_DIR, f.DataDir().string(), options);
      ::execl("/bin/sh", "sh", "-c", cmd.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = ::fdopen(in[1], "w");
    from_ = ::fdopen(out[0], "r");
  }
  ~Session() { Kill(); }

  Json Send(const std::string& command) {
    if (!to_ || !from_) return Json();
    std::fprintf(to_, "%s\n", command.c_str());
    std::fflush(to_);
    std::string line;
    char buf[65536];
    while (std::fgets(buf, sizeof buf, from_)) {
      line += buf;
      if (!line.empty() && line.back() == '\n') break;
    }
    auto parsed = Json::Parse(line);
    return parsed ? *parsed : Json();
  }
  bool Ok(const std::string& command) { return Send(command)["ok"].Bool(); }
  // Ends the process the hard way: nothing is saved on the way out.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    if (to_) std::fclose(to_);
    if (from_) std::fclose(from_);
    to_ = from_ = nullptr;
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

}  // namespace tessgrid::testing
