// SPDX-License-Identifier: GPL-3.0-or-later
// glypho_explode_file IMAGE OUTPUT: runs glypho's explode decoder on a file, for the cross-check
// against another implementation of the implode format. Exits 0 when the image decoded, else
// with the decoder's result code.
#include <cstdio>

#include "output/explode.h"

namespace {

std::FILE* input = nullptr;
std::FILE* output = nullptr;

std::uint16_t readImage(std::uint8_t* buffer, std::uint16_t& requested) {
    return static_cast<std::uint16_t>(std::fread(buffer, 1, requested, input));
}

std::uint16_t writeOutput(std::uint8_t* buffer, std::uint16_t& count) {
    return static_cast<std::uint16_t>(std::fwrite(buffer, 1, count, output));
}

glypho::ExplodeWorkArea workArea;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: glypho_explode_file IMAGE OUTPUT\n");
        return 100;
    }
    input = std::fopen(argv[1], "rb");
    output = std::fopen(argv[2], "wb");
    if (input == nullptr || output == nullptr) {
        std::fprintf(stderr, "glypho_explode_file: cannot open %s or %s\n", argv[1], argv[2]);
        return 100;
    }
    int result = glypho::explode(readImage, writeOutput, workArea);
    if (std::fclose(output) != 0) return 100;
    return result;
}
