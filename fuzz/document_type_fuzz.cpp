// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the printer application's document-type sniffing: the input is the first bytes
// of a document sent as application/octet-stream. What must hold:
// - text that utf8proc reads as UTF-8, with tabs, line ends and form feeds its only control
//   characters, is "text/plain", also when its last character is cut;
// - "text/plain" never holds another control character, DEL, or a byte that starts no UTF-8
//   character (80 to C1, F5 to FF) where a character starts;
// - every beginning of a text header is text too (the server reads as many bytes as it has).
#include <utf8proc.h>

#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "printer_app/document_type.h"

namespace glypho::fuzz {
namespace {

bool isText(const std::uint8_t* data, std::size_t size) {
    const char* type = typeOfDocument(data, size, nullptr);
    return type != nullptr && std::strcmp(type, "text/plain") == 0;
}

bool allowedControl(utf8proc_int32_t c) {
    return c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Whether the bytes begin a UTF-8 character that they do not finish: a lead byte and fewer
// continuation bytes than it calls for.
bool cutCharacter(const std::uint8_t* data, std::size_t size) {
    const std::size_t needs = data[0] >= 0xC2 && data[0] <= 0xDF   ? 2
                              : data[0] >= 0xE0 && data[0] <= 0xEF ? 3
                              : data[0] >= 0xF0 && data[0] <= 0xF4 ? 4
                                                                   : 0;
    if (size >= needs) return false;
    for (std::size_t i = 1; i < size; ++i)
        if ((data[i] & 0xC0) != 0x80) return false;
    return true;
}

// Whether utf8proc reads the bytes as text of allowed characters, the last one perhaps cut.
bool readsAsText(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    while (at < size) {
        utf8proc_int32_t c = 0;
        const utf8proc_ssize_t length =
            utf8proc_iterate(data + at, utf8proc_ssize_t(size - at), &c);
        if (length < 0) return cutCharacter(data + at, size - at);
        if ((c < 0x20 && !allowedControl(c)) || c == 0x7F) return false;
        at += std::size_t(length);
    }
    return true;
}

// Whether a character start of the text holds a byte that starts none.
bool startsBadly(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    while (at < size) {
        const std::uint8_t lead = data[at];
        if ((lead < 0x20 && !allowedControl(lead)) || lead == 0x7F) return true;
        if ((lead >= 0x80 && lead <= 0xC1) || lead >= 0xF5) return true;
        at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    return false;
}

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho::fuzz;
    const bool text = isText(data, size);
    if (size > 0 && readsAsText(data, size))
        require(text, "UTF-8 text of allowed characters is text/plain");
    if (!text) return 0;
    require(!startsBadly(data, size), "text/plain holds no control code nor a bad lead byte");
    for (std::size_t cut = 1; cut < size; cut += 1 + cut / 4)
        require(isText(data, cut), "every beginning of a text header is text");
    return 0;
}
