/*
 * Encodes a picture of palette indexes, one byte per pixel, with libpng's simplified write
 * interface. encode_png describes the image, copies the VGA palette into a colour map and writes
 * to memory in two passes. The pixels must be 0..15, as the map has 16 entries.
 */
#include "export/png.h"

#include <png.h>

#include <array>
#include <cstring>

#include "host/colour_depth.h"

namespace exporter {

std::string encode_png(const Picture& picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 16;
    std::array<std::uint8_t, 16 * 3> colormap{};
    for (int i = 0; i < 16; ++i) {
        colormap[static_cast<std::size_t>(3 * i)] = host::kVgaPalette[i].r;
        colormap[static_cast<std::size_t>(3 * i + 1)] = host::kVgaPalette[i].g;
        colormap[static_cast<std::size_t>(3 * i + 2)] = host::kVgaPalette[i].b;
    }
    png_alloc_size_t size = 0;
    // With no buffer, this call only reports in size how many bytes are needed.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(), 0, colormap.data()))
        throw ExportError(std::string("cannot make the PNG: ") + image.message);
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, picture.pixels.data(), 0, colormap.data()))
        throw ExportError(std::string("cannot make the PNG: ") + image.message);
    // The second call sets size to the bytes written, so any surplus is cut off.
    out.resize(size);
    return out;
}

}  // namespace exporter
