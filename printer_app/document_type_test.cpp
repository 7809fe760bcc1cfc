// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/document_type.h"

#include <gtest/gtest.h>

#include <string>

namespace glypho {
namespace {

// Runs a table of headers through typeOfDocument and expects "text/plain" or null for each: valid
// UTF-8 and a letter cut at the end pass, while an empty header, control codes and malformed
// sequences give null.
TEST(DocumentType, PlainUtf8TextOnly) {
    const struct {
        // A std::string carries its own length, so the case built with length 11 keeps its NUL and
        // the bytes after it.
        std::string header;
        bool text;
    } cases[] = {
        {"Vi\xE1\xBB\x87t Nam, xin ch\xC3\xA0o.\r\n\tD\xC3\xB2ng hai.\f", true},
        {"cut in a letter: Vi\xE1\xBB", true},
        {"", false},
        {"\x1B@\x1B"
         "0 a dot-matrix stream",
         false},
        {"\x1B"
         "E a PCL stream",
         false},
        {"VISCII: Vi\xAEt", false},
        {std::string("a NUL\0 byte", 11), false},
        {"overlong \xC0\xAF", false},
        {"a broken \xE1\x41 sequence", false},
        {"DEL \x7F", false},
    };
    for (const auto& c : cases) {
        const char* type = typeOfDocument(reinterpret_cast<const unsigned char*>(c.header.data()),
                                          c.header.size(), nullptr);
        EXPECT_EQ(type != nullptr, c.text) << c.header;
        if (type != nullptr) {
            EXPECT_STREQ(type, "text/plain");
        }
    }
}

}  // namespace
}  // namespace glypho
