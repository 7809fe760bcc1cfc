// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/line_shaper.h"

#include <algorithm>

#include "text/viscii_converter.h"

namespace glypho {
namespace {

constexpr char kTab = 0x09;
constexpr char kLineFeed = 0x0A;
constexpr char kFormFeed = 0x0C;
constexpr char kCarriageReturn = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr std::string_view kLineEnd = "\r\n";

// The characters with a rule of their own: line ends, the form feed, the tab, the byte 1A. All
// lie below 20, so an ordinary character costs one comparison.
inline bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 &&
           (c == kCarriageReturn || c == kLineFeed || c == kFormFeed || c == kTab ||
            c == kEndOfFile);
}

bool isBlankLine(std::string_view line) {
    return line.empty() || line == " ";
}

}  // namespace

LineShaper::LineShaper(PageLayout layout) : layout_(layout) {
    layout_.columns = std::clamp(layout_.columns, 1, 255);
    layout_.feedsPerTextLine = std::max(layout_.feedsPerTextLine, 1);
    layout_.lineFeeds = std::max(layout_.lineFeeds, 0);
}

void LineShaper::shape(std::string_view visciiText, std::string& out) {
    const std::size_t columns = static_cast<std::size_t>(layout_.columns);
    for (std::size_t at = 0; at < visciiText.size(); ++at) {
        // Ordinary characters that fit on the line go over as a run.
        if (line_.size() < columns && !isControl(visciiText[at])) {
            std::size_t end = at + 1;
            std::size_t room = at + columns - line_.size();
            while (end < visciiText.size() && end < room && !isControl(visciiText[end])) ++end;
            line_.append(visciiText.substr(at, end - at));
            afterCarriageReturn_ = false;
            at = end - 1;
            continue;
        }
        char c = visciiText[at];
        bool lineFeedOfCrLf = afterCarriageReturn_ && c == kLineFeed;
        afterCarriageReturn_ = false;
        if (lineFeedOfCrLf) continue;
        switch (c) {
            case kCarriageReturn:
                afterCarriageReturn_ = true;
                endLine(out);
                break;
            case kLineFeed:
                endLine(out);
                break;
            case kFormFeed:
                if (!line_.empty()) endLine(out);
                endPage(out);
                break;
            case kTab:
                expandTab(out);
                break;
            case kEndOfFile:
                ++replaced_;
                addCharacter(kReplacementByte, out);
                break;
            default:
                addCharacter(c, out);
        }
    }
}

void LineShaper::finish(std::string& out) {
    if (!line_.empty()) endLine(out);
}

// A character that no longer fits wraps the line; a space there is the line break itself.
void LineShaper::addCharacter(char c, std::string& out) {
    if (static_cast<int>(line_.size()) == layout_.columns) {
        if (c == ' ') {
            endLine(out);
            return;
        }
        wrapLine(out);
    }
    line_.push_back(c);
}

// Spaces up to the next tab stop, or to the end of the line when the stop lies beyond it.
void LineShaper::expandTab(std::string& out) {
    if (static_cast<int>(line_.size()) == layout_.columns) wrapLine(out);
    int column = static_cast<int>(line_.size());
    int spaces = std::min(kTabWidth - column % kTabWidth, layout_.columns - column);
    line_.append(spaces, ' ');
}

// The full line breaks at its last space (which the break replaces) when there is text in front
// of it, so that the word being written moves to the next line whole; otherwise it is cut here.
void LineShaper::wrapLine(std::string& out) {
    std::size_t space = line_.rfind(' ');
    if (space == std::string::npos || space == 0) {
        endLine(out);
        return;
    }
    std::string word = line_.substr(space + 1);
    line_.resize(space);
    endLine(out);
    line_ = std::move(word);
}

// A line that no longer fits on the page begins the next one.
void LineShaper::endLine(std::string& out) {
    int feeds = isBlankLine(line_) ? 1 : layout_.feedsPerTextLine;
    if (layout_.lineFeeds > 0 && feedsOnPage_ + feeds > layout_.lineFeeds) endPage(out);
    out.append(line_);
    out.append(kLineEnd);
    feedsOnPage_ += feeds;
    line_.clear();
}

void LineShaper::endPage(std::string& out) {
    out.push_back(kFormFeed);
    feedsOnPage_ = 0;
}

}  // namespace glypho
