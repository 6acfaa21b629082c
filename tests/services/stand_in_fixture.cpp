/*
 * Counts the records of native.jsonl that contain all the given texts as plain substrings, reading
 * the file afresh on each call; a missing file gives 0.
 */
#include "services/stand_in_fixture.h"

#include <fstream>

namespace tessgrid::test {

int StandInTest::NativeLines(std::initializer_list<std::string> texts) const {
  std::ifstream in(dataDir / "native.jsonl");
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    bool all = true;
    for (const auto& t : texts) all = all && line.find(t) != std::string::npos;
    n += all;
  }
  return n;
}

}  // namespace tessgrid::test
