// SPDX-License-Identifier: GPL-3.0-or-later
// The VISCII of UTF-8 text as iconv writes it, independent of glypho's converter, for the tests
// of text preparation: what a text should print as.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace glypho::testing {

/// VISCII of utf8, "?" for each character VISCII lacks.
inline std::string visciiOf(std::string_view utf8) {
    iconv_t toViscii = iconv_open("VISCII", "UTF-8");
    std::string in(utf8), out(utf8.size(), '\0');
    char* inAt = in.data();
    char* outAt = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    while (iconv(toViscii, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1)) {
        *outAt++ = '?';
        --outLeft;
        do {
            ++inAt;
            --inLeft;
        } while (inLeft > 0 && (static_cast<unsigned char>(*inAt) & 0xC0) == 0x80);
    }
    iconv_close(toViscii);
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace glypho::testing
