// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/text_preparation.h"

namespace glypho {

// Chains two stages for each piece of text, conversion into viscii_ and then line shaping into
// out, with VISCII text going straight to the second.
std::unique_ptr<TextPreparer> TextPreparer::create(std::string_view charset, PageLayout layout) {
    std::unique_ptr<VisciiConverter> converter;
    if (!isVisciiCharset(charset)) {
        converter = VisciiConverter::open(charset);
        if (converter == nullptr) return nullptr;
    }
    return std::unique_ptr<TextPreparer>(new TextPreparer(std::move(converter), layout));
}

TextPreparer::TextPreparer(std::unique_ptr<VisciiConverter> converter, PageLayout layout)
    : converter_(std::move(converter)), shaper_(layout) {}

void TextPreparer::prepare(std::string_view text, std::string& out) {
    if (converter_ == nullptr) {
        shaper_.shape(text, out);
        return;
    }
    // The converter appends, so bytes left from the last piece would be shaped twice.
    viscii_.clear();
    converter_->convert(text, viscii_);
    shaper_.shape(viscii_, out);
}

void TextPreparer::finish(std::string& out) {
    // The converter finishes first: the characters it kept back must reach the shaper before that
    // closes the last line.
    if (converter_ != nullptr) {
        viscii_.clear();
        converter_->finish(viscii_);
        shaper_.shape(viscii_, out);
    }
    shaper_.finish(out);
}

std::uint64_t TextPreparer::replaced() const {
    return shaper_.replaced() + (converter_ != nullptr ? converter_->replaced() : 0);
}

}  // namespace glypho
