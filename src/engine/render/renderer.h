// The one batching renderer: draws a DrawList with OpenGL ES 3, premultiplied alpha, tint,
// greyscale and sheen, scissor clips and stencil masks. Textures come from Textures and are
// uploaded the first time a frame uses them.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/render/draw_list.h"

namespace tessgrid::assets {
struct Image;
}

namespace tessgrid::render {

struct FrameStats {
  int drawCalls = 0;
  int uploads = 0;
  bool drawn = false;
};

class Renderer {
 public:
  // Needs a current GL ES 3 context, as a Window makes.
  static std::unique_ptr<Renderer> Create(std::string* error);
  virtual ~Renderer() = default;

  // Draws the list into the window's framebuffer of the given pixel size. When the list, the
  // size and the textures it uses are all as they were last time, it draws nothing and
  // returns false: the caller then has no need to present.
  virtual bool Render(const DrawList& list, int width, int height) = 0;
  // Draws the list offscreen and reads the picture back: the same list gives the same pixels.
  virtual std::optional<assets::Image> RenderToImage(const DrawList& list, int width, int height) = 0;
  // The next Render draws even when nothing changed (after the window was exposed, say).
  virtual void Invalidate() = 0;
  virtual const FrameStats& LastFrame() const = 0;
};

}  // namespace tessgrid::render
