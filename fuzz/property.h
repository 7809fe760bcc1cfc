// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzz targets' one check: a property that does not hold prints what was expected and
// aborts, which libFuzzer reports as a crash and saves the input that shows it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace glypho::fuzz {

inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property does not hold: %s\n", property);
    std::abort();
}

}  // namespace glypho::fuzz
