// SPDX-License-Identifier: GPL-3.0-or-later
// The line rules of a prepared document: turns VISCII text with any line ends into the document
// glypho prints, lines ended by CR LF and pages by a form feed. LF, CR LF and CR are all line
// ends; tabs are expanded; a line longer than the page is wrapped (at its last space where it has
// one); a page ends after as many lines as it holds, and a form feed in the text ends it too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glypho {

/// The page a document is prepared for.
struct PageLayout {
    /// Characters per line, 1 to 255.
    int columns = 255;
    /// The line feeds a page holds; 0 when pages end only at the text's form feeds.
    int lineFeeds = 0;
    /// The line feeds a printed line takes. A blank line (empty, or one space) always takes one:
    /// glypho sends it as a bare line end, while a dot-matrix line is two graphics passes.
    int feedsPerTextLine = 1;
};

/// The columns of a tab stop.
inline constexpr int kTabWidth = 8;

class LineShaper {
public:
    explicit LineShaper(PageLayout layout);

    /// Shapes the next VISCII bytes and appends the document's bytes to out. The byte 1A, which
    /// would end a glypho document early, becomes "?" and is counted.
    void shape(std::string_view visciiText, std::string& out);
    /// Ends the text: a last line without a line end is still a line.
    void finish(std::string& out);
    /// The bytes replaced by "?" so far.
    std::uint64_t replaced() const { return replaced_; }

private:
    void addCharacter(char c, std::string& out);
    void expandTab(std::string& out);
    void wrapLine(std::string& out);
    void endLine(std::string& out);
    void endPage(std::string& out);

    PageLayout layout_;
    std::string line_;
    bool afterCarriageReturn_ = false;
    int feedsOnPage_ = 0;
    std::uint64_t replaced_ = 0;
};

}  // namespace glypho
