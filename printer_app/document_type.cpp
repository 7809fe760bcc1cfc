// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/document_type.h"

namespace glypho {
namespace {

bool isTextControl(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The bytes of the UTF-8 character that lead starts (2 to 4), or 0 when lead starts none.
int sequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

const char* typeOfDocument(const unsigned char* header, std::size_t size, void*) {
    if (size == 0) return nullptr;
    std::size_t at = 0;
    while (at < size) {
        unsigned char c = header[at];
        if (c < 0x80) {
            if ((c < 0x20 && !isTextControl(c)) || c == 0x7F) return nullptr;
            ++at;
            continue;
        }
        int length = sequenceLength(c);
        if (length == 0) return nullptr;
        for (int i = 1; i < length; ++i) {
            if (at + i == size) return "text/plain";  // cut by the header's end
            if ((header[at + i] & 0xC0) != 0x80) return nullptr;
        }
        at += length;
    }
    return "text/plain";
}

}  // namespace glypho
