// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways pages leave the preview: one PNG file per page, or one PDF file whose pages have
// the size of the paper. Both draw each page through the page raster and keep nothing of it.
#pragma once

#include <cairo.h>

#include <stdexcept>
#include <string>

#include "preview/printed_page.h"

namespace glypho::preview {

/// A page that could not be written; the message names the file.
struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PageWriter {
public:
    virtual ~PageWriter() = default;
    /// Writes the next page; throws WriteError.
    virtual void writePage(const PrintedPage& page) = 0;
    /// Ends the output after the last page; throws WriteError.
    virtual void finish() {}
    /// What has been written, one line per file, for the user.
    virtual std::string report() const = 0;
};

enum class Crop { WholePage, InkedArea };

/// Writes PREFIX-1.png, PREFIX-2.png and so on, at dpi; InkedArea cuts each page to its
/// printed area plus 1/8 inch (a blank page keeps its full size).
class PngPageWriter : public PageWriter {
public:
    PngPageWriter(std::string prefix, int dpi, Crop crop)
        : prefix_(std::move(prefix)), dpi_(dpi), crop_(crop) {}
    void writePage(const PrintedPage& page) override;
    std::string report() const override { return report_; }

private:
    std::string prefix_;
    int dpi_;
    Crop crop_;
    int written_ = 0;
    std::string report_;
};

/// Writes one PDF file of every page, each the size of its paper, its picture drawn at dpi.
/// The file is made at the first page.
class PdfPageWriter : public PageWriter {
public:
    PdfPageWriter(std::string path, std::string title, int dpi)
        : path_(std::move(path)), title_(std::move(title)), dpi_(dpi) {}
    ~PdfPageWriter() override;
    void writePage(const PrintedPage& page) override;
    void finish() override;
    std::string report() const override;

private:
    std::string path_;
    std::string title_;
    int dpi_;
    cairo_surface_t* surface_ = nullptr;
    int written_ = 0;
    Paper lastPaper_ = Paper::Letter;

    void check();
};

}  // namespace glypho::preview
