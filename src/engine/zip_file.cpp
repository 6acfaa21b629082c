/*
 * Writes and unpacks zip archives through libzip. Write queues the entries and lets zip_close
 * produce the file. Unpack goes over the directory twice: the first pass checks names, links and
 * sizes while nothing is on disk, the second copies the data and counts the real bytes. Functions
 * report failure through Fail, and ZipCloser discards an archive that was not closed.
 */
#include "engine/zip_file.h"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <memory>

namespace tessgrid::zipfile {

namespace fs = std::filesystem;

namespace {

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

struct ZipCloser {
  void operator()(zip_t* z) const {
    if (z) zip_discard(z);
  }
};

// Unix modes sit in the upper 16 bits of the attributes, where Write puts them too. An archive
// written with a link entry is therefore refused by Unpack.
bool IsLink(zip_t* za, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(za, index, 0, &system, &attributes) != 0) return false;
  if (system != ZIP_OPSYS_UNIX) return false;
  return ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

}  // namespace

bool SafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  // One trailing slash marks a folder and is allowed. "a/b/" passes as a and b, while "a//" still
  // ends in a slash after this and fails on its empty last component.
  if (name.back() == '/') name.remove_suffix(1);
  std::size_t start = 0;
  // The <= lets the loop see the empty component behind a final slash.
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    std::string_view part =
        name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

bool Write(const fs::path& out, const std::vector<Entry>& entries, std::string* error) {
  std::error_code ec;
  if (!out.parent_path().empty()) fs::create_directories(out.parent_path(), ec);
  fs::remove(out, ec);
  int err = 0;
  std::unique_ptr<zip_t, ZipCloser> za(zip_open(out.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err));
  if (!za) return Fail(error, "cannot create " + out.string());
  for (const Entry& e : entries) {
    // With the last argument 0 libzip neither copies nor frees the data. It is read in zip_close,
    // so `entries` must stay unchanged until then.
    zip_source_t* src = zip_source_buffer(za.get(), e.data.data(), e.data.size(), 0);
    if (!src) return Fail(error, "cannot add " + e.name);
    // A repeated name replaces the earlier entry instead of adding a second one.
    zip_int64_t index = zip_file_add(za.get(), e.name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // libzip takes over the source only when the add succeeds; after a failure it is still ours
      // to free.
      zip_source_free(src);
      return Fail(error, "cannot add " + e.name + ": " + zip_strerror(za.get()));
    }
    zip_uint32_t mode = e.link ? (S_IFLNK | 0777) : (S_IFREG | 0644);
    zip_file_set_external_attributes(za.get(), static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, mode << 16);
  }
  // A failed zip_close leaves the archive open, so the message can still be read from it and
  // ZipCloser then discards it.
  if (zip_close(za.get()) != 0) return Fail(error, std::string("cannot write the archive: ") + zip_strerror(za.get()));
  // zip_close freed the archive.
  (void)za.release();
  return true;
}

bool Unpack(const fs::path& archive, const fs::path& dir, const Limits& limits, std::string* error) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(dir, ec))) return Fail(error, dir.string() + " exists already");
  int err = 0;
  std::unique_ptr<zip_t, ZipCloser> za(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err));
  if (!za) return Fail(error, "not a readable archive: " + archive.string());

  // For use only once `dir` has been created here; the earlier checks return through Fail, so a
  // folder that was there before is not deleted.
  auto abandon = [&](std::string why) {
    fs::remove_all(dir, ec);
    return Fail(error, std::move(why));
  };
  zip_int64_t count = zip_get_num_entries(za.get(), 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) return Fail(error, "too many entries");
  // Names and sizes are all checked before anything is written.
  std::uint64_t declared = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    if (zip_stat_index(za.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0) return Fail(error, "unreadable entry");
    std::string name = st.name ? st.name : "";
    if (!SafeEntryName(name)) return Fail(error, "entry leaves its folder: " + name);
    if (IsLink(za.get(), static_cast<zip_uint64_t>(i))) return Fail(error, "entry is a link: " + name);
    if (name.back() == '/' && st.size != 0) return Fail(error, "folder entry with data: " + name);
    declared += st.size;
    if (declared > limits.maxBytes) return Fail(error, "archive unpacks too large");
  }

  // create_directories returns false for a folder that already exists, so one that appeared since
  // the first check is refused and left alone.
  if (!fs::create_directories(dir, ec) || ec) return Fail(error, "cannot create " + dir.string());
  std::uint64_t written = 0;
  std::string buffer(1 << 16, '\0');
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_index(za.get(), static_cast<zip_uint64_t>(i), 0, &st);
    std::string name = st.name;
    fs::path target = dir / fs::path(name);
    if (name.back() == '/') {
      fs::create_directories(target, ec);
      // The return value would be false for a folder already made by an earlier entry, so the
      // error code decides.
      if (ec) return abandon("cannot create " + name);
      continue;
    }
    fs::create_directories(target.parent_path(), ec);
    if (ec || fs::is_symlink(target.parent_path())) return abandon("cannot create the folder of " + name);
    zip_file_t* in = zip_fopen_index(za.get(), static_cast<zip_uint64_t>(i), 0);
    if (!in) return abandon("cannot open " + name);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    std::uint64_t entryBytes = 0;
    bool ok = static_cast<bool>(out);
    while (ok) {
      zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
      if (n < 0) {
        ok = false;
        break;
      }
      // Reading on until 0 matters: libzip compares the checksum when it reaches the end of the
      // entry.
      if (n == 0) break;
      entryBytes += static_cast<std::uint64_t>(n);
      written += static_cast<std::uint64_t>(n);
      // The sizes in the directory may lie; the bytes themselves are counted too.
      if (entryBytes > st.size || written > limits.maxBytes) {
        ok = false;
        break;
      }
      out.write(buffer.data(), n);
      ok = static_cast<bool>(out);
    }
    zip_fclose(in);
    out.close();
    // An entry shorter than declared is caught by the size comparison, and a failed final flush,
    // as on a full disk, by the stream's state after close.
    if (!ok || entryBytes != st.size || !out) return abandon("damaged entry: " + name);
  }
  return true;
}

}  // namespace tessgrid::zipfile
