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
    auto at = [&](std::size_t i) { return i < bytes.size() ? bytes[i] : 0; };
    if (at(0) != kEsc || at(1) != '@' || at(2) != kEsc) return Head::NinePin;
    if (at(3) == '0') return Head::TwentyFourPin;
    if (at(3) != '3') return Head::NinePin;
    // A raster job: its first bit image tells, ESC * on the 24-pin head, ESC K, L or Z on the
    // 9-pin ones. The commands before it are paper and head moves.
    for (std::size_t i = 5; i < bytes.size();) {
        if (bytes[i] != kEsc) {
            ++i;
            continue;
        }
        switch (at(i + 1)) {
            case '*':
                return Head::TwentyFourPin;
            case 'J':
            case 'U':
            case '3':
                i += 3;
                break;
            case '$':
                i += 4;
                break;
            default:
                return Head::NinePin;
        }
    }
    return Head::NinePin;
}

}  // namespace glypho::preview
