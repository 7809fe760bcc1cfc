// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/laser_page.h"

#include <cmath>

namespace glypho::preview {

// The first baseline lies three quarters of a line below the top margin: 37.5 dots, which the
// printer rounds up, so that the first line of a reset page stands on row 188.
int LaserPage::baseline(int line) const {
    return topMargin + (lineHeight * 3 + 3) / 4 + line * lineHeight;
}

LaserPage laserPage(Paper paper) {
    const int lineHeight = kLaserDpi / 6;
    const int topMargin = kLaserDpi / 2;
    const int pageDots = int(std::lround(paperSize(paper).heightInches * kLaserDpi));
    return {paper == Paper::A4 ? 71 : 75, topMargin, lineHeight,
            (pageDots - kLaserDpi) / lineHeight};
}

}  // namespace glypho::preview
