// SPDX-License-Identifier: GPL-3.0-or-later
// A PNG picture printed as a page: read with cairo (any PNG: grey, colour, a palette, 16 bits,
// transparency, which shows the paper), placed on an area of the sheet, and rendered into
// grey raster lines one band at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "raster/rendered_pages.h"

namespace glypho {

/// The most pixels of a picture that is printed: 32 million, 128 MiB once read. A page of the
/// finest printer (A4 at 600 dpi) holds 35 million dots.
inline constexpr long long kMostPicturePixels = 1LL << 25;

struct Placement;

class PngPicture : public RenderedPages {
public:
    /// Reads the PNG file at path; nullptr when it is no PNG, is damaged, or has more than
    /// kMostPicturePixels (refused from its header, before it is read), with why in error.
    static std::unique_ptr<PngPicture> open(const std::string& path, std::string& error);
    ~PngPicture() override;

    int pixelsAcross() const;
    int pixelsDown() const;

    /// Places the picture into area, its pixels square, sized as scaling asks (Auto: as large
    /// as it fits, centred; its own size is a point a pixel); turned a quarter left (its top to
    /// the left) when it is wider than high and the area higher than wide, or the other way
    /// round.
    void placeInto(const SheetArea& area, PageScaling scaling = PageScaling::Auto);
    /// True when placeInto turned the picture.
    bool turned() const;

    int pageCount() const override { return 1; }
    void renderBand(int index, int firstLine, int lineCount, int width, int xDpi, int yDpi,
                    std::vector<std::uint8_t>& grey) const override;

private:
    struct Image;
    explicit PngPicture(std::unique_ptr<Image> image);
    /// Where the picture goes in the area.
    Placement placement() const;

    std::unique_ptr<Image> image_;
    SheetArea area_;  // where placeInto places the picture
    PageScaling scaling_ = PageScaling::Auto;
    // The band's image, white between bands (drawGreyBand), kept from band to band.
    mutable std::vector<std::uint8_t> band_;
};

}  // namespace glypho
