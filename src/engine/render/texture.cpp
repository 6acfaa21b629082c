#include "engine/render/texture.h"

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
  ++it->second.version;
  if (it->second.live) {
    it->second.width = it->second.live->width;
    it->second.height = it->second.live->height;
  }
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
