// SPDX-License-Identifier: GPL-3.0-or-later
// Decoders of the Vietnamese encodings that iconv does not know: the font encodings TCVN3 (ABC),
// VNI and VPS, and the mnemonic ASCII convention VIQR. Each turns its bytes into UTF-8 in which a
// letter may still be a base letter followed by combining marks, as VNI and VIQR write it; the
// VISCII converter composes them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace glypho {

class LegacyDecoder {
public:
    virtual ~LegacyDecoder() = default;
    /// Decodes the next piece of the input and appends its UTF-8 to out. A byte the encoding
    /// does not define becomes U+FFFD. A decoder may keep the last letter back for a mark in
    /// the next piece.
    virtual void decode(std::string_view input, std::string& out) = 0;
    /// Ends the input: appends what was kept back.
    virtual void finish(std::string& out) = 0;
};

/// The names glypho decodes itself, as charsetNamed spells them.
inline constexpr std::string_view kLegacyCharsets[] = {"TCVN3", "VNI", "VPS", "VIQR"};

/// A decoder for one of kLegacyCharsets (any letter case); nullptr for any other name.
std::unique_ptr<LegacyDecoder> openLegacyDecoder(std::string_view charset);

}  // namespace glypho
