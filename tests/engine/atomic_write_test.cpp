#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/files.h"
#include "engine/json.h"

namespace tessgrid {
namespace {

// A writer killed at any moment leaves the old file or a new one, never a torn one.
TEST(Files, KillDuringSaveLeavesAWholeFile) {
  auto dir = std::filesystem::temp_directory_path() / ("tessgrid_kill_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto path = dir / "gamedata_json.dat";
  const std::string big(200000, 'x');  // large enough that a write takes a while
  auto content = [&](int generation) {
    return "{\"generation\":" + std::to_string(generation) + ",\"pad\":\"" + big + "\"}";
  };
  ASSERT_TRUE(files::WriteAtomic(path, content(0)));
  for (int round = 0; round < 8; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int g = 1;; ++g) files::WriteAtomic(path, content(g));
    }
    ::usleep(2000 + round * 1500);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    auto text = files::Read(path);
    ASSERT_TRUE(text) << "round " << round;
    auto parsed = Json::Parse(*text);
    ASSERT_TRUE(parsed) << "torn file in round " << round;
    EXPECT_GE((*parsed)["generation"].Int(-1), 0);
    EXPECT_EQ((*parsed)["pad"].String().size(), big.size());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tessgrid
