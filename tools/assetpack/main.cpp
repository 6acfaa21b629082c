// tessgrid-assetpack: the build-time packer. Usage:
//   tessgrid-assetpack sprites GROUP OUT.ab FILE.svg...
//   tessgrid-assetpack sounds OUT.ab RECIPE.json...
//   tessgrid-assetpack folder GROUP OUT.ab FILE...          (pictures into an atlas, JSON records checked)
//   tessgrid-assetpack files OUT.ab FILE...                 (XML and JSON checked, then packed)
//   tessgrid-assetpack copy OUT.ab FILE...
//   tessgrid-assetpack manifest OUT ROOT BUNDLE[:DEP,DEP]... (the main bundle)
//   tessgrid-assetpack png OUT.png FILE.svg                  (one picture, not bundled)
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "pack.h"

namespace tessgrid::assetpack {

// Binary mode keeps the bytes as they are on disk, so the offsets that parsers report match the
// text that LineOf counts in.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path, 1, "cannot read the file");
  std::ostringstream s;
  // An empty file inserts nothing and sets the fail bit of s, but str() still returns the empty
  // text.
  s << in.rdbuf();
  return s.str();
}

int LineOf(const std::string& text, std::size_t offset) {
  // Offsets past the end, including npos from a search that found nothing, are pulled back to the
  // end and give the last line.
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Parsing serves as a check alone: the tree is dropped, and the caller packs the original text.
void CheckXml(const fs::path& file, const std::string& text) {
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
  if (!r) throw SourceError(file, LineOf(text, static_cast<std::size_t>(r.offset)), r.description());
  if (!doc.document_element()) throw SourceError(file, 1, "no root element");
}

void CheckJson(const fs::path& file, const std::string& text) {
  try {
    auto parsed = nlohmann::json::parse(text);
    (void)parsed;
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts bytes from 1 while LineOf counts from 0, so byte 5 becomes offset 4; a
    // byte of 0 stays 0.
    throw SourceError(file, LineOf(text, e.byte > 0 ? e.byte - 1 : 0), e.what());
  }
}

namespace {
// Declared ahead of its definition further down because WriteBundle needs it first.
std::string Lower(std::string s);
}

// Entries go in by the order given. The rename comes last, so a failure on the way leaves an
// earlier bundle at this path in place.
void WriteBundle(const fs::path& out, const std::vector<Entry>& entries) {
  fs::create_directories(out.parent_path());
  fs::path tmp = out;
  tmp += ".tmp";
  int err = 0;
  zip_t* za = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) throw std::runtime_error(out.string() + ": cannot create the bundle");
  for (const auto& e : entries) {
    // The last argument 0 leaves the buffer with the caller, and libzip does not copy it. The data
    // is read in zip_close, so entries must stay alive and unchanged until then.
    zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
    // With the overwrite flag a second entry of the same name replaces the first: of a/x.json and
    // b/x.json, the later one stays.
    zip_int64_t index = src ? zip_file_add(za, e.name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // The archive owns the source only once the add has succeeded; before that it has to be
      // freed here.
      if (src) zip_source_free(src);
      zip_discard(za);
      throw std::runtime_error(out.string() + ": cannot add " + e.name);
    }
    zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), 315532800, 0);  // fixed, so builds repeat
    // Pictures are compressed already and fonts are read whole at start-up: both are stored
    // as they are, so reading them is a copy.
    std::string lower = Lower(e.name);
    auto ends = [&](const char* ext) {
      std::string x(ext);
      // The length test comes first because the subtraction would wrap around for a name shorter
      // than the extension.
      return lower.size() >= x.size() && lower.compare(lower.size() - x.size(), x.size(), x) == 0;
    };
    if (ends(".png") || ends(".jpg") || ends(".ttf"))
      zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(za) != 0) {
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    zip_discard(za);
    throw std::runtime_error(out.string() + ": cannot write the bundle");
  }
  fs::rename(tmp, out);
}

namespace {

std::string Lower(std::string s) {
  // The parameter is unsigned because tolower is undefined for the negative values that bytes
  // above 127 can have as plain char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Sorting makes the bundle independent of the order in which the build lists its files. An empty
// range gives an empty list.
std::vector<fs::path> Paths(char** first, char** last) {
  std::vector<fs::path> out(first, last);
  std::sort(out.begin(), out.end());
  return out;
}

int Run(int argc, char** argv) {
  // At least three arguments means argv[2] exists for the branches below; those that read argv[3]
  // test for a fourth themselves.
  if (argc < 3) {
    std::cerr << "usage: tessgrid-assetpack sprites|sounds|folder|files|copy|manifest|png OUT ...\n";
    return 2;
  }
  std::string cmd = argv[1];
  if (cmd == "sprites" && argc >= 4) {
    WriteBundle(argv[3], PackSprites(argv[2], Paths(argv + 4, argv + argc)));
  } else if (cmd == "folder" && argc >= 4) {
    // A level folder: its pictures as one atlas, beside the records that use them.
    std::vector<fs::path> pictures, records;
    // The paths arrive sorted, so both lists stay sorted too.
    for (const auto& p : Paths(argv + 4, argv + argc))
      (Lower(p.extension().string()) == ".svg" ? pictures : records).push_back(p);
    std::vector<Entry> entries = PackSprites(argv[2], pictures);
    for (const auto& p : records) {
      std::string text = ReadFile(p);
      if (Lower(p.extension().string()) != ".json") throw SourceError(p, 1, "a folder holds only .svg and .json files");
      CheckJson(p, text);
      entries.push_back({Lower(p.filename().string()), std::move(text)});
    }
    WriteBundle(argv[3], entries);
  } else if (cmd == "sounds") {
    std::vector<Entry> entries;
    // The entry takes the recipe's name in lower case: "Click.json" is packed as "click.wav".
    for (const auto& p : Paths(argv + 3, argv + argc))
      entries.push_back({Lower(p.stem().string()) + ".wav", SynthesiseRecipe(p)});
    WriteBundle(argv[2], entries);
  } else if (cmd == "files" || cmd == "copy") {
    std::vector<Entry> entries;
    for (const auto& p : Paths(argv + 3, argv + argc)) {
      std::string text = ReadFile(p);
      std::string ext = Lower(p.extension().string());
      // For "copy" none of these three conditions holds, so its files go in unchecked and with any
      // extension.
      if (cmd == "files" && ext == ".xml")
        CheckXml(p, text);
      else if (cmd == "files" && ext == ".json")
        CheckJson(p, text);
      else if (cmd == "files")
        throw SourceError(p, 1, "only .xml and .json files are packed here");
      entries.push_back({Lower(p.filename().string()), std::move(text)});
    }
    WriteBundle(argv[2], entries);
  } else if (cmd == "png" && argc == 4) {
    WritePng(argv[2], argv[3]);
  } else if (cmd == "manifest" && argc >= 4) {
    nlohmann::ordered_json manifest;
    auto& bundles = manifest["bundles"] = nlohmann::ordered_json::object();
    std::vector<std::string> names(argv + 4, argv + argc);
    // Sorted arguments and an ordered JSON object give the same manifest text whatever the order
    // on the command line. Dependencies keep the order they were given in.
    std::sort(names.begin(), names.end());
    for (const auto& arg : names) {
      // "ui:fonts,common" gives the name "ui" and the dependencies "fonts" and "common". Without a
      // colon find returns npos and the whole argument is the name.
      std::string name = arg.substr(0, arg.find(':'));
      auto deps = nlohmann::ordered_json::array();
      if (auto colon = arg.find(':'); colon != std::string::npos) {
        std::stringstream list(arg.substr(colon + 1));
        for (std::string dep; std::getline(list, dep, ',');)
          if (!dep.empty()) deps.push_back(dep);
      }
      // ROOT has to hold the finished bundle already, so the manifest is made after the bundles it
      // lists.
      if (!fs::exists(fs::path(argv[3]) / name)) throw std::runtime_error(name + ": the bundle was not built");
      bundles[name] = {{"dependencies", deps}};
    }
    // The manifest is itself a bundle, with this JSON as its one entry.
    WriteBundle(argv[2], {{"assetbundlemanifest", manifest.dump(1)}});
  } else {
    std::cerr << "tessgrid-assetpack: unknown command '" << cmd << "'\n";
    return 2;
  }
  return 0;
}

}  // namespace
}  // namespace tessgrid::assetpack

int main(int argc, char** argv) {
  try {
    return tessgrid::assetpack::Run(argc, argv);
  } catch (const std::exception& e) {
    // Printed without the tool's name in front, so a SourceError keeps its "file:line: message"
    // form.
    std::cerr << e.what() << "\n";
    return 1;
  }
}
