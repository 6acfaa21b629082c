// The asset packer: turns the sources under assets/ into bundles at build time. A bad source
// fails with "file:line: message", so the build names what to fix.
#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tessgrid::assetpack {

namespace fs = std::filesystem;

struct SourceError : std::runtime_error {
  SourceError(const fs::path& file, int line, const std::string& what)
      : std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + what) {}
};

// One file inside a bundle.
struct Entry {
  std::string name;
  std::string data;
};

// Writes a bundle (a zip) whole, by temporary file and rename.
void WriteBundle(const fs::path& out, const std::vector<Entry>& entries);

// The 1-based line of a byte offset in a text.
int LineOf(const std::string& text, std::size_t offset);
std::string ReadFile(const fs::path& path);

// SVG sprites of one group, rasterised and packed into atlas pages plus "atlas.json".
std::vector<Entry> PackSprites(const std::string& group, const std::vector<fs::path>& svgs);

// One SVG drawn to a PNG file of its own size, for what is served as a plain picture.
void WritePng(const fs::path& out, const fs::path& svg);

// A sound recipe synthesised to 44.1 kHz 16-bit mono WAV.
std::string SynthesiseRecipe(const fs::path& recipe);

// Checks a layout (XML) or a table or text (JSON); throws SourceError when it is malformed.
void CheckXml(const fs::path& file, const std::string& text);
void CheckJson(const fs::path& file, const std::string& text);

}  // namespace tessgrid::assetpack
