// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the raster lines of a print job (1-bit, or grey and colour dithered to black dots) into
// the printer stream of a glypho format: the dot-matrix formats as bit-image passes, HPLASER as
// PCL raster graphics. The steps come in the order of a raster job: startJob, then per page
// startPage, writeLine for its lines and endPage, last endJob. The bytes go to a DeviceStream;
// nothing here ends the process, so a server can abort the one job and go on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_settings.h"
#include "platform/device.h"
#include "raster/dither.h"
#include "raster/raster_page.h"

namespace glypho {

class RasterEncoder {
public:
    virtual ~RasterEncoder() = default;

    /// Sends the job's start sequence.
    RasterStatus startJob();
    /// Checks the page and sends its start sequence. BadPage when the depth is not 1, 8 or 24
    /// bits, the size is empty or does not fit the line length, or the format does not print at
    /// the page's resolution. Grey and colour pages are dithered to black dots as they come.
    RasterStatus startPage(const RasterPage& page);
    /// Takes line y of the page: every line comes, in order, 0 first. BadLine when line does not
    /// hold exactly the page's bytes per line, or y is not the next line.
    RasterStatus writeLine(int y, std::span<const std::uint8_t> line);
    /// Prints what is left of the page and ends it. BadLine when lines are missing: a raster cut
    /// short is damaged, not a page with a blank end.
    RasterStatus endPage();
    /// Ends the job and hands the last bytes to the device.
    RasterStatus endJob();

    /// Why the last step failed, as one line for the job's log; empty while all went well.
    const std::string& failure() const { return failure_; }

protected:
    explicit RasterEncoder(DeviceStream& device) : device_(device) {}

    /// The resolutions the format prints raster at.
    virtual std::span<const RasterResolution> resolutions() const = 0;
    /// The diameter of a printed dot, in inches; 0 for dots that keep within their cell. Grey
    /// is dithered for dots of this size.
    virtual double dotDiameterInches() const { return 0; }
    /// The format's part of each step. Rows reach putRow cut to the printable part of the page,
    /// with 1 for a black dot and the bits beyond the printable width zero.
    virtual void beginJob() = 0;
    virtual void beginPage() = 0;
    virtual void putRow(const std::uint8_t* row) = 0;
    virtual void finishPage() = 0;
    virtual void finishJob() = 0;

    /// The page in print, and the size of the rows that putRow receives.
    const RasterPage& page() const { return page_; }
    int rowWidth() const { return rowWidth_; }
    int rowBytes() const { return (rowWidth_ + 7) / 8; }

    /// Adds bytes to the printer stream; they reach the device by blocks.
    void send(const std::uint8_t* bytes, std::size_t count);
    void send(std::string_view bytes);

private:
    enum class Place { Idle, InJob, InPage };

    RasterStatus fail(RasterStatus status, std::string reason);
    RasterStatus checkPage(const RasterPage& page);
    void putLine(const std::uint8_t* line);
    void cutBits(const std::uint8_t* line);
    void ditherTones(const std::uint8_t* line);
    RasterStatus flush();

    DeviceStream& device_;
    Place place_ = Place::Idle;
    RasterPage page_;
    int rowWidth_ = 0;
    int nextLine_ = 0;
    std::vector<std::uint8_t> row_;
    std::vector<std::uint8_t> tones_;  // the darkness of each printable dot of a colour line
    std::unique_ptr<Dither> dither_;
    std::vector<std::uint8_t> output_;
    RasterStatus status_ = RasterStatus::Ok;
    std::string failure_;
};

/// The encoder of a format; nullptr for TEXT, which prints no raster.
std::unique_ptr<RasterEncoder> createRasterEncoder(PrinterFormat format, DeviceStream& device);

/// The resolutions a format prints raster at, a square one first (Apple raster knows no other);
/// empty for TEXT.
std::span<const RasterResolution> rasterResolutions(PrinterFormat format);

/// How finely a job asks to be printed.
enum class RasterQuality { Draft, Normal, High };

/// The resolutions that a format's print qualities choose from, each one of rasterResolutions:
/// draft the first, normal the one at count / 2, high the last. Empty for TEXT.
///   EPSONLQ 60x60, 120x60, 180x180, 360x180
///   EPSONLX 60x72, 72x72, 120x72, 240x216
///   IBMPRO  60x72, 72x72, 120x72, 240x72
///   HPLASER 150, 300, 600
std::span<const RasterResolution> qualityResolutions(PrinterFormat format);

/// The resolution that prints a format at a quality, from qualityResolutions; {0, 0} for TEXT.
RasterResolution rasterResolutionFor(PrinterFormat format, RasterQuality quality);

}  // namespace glypho
