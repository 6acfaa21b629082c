#include "engine/render/draw_list.h"

namespace tessgrid::render {

void DrawList::Triangles(TextureId tex, const Vertex* verts, std::size_t vertCount, const std::uint32_t* idx,
                         std::size_t idxCount, Effect effect, float param) {
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), verts, verts + vertCount);
  auto first = static_cast<std::uint32_t>(indices.size());
  for (std::size_t i = 0; i < idxCount; ++i) indices.push_back(base + idx[i]);
  // Runs of the same texture and effect join one command, so the renderer sees few batches.
  if (!commands.empty()) {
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

}  // namespace tessgrid::render
