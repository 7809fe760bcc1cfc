// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/stream_format.h"

namespace glypho::preview {

namespace {
// Judges a stream by its first two to four bytes alone, without following its commands.
constexpr std::uint8_t kEsc = 0x1B;
}

std::optional<StreamFormat> tellFormat(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty() || bytes[0] != kEsc) return StreamFormat::Text;
    // A lone ESC could begin either printer format, so none is named.
    if (bytes.size() < 2) return std::nullopt;
    switch (bytes[1]) {
        case '@':
            return StreamFormat::DotMatrix;
        case '*':
        case '(':
        case ')':
        case 'E':
            return StreamFormat::Pcl;
        default:
            return std::nullopt;
    }
}

Head tellHead(const std::vector<std::uint8_t>& bytes) {
    // The size test comes first so that a shorter stream is never read past its end.
    const bool twentyFour = bytes.size() >= 4 && bytes[0] == kEsc && bytes[1] == '@' &&
                            bytes[2] == kEsc && bytes[3] == '0';
    return twentyFour ? Head::TwentyFourPin : Head::NinePin;
}

}  // namespace glypho::preview
