// SPDX-License-Identifier: GPL-3.0-or-later
// A short model of what a TEXT document becomes, for the fuzz targets to hold the document loop
// and the device writer against: every form feed ends the piece before it and the page (FF CR);
// a piece that is empty or one space is a blank line, sent (CR LF) only in front of the next
// printed piece of its page; a printed piece goes out as it is with CR LF; the document ends
// with FF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glypho::fuzz {

class TextModel {
public:
    /// What goes to the printer, in order: a printed piece (its text), a blank line ("") or a
    /// page end ("\x0C").
    struct Event {
        enum Kind { Printed, Blank, PageEnd } kind;
        std::string text;
    };

    void line(std::string_view text) {
        for (;;) {
            std::size_t formFeed = text.find('\x0C');
            std::string_view piece = text.substr(0, formFeed);
            if (piece.empty() || piece == " ") {
                ++blankLines_;
            } else {
                for (; blankLines_ > 0; --blankLines_) add({Event::Blank, {}}, "\r\n");
                add({Event::Printed, std::string(piece)}, std::string(piece) + "\r\n");
            }
            if (formFeed == std::string_view::npos) return;
            add({Event::PageEnd, {}}, "\x0C\r");
            blankLines_ = 0;
            text.remove_prefix(formFeed + 1);
        }
    }
    void end() { stream += "\x0C"; }

    /// The TEXT stream.
    std::string stream;
    std::vector<Event> events;

private:
    void add(Event event, const std::string& bytes) {
        events.push_back(std::move(event));
        stream += bytes;
    }
    std::size_t blankLines_ = 0;
};

/// The lines of a text document: it ends at the first 1A or its end; a line ends at CR, and an
/// LF right after the CR belongs to the line end; a line keeps its first 255 characters.
inline std::vector<std::string> documentLines(std::string_view document) {
    document = document.substr(0, document.find('\x1A'));
    std::vector<std::string> lines;
    while (!document.empty()) {
        std::size_t end = document.find('\r');
        lines.emplace_back(document.substr(0, end).substr(0, 255));
        if (end == std::string_view::npos) break;
        document.remove_prefix(end + 1);
        if (!document.empty() && document.front() == '\n') document.remove_prefix(1);
    }
    return lines;
}

}  // namespace glypho::fuzz
