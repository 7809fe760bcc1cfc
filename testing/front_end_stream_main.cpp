// SPDX-License-Identifier: GPL-3.0-or-later
// front_end_stream FORMAT: glypho's printer stream for FORMAT on standard input, as a front end
// sends it on standard output; for the end-to-end tests that compare the front ends' bytes with
// glypho's.
#include <iostream>
#include <iterator>
#include <string>

#include "base/format_names.h"
#include "testing/front_end_stream.h"

int main(int argc, char** argv) {
    glypho::PrinterFormat format =
        argc == 2 ? glypho::printerFormatNamed(argv[1]) : glypho::PrinterFormat::None;
    if (format == glypho::PrinterFormat::None) {
        std::cerr << "usage: front_end_stream HPLASER|EPSONLX|EPSONLQ|IBMPRO < STREAM\n";
        return 2;
    }
    std::string stream(std::istreambuf_iterator<char>(std::cin), {});
    std::cout << glypho::frontEndStream(stream, format);
    return std::cout.flush() ? 0 : 1;
}
