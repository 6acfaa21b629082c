// tessgrid-activitypack: makes the zip of an activity pack.
//   tessgrid-activitypack OUT.zip DIR [--texts TEXTS.json] [--dep BUNDLE:DEP,DEP]...
#include <cstdio>
#include <string>

#include "activity_pack.h"

// Exit code 2 means the command line was wrong, 1 that reading or packing failed.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tessgrid-activitypack OUT.zip DIR [--texts FILE] [--dep BUNDLE:DEP,DEP]...\n");
    return 2;
  }
  tessgrid::activitypack::PackContents contents;
  std::string error;
  for (int i = 3; i < argc; ++i) {
    std::string arg = argv[i];
    // An option given last without its value fails this test and ends up as an unknown argument.
    if (arg == "--texts" && i + 1 < argc) {
      if (!tessgrid::activitypack::ReadTerms(argv[++i], contents, &error)) {
        std::fprintf(stderr, "tessgrid-activitypack: %s\n", error.c_str());
        return 1;
      }
    } else if (arg == "--dep" && i + 1 < argc) {
      std::string dep = argv[++i];
      std::size_t colon = dep.find(':');
      // Without a colon the whole text is the bundle name and its list stays empty. Naming a
      // bundle again adds to its list.
      auto& list = contents.deps[dep.substr(0, colon)];
      // `at` rests on the separator before the next name. In "ui:core,fonts" it goes from 2 to 7,
      // giving "core" and then "fonts".
      for (std::size_t at = colon; at != std::string::npos && at + 1 < dep.size();) {
        std::size_t next = dep.find(',', at + 1);
        list.push_back(dep.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        at = next;
      }
    } else {
      std::fprintf(stderr, "tessgrid-activitypack: unknown argument %s\n", arg.c_str());
      return 2;
    }
  }
  if (!tessgrid::activitypack::ZipFileToPath(argv[2], argv[1], contents, &error)) {
    std::fprintf(stderr, "tessgrid-activitypack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
