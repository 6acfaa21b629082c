/*
 * Keeps a table of textures by id and notes which ones changed or went away, for the renderer to
 * poll. Touch raises a version and widens a range of dirty rows, while TakeDirtyRows and
 * TakeRemoved hand out what has gathered and empty it. Ids come from a counter and aren't given
 * out again after Remove.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/assets/image.h"

namespace tessgrid::render {

Textures& Textures::Get() {
  static Textures instance;
  return instance;
}

TextureId Textures::AddLazy(int width, int height, Loader load) {
  TextureId id = next_++;
  Entry& e = entries_[id];
  e.width = width;
  e.height = height;
  e.load = std::move(load);
  return id;
}

TextureId Textures::AddLive(const assets::Image* pixels) {
  TextureId id = next_++;
  Entry& e = entries_[id];
  e.width = pixels->width;
  e.height = pixels->height;
  e.live = pixels;
  return id;
}

void Textures::Touch(TextureId id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  Touch(id, 0, it->second.live ? it->second.live->height : it->second.height);
}

void Textures::Touch(TextureId id, int rowBegin, int rowEnd) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  Entry& e = it->second;
  ++e.version;
  if (e.live) {
    // Once the image has changed size, the caller's rows say too little about the old upload, so
    // the range becomes the whole new height.
    if (e.width != e.live->width || e.height != e.live->height) {
      rowBegin = 0;
      rowEnd = e.live->height;
    }
    e.width = e.live->width;
    e.height = e.live->height;
  }
  rowBegin = std::clamp(rowBegin, 0, e.height);
  rowEnd = std::clamp(rowEnd, rowBegin, e.height);
  // An empty range is replaced, not merged, or {0, 0} would drag the start to row 0. Two real
  // ranges become one that covers both: [2, 5) and [8, 9) give [2, 9).
  if (e.dirtyEnd <= e.dirtyBegin) {
    e.dirtyBegin = rowBegin;
    e.dirtyEnd = rowEnd;
  } else {
    e.dirtyBegin = std::min(e.dirtyBegin, rowBegin);
    e.dirtyEnd = std::max(e.dirtyEnd, rowEnd);
  }
}

std::pair<int, int> Textures::TakeDirtyRows(TextureId id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return {0, 0};
  std::pair<int, int> rows{it->second.dirtyBegin, it->second.dirtyEnd};
  it->second.dirtyBegin = it->second.dirtyEnd = 0;
  return rows;
}

void Textures::Remove(TextureId id) {
  if (entries_.erase(id)) removed_.push_back(id);
}

const Textures::Entry* Textures::Find(TextureId id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<TextureId> Textures::TakeRemoved() {
  std::vector<TextureId> out;
  out.swap(removed_);
  return out;
}

}  // namespace tessgrid::render
