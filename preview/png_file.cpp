// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/png_file.h"

#include <cairo.h>

#include <cstring>

namespace glypho::preview {

// cairo writes an A8 surface as a greyscale PNG whose grey is the alpha byte.
bool writeGreyPng(const GreyPicture& picture, const std::string& path, std::string& error) {
    // cairo reports a failed creation through the surface's status, not through a null pointer, so
    // the status is read before the pixels are touched.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_A8, picture.width, picture.height);
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // cairo may pad its rows, so rows of width bytes are copied to places stride bytes apart;
        // pixels must hold at least width x height bytes.
        for (int y = 0; y < picture.height; ++y)
            std::memcpy(data + std::size_t(y) * stride,
                        picture.pixels.data() + std::size_t(y) * picture.width, picture.width);
        // Writing through the data pointer bypasses cairo, which must be told before it uses the
        // surface again.
        cairo_surface_mark_dirty(surface);
        status = cairo_surface_write_to_png(surface, path.c_str());
    }
    cairo_surface_destroy(surface);
    if (status == CAIRO_STATUS_SUCCESS) return true;
    error = cairo_status_to_string(status);
    return false;
}

}  // namespace glypho::preview
