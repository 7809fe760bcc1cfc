// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' Vietnamese sentences as files, for the end-to-end tests of the programs that print
// text: "glypho_text_fixture CHARSET [N]" writes them (or only the Nth, from 0), one a line
// (LF), in that charset (UTF-8, or one of the encodings the tests' table holds);
// "glypho_text_fixture list" names those charsets.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "testing/vietnamese_sentences.h"

int main(int argc, char** argv) {
    using namespace glypho::testing;
    std::string_view wanted = argc == 2 || argc == 3 ? argv[1] : "";
    long only = argc == 3 ? std::strtol(argv[2], nullptr, 10) : -1;
    if (wanted == "list") {
        for (const auto& encoded : kEncodedSentences) std::printf("%s\n", encoded.charset.data());
        return 0;
    }
    auto write = [only](const std::string_view (&sentences)[std::size(kSentences)]) {
        for (long i = 0; i < static_cast<long>(std::size(sentences)); ++i) {
            if (only >= 0 && i != only) continue;
            std::printf("%.*s\n", static_cast<int>(sentences[i].size()), sentences[i].data());
        }
        return 0;
    };
    if (wanted == "UTF-8") return write(kSentences);
    for (const auto& encoded : kEncodedSentences)
        if (encoded.charset == wanted) return write(encoded.sentences);
    std::fprintf(stderr, "usage: glypho_text_fixture list | UTF-8 [N] | CHARSET [N]\n");
    return 2;
}
