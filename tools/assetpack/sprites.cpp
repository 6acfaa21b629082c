/*
 * Draws SVG files and packs the pictures into atlas pages, or saves a single one as PNG.
 * PackSprites has Rasterise draw each file, lets PackPage place the results at growing page sizes,
 * then copies the pixels onto the pages and lists the placements in "atlas.json". The Raster
 * records carry the state between these steps: Rasterise fills in the name, size, borders and
 * pixels, PackPage the page and position. WritePng uses Rasterise alone.
 */
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "pack.h"

namespace tessgrid::assetpack {

namespace {

// Neighbouring sprites are thus at least 4 pixels apart, 2 of them belonging to each.
constexpr int PAD = 2;  // pixels around each sprite, filled by extruding its edges
constexpr int MAX_PAGE = 2048;

// The pixels are width * height without padding, and x and y give the sprite's own corner inside
// its padding. A page of -1 means not placed yet.
struct Raster {
  std::string name;
  int width = 0, height = 0;
  float slice[4] = {0, 0, 0, 0};      // left right top bottom
  std::vector<std::uint32_t> pixels;  // cairo ARGB32, premultiplied
  int page = -1, x = 0, y = 0;
};

// Accepts a positive number, bare or with "px": "24" and "24px" both give 24, while "50%", "2em"
// and "0" are errors. A missing attribute arrives as an empty string and gets the first message.
float ParseLength(const fs::path& file, int line, const char* attr, const char* value) {
  if (!value || !*value) throw SourceError(file, line, std::string("the root needs a ") + attr);
  char* end = nullptr;
  float v = std::strtof(value, &end);
  std::string unit = end ? end : "";
  // Written as !(v > 0) so that "nan", which strtof accepts, is refused too.
  if (end == value || !(unit.empty() || unit == "px") || !(v > 0))
    throw SourceError(file, line,
                      std::string("the root's ") + attr + " must be a length in pixels, not '" + value + "'");
  return v;
}

Raster Rasterise(const std::string& group, const fs::path& file) {
  std::string text = ReadFile(file);
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) throw SourceError(file, LineOf(text, parsed.offset), parsed.description());

  // The installed librsvg silently drops groups with this filter, so catch it here.
  struct Finder : pugi::xml_tree_walker {
    pugi::xml_node found;
    bool for_each(pugi::xml_node& node) override {
      if (std::strcmp(node.name(), "feDropShadow") == 0) {
        found = node;
        // Returning false ends the walk at the first match, whose position the error reports.
        return false;
      }
      return true;
    }
  } finder;
  doc.traverse(finder);
  if (finder.found)
    throw SourceError(file, LineOf(text, finder.found.offset_debug()),
                      "feDropShadow is not supported; build the shadow from feGaussianBlur, feOffset and feMerge");

  pugi::xml_node root = doc.document_element();
  int rootLine = LineOf(text, root.offset_debug());
  if (std::strcmp(root.name(), "svg") != 0) throw SourceError(file, rootLine, "the root element must be <svg>");

  Raster r;
  // This name becomes the key in the atlas: group "ui" and "Star.svg" give "ui/Star", with its
  // case kept. File stems therefore have to be unique within a group.
  r.name = group + "/" + file.stem().string();
  float w = ParseLength(file, rootLine, "width", root.attribute("width").value());
  float h = ParseLength(file, rootLine, "height", root.attribute("height").value());
  // A width of 23.5 gets 24 pixels, but the viewport below keeps 23.5, so the drawing is not
  // stretched to the rounded size.
  r.width = static_cast<int>(std::ceil(w));
  r.height = static_cast<int>(std::ceil(h));
  // The padding has to fit as well, so a side may be at most 2044. PackSprites depends on this
  // limit to finish.
  if (r.width > MAX_PAGE - 2 * PAD || r.height > MAX_PAGE - 2 * PAD)
    throw SourceError(file, rootLine, "the sprite is larger than an atlas page");
  if (auto slice = root.attribute("data-slice")) {
    int n = std::sscanf(slice.value(), "%f %f %f %f", &r.slice[0], &r.slice[1], &r.slice[2], &r.slice[3]);
    // Opposite borders may meet but not overlap: "8 8 4 4" just fits a sprite of 16 by 8.
    if (n != 4 || r.slice[0] < 0 || r.slice[1] < 0 || r.slice[2] < 0 || r.slice[3] < 0 || r.slice[0] + r.slice[1] > w ||
        r.slice[2] + r.slice[3] > h)
      throw SourceError(file, rootLine, "data-slice must be four borders \"L R T B\" that fit the size");
  }

  // GLib expects the error pointer to be null before a call that may set it.
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
  if (!handle) {
    std::string what = error ? error->message : "unreadable SVG";
    if (error) g_error_free(error);
    throw SourceError(file, 1, what);
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width, r.height);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, w, h};
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
  // The context and the handle are released before ok is tested, so both outcomes free them. The
  // surface has to live until its pixels are copied.
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!ok) {
    std::string what = error ? error->message : "cannot render";
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    throw SourceError(file, 1, what);
  }
  // Cairo needs a flush before its pixel memory is read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  // Rows are copied one at a time because cairo chooses the stride of its surface, while pixels
  // has no gaps between rows.
  r.pixels.resize(static_cast<std::size_t>(r.width) * r.height);
  for (int y = 0; y < r.height; ++y)
    std::memcpy(&r.pixels[static_cast<std::size_t>(y) * r.width], data + static_cast<std::ptrdiff_t>(y) * stride,
                static_cast<std::size_t>(r.width) * 4);
  cairo_surface_destroy(surface);
  return r;
}

// Packs what fits into one page of the given size; returns whether everything did.
bool PackPage(std::vector<Raster*>& todo, int size, int page) {
  // With a node for each pixel of the width, stb_rect_pack does not have to round widths up.
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(size));
  stbrp_context ctx;
  stbrp_init_target(&ctx, size, size, nodes.data(), static_cast<int>(nodes.size()));
  std::vector<stbrp_rect> rects(todo.size());
  for (std::size_t i = 0; i < todo.size(); ++i) {
    // The id leads from a packed rectangle back to its sprite.
    rects[i].id = static_cast<int>(i);
    rects[i].w = todo[i]->width + 2 * PAD;
    rects[i].h = todo[i]->height + 2 * PAD;
  }
  // An empty list counts as packed, which PackSprites relies on for a group without sprites.
  bool all = stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1;
  std::vector<Raster*> left;
  for (auto& rect : rects) {
    Raster* r = todo[static_cast<std::size_t>(rect.id)];
    if (rect.was_packed) {
      r->page = page;
      // The rectangle includes the padding, so the sprite itself starts PAD further in.
      r->x = rect.x + PAD;
      r->y = rect.y + PAD;
    } else {
      left.push_back(r);
    }
  }
  // The list shrinks to what did not fit, so another call can carry on with the next page.
  todo = std::move(left);
  return all;
}

}  // namespace

std::vector<Entry> PackSprites(const std::string& group, const std::vector<fs::path>& svgs) {
  std::vector<Raster> rasters;
  rasters.reserve(svgs.size());
  for (const auto& svg : svgs) rasters.push_back(Rasterise(group, svg));
  // Sorting has to come before the pointers below are taken, since it moves the records. It also
  // makes the result independent of the order of the files.
  std::sort(rasters.begin(), rasters.end(), [](const Raster& a, const Raster& b) { return a.name < b.name; });

  // The smallest square page that holds everything, else as many full pages as needed.
  int size = 64;
  int pages = 0;
  while (true) {
    // Rebuilt for each try because PackPage removes what it placed. Positions from a try that
    // failed are overwritten by the next one.
    std::vector<Raster*> todo;
    todo.reserve(rasters.size());
    for (auto& r : rasters) todo.push_back(&r);
    if (PackPage(todo, size, 0)) {
      // Without sprites there are no pages, and "atlas.json" is the one entry.
      pages = rasters.empty() ? 0 : 1;
      break;
    }
    // Sizes go 64, 128 and so on up to 2048.
    if (size < MAX_PAGE) {
      size *= 2;
      continue;
    }
    // The failed try at full size has already filled page 0, so the rest starts at page 1.
    // Rasterise made sure that a sprite fits an empty page, so each round places at least one and
    // the loop ends.
    pages = 1;
    while (!todo.empty()) PackPage(todo, size, pages++);
    break;
  }

  nlohmann::ordered_json meta;
  meta["pages"] = nlohmann::ordered_json::array();
  std::vector<Entry> entries;
  for (int page = 0; page < pages; ++page) {
    // The width stays at size, but the height is cut to the lowest sprite with its padding.
    int height = 0;
    for (const auto& r : rasters)
      if (r.page == page) height = std::max(height, r.y + r.height + PAD);
    // Rounds up to a multiple of 4: 130 becomes 132. The sizes are multiples of 4 themselves, so
    // the page does not outgrow its square.
    height = (height + 3) / 4 * 4;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::memset(data, 0, static_cast<std::size_t>(stride) * height);
    for (const auto& r : rasters) {
      if (r.page != page) continue;
      // Each sprite with its edge pixels repeated into the padding, so filtering never bleeds.
      for (int y = -PAD; y < r.height + PAD; ++y) {
        // Clamping maps rows -2 and -1 to row 0 and, for a sprite 10 high, rows 10 and 11 to row
        // 9. Columns work the same way, which fills the corners too.
        int sy = std::clamp(y, 0, r.height - 1);
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(r.y + y) * stride);
        for (int x = -PAD; x < r.width + PAD; ++x) {
          int sx = std::clamp(x, 0, r.width - 1);
          row[r.x + x] = r.pixels[static_cast<std::size_t>(sy) * r.width + sx];
        }
      }
    }
    // Pages are raw premultiplied RGBA rows, top first: the zip's deflate keeps them as small
    // as a PNG, and loading is a plain inflate with no decoding or premultiplying.
    Entry png;
    // The ending matters to WriteBundle, which stores .png files without compression but deflates
    // this one.
    png.name = "atlas_" + std::to_string(page) + ".rgba";
    png.data.resize(static_cast<std::size_t>(size) * height * 4);
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < size; ++x) {
        // Cairo keeps a pixel as one native 32-bit word, so shifting works in either byte order:
        // 0x80402010 is written as 40 20 10 80.
        std::uint32_t argb = row[x];
        char* out = &png.data[(static_cast<std::size_t>(y) * size + x) * 4];
        out[0] = static_cast<char>((argb >> 16) & 0xff);
        out[1] = static_cast<char>((argb >> 8) & 0xff);
        out[2] = static_cast<char>(argb & 0xff);
        out[3] = static_cast<char>((argb >> 24) & 0xff);
      }
    }
    cairo_surface_destroy(surface);
    // Has to come before the move in the next line, which takes the name out of png.
    meta["pages"].push_back({{"file", png.name}, {"width", size}, {"height", height}});
    entries.push_back(std::move(png));
  }
  auto& sprites = meta["sprites"] = nlohmann::ordered_json::object();
  for (const auto& r : rasters) {
    // Positions leave out the padding, and the slice keeps the order left, right, top, bottom.
    sprites[r.name] = {{"page", r.page}, {"x", r.x},      {"y", r.y},
                       {"w", r.width},   {"h", r.height}, {"slice", {r.slice[0], r.slice[1], r.slice[2], r.slice[3]}}};
  }
  // Built last, because it describes all pages, but placed first in the bundle.
  entries.insert(entries.begin(), Entry{"atlas.json", meta.dump(1)});
  return entries;
}

}  // namespace tessgrid::assetpack

namespace tessgrid::assetpack {

void WritePng(const fs::path& out, const fs::path& svg) {
  Raster r = Rasterise("png", svg);
  // The surface borrows r.pixels instead of copying them, so r must outlive it. The rows have no
  // gaps, hence a stride of width * 4.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(r.pixels.data()),
                                                                 CAIRO_FORMAT_ARGB32, r.width, r.height, r.width * 4);
  fs::create_directories(out.parent_path());
  fs::path temp = out;
  temp += ".new";
  cairo_status_t status = cairo_surface_write_to_png(surface, temp.c_str());
  // Released before the status is tested, so a failed write frees it too.
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw SourceError(svg, 1, std::string("cannot write ") + out.string());
  // The picture appears under its final name only after it has been written completely.
  fs::rename(temp, out);
}

}  // namespace tessgrid::assetpack
