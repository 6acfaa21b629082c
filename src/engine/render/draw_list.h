// What the scene hands the renderer each frame: plain data, so that layout and hit-testing
// run without a window and the renderer can batch freely.
#pragma once
#include <cstdint>
#include <vector>

namespace tessgrid::render {

using TextureId = std::uint32_t;  // 0 is a plain white texel

struct Vertex {
  float x, y;          // screen pixels, origin at the top left
  float u, v;          // texture coordinates
  std::uint32_t rgba;  // premultiplied tint, 0xRRGGBBAA
};

enum class Effect : std::uint8_t { None, Greyscale, Sheen, Flowlight };

// The values a material hands its effect (the flow light's colour, widths and place); their
// meaning belongs to the effect. A command that carries them is drawn apart.
struct EffectParams {
  static constexpr int SIZE = 16;
  float values[SIZE] = {};
  bool operator==(const EffectParams&) const = default;
};

struct ClipRect {
  int x, y, w, h;  // screen pixels; w or h of 0 clips everything
};

struct Command {
  enum class Kind : std::uint8_t {
    Draw,      // triangles: indices [first, first + count)
    PushClip,  // intersects the clip with rects[clip]
    PopClip,
    PushMask,  // the triangles that follow until BeginMasked shape a clip (stencil)
    BeginMasked,
    PopMask,
  };
  Kind kind = Kind::Draw;
  TextureId texture = 0;
  Effect effect = Effect::None;
  float effectParam = 0;  // sheen: position of the band from 0 to 1
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  std::uint32_t clip = 0;
  float bounds[4] = {0, 0, 0, 0};  // sheen: screen box (x, y, w, h) of the drawn shape, set by Triangles
  std::uint32_t params = 0;        // 1 + the index of its values in DrawList::params; 0 for none
  bool operator==(const Command&) const = default;
};

struct DrawList {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Command> commands;
  std::vector<ClipRect> clips;
  std::vector<EffectParams> params;
  std::uint32_t clearRgba = 0x101c33ff;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    clips.clear();
    params.clear();
  }
  // The values of a command, or none.
  const EffectParams* ParamsOf(const Command& c) const {
    return c.params > 0 && c.params <= params.size() ? &params[c.params - 1] : nullptr;
  }
  // Appends a quad (corners in order top-left, top-right, bottom-right, bottom-left).
  void Quad(TextureId tex, const Vertex (&corners)[4], Effect effect = Effect::None, float param = 0);
  void Triangles(TextureId tex, const Vertex* verts, std::size_t vertCount, const std::uint32_t* idx,
                 std::size_t idxCount, Effect effect = Effect::None, float param = 0);
  void PushClip(const ClipRect& r);
  void PopClip();
  // Clipping to a shape: PushMask, draw the shape (its opaque texels count), BeginMasked, draw
  // what it clips, PopMask. Masks nest.
  void PushMask();
  void BeginMasked();
  void PopMask();
  // Whether two lists would draw the same picture.
  bool SameAs(const DrawList& other) const;
};

}  // namespace tessgrid::render
