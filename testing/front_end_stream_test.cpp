// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/front_end_stream.h"

#include <gtest/gtest.h>

#include "testing/printer_bytes.h"

namespace glypho {
namespace {

// Compares whole printer streams: each row of the table pairs a glypho stream and a format with
// the exact bytes frontEndStream must return. The streams are built pass by pass, so a mismatch
// shows in the glyph bytes, the prefixes or the split. The A's cells hold neither 09 nor 1A, so
// next to them only the other cell can force a split.
const std::string kA = hex("00 03 07 0C 0C 07 03 00");
const std::string kALower = hex("00 F0 F0 80 80 F0 F0 00");

// A split byte is shared between two prints that add up on paper: 01 then 08 make the zero's 09,
// and 02 then 18 make 1A.
TEST(FrontEndStream, NinePinFormatsRedrawTheZeroAndSplitOnlyWhereBytesNeedIt) {
    // With 8 columns a prefix is 5 bytes, so a whole pass is 5 + 8 + 2 = 15 bytes, the length cut
    // off for zeroUpper.
    const std::string lx = normalPrefix(8), wide = widePrefix(8), two = normalPrefix(16);
    // The DOS zero's upper pass, split, without its lower pass.
    const std::string zeroUpper = zeroLine(lx).substr(0, zeroLine(lx).size() - 15);
    struct Case {
        const char* what;
        PrinterFormat format;
        // Input and expected output, in that order.
        std::string glypho, frontEnd;
    } const cases[] = {
        {"the line 0", PrinterFormat::EpsonLx, LX_INIT + zeroLine(lx) + FF,
         LX_INIT + ninePinZeroLine(lx) + FF},
        {"IBMPRO, wide prefix", PrinterFormat::IbmPro, zeroLine(wide) + PAGE_END,
         ninePinZeroLine(wide) + PAGE_END},
        {"A then 0: only the zero's cell changes", PrinterFormat::EpsonLx,
         firstPrint(two, kA + hex("00 07 0F 08 01 0B 0F 07")) +
             pass(two, std::string(12, '\0') + hex("08 00 00 00")) +
             pass(two, kALower + DOS_ZERO_LOWER),
         pass(two, kA + NINE_PIN_ZERO_UPPER) + pass(two, kALower + NINE_PIN_ZERO_LOWER)},
        {"a pass that splits for another byte (1A) still splits", PrinterFormat::EpsonLx,
         firstPrint(two, hex("00 02 00 00 00 00 00 00 00 07 0F 08 01 0B 0F 07")) +
             pass(two, hex("00 18 00 00 00 00 00 00 00 00 00 00 08 00 00 00")) +
             pass(two, kALower + DOS_ZERO_LOWER),
         firstPrint(two, hex("00 02 00 00 00 00 00 00") + NINE_PIN_ZERO_UPPER) +
             pass(two, hex("00 18 00 00 00 00 00 00") + std::string(8, '\0')) +
             pass(two, kALower + NINE_PIN_ZERO_LOWER)},
        {"a zero's upper half over another lower half is no zero", PrinterFormat::EpsonLx,
         zeroUpper + pass(lx, kALower), zeroUpper + pass(lx, kALower)},
        {"EPSONLQ keeps the DOS zero", PrinterFormat::EpsonLq, LQ_INIT + zeroLine(lx) + FF,
         LQ_INIT + zeroLine(lx) + FF},
        {"HPLASER as it is", PrinterFormat::HpLaser, zeroLine(lx), zeroLine(lx)},
    };
    for (const Case& c : cases) EXPECT_EQ(frontEndStream(c.glypho, c.format), c.frontEnd) << c.what;
}

}  // namespace
}  // namespace glypho
