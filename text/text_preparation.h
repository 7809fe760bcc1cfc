// SPDX-License-Identifier: GPL-3.0-or-later
// Text preparation: turns a plain-text job in any character set into the VISCII document that
// glypho prints (CR LF line ends, a form feed at every page end, lines no longer than the page).
// Text in another character set is converted to VISCII first; VISCII text passes through with
// only the line rules. For the charset Auto the text's first bytes say which it is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/charset_names.h"
#include "text/line_shaper.h"
#include "text/viscii_converter.h"

namespace glypho {

class TextPreparer {
public:
    /// A preparer for text in charset (Auto, one of kLegacyCharsets or an iconv name; VISCII
    /// passes through); nullptr when the character set is unknown.
    static std::unique_ptr<TextPreparer> create(std::string_view charset, PageLayout layout);
    /// Whether create knows charset.
    static bool knows(std::string_view charset) { return create(charset, {}) != nullptr; }

    /// Prepares the next piece of the text and appends the document's bytes to out. Memory stays
    /// bounded however long the text or its lines are; for Auto, the first kDetectionSample
    /// bytes are kept until the charset is known.
    void prepare(std::string_view text, std::string& out);
    /// Ends the text and appends what was still kept.
    void finish(std::string& out);
    /// The characters replaced by "?" so far: characters VISCII cannot show, invalid sequences,
    /// and the byte 1A.
    std::uint64_t replaced() const;
    /// The characters VISCII has not that printed as their near form so far (a dash as "-").
    std::uint64_t approximated() const;
    /// The charset the text is read in: the one given, or for Auto the one found (empty until
    /// it is found).
    const std::string& charset() const { return charset_; }
    /// For Auto, why the charset found was chosen; empty otherwise.
    const std::string& detection() const { return detection_; }

private:
    TextPreparer(std::string charset, std::unique_ptr<VisciiConverter> converter,
                 PageLayout layout);
    void detect(bool complete, std::string& out);
    void convert(std::string_view text, std::string& out);

    std::string charset_;
    std::string detection_;
    bool detecting_ = false;
    std::string sample_;  // what Auto has read before the charset is known
    std::unique_ptr<VisciiConverter> converter_;  // nullptr: the text is VISCII already
    LineShaper shaper_;
    std::string viscii_;
};

}  // namespace glypho
