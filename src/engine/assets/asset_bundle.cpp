/*
 * Reads named entries from a zip archive given as a path or as bytes in memory. Both openers make
 * a libzip source and pass it to FromSource, which opens the archive and builds the name index
 * once. After that Resolve turns an asset name into the stored entry name, and Read unpacks that
 * entry in full. Failures to open or read come back as a null pointer or an empty optional.
 */
#include "engine/assets/asset_bundle.h"

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cctype>

namespace tessgrid::assets {

namespace {
// One counter for the whole process, so ids differ across bundles too; being atomic, it gives two
// threads different ids.
std::atomic<std::uint64_t> nextAssetId{1};
// 256 MiB, or 268,435,456 bytes; an entry of exactly this size is still read.
constexpr zip_uint64_t MAX_ENTRY_BYTES = 256ull << 20;

// The index and the lookup must both go through this function, or names stop matching. The
// unsigned char parameter matters because tolower is undefined for negative values, which UTF-8
// bytes can be as plain char.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}
}  // namespace

Asset::Asset() : id_(nextAssetId++) {}

// Makes a new asset each time; sharing is done by LoadFromBundle. An empty entry gives an asset
// with empty text, while a missing one gives null.
std::shared_ptr<TextAsset> TextAsset::Load(AssetBundle& bundle, std::string_view name) {
  auto bytes = bundle.Read(name);
  if (!bytes) return nullptr;
  auto asset = std::make_shared<TextAsset>();
  asset->text = std::move(*bytes);
  return asset;
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& file, std::string* error) {
  // Read from the file as entries are asked for, so opening a bundle costs its directory only.
  // A folder is not a bundle, though it opens as a stream on Linux.
  std::error_code ec;
  bool regular = std::filesystem::is_regular_file(file, ec);
  auto size = regular ? std::filesystem::file_size(file, ec) : 0;
  if (!regular || ec) {
    if (error) *error = "cannot read " + file.string();
    return nullptr;
  }
  std::string name = file.filename().string();
  if (size == 0) {
    if (error) *error = name + ": an empty file is not a bundle";
    return nullptr;
  }
  zip_error_t zerr;
  zip_error_init(&zerr);
  zip_source_t* src = zip_source_file_create(file.c_str(), 0, -1, &zerr);
  // Copied into a string before zip_error_fini frees the text behind the pointer.
  std::string why = zip_error_strerror(&zerr);
  zip_error_fini(&zerr);
  if (!src) {
    if (error) *error = name + ": " + why;
    return nullptr;
  }
  return FromSource(std::move(name), {}, src, error);
}

std::shared_ptr<AssetBundle> AssetBundle::FromMemory(std::string name, std::string bytes, std::string* error) {
  if (bytes.empty()) {
    if (error) *error = name + ": an empty file is not a bundle";
    return nullptr;
  }
  // The source reads from the bundle's own copy, which lives as long as the zip.
  auto owned = std::make_unique<std::string>(std::move(bytes));
  zip_error_t zerr;
  zip_error_init(&zerr);
  // The 0 tells libzip not to free the buffer. It keeps the raw address, which is why the string
  // sits on the heap: moving the unique_ptr leaves the bytes where they are, while moving a short
  // string itself could relocate them.
  zip_source_t* src = zip_source_buffer_create(owned->data(), owned->size(), 0, &zerr);
  zip_error_fini(&zerr);
  if (!src) {
    if (error) *error = name + ": cannot read the bundle";
    return nullptr;
  }
  return FromSource(std::move(name), std::move(owned), src, error);
}

// Takes over the source: an opened zip owns it from then on, and a failed open frees it here.
std::shared_ptr<AssetBundle> AssetBundle::FromSource(std::string name, std::unique_ptr<std::string> bytes, void* source,
                                                     std::string* error) {
  auto* src = static_cast<zip_source_t*>(source);
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  bundle->name_ = std::move(name);
  bundle->bytes_ = std::move(bytes);
  zip_error_t zerr;
  zip_error_init(&zerr);
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
  if (!za) {
    if (error) *error = bundle->name_ + ": not a bundle (" + zip_error_strerror(&zerr) + ")";
    // libzip leaves the source with the caller when opening fails. The bundle's zip_ is still
    // null, so its destructor discards nothing.
    zip_source_free(src);
    zip_error_fini(&zerr);
    return nullptr;
  }
  zip_error_fini(&zerr);
  bundle->zip_ = za;
  zip_int64_t n = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* entry = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!entry) continue;
    std::string stored = entry;
    if (stored.empty() || stored.back() == '/') continue;
    std::size_t index = bundle->entries_.size();
    // The original spelling is kept, because libzip is later asked for the entry by its exact
    // name.
    bundle->entries_.push_back(stored);
    std::string lower = Lower(stored);
    // emplace keeps the first entry for a key. "Levels/Intro.txt" is found as "levels/intro.txt"
    // and "levels/intro"; a later "levels/intro.json" adds its full name, but the stem still leads
    // to the .txt. The slash test below keeps a dot in a folder name, as in "v1.2/readme", from
    // being cut as an extension.
    bundle->byName_.emplace(lower, index);
    auto dot = lower.rfind('.');
    auto slash = lower.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
      bundle->byName_.emplace(lower.substr(0, dot), index);
  }
  return bundle;
}

AssetBundle::~AssetBundle() {
  // Closes without writing anything. This runs before the members are destroyed, so the bytes of
  // an in-memory bundle are still there.
  if (zip_) zip_discard(static_cast<zip_t*>(zip_));
}

std::optional<std::string> AssetBundle::Resolve(std::string_view name) const {
  auto it = byName_.find(Lower(name));
  if (it == byName_.end()) return std::nullopt;
  return entries_[it->second];
}

// Uses the shared zip handle, which libzip does not make thread-safe, so one bundle must not be
// read from two threads at once.
std::optional<std::string> AssetBundle::Read(std::string_view name) const {
  auto entry = Resolve(name);
  if (!entry) return std::nullopt;
  auto* za = static_cast<zip_t*>(zip_);
  zip_stat_t st;
  if (zip_stat(za, entry->c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
  // A size from the file is not trusted with an allocation beyond any real asset.
  if (st.size > MAX_ENTRY_BYTES) return std::nullopt;
  zip_file_t* f = zip_fopen(za, entry->c_str(), 0);
  if (!f) return std::nullopt;
  std::string out(static_cast<std::size_t>(st.size), '\0');
  // A failure gives -1 and damaged data may give a short count; both differ from the expected size
  // below.
  zip_int64_t got = out.empty() ? 0 : zip_fread(f, out.data(), out.size());
  zip_fclose(f);
  // A damaged entry (bad checksum, short data) is refused rather than handed out half-read.
  if (got != static_cast<zip_int64_t>(out.size())) return std::nullopt;
  return out;
}

}  // namespace tessgrid::assets
