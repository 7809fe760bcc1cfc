// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/png_job.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "printer_app/rendered_job.h"
#include "raster/png_picture.h"

namespace glypho {
namespace {

// What the check keeps through libpng's jump back on an error.
struct PngCheck {
    std::FILE* file = nullptr;
    std::string error;
    // Kept here rather than in readWhole, because the jump would skip the destructor of a vector
    // created there after setjmp.
    std::vector<png_byte> row;
};

// libpng requires that an error handler does not return. The message is stored first, then the
// jump lands at the setjmp in readWhole, which hands it back as the reason.
[[noreturn]] void keepError(png_structp png, png_const_charp message) {
    static_cast<PngCheck*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

// Warnings do not fail the check: a file that libpng can read on with after a warning still counts
// as readable.
void ignoreWarning(png_structp, png_const_charp) {}

// Reads every row of every pass and the chunks after the image; the rows are dropped.
std::string readWhole(PngCheck& check, int maxWidth) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &check, keepError, ignoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        // Covers a failure of either call: png may itself be null here, which libpng accepts.
        png_destroy_read_struct(&png, nullptr, nullptr);
        return "out of memory";
    }
    // Set after png and info have their final values, so both still hold them when an error jumps
    // back here to free them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return check.error;
    }
    png_init_io(png, check.file);
    png_read_info(png, info);
    // Checked before the row buffer is sized, so a huge claimed width costs no memory there. A
    // width equal to maxWidth passes.
    if (png_get_image_width(png, info) > static_cast<png_uint_32>(maxWidth)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return "the image is wider than " + std::to_string(maxWidth) + " pixels";
    }
    // Must precede png_read_update_info, which settles the row size asked for next. An interlaced
    // image takes 7 passes, any other 1.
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

// Hundredths of a millimetre to points.
double points(int hundredthsOfMm) {
    // 2540 hundredths of a millimetre make an inch of 72 points: 21000, the width of A4, gives
    // about 595.3.
    return hundredthsOfMm * 72.0 / 2540;
}

// The part of the media inside its margins.
SheetArea printableArea(const pappl_media_col_t& media) {
    return {points(media.left_margin), points(media.top_margin),
            points(media.size_width - media.left_margin - media.right_margin),
            points(media.size_length - media.top_margin - media.bottom_margin)};
}

// Draws the picture on the job's media, sized as the job asks, through the driver's raster
// callbacks.
bool printPicture(pappl_job_t* job, pappl_device_t* device) {
    std::string error;
    std::unique_ptr<PngPicture> picture = PngPicture::open(papplJobGetFilename(job), error);
    if (picture == nullptr) {
        reportDrawnJobAbort(job, "PNG", "the file cannot be read as a PNG picture: " + error);
        return false;
    }
    PrintOptions options = greyPrintOptions(job, "PNG", 1);
    if (options == nullptr) return false;
    // The place depends on the job's media and scaling, so it waits for the options and comes
    // before the pages are rendered.
    picture->placeInto(printableArea(options->media), pageScalingOf(*options));
    papplLogJob(job, PAPPL_LOGLEVEL_DEBUG, "A picture of %dx%d pixels%s", picture->pixelsAcross(),
                picture->pixelsDown(), picture->turned() ? ", turned a quarter left" : "");
    return printRenderedPages(job, "PNG", *options, device, *picture);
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
        // The signature test consumed 8 bytes, and libpng expects to read them itself.
        std::rewind(check.file);
        error = readWhole(check, maxWidth);
    }
    // Reached after a libpng error as well, since readWhole turns the jump into a normal return.
    std::fclose(check.file);
    return error;
}

bool filterPngJob(pappl_job_t* job, pappl_device_t* device, void*) {
    int maxWidth = 0;
    int maxHeight = 0;
    papplSystemGetMaxImageSize(papplPrinterGetSystem(papplJobGetPrinter(job)), &maxWidth,
                               &maxHeight);
    std::string error = unreadablePng(papplJobGetFilename(job), maxWidth);
    // Nothing has been sent to the device yet when the check fails.
    if (!error.empty()) {
        papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "PNG job aborted: %s", error.c_str());
        papplJobSetMessage(job, "PNG job aborted: %s", error.c_str());
        papplJobSetReasons(job, PAPPL_JREASON_DOCUMENT_FORMAT_ERROR, PAPPL_JREASON_NONE);
        return false;
    }
    return printPicture(job, device);
}

}  // namespace glypho
