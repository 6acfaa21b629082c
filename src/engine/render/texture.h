// The textures the renderer may be asked for. Pixels stay on the CPU side until a frame needs
// them, so sizes are known and layout runs without a window.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"

namespace tessgrid::assets {
struct Image;
}

namespace tessgrid::render {

class Textures {
 public:
  using Loader = std::function<std::optional<assets::Image>()>;

  struct Entry {
    int width = 0, height = 0;
    Loader load;                          // lazy pixels, decoded on first use and not kept
    const assets::Image* live = nullptr;  // pixels owned elsewhere that change (glyph atlas)
    std::uint64_t version = 1;            // raised by Touch, so the renderer uploads again
    int dirtyBegin = 0, dirtyEnd = 0;     // rows of a live texture changed since the last upload
  };

  static Textures& Get();

  TextureId AddLazy(int width, int height, Loader load);
  // The owner keeps `pixels` alive until Remove, and calls Touch after changing them.
  TextureId AddLive(const assets::Image* pixels);
  void Touch(TextureId id);
  // Only rows [rowBegin, rowEnd) changed: the renderer may upload just those.
  void Touch(TextureId id, int rowBegin, int rowEnd);
  // The changed rows since the last call, cleared; the whole height after a plain Touch.
  std::pair<int, int> TakeDirtyRows(TextureId id);
  void Remove(TextureId id);
  const Entry* Find(TextureId id) const;

  // Removed ids since the last call, for the renderer to free.
  std::vector<TextureId> TakeRemoved();

 private:
  std::unordered_map<TextureId, Entry> entries_;
  std::vector<TextureId> removed_;
  TextureId next_ = 1;
};

}  // namespace tessgrid::render
