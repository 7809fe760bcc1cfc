// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/printer_answer.h"

#include <gtest/gtest.h>

#include <string>

namespace glypho {
namespace {

// The attributes of an answer, one "name=value,value" per line, groups apart by "--".
std::string listed(ipp_t* answer) {
    std::string text;
    for (ipp_attribute_t* attribute = ippFirstAttribute(answer); attribute != nullptr;
         attribute = ippNextAttribute(answer)) {
        // The separator between two groups is an attribute without a name; it must be caught
        // before the name is used below.
        if (ippGetName(attribute) == nullptr) {
            text += "--\n";
            continue;
        }
        char value[256];
        // Writes at most 256 bytes with the closing null, so a longer value would be listed cut
        // short.
        ippAttributeString(attribute, value, sizeof value);
        text += std::string(ippGetName(attribute)) + "=" + value + "\n";
    }
    return text;
}

TEST(PrinterAnswer, KeepsTheFirstOfAnAttributeTwiceInOneGroupOnly) {
    ipp_t* answer = ippNew();
    ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_LANGUAGE, "printer-strings-languages-supported",
                 nullptr, "en");
    ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_LANGUAGE, "printer-strings-languages-supported",
                 nullptr, "vi");
    ippAddSeparator(answer);
    // Both job groups carry the same tag, so the separator alone tells them apart. Without the
    // reset there, the second job-id would be dropped as a repeat.
    ippAddInteger(answer, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", 1);
    ippAddSeparator(answer);
    ippAddInteger(answer, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", 2);
    mendPrinterAnswer(answer);
    EXPECT_EQ(listed(answer),
              "printer-strings-languages-supported=en\n--\njob-id=1\n--\njob-id=2\n");
    ippDelete(answer);
}

TEST(PrinterAnswer, PairsTheUriAttributesAndStartsUpTimeAtOne) {
    ipp_t* answer = ippNew();
    ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr,
                 "ipp://localhost:8000/ipp/print/lx");
    // Two security values for one URI force the rebuilding. The single authentication value
    // already fits, but it is made anew along with the other.
    const char* securities[] = {"none", "tls"};
    ippAddStrings(answer, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "uri-security-supported", 2, nullptr,
                  securities);
    ippAddString(answer, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "uri-authentication-supported", nullptr,
                 "none");
    ippAddInteger(answer, IPP_TAG_PRINTER, IPP_TAG_INTEGER, "printer-up-time", 0);
    mendPrinterAnswer(answer);
    // The two rebuilt attributes now follow printer-up-time, though they were added before it,
    // because they are appended at the end. The one ipp: URI gets none, and the up time of 0 has
    // become 1.
    EXPECT_EQ(listed(answer),
              "printer-uri-supported=ipp://localhost:8000/ipp/print/lx\nprinter-up-time=1\n"
              "uri-security-supported=none\nuri-authentication-supported=none\n");
    ippDelete(answer);
}

}  // namespace
}  // namespace glypho
