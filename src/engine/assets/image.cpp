/*
 * Converts between picture files and the premultiplied RGBA that Image holds. DecodeImage lets
 * SDL_image read the bytes, brings the surface to one pixel layout, copies it into tightly packed
 * rows and multiplies colour by alpha. EncodePng divides the alpha out again in a copy and has stb
 * write the PNG into a string.
 */
#include "engine/assets/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace tessgrid::assets {

std::optional<Image> DecodeImage(std::string_view bytes, std::string* error) {
  auto fail = [&](std::string what) -> std::optional<Image> {
    if (error) *error = std::move(what);
    return std::nullopt;
  };
  if (bytes.empty()) return fail("empty image");
  // Decoders are set up once, before any worker thread can race for them.
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return fail(SDL_GetError());
  // The 1 hands the stream over: SDL_image closes it, on failure too.
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) return fail(std::string("cannot decode image: ") + IMG_GetError());
  // RGBA32 means the byte order R, G, B, A in memory on any machine, so alpha is at offset 3
  // below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return fail(SDL_GetError());
  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than width times 4.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  // Premultiplied alpha; opaque texels, most of a picture, stay as they are.
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    const unsigned a = image.rgba[i + 3];
    if (a == 255) continue;
    // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
    for (int c = 0; c < 3; ++c) image.rgba[i + c] = static_cast<std::uint8_t>((image.rgba[i + c] * a + 127) / 255);
  }
  return image;
}

namespace {
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}
}  // namespace

std::optional<std::string> EncodePng(const Image& image, std::string* error) {
  // stb reads width * height * 4 bytes unchecked, so the buffer must match the size exactly.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    if (error) *error = "the image has no pixels";
    return std::nullopt;
  }
  std::vector<std::uint8_t> straight(image.rgba);
  for (std::size_t i = 0; i < straight.size(); i += 4) {
    unsigned a = straight[i + 3];
    // Alpha 0 would divide by zero, and 255 changes nothing.
    if (a == 0 || a == 255) continue;
    // 100 at alpha 128 gives 25564 / 128 = 199, so a round trip can lose a step. The cap catches
    // colour above its alpha: 200 at alpha 100 would give 510.
    for (int c = 0; c < 3; ++c)
      straight[i + c] = static_cast<std::uint8_t>(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
  }
  std::string out;
  if (!stbi_write_png_to_func(Append, &out, image.width, image.height, 4, straight.data(), image.width * 4)) {
    if (error) *error = "cannot encode PNG";
    return std::nullopt;
  }
  return out;
}

}  // namespace tessgrid::assets
