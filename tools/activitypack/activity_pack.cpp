/*
 * Builds an activity pack in two steps that share a PackContents. ReadTerms adds text records to
 * it, and ZipFileToPath collects the files of a folder, writes the manifest from them and from the
 * contents, and hands all entries to zipfile::Write. Both return false on failure and put the
 * reason in `error` when the caller gave one.
 */
#include "activity_pack.h"

#include <algorithm>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/zip_file.h"

namespace tessgrid::activitypack {

namespace fs = std::filesystem;

namespace {

// Returns false so that a caller can report and leave in one statement.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Judges the last part of the path, so "ui/.keep" is left out as ".keep" is. A ResManifest.json in
// the folder is skipped because the pack gets a newly made one, and two entries would share the
// name.
bool Skipped(const std::string& name) {
  std::string file = fs::path(name).filename().string();
  auto endsWith = [&](std::string_view s) {
    return file.size() >= s.size() && file.compare(file.size() - s.size(), s.size(), s) == 0;
  };
  return file.empty() || file.front() == '.' || endsWith(".meta") || endsWith(".manifest") ||
         file == "ResManifest.json" || file == "activity_storage.json";
}

}  // namespace

bool ReadTerms(const fs::path& textsFile, PackContents& contents, std::string* error) {
  std::optional<std::string> text = files::Read(textsFile);
  if (!text) return Fail(error, "cannot read " + textsFile.string());
  std::optional<Json> j = Json::Parse(*text, error);
  if (!j || !j->IsObject()) return Fail(error, textsFile.string() + " is not a texts file");
  // Turns the file inside out, from language first to key first: {"en":{"go":"Go"}} becomes the
  // record {"en":"Go","key":"go"}. The map also puts the records in key order.
  std::map<std::string, std::map<std::string, std::string>> byKey;
  j->View().ForEach([&](std::string_view language, JsonView terms) {
    terms.ForEach(
        [&](std::string_view key, JsonView value) { byKey[std::string(key)][std::string(language)] = value.String(); });
  });
  for (auto& [key, texts] : byKey) {
    // Set after the languages, so "key" holds the term's key whatever the file contained.
    texts["key"] = key;
    // Records are added to those already there, and a failed read returns before this point and
    // leaves `contents` as it was.
    contents.terms.push_back(texts);
  }
  return true;
}

bool ZipFileToPath(const fs::path& dir, const fs::path& zipFilePath, const PackContents& contents, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return Fail(error, dir.string() + " is not a folder");
  std::vector<zipfile::Entry> entries;
  Json files = Json::Object();
  std::vector<fs::path> found;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
    if (it->is_regular_file()) found.push_back(it->path());
  // A directory is walked in no guaranteed order; sorting makes the order of the entries
  // repeatable.
  std::sort(found.begin(), found.end());
  for (const fs::path& file : found) {
    std::string name = fs::relative(file, dir).generic_string();
    if (Skipped(name)) continue;
    std::optional<std::string> bytes = files::Read(file);
    if (!bytes) return Fail(error, "cannot read " + file.string());
    // The length is read before the next statement moves the bytes away.
    files.View().Set(name).SetInt(static_cast<std::int64_t>(bytes->size()));
    entries.push_back({name, std::move(*bytes)});
  }
  // Has to come before the manifest is added, as the list would never be empty after that.
  if (entries.empty()) return Fail(error, dir.string() + " holds no file");
  Json manifest = Json::Object();
  manifest.View().Set("Files").Assign(files.View());
  JsonView deps = manifest.View().Set("Deps");
  deps.MakeObject();
  for (const auto& [bundle, list] : contents.deps) {
    JsonView d = deps.Set(bundle);
    d.MakeArray();
    for (const std::string& dep : list) d.Append().SetString(dep);
  }
  JsonView terms = manifest.View().Set("Terms");
  terms.MakeArray();
  for (const auto& record : contents.terms) {
    JsonView t = terms.Append();
    t.MakeObject();
    for (const auto& [k, v] : record) t.Set(k).SetString(v);
  }
  // Added last, so the manifest does not list itself under "Files".
  entries.push_back({"ResManifest.json", manifest.Dump(2) + "\n"});
  return zipfile::Write(zipFilePath, entries, error);
}

}  // namespace tessgrid::activitypack
