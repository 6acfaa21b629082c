// File access: one way to write (temporary file, sync, rename) and one way to confine a path.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/archive.h"
#include "engine/hook.h"

namespace tessgrid::files {

namespace fs = std::filesystem;

// The whole file, or nothing when it cannot be read. Anything but a plain file there (a folder,
// a pipe, a device) is logged once a run and read as missing.
std::optional<std::string> Read(const fs::path& path);

// Writes a temporary file beside `path`, syncs it and renames it over `path`, so a crash
// leaves either the old file or the new one, whole. Creates missing parent folders. A link at
// `path` is replaced, never followed; a folder or another kind of file there is left alone and
// the write fails. A write that the disk refuses (full, read-only) is told to `writeFailed`.
bool WriteAtomic(const fs::path& path, std::string_view data, std::string* error = nullptr);
// Off, WriteAtomic still writes beside and renames, which no kill of the program can tear, but
// does not wait for the disk. For the driver, whose folders are scratch: waiting on the disk
// after every move would be most of its time. On by default.
void SetSyncToDisk(bool on);

// Told of every write that failed on its way to the disk, on the writer's thread. Not told when
// something other than a file stands at the path.
inline Hook<void(const fs::path& path)> writeFailed{"files.writeFailed"};

// Whether `name` is one of the temporary files that WriteAtomic writes beside a file.
bool IsLeftover(const fs::path& name);
// Removes the temporary files that saves cut short left under `folder` (by a kill or a power
// loss between their write and their rename), and nothing else. Returns how many went.
int RemoveLeftovers(const fs::path& folder);

// `relative` inside `root`, or nothing when it is absolute or climbs out of it.
std::optional<fs::path> Confine(const fs::path& root, std::string_view relative);

// The file:// address of an absolute path, every byte but letters, digits, "-._~/" written as
// %XX, so that a folder with spaces or a "#" stays one address.
std::string FileUrl(const fs::path& absolute);
// The path a file:// address names, or nothing when it is not one of an absolute local path
// (another scheme, a host, a bad %XX, a NUL).
std::optional<fs::path> PathOfFileUrl(std::string_view url);

// Renames a file that does not parse to "<name>.bad", replacing an older one.
void MoveAside(const fs::path& path);

enum class LoadResult { Loaded, Missing, Corrupt };

// Reads a JSON record file. A missing or empty file leaves the record as it is; a file that
// does not parse is moved aside and leaves the record as it is.
LoadResult LoadJson(const fs::path& path, Json& out);

template <Record T>
LoadResult LoadRecord(const fs::path& path, T& record) {
  Json j;
  LoadResult r = LoadJson(path, j);
  if (r == LoadResult::Loaded) {
    if (j.IsObject())
      FromJson(j.View(), record);
    else {
      MoveAside(path);
      r = LoadResult::Corrupt;
    }
  }
  return r;
}

template <Record T>
bool SaveRecord(const fs::path& path, const T& record) {
  return WriteAtomic(path, ToJson(record).Dump());
}

}  // namespace tessgrid::files
