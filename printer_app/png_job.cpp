// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/png_job.h"

#include <png.h>

#include <cstdio>
#include <vector>

extern "C" bool _papplJobFilterPNG(pappl_job_t* job, pappl_device_t* device, void* data);

namespace glypho {
namespace {

// What the check keeps through libpng's jump back on an error.
struct PngCheck {
    std::FILE* file = nullptr;
    std::string error;
    std::vector<png_byte> row;
};

[[noreturn]] void keepError(png_structp png, png_const_charp message) {
    static_cast<PngCheck*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Reads every row of every pass and the chunks after the image; the rows are dropped.
std::string readWhole(PngCheck& check, int maxWidth) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &check, keepError, ignoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return "out of memory";
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return check.error;
    }
    png_init_io(png, check.file);
    png_read_info(png, info);
    if (png_get_image_width(png, info) > static_cast<png_uint_32>(maxWidth)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return "the image is wider than " + std::to_string(maxWidth) + " pixels";
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    check.row.resize(png_get_rowbytes(png, info));
    const png_uint_32 height = png_get_image_height(png, info);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, check.row.data(), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
}

}  // namespace

std::string unreadablePng(const std::string& path, int maxWidth) {
    PngCheck check;
    check.file = std::fopen(path.c_str(), "rb");
    if (check.file == nullptr) return "the document cannot be opened";
    png_byte signature[8];
    std::string error;
    if (std::fread(signature, 1, sizeof signature, check.file) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        error = "the document is not a PNG image";
    } else {
        std::rewind(check.file);
        error = readWhole(check, maxWidth);
    }
    std::fclose(check.file);
    return error;
}

bool filterPngJob(pappl_job_t* job, pappl_device_t* device, void* data) {
    int maxWidth = 0;
    int maxHeight = 0;
    papplSystemGetMaxImageSize(papplPrinterGetSystem(papplJobGetPrinter(job)), &maxWidth,
                               &maxHeight);
    std::string error = unreadablePng(papplJobGetFilename(job), maxWidth);
    if (!error.empty()) {
        papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "PNG job aborted: %s", error.c_str());
        papplJobSetMessage(job, "PNG job aborted: %s", error.c_str());
        papplJobSetReasons(job, PAPPL_JREASON_DOCUMENT_FORMAT_ERROR, PAPPL_JREASON_NONE);
        return false;
    }
    return _papplJobFilterPNG(job, device, data);
}

}  // namespace glypho
