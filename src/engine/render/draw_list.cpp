/*
 * Records geometry and state changes in flat arrays that the renderer replays in order. Triangles
 * does the work for shapes and Quad is a wrapper over it; clips and masks are commands placed
 * between the draws, so the order of calls decides what they affect. SameAs compares two recorded
 * lists, which lets the renderer skip a frame that would look the same.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cstring>

namespace tessgrid::render {

void DrawList::Triangles(TextureId tex, const Vertex* verts, std::size_t vertCount, const std::uint32_t* idx,
                         std::size_t idxCount, Effect effect, float param) {
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), verts, verts + vertCount);
  auto first = static_cast<std::uint32_t>(indices.size());
  // The caller's indices count from its own first vertex, and the base moves them to the shared
  // array. With 8 vertices already stored, a quad's 0 1 2 0 2 3 becomes 8 9 10 8 10 11.
  for (std::size_t i = 0; i < idxCount; ++i) indices.push_back(base + idx[i]);
  // Runs of the same texture and effect join one command, so the renderer sees few batches.
  // A sheen sweeps over one shape at a time, so its commands stay apart.
  if (!commands.empty() && effect != Effect::Sheen) {
    Command& last = commands.back();
    if (last.kind == Command::Kind::Draw && last.texture == tex && last.effect == effect && last.effectParam == param &&
        last.first + last.count == first) {
      last.count += static_cast<std::uint32_t>(idxCount);
      return;
    }
  }
  Command c;
  c.kind = Command::Kind::Draw;
  c.texture = tex;
  c.effect = effect;
  c.effectParam = param;
  c.first = first;
  c.count = static_cast<std::uint32_t>(idxCount);
  if (effect == Effect::Sheen && vertCount > 0) {
    float x0 = verts[0].x, y0 = verts[0].y, x1 = x0, y1 = y0;
    for (std::size_t i = 1; i < vertCount; ++i) {
      x0 = std::min(x0, verts[i].x);
      y0 = std::min(y0, verts[i].y);
      x1 = std::max(x1, verts[i].x);
      y1 = std::max(y1, verts[i].y);
    }
    // Stored as origin and size, not as two corners: a shape from (10, 20) to (110, 70) gives 10,
    // 20, 100, 50.
    c.bounds[0] = x0;
    c.bounds[1] = y0;
    c.bounds[2] = x1 - x0;
    c.bounds[3] = y1 - y0;
  }
  commands.push_back(c);
}

void DrawList::Quad(TextureId tex, const Vertex (&corners)[4], Effect effect, float param) {
  static constexpr std::uint32_t IDX[6] = {0, 1, 2, 0, 2, 3};
  Triangles(tex, corners, 4, IDX, 6, effect, param);
}

void DrawList::PushClip(const ClipRect& r) {
  Command c;
  c.kind = Command::Kind::PushClip;
  c.clip = static_cast<std::uint32_t>(clips.size());
  clips.push_back(r);
  commands.push_back(c);
}

void DrawList::PopClip() {
  Command c;
  c.kind = Command::Kind::PopClip;
  commands.push_back(c);
}

namespace {
void Push(DrawList& list, Command::Kind kind) {
  Command c;
  c.kind = kind;
  list.commands.push_back(c);
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  // The empty check keeps a possibly null data pointer out of memcmp. Comparing bytes needs
  // element types without padding, as the vertices, indices and clips are.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}
}  // namespace

void DrawList::PushMask() {
  Push(*this, Command::Kind::PushMask);
}
void DrawList::BeginMasked() {
  Push(*this, Command::Kind::BeginMasked);
}
void DrawList::PopMask() {
  Push(*this, Command::Kind::PopMask);
}

bool DrawList::SameAs(const DrawList& other) const {
  return clearRgba == other.clearRgba && SameBytes(vertices, other.vertices) && SameBytes(indices, other.indices) &&
         commands == other.commands && SameBytes(clips, other.clips) && params == other.params;
}

}  // namespace tessgrid::render
