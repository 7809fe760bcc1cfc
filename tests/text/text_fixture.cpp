// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' Vietnamese sentences as files, for the end-to-end tests of the programs that print
// text: "glypho_text_fixture CHARSET" writes them, one a line (LF), in that charset (UTF-8, or
// one of the encodings the tests' table holds); "glypho_text_fixture list" names those charsets.
#include <cstdio>
#include <string_view>

#include "testing/vietnamese_sentences.h"

int main(int argc, char** argv) {
    using namespace glypho::testing;
    std::string_view wanted = argc == 2 ? argv[1] : "";
    if (wanted == "list") {
        for (const auto& encoded : kEncodedSentences) std::printf("%s\n", encoded.charset.data());
        return 0;
    }
    auto write = [](const std::string_view (&sentences)[std::size(kSentences)]) {
        for (std::string_view sentence : sentences)
            std::printf("%.*s\n", static_cast<int>(sentence.size()), sentence.data());
        return 0;
    };
    if (wanted == "UTF-8") return write(kSentences);
    for (const auto& encoded : kEncodedSentences)
        if (encoded.charset == wanted) return write(encoded.sentences);
    std::fprintf(stderr, "usage: glypho_text_fixture list | UTF-8 | CHARSET\n");
    return 2;
}
