// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the encoding of a Vietnamese text from its bytes, for the charset choice Auto: valid
// UTF-8 is UTF-8; otherwise each 8-bit encoding glypho reads decodes the text, and the one whose
// text reads most like Vietnamese wins; 8-bit text that is Vietnamese in none is Windows-1252.
// A text in ASCII is UTF-8 unless it reads as VIQR.
#pragma once

#include <string>
#include <string_view>

namespace glypho {

/// How many bytes of a text the detection reads; the rest of the text is not looked at.
inline constexpr std::size_t kDetectionSample = 64 * 1024;

struct DetectedCharset {
    std::string charset;  // as charsetNamed spells it: "UTF-8", "VNI", ...
    std::string reason;   // one line for the job's log: why this one
};

/// The encoding of a text from its first bytes (at most kDetectionSample are read). complete
/// says the sample is the whole text: otherwise a UTF-8 sequence cut at its end is no fault.
DetectedCharset detectCharset(std::string_view sample, bool complete);

/// How Vietnamese a text reads, for the detection and its tests: every word that is a known
/// syllable counts for it, a word that is well formed Vietnamese less, and letters that cannot
/// be Vietnamese, undefined bytes and stray control codes against it. text is UTF-8 (NFC).
double vietnameseScore(std::string_view text);

}  // namespace glypho
