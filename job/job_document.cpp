// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/job_document.h"

#include "base/charset_names.h"
#include "platform/run_end.h"

namespace glypho {
namespace {

// Feeds a job's bytes to a document loop through the FileSystem interface, converting them on the
// way. open() makes a new preparer, opens the input and reads one block ahead; openForReading()
// then hands out a Reader, whose refill() calls fill(), and through it readBlock(), once the
// prepared text is used up. They share prepared_ and position_: readBlock() replaces the text and
// sets the position to zero, refill() moves it to the end. Two readers of one document would
// therefore take text from each other.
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
    // Hands over what is left of the prepared block, taking the next ones until one holds
    // something.
    bool refill() override {
        while (document_.block_ == nullptr || document_.position_ == document_.block_->text.size())
            if (!document_.fill()) return false;
        const std::string& text = document_.block_->text;
        auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
        setBuffered(begin + document_.position_, begin + text.size());
        document_.position_ = text.size();
        return true;
    }
    JobDocument& document_;
};

JobDocument::JobDocument(JobInput& input, std::string charset, PageLayout layout,
                         Preparation preparation)
    : input_(input),
      charset_(std::move(charset)),
      layout_(layout),
      preparation_(preparation),
      readBuffer_(kBlockSize, '\0') {}

bool JobDocument::open(std::string& error) {
    close();
    preparer_ = TextPreparer::create(charset_, layout_);
    if (preparer_ == nullptr) {
        error = unknownCharsetError(charset_);
        return false;
    }
    opened_ = input_.open(error);
    if (!opened_) return false;
    pages_ = 0;
    pageOpen_ = false;
    blocks_ = std::make_unique<PreparedBlocks>(
        [this](PreparedBlock& block) { prepareBlock(block); }, preparation_);
    // The first block is taken now, so that input that cannot be read fails the job before
    // anything reaches the printer.
    takeBlock();
    error = block_->error;
    return error.empty();
}

void JobDocument::close() {
    if (blocks_ != nullptr) blocks_->stop();
    block_ = nullptr;
    position_ = 0;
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

void JobDocument::prepareBlock(PreparedBlock& block) {
    std::size_t count = 0;
    if (!input_.read(readBuffer_.data(), readBuffer_.size(), count, block.error)) {
        block.last = true;
        return;
    }
    if (count > 0) {
        preparer_->prepare(std::string_view(readBuffer_.data(), count), block.text);
        return;
    }
    preparer_->finish(block.text);
    block.last = true;
}

void JobDocument::takeBlock() {
    block_ = blocks_->next();
    position_ = 0;
    const std::string& text = block_->text;
    if (text.empty()) return;
    // Form feeds are rare: memchr finds them faster than a look at every byte.
    for (std::size_t at = text.find('\f'); at != std::string::npos; at = text.find('\f', at + 1))
        ++pages_;
    pageOpen_ = text.back() != '\f';
}

bool JobDocument::fill() {
    if (block_ == nullptr || block_->last) return false;
    takeBlock();
    if (!block_->error.empty()) endRun(kExitCannotOpenDocument, block_->error);
    return true;
}

std::unique_ptr<ByteReader> JobDocument::openForReading(std::string_view dosName, Links) {
    if (!dosName.empty() || !opened_) return nullptr;
    return std::make_unique<Reader>(*this);
}

std::unique_ptr<DirectorySearch> JobDocument::findFiles(std::string_view) {
    return std::make_unique<NoMatches>();
}

}  // namespace glypho
