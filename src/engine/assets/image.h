// Decoded pictures, premultiplied RGBA, for textures and window icons.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessgrid::assets {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // premultiplied, rows from the top
};

// PNG or JPEG from memory. A malformed or truncated file gives nothing and an error text.
std::optional<Image> DecodeImage(std::string_view bytes, std::string* error = nullptr);

// PNG file bytes of an image (premultiplied input, straight alpha in the file).
std::optional<std::string> EncodePng(const Image& image, std::string* error = nullptr);

}  // namespace tessgrid::assets
