// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/text_preparation.h"

#include "base/text_case.h"
#include "text/charset_detection.h"

namespace glypho {

// Turns text arriving in pieces into the shaped document: bytes are converted to VISCII, unless
// they are in it already, and then pass through LineShaper. With kAutoCharset, prepare only
// collects a sample until it reaches kDetectionSample or finish is called; detect then settles the
// charset and sends the sample on. finish comes last, since it flushes what the stages hold back.
// A charset that cannot be opened gives nullptr.
std::unique_ptr<TextPreparer> TextPreparer::create(std::string_view charset, PageLayout layout) {
    if (sameName(charset, kAutoCharset))
        return std::unique_ptr<TextPreparer>(new TextPreparer({}, nullptr, layout));
    std::unique_ptr<VisciiConverter> converter;
    if (!isVisciiCharset(charset)) {
        converter = VisciiConverter::open(charset);
        if (converter == nullptr) return nullptr;
    }
    return std::unique_ptr<TextPreparer>(
        new TextPreparer(std::string(charset), std::move(converter), layout));
}

// An empty charset means it is still to be detected; a named one with a null converter means the
// text is already VISCII.
TextPreparer::TextPreparer(std::string charset, std::unique_ptr<VisciiConverter> converter,
                           PageLayout layout)
    : charset_(std::move(charset)),
      detecting_(charset_.empty()),
      converter_(std::move(converter)),
      shaper_(layout) {}

// Finds the charset from the sample kept so far and prepares the sample in it.
void TextPreparer::detect(bool complete, std::string& out) {
    DetectedCharset found = detectCharset(sample_, complete);
    charset_ = found.charset;
    detection_ = found.reason;
    detecting_ = false;
    if (!isVisciiCharset(charset_)) converter_ = VisciiConverter::open(charset_);
    // Converts the whole sample, including what the last piece brought beyond the bytes that
    // detection reads.
    convert(sample_, out);
    sample_ = std::string();
}

void TextPreparer::convert(std::string_view text, std::string& out) {
    if (converter_ == nullptr) {
        shaper_.shape(text, out);
        return;
    }
    viscii_.clear();
    converter_->convert(text, viscii_);
    shaper_.shape(viscii_, out);
}

void TextPreparer::prepare(std::string_view text, std::string& out) {
    if (!detecting_) {
        convert(text, out);
        return;
    }
    sample_.append(text);
    if (sample_.size() >= kDetectionSample) detect(false, out);
}

void TextPreparer::finish(std::string& out) {
    // Has to come before the converter is ended, because a short text gets its converter only
    // here.
    if (detecting_) detect(true, out);
    // The converter ends before the shaper: a letter it kept back still belongs to the last line.
    if (converter_ != nullptr) {
        viscii_.clear();
        converter_->finish(viscii_);
        shaper_.shape(viscii_, out);
    }
    shaper_.finish(out);
}

std::uint64_t TextPreparer::approximated() const {
    return converter_ != nullptr ? converter_->approximated() : 0;
}

std::uint64_t TextPreparer::replaced() const {
    // Adds the 1A bytes the shaper turned into "?" to the converter's own count.
    return shaper_.replaced() + (converter_ != nullptr ? converter_->replaced() : 0);
}

}  // namespace glypho
