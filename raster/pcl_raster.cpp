// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/pcl_raster.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "raster/pcl_compression.h"

namespace glypho {
namespace {

// The literal is split because \x1B takes in the hex digits that follow, and E is one; the & and *
// of the other sequences end it by themselves.
constexpr std::string_view kReset =
    "\x1B"
    "E";
constexpr std::string_view kTopMarginZero = "\x1B&l0E";
constexpr std::string_view kCursorToTop = "\x1B*p0Y";
constexpr std::string_view kStartAtLeftEdge = "\x1B*r0A";
constexpr std::string_view kEndRaster = "\x1B*rC";
constexpr std::string_view kPageEnd = "\f";

constexpr int kPackBits = 2;
constexpr int kDeltaRow = 3;
// What a change of mode costs: ESC * b # M.
constexpr std::size_t kModeChange = 5;

// The page size command's codes (ESC & l # A); 0 sends none.
int pageSizeCode(std::optional<Paper> paper) {
    if (!paper) return 0;
    return *paper == Paper::A4 ? 26 : 2;
}

// The bytes of a row up to its last inked one; 0 for a blank row. Eight bytes at a time from
// the end, since most rows of a page are blank and the others end in the right margin.
std::size_t inkedLength(std::span<const std::uint8_t> row) {
    std::size_t end = row.size();
    for (; end >= 8; end -= 8) {
        std::uint64_t eight;
        std::memcpy(&eight, row.data() + end - 8, sizeof eight);
        if (eight != 0) break;
    }
    while (end > 0 && row[end - 1] == 0) --end;
    return end;
}

}  // namespace

// Built in place: every row sends one or two, at 6600 rows a page at 600 dpi.
void PclRaster::sendCommand(const char* prefix, long value, char final) {
    char command[32];
    const std::size_t length = std::strlen(prefix);
    std::memcpy(command, prefix, length);
    char* end = std::to_chars(command + length, command + sizeof command - 1, value).ptr;
    *end++ = final;
    send(std::string_view(command, static_cast<std::size_t>(end - command)));
}

void PclRaster::beginJob() {
    send(kReset);
}

void PclRaster::beginPage() {
    if (int code = pageSizeCode(page().paper); code != 0) sendCommand("\x1B&l", code, 'A');
    send(kTopMarginZero);
    send(kCursorToTop);
    sendCommand("\x1B*t", page().xDpi, 'R');
    sendCommand("\x1B*r", rowWidth(), 'S');
    send(kStartAtLeftEdge);
    // 0 is neither mode, so the first row with ink adds kModeChange to both costs and sends its
    // mode.
    mode_ = 0;
    blankRows_ = 0;
    seed_.assign(rowBytes(), 0);
}

// A blank row is counted and skipped; the others go in the mode that sends fewer bytes, a
// change of mode counted in, the mode in force kept at a tie.
void PclRaster::putRow(const std::uint8_t* row) {
    std::span<const std::uint8_t> whole(row, rowBytes());
    const std::size_t length = inkedLength(whole);
    if (length == 0) {
        ++blankRows_;
        return;
    }
    if (blankRows_ > 0) {
        sendCommand("\x1B*b", blankRows_, 'Y');
        std::fill(seed_.begin(), seed_.end(), 0);
        blankRows_ = 0;
    }
    // The shorter of the two compressions goes out, counting a change of mode, packbits on a tie
    // unless the printer is in delta row already. Packbits is made only as far as it may win.
    delta_.clear();
    appendDeltaRow(whole, seed_, delta_);
    const std::size_t deltaCost = delta_.size() + (mode_ == kDeltaRow ? 0 : kModeChange);
    const std::size_t packedChange = mode_ == kPackBits ? 0 : kModeChange;
    // Packbits wins at a cost below this: deltaCost, or one more when a tie goes to it.
    const std::size_t packedBelow = deltaCost + (mode_ == kDeltaRow ? 0 : 1);
    packed_.clear();
    const bool packs = packedBelow > packedChange &&
                       appendPackBits(whole.first(length), packed_, packedBelow - packedChange - 1);
    const int mode = packs ? kPackBits : kDeltaRow;
    if (mode != mode_) sendCommand("\x1B*b", mode, 'M');
    mode_ = mode;
    const std::vector<std::uint8_t>& data = mode == kPackBits ? packed_ : delta_;
    sendCommand("\x1B*b", static_cast<long>(data.size()), 'W');
    send(data.data(), data.size());
    std::copy(whole.begin(), whole.end(), seed_.begin());
}

void PclRaster::finishPage() {
    send(kEndRaster);
    send(kPageEnd);
}

void PclRaster::finishJob() {
    send(kReset);
}

}  // namespace glypho
