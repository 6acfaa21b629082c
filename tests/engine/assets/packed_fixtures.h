// The small fixture sources under tests/fixtures, packed once per test run by the real packer.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tessgrid::testing {

inline std::filesystem::path PackerPath() {
  return std::filesystem::path(TESSGRID_BUILD_DIR) / "tools/tessgrid-assetpack";
}
inline std::filesystem::path FixturePath(const std::string& rel) {
  return std::filesystem::path(TESSGRID_SOURCE_DIR) / "tests/fixtures" / rel;
}

// Runs the packer; returns its exit status, with its messages in `output`.
inline int RunPacker(const std::string& args, std::string* output = nullptr) {
  std::string cmd = PackerPath().string() + " " + args + " 2>&1";
  std::string text;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) text += buf;
    int status = pclose(p);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return -1;
}

// A folder with "art/test.ab" (the fixture sprites) and "fonts.ab" from the build.
inline std::filesystem::path PackedFixtures() {
  static std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("tessgrid_fixtures_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "art");
    RunPacker("sprites test " + (d / "art/test.ab").string() + " " + FixturePath("art/test/tile.svg").string() + " " +
              FixturePath("art/test/panel.svg").string());
    return d;
  }();
  return dir;
}

inline std::filesystem::path BuiltFonts() {
  return std::filesystem::path(TESSGRID_BUILD_DIR) / "data/gameresources/fonts.ab";
}

}  // namespace tessgrid::testing
