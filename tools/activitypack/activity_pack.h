// The builder of activity packs: a folder of built bundles becomes one zip with its manifest,
// "ResManifest.json", at the root. It lists every file with its length, the bundles' own
// dependencies and the pack's texts.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tessgrid::activitypack {

struct PackContents {
  std::map<std::string, std::vector<std::string>> deps;
  // Each record: "key" and one text per language code.
  std::vector<std::map<std::string, std::string>> terms;
};

// Terms from a texts file of the form {"en": {"key": "text"}, "ar": {...}}.
bool ReadTerms(const std::filesystem::path& textsFile, PackContents& contents, std::string* error = nullptr);

// Replaces `zipFilePath` with the pack of `dir`. Names ending ".meta" or ".manifest", names
// starting with "." and the player's progress file are left out.
bool ZipFileToPath(const std::filesystem::path& dir, const std::filesystem::path& zipFilePath,
                   const PackContents& contents, std::string* error = nullptr);

}  // namespace tessgrid::activitypack
