// SPDX-License-Identifier: GPL-3.0-or-later
// Raster for the dot-matrix formats (EPSONLX, EPSONLQ, IBMPRO): the page goes down in bands as
// tall as the head prints at once, each band as one bit-image pass or a few that interleave,
// and the paper moves by exactly the height of a band, so that the bands abut: no dot row is
// printed twice and none is left out.
//
// Format notes (Epson ESC/P and IBM Proprinter):
// - ESC @ resets the printer; the job starts and ends with it.
// - ESC 3 n sets the line spacing to n/216 inch on a 9-pin printer (Epson and Proprinter) and
//   to n/180 inch on a 24-pin one; ESC J n feeds the paper n of the same units at once. ESC 3 24
//   is one band in every mode: 8 rows of 1/72 inch on the 9-pin head, 8 rows of 1/60 inch (every
//   third wire) or 24 of 1/180 inch on the 24-pin head, 24 rows of 1/216 inch (three passes of
//   8 wires, 1/216 inch apart) on the 9-pin Epson. glypho's text passes (7/72 and 1/8 inch line
//   spacing) overlap by a dot row; raster must not.
// - ESC K, ESC L and ESC Z (both printers) and ESC * m (Epson) take nL + 256 nH columns, bit 7
//   the top dot: one byte a column in the 8-dot modes, three (top to bottom) in the 24-dot
//   modes ESC * 39 (180 dpi) and ESC * 40 (360 dpi). ESC K is 60 dots per inch, ESC L 120,
//   ESC Z 240; on the 24-pin head ESC * 0 is 60 and ESC * 1 is 120.
// - At 240 dpi on the 9-pin head and 360 dpi on the 24-pin head a wire cannot fire in two
//   neighbouring columns: such a band goes as two passes over the same rows, the even columns
//   and then the odd ones, with only CR between them. Each pass is sent at half the density
//   (ESC L, ESC * 39), where neighbours are allowed, so that it carries only its own columns;
//   the odd pass starts with one blank column of the full density (ESC Z, ESC * 40), which
//   moves the head by half a column of its own.
// - Passes that print over the same rows or between each other's rows must line up: those
//   resolutions print in one direction (ESC U 1). The bands of a single pass abut and print
//   both ways, as fast as the head goes.
// - Square dots matter: Apple raster (URF) knows only square resolutions, and the printer
//   application's server hands the lines on at the printer's one resolution. The 9-pin formats
//   print 72x72 with ESC L, every raster column drawn as the 120 dpi column under its left edge
//   (columns 5 for 3), so no dot is lost and the page keeps its width.
// - CR ends a pass. The paper moves only before something is printed: LF for each whole band,
//   ESC J for the rest; blank bands at the page end are not fed at all, and FF ends the page.
// - Blank columns cost next to nothing: trailing ones are not sent, and leading ones and long
//   stretches between inked ones are skipped, ending one bit-image command and starting
//   another, with ESC $ nL nH (Epson: the head to (nL + 256 nH)/60 inch from the left margin)
//   or, on the Proprinter, with spaces of 1/10 inch, wherever that sends fewer bytes. The head
//   starts at its left margin, which is the page's originX; dots beyond the printer's right
//   margin are its own to drop.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "raster/raster_encoder.h"

namespace glypho {

class DotMatrixRaster : public RasterEncoder {
public:
    /// format: EPSONLX, EPSONLQ or IBMPRO.
    DotMatrixRaster(PrinterFormat format, DeviceStream& device);

    /// The resolutions of the format, the square one first: 9-pin 72x72, 120x72, 60x72 and
    /// 240x72, the Epson also 240x216; 24-pin 60x60, 120x60, 180x180 and 360x180.
    static std::span<const RasterResolution> resolutionsOf(PrinterFormat format);

    /// How one resolution is printed.
    struct Mode {
        RasterResolution resolution;
        std::string_view command;           // the bit-image command before nL nH
        int commandDpi;                     // its columns per inch
        int wires;                          // dots in a column: 8 or 24
        int interleave;                     // passes down a band, each a row further: 1 or 3
        bool alternateColumns;              // each pass goes as two, even columns then odd
        std::string_view halfCommand = {};  // for those two: half the density, neighbours allowed
    };

protected:
    std::span<const RasterResolution> resolutions() const override;
    double dotDiameterInches() const override;
    void beginJob() override;
    void beginPage() override;
    void putRow(const std::uint8_t* row) override;
    void finishPage() override;
    void finishJob() override;

private:
    int bandRows() const { return mode_.wires * mode_.interleave; }
    void printBand();
    void printPass(int firstRow, int parity);
    int columnDots(int column, int firstRow, int wire) const;
    void transposeBand(int firstRow, int parity);
    bool inked(int column, int perColumn) const;
    void feedTo(int at);
    struct Skip {
        int landing;  // the column the head stands at after the move
        int cost;     // the bytes of the move and of the blank columns left to send
    };
    Skip planSkip(int from, int to, int perColumn) const;
    int skipTo(int from, int to, int perColumn);

    PrinterFormat format_;
    Mode mode_{};
    bool oneDirection_ = false;
    int passDpi_ = 0;  // the columns per inch of the pass in print
    std::vector<std::uint8_t> band_;
    int bandRows_ = 0;  // rows of the band received so far
    int bandTop_ = 0;   // the band's top, in the units of ESC 3 and ESC J, from the page's top
    int headAt_ = 0;    // where the paper stands under the head, in the same units
    std::vector<std::uint8_t> pass_;
};

}  // namespace glypho
