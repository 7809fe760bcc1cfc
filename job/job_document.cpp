// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/job_document.h"

#include <array>

#include "base/charset_names.h"

#include "platform/run_end.h"

namespace glypho {
namespace {

constexpr std::size_t kBlockSize = 16 * 1024;

class NoMatches : public DirectorySearch {
public:
    bool next(std::string&) override { return false; }
};

}  // namespace

// glypho's document loop reads the prepared document through this, a prepared block at a time.
class JobDocument::Reader : public ByteReader {
public:
    explicit Reader(JobDocument& document) : document_(document) {}

private:
    // Hands over what is left of the prepared block, preparing the next ones until one holds
    // something.
    bool refill() override {
        std::string& prepared = document_.prepared_;
        while (document_.position_ == prepared.size())
            if (!document_.fill()) return false;
        auto* begin = reinterpret_cast<const std::uint8_t*>(prepared.data());
        setBuffered(begin + document_.position_, begin + prepared.size());
        document_.position_ = prepared.size();
        return true;
    }
    JobDocument& document_;
};

JobDocument::JobDocument(JobInput& input, std::string charset, PageLayout layout)
    : input_(input), charset_(std::move(charset)), layout_(layout) {}

bool JobDocument::open(std::string& error) {
    preparer_ = TextPreparer::create(charset_, layout_);
    if (preparer_ == nullptr) {
        error = unknownCharsetError(charset_);
        return false;
    }
    opened_ = input_.open(error);
    if (!opened_) return false;
    finished_ = false;
    pages_ = 0;
    pageOpen_ = false;
    // The first block is read now, so that input that cannot be read fails the job before
    // anything reaches the printer.
    readBlock(error);
    return error.empty();
}

std::string JobDocument::detection() const {
    if (preparer_ == nullptr || preparer_->detection().empty()) return {};
    return "Text found to be " + preparer_->charset() + ": " + preparer_->detection();
}

std::uint64_t JobDocument::approximated() const {
    return preparer_ != nullptr ? preparer_->approximated() : 0;
}

std::uint64_t JobDocument::replaced() const {
    return preparer_ != nullptr ? preparer_->replaced() : 0;
}

bool JobDocument::readBlock(std::string& error) {
    if (finished_ || !opened_) return false;
    prepared_.clear();
    position_ = 0;
    std::array<char, kBlockSize> block;
    std::size_t count = 0;
    if (!input_.read(block.data(), block.size(), count, error)) return false;
    if (count > 0) {
        preparer_->prepare(std::string_view(block.data(), count), prepared_);
        countPages();
        return true;
    }
    preparer_->finish(prepared_);
    countPages();
    finished_ = true;
    return true;
}

void JobDocument::countPages() {
    if (prepared_.empty()) return;
    // Form feeds are rare: memchr finds them faster than a look at every byte.
    for (std::size_t at = prepared_.find('\f'); at != std::string::npos;
         at = prepared_.find('\f', at + 1))
        ++pages_;
    pageOpen_ = prepared_.back() != '\f';
}

bool JobDocument::fill() {
    std::string error;
    if (readBlock(error)) return true;
    if (!error.empty()) endRun(kExitCannotOpenDocument, error);
    return false;
}

std::unique_ptr<ByteReader> JobDocument::openForReading(std::string_view dosName, Links) {
    if (!dosName.empty() || !opened_) return nullptr;
    return std::make_unique<Reader>(*this);
}

std::unique_ptr<DirectorySearch> JobDocument::findFiles(std::string_view) {
    return std::make_unique<NoMatches>();
}

}  // namespace glypho
