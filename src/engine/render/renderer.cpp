/*
 * Replays a DrawList through OpenGL ES, to the window with Render or to an image in memory with
 * RenderToImage. Render first compares the list, the size and the texture versions with the last
 * frame and draws nothing when they match. Both paths share Draw, which uploads the arrays, walks
 * the commands in order and tracks open clips and masks on two stacks. Bind copies pictures from
 * the shared texture registry to the GPU when a draw first needs them or their version has moved
 * on.
 */
#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/assets/image.h"
#include "engine/log.h"
#include "engine/render/texture.h"

namespace tessgrid::render {

namespace {

// Turns pixels with y down into clip space with y up. On a screen 1080 wide, x of 0, 540 and 1080
// become -1, 0 and 1, while y of 0 becomes 1, the top edge.
constexpr const char* VERTEX_SHADER = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vPos;
void main() {
  vUv = aUv;
  vColor = aColor.wzyx;  // 0xRRGGBBAA read as little-endian bytes
  vPos = aPos;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The values of uEffect are those of the Effect enum, so the two must change together. Colours are
// premultiplied, which is why added light is scaled by c.a: transparent parts stay dark. While a
// mask is written, texels with alpha below 0.5 are discarded and so leave the stencil alone. The
// sheen's centre runs from -0.25 to 1.25, so at 0 and at 1 the band, 0.12 to each side, lies
// wholly off the shape.
constexpr const char* FRAGMENT_SHADER = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec2 vPos;
uniform sampler2D uTex;
uniform int uEffect;
uniform float uParam;
uniform vec4 uBounds;
uniform bool uMaskWrite;
// The flow light: colour 0-3, power 4, speed 5, wide and thin line widths 6 and 7, skew 8, band
// length 9, place 10, and the sprite's share of its texture: width 11, height 12, left 13, top 14.
uniform float uFlow[16];
out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vUv) * vColor;
  if (uMaskWrite) {
    if (c.a < 0.5) discard;
    fragColor = c;
    return;
  }
  if (uEffect == 1) {
    float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = vec3(l);
  } else if (uEffect == 2) {
    // A soft diagonal band of light that crosses the shape as the parameter goes from 0 to 1.
    vec2 p = (vPos - uBounds.xy) / max(uBounds.zw, vec2(1.0));
    float d = (p.x + p.y) * 0.5 - mix(-0.25, 1.25, uParam);
    float band = 1.0 - smoothstep(0.0, 0.12, abs(d));
    c.rgb += vec3(0.55) * band * c.a;
  } else if (uEffect == 3) {
    // A slanted band crosses the sprite's own rectangle of the atlas as the place goes from 0 to 1
    // (faster with a higher speed); a thin bright line runs down its middle.
    float t = uFlow[10] * uFlow[5] / 5.0;
    vec2 p = vec2((vUv.x - uFlow[13]) / max(uFlow[11], 1e-5), (vUv.y - uFlow[14]) / max(uFlow[12], 1e-5));
    if (t > 0.0 && t < 1.0 && p.x >= 0.0 && p.x <= 1.0 && p.y >= 0.0 && p.y <= 1.0) {
      float reach = uFlow[9] + uFlow[8];
      float d = p.x + uFlow[8] * (p.y - 0.5) - mix(-reach, 1.0 + reach, t);
      float band = 1.0 - smoothstep(0.0, max(uFlow[9], 1e-3), abs(d));
      float line = min(1.0, uFlow[7] / max(d * d, uFlow[6]));
      c.rgb += vec3(uFlow[0], uFlow[1], uFlow[2]) * uFlow[3] * uFlow[4] * (band + line) * c.a;
    }
  }
  fragColor = c;
}
)";

// Returns 0 on failure, with the shader already deleted and the compiler's message in error when
// the caller passed one.
GLuint Compile(GLenum type, const char* source, std::string* error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetShaderInfoLog(s, sizeof text, nullptr, text);
    if (error) *error = std::string("shader: ") + text;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// The GPU copy of one registry texture. A name of 0 means that nothing has been uploaded yet; the
// size decides whether a partial update fits.
struct GlTexture {
  GLuint name = 0;
  std::uint64_t version = 0;
  int width = 0, height = 0;
};

// The smaller levels, each the 2x2 average of the one above (right for premultiplied pixels).
// Made here rather than by the driver, whose software path is slow to start. The first level
// reads the picture in place; a row or column past an odd edge repeats the last one.
void UploadMipmaps(const assets::Image& base) {
  std::vector<std::uint8_t> above, below;
  const std::uint8_t* src = base.rgba.data();
  int w = base.width, h = base.height;
  // Runs until both sides are 1, which completes the chain that mipmap filtering needs. A 5 x 3
  // picture gets levels of 2 x 1 and 1 x 1.
  for (int level = 1; w > 1 || h > 1; ++level) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    below.resize(static_cast<std::size_t>(nw) * nh * 4);
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < nh; ++y) {
      // The clamp matters once the height is down to 1: both samples then read the same row. The
      // columns below work the same way.
      const std::uint8_t* r0 = src + static_cast<std::size_t>(std::min(2 * y, h - 1)) * stride;
      const std::uint8_t* r1 = src + static_cast<std::size_t>(std::min(2 * y + 1, h - 1)) * stride;
      std::uint8_t* out = &below[static_cast<std::size_t>(y) * nw * 4];
      for (int x = 0; x < nw; ++x) {
        const std::size_t x0 = static_cast<std::size_t>(std::min(2 * x, w - 1)) * 4;
        const std::size_t x1 = static_cast<std::size_t>(std::min(2 * x + 1, w - 1)) * 4;
        // Adding 2 before the shift rounds to the nearest value: 10, 10, 11 and 11 sum to 42, and
        // 44 >> 2 gives 11.
        for (std::size_t c = 0; c < 4; ++c)
          out[x * 4 + c] = static_cast<std::uint8_t>((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2u) >> 2);
      }
    }
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, below.data());
    // The next pass resizes below while it reads through src, so the finished level has to move to
    // the other buffer first.
    above.swap(below);
    src = above.data();
    w = nw;
    h = nh;
  }
}

// Owns GL objects that belong to the context current in Init, so that context must be current in
// the drawing calls and in the destructor too.
class GlRenderer final : public Renderer {
 public:
  bool Init(std::string* error);
  ~GlRenderer() override;

  bool Render(const DrawList& list, int width, int height) override;
  std::optional<assets::Image> RenderToImage(const DrawList& list, int width, int height) override;
  void Invalidate() override { dirty_ = true; }
  const FrameStats& LastFrame() const override { return stats_; }

 private:
  bool Unchanged(const DrawList& list, int width, int height) const;
  void Draw(const DrawList& list, int width, int height);
  GLuint Bind(TextureId id);
  void FreeRemoved();
  void ApplyClip(int height);
  void DrawRange(const DrawList& list, const Command& c);

  GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  GLint uScreen_ = -1, uEffect_ = -1, uParam_ = -1, uBounds_ = -1, uMaskWrite_ = -1, uFlow_ = -1;
  // Bytes allocated for the two GPU buffers, which grow but do not shrink.
  std::size_t vboBytes_ = 0, iboBytes_ = 0;
  std::unordered_map<TextureId, GlTexture> textures_;
  // Each entry is already cut to the one below it, so the top entry alone is the clip in force.
  std::vector<ClipRect> clipStack_;
  std::vector<std::pair<std::size_t, std::size_t>> maskStack_;  // command ranges of open masks
  DrawList last_;
  int lastWidth_ = 0, lastHeight_ = 0;
  // Starts true so that the first Render draws. Invalidate raises it again for when the window's
  // content is lost though the list has not changed.
  bool dirty_ = true;
  FrameStats stats_;
};

bool GlRenderer::Init(std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, VERTEX_SHADER, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // GL keeps an attached shader alive until its program is deleted, so from here on only the
  // program needs freeing.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (error) *error = "cannot link the sprite shader";
    return false;
  }
  uScreen_ = glGetUniformLocation(program_, "uScreen");
  uEffect_ = glGetUniformLocation(program_, "uEffect");
  uParam_ = glGetUniformLocation(program_, "uParam");
  uBounds_ = glGetUniformLocation(program_, "uBounds");
  uFlow_ = glGetUniformLocation(program_, "uFlow");
  uMaskWrite_ = glGetUniformLocation(program_, "uMaskWrite");

  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array object remembers this binding and the attribute layout below, so Draw does
  // not have to describe the vertices again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  // Normalised, so a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, rgba)));

  // Serves texture id 0 and stands in for pictures that cannot be found. Multiplying by white
  // leaves the vertex tint as it is, so untextured shapes need no shader of their own.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return glGetError() == GL_NO_ERROR;
}

// Also runs after a failed Init, when some names are still 0. Texture entries can hold 0 as well,
// for pictures without pixels, and GL ignores that name on deletion.
GlRenderer::~GlRenderer() {
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.name);
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

// Ids that were not bound here have no GPU copy and are passed over.
void GlRenderer::FreeRemoved() {
  for (TextureId id : Textures::Get().TakeRemoved()) {
    auto it = textures_.find(id);
    if (it == textures_.end()) continue;
    glDeleteTextures(1, &it->second.name);
    textures_.erase(it);
  }
}

// Equal lists are not enough, since the pixels behind an id can change while the commands stay the
// same; each drawn texture's version is checked too. An id that the registry lacks or that has no
// entry here also forces a draw.
bool GlRenderer::Unchanged(const DrawList& list, int width, int height) const {
  if (dirty_ || width != lastWidth_ || height != lastHeight_ || !list.SameAs(last_)) return false;
  const Textures& registry = Textures::Get();
  for (const Command& c : list.commands) {
    if (c.kind != Command::Kind::Draw || c.texture == 0) continue;
    const Textures::Entry* e = registry.Find(c.texture);
    auto it = textures_.find(c.texture);
    if (!e || it == textures_.end() || it->second.version != e->version) return false;
  }
  return true;
}

// Returns the GL name to sample for a registry id, uploading first when the stored version differs
// from the registry's. The upload binds the texture to the active unit, so the caller still has to
// bind the returned name.
GLuint GlRenderer::Bind(TextureId id) {
  if (id == 0) return white_;
  const Textures::Entry* e = Textures::Get().Find(id);
  if (!e) return white_;
  // The first use of an id makes an empty entry, whose name of 0 leads to a full upload.
  GlTexture& t = textures_[id];
  if (t.name != 0 && t.version == e->version) return t.name;

  const bool fresh = t.name == 0;
  // The range is half-open: 10 to 14 means the four rows 10, 11, 12 and 13. It is taken before the
  // path is chosen, as a full upload covers those rows too.
  auto [rowBegin, rowEnd] = Textures::Get().TakeDirtyRows(id);
  // A live texture that keeps its size takes only its changed rows.
  if (!fresh && e->live && t.width == e->live->width && t.height == e->live->height && rowEnd > rowBegin &&
      !(rowBegin == 0 && rowEnd == e->live->height)) {
    glBindTexture(GL_TEXTURE_2D, t.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The source pointer skips the rows above the range: for a width of 512 and a first row of 10,
    // that is 10 * 512 * 4 = 20480 bytes.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rowBegin, e->live->width, rowEnd - rowBegin, GL_RGBA, GL_UNSIGNED_BYTE,
                    &e->live->rgba[static_cast<std::size_t>(rowBegin) * e->live->width * 4]);
    t.version = e->version;
    ++stats_.uploads;
    return t.name;
  }
  // Holds a loaded picture just until the upload is done; pixels may point into it and must not
  // outlive this call.
  std::optional<assets::Image> loaded;
  const assets::Image* pixels = e->live;
  if (!pixels && e->load) {
    loaded = e->load();
    pixels = loaded ? &*loaded : nullptr;
  }
  if (!pixels || pixels->width <= 0 || pixels->rgba.empty()) {
    if (t.version == 0) log::Error("texture {} has no pixels", id);
    // Recorded even though nothing was uploaded, so that Unchanged does not force a redraw on
    // every frame because of this picture. A texture that had pixels before goes on showing them.
    t.version = e->version;
    if (t.name == 0) return white_;
    return t.name;
  }
  if (t.name == 0) glGenTextures(1, &t.name);
  glBindTexture(GL_TEXTURE_2D, t.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels->width, pixels->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels->rgba.data());
  t.width = pixels->width;
  t.height = pixels->height;
  // Pictures drawn smaller than their size (most of them, on a small window) read from mipmaps;
  // the glyph atlas is rasterised at screen size and changes often, so it has none.
  if (e->live) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  } else {
    UploadMipmaps(*pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps linear filtering at one edge from blending in texels of the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  t.version = e->version;
  ++stats_.uploads;
  return t.name;
}

// GL measures the scissor box from the bottom left, clip rectangles from the top left. With a
// height of 1920, a rectangle at y 100 and 50 high starts at 1920 - 150 = 1770. Negative sizes are
// raised to 0 because glScissor rejects them.
void GlRenderer::ApplyClip(int height) {
  if (clipStack_.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const ClipRect& r = clipStack_.back();
  glEnable(GL_SCISSOR_TEST);
  glScissor(r.x, height - (r.y + r.h), std::max(0, r.w), std::max(0, r.h));
}

// Serves ordinary draws and the second drawing of a mask's shape alike, so it must leave the
// stencil and colour mask state to its caller. A range that reaches past the index array is
// skipped whole.
void GlRenderer::DrawRange(const DrawList& list, const Command& c) {
  if (c.count == 0 || c.first + c.count > list.indices.size()) return;
  // Selected before Bind runs, since an upload inside it goes to the active unit.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, Bind(c.texture));
  glUniform1i(uEffect_, static_cast<int>(c.effect));
  glUniform1f(uParam_, c.effectParam);
  glUniform4f(uBounds_, c.bounds[0], c.bounds[1], c.bounds[2], c.bounds[3]);
  // Only the flow light branch of the shader reads uFlow, so other effects need not set it.
  if (const EffectParams* p = list.ParamsOf(c)) glUniform1fv(uFlow_, EffectParams::SIZE, p->values);
  // With an element buffer bound, the last argument is a byte offset and not an address: a first
  // index of 6 becomes 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.first) * sizeof(std::uint32_t)));
  ++stats_.drawCalls;
}

// Draws into whichever framebuffer the caller has bound, and sets the state it depends on instead
// of relying on what earlier GL calls left.
void GlRenderer::Draw(const DrawList& list, int width, int height) {
  FreeRemoved();
  glViewport(0, 0, width, height);
  // glClear obeys the scissor box and the colour and stencil write masks, so these are opened up
  // before the clear below.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xff);
  std::uint32_t c = list.clearRgba;
  glClearColor(static_cast<float>((c >> 24) & 0xff) / 255.f, static_cast<float>((c >> 16) & 0xff) / 255.f,
               static_cast<float>((c >> 8) & 0xff) / 255.f, static_cast<float>(c & 0xff) / 255.f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_BLEND);
  // Blending for premultiplied colours: the source is added as it is, and the picture below keeps
  // a share of 1 - alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_STENCIL_TEST);

  glUseProgram(program_);
  glUniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(glGetUniformLocation(program_, "uTex"), 0);
  glUniform1i(uMaskWrite_, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  std::size_t vbytes = list.vertices.size() * sizeof(Vertex);
  std::size_t ibytes = list.indices.size() * sizeof(std::uint32_t);
  if (vbytes > vboBytes_) {
    // At least doubling keeps reallocations rare: with 1000 bytes held, a need of 1200 allocates
    // 2000 and a need of 5000 allocates 5000. The null pointer reserves memory without filling it;
    // the data follows below.
    vboBytes_ = std::max(vbytes, vboBytes_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_DYNAMIC_DRAW);
  }
  if (ibytes > iboBytes_) {
    iboBytes_ = std::max(ibytes, iboBytes_ * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes_), nullptr, GL_DYNAMIC_DRAW);
  }
  if (vbytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices.data());
  if (ibytes) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), list.indices.data());

  // The last list may have ended with clips or masks still open.
  clipStack_.clear();
  maskStack_.clear();
  int maskDepth = 0;
  bool writingMask = false;
  for (std::size_t i = 0; i < list.commands.size(); ++i) {
    const Command& cmd = list.commands[i];
    switch (cmd.kind) {
      case Command::Kind::Draw: DrawRange(list, cmd); break;
      case Command::Kind::PushClip: {
        // An index outside the list becomes an empty rectangle, which hides what follows instead
        // of showing it unclipped.
        ClipRect r = cmd.clip < list.clips.size() ? list.clips[cmd.clip] : ClipRect{0, 0, 0, 0};
        if (!clipStack_.empty()) {
          const ClipRect& o = clipStack_.back();
          // Intersects with the enclosing clip: 100 x 100 at (0, 0) and 100 x 100 at (50, 50)
          // leave 50 x 50 at (50, 50). Rectangles that do not meet get a size of 0.
          int x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
          int x1 = std::min(r.x + r.w, o.x + o.w), y1 = std::min(r.y + r.h, o.y + o.h);
          r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        clipStack_.push_back(r);
        ApplyClip(height);
        break;
      }
      case Command::Kind::PopClip:
        // A pop without a push is ignored. ApplyClip then returns to the enclosing rectangle, or
        // turns the scissor off when none is left.
        if (!clipStack_.empty()) clipStack_.pop_back();
        ApplyClip(height);
        break;
      case Command::Kind::PushMask:
        // The shape raises the stencil by one where it is opaque, inside every open mask.
        maskStack_.push_back({i + 1, i + 1});
        writingMask = true;
        glEnable(GL_STENCIL_TEST);
        // Only pixels at the current depth pass, so a mask inside another raises 1 to 2 within the
        // outer shape and nowhere else. Where triangles of the shape overlap, the second no longer
        // matches the raised value, so no pixel is raised twice.
        glStencilFunc(GL_EQUAL, maskDepth, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        // The shape only marks the stencil; its colours must not reach the picture.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glUniform1i(uMaskWrite_, 1);
        break;
      case Command::Kind::BeginMasked:
        if (!writingMask || maskStack_.empty()) break;
        writingMask = false;
        // Closes the range of commands that drew the shape, which PopMask needs to draw it again.
        maskStack_.back().second = i;
        ++maskDepth;
        glStencilFunc(GL_EQUAL, maskDepth, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glUniform1i(uMaskWrite_, 0);
        break;
      case Command::Kind::PopMask: {
        if (maskStack_.empty() || writingMask) break;
        // Draw the shape again, lowering the stencil, so outer masks are as they were.
        auto [from, to] = maskStack_.back();
        maskStack_.pop_back();
        // Pixels inside the shape hold the full depth; once lowered they stop matching, so
        // overlapping triangles lower each of them once. The clip in force now applies, so clips
        // pushed since PushMask must be popped first, or pixels outside them stay raised.
        glStencilFunc(GL_EQUAL, maskDepth, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glUniform1i(uMaskWrite_, 1);
        for (std::size_t k = from; k < to; ++k)
          if (list.commands[k].kind == Command::Kind::Draw) DrawRange(list, list.commands[k]);
        --maskDepth;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glUniform1i(uMaskWrite_, 0);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        if (maskDepth == 0)
          glDisable(GL_STENCIL_TEST);
        else
          glStencilFunc(GL_EQUAL, maskDepth, 0xff);
        break;
      }
    }
  }
  // Lists that leave a clip or mask open must not affect GL work done after this one.
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// False means that nothing was drawn and the statistics are all reset. Framebuffer 0 is the
// window's own.
bool GlRenderer::Render(const DrawList& list, int width, int height) {
  stats_ = {};
  if (Unchanged(list, width, height)) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  Draw(list, width, height);
  last_.vertices.assign(list.vertices.begin(), list.vertices.end());
  last_.indices.assign(list.indices.begin(), list.indices.end());
  last_.commands.assign(list.commands.begin(), list.commands.end());
  last_.clips.assign(list.clips.begin(), list.clips.end());
  last_.clearRgba = list.clearRgba;
  lastWidth_ = width;
  lastHeight_ = height;
  dirty_ = false;
  stats_.drawn = true;
  return true;
}

// Draws without asking Unchanged and returns the rows from the top down. The result is empty for a
// size of zero or less, and also, with an error logged, when the framebuffer cannot be completed.
// The statistics then describe this drawing, not the window's last frame.
std::optional<assets::Image> GlRenderer::RenderToImage(const DrawList& list, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  stats_ = {};
  GLuint fbo = 0, color = 0, stencil = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glGenRenderbuffers(1, &stencil);
  glBindRenderbuffer(GL_RENDERBUFFER, stencil);
  // Masks need a stencil buffer; this format packs it with depth, which stays unused because Draw
  // turns the depth test off.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
  std::optional<assets::Image> out;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    Draw(list, width, height);
    assets::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows run from the bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends toward the middle: with a height of 5, row 0 trades with 4 and row
    // 1 with 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
      std::uint8_t* a = &image.rgba[static_cast<std::size_t>(y) * row];
      std::uint8_t* b = &image.rgba[static_cast<std::size_t>(height - 1 - y) * row];
      std::memcpy(tmp.data(), a, row);
      std::memcpy(a, b, row);
      std::memcpy(b, tmp.data(), row);
    }
    out = std::move(image);
  } else {
    log::Error("cannot make an offscreen framebuffer of {} x {}", width, height);
  }
  // Reached on success and failure alike, so the window is the target again before the temporary
  // objects are deleted.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteRenderbuffers(1, &color);
  glDeleteRenderbuffers(1, &stencil);
  glDeleteFramebuffers(1, &fbo);
  return out;
}

}  // namespace

// Null when Init fails; the destructor then frees whatever it had already made.
std::unique_ptr<Renderer> Renderer::Create(std::string* error) {
  auto r = std::make_unique<GlRenderer>();
  if (!r->Init(error)) return nullptr;
  return r;
}

}  // namespace tessgrid::render
