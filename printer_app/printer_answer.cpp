// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/printer_answer.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace glypho {
namespace {

// Corrects an IPP answer in place. mendPrinterAnswer, the entry point, runs three steps on the one
// message: repeated attributes are removed, the two companions of the printer URIs are rebuilt
// when their counts differ from the URIs', and an up time below 1 is raised. The steps share no
// state but the answer itself, and an attribute that is absent stays absent.
void dropRepeatedAttributes(ipp_t* answer) {
    std::vector<ipp_attribute_t*> repeated;
    std::set<std::string> names;
    ipp_tag_t group = IPP_TAG_ZERO;
    for (ipp_attribute_t* attribute = ippFirstAttribute(answer); attribute != nullptr;
         attribute = ippNextAttribute(answer)) {
        const char* name = ippGetName(attribute);
        // A separator has no name and ends a group even when the next one has the same tag, so two
        // job groups in a row may both hold a job-id.
        if (name == nullptr || ippGetGroupTag(attribute) != group) {
            names.clear();
            group = ippGetGroupTag(attribute);
        }
        if (name != nullptr && !names.insert(name).second) repeated.push_back(attribute);
    }
    // Deleted after the walk, because a deletion during it would disturb the position that the
    // answer itself keeps for ippNextAttribute.
    for (ipp_attribute_t* attribute : repeated) ippDeleteAttribute(answer, attribute);
}

// Both made anew at the answer's end, the printer's group (libcups 2.4.2's ippDeleteValues does
// not delete an attribute's last value).
void pairUriAttributes(ipp_t* answer) {
    ipp_attribute_t* uris = ippFindAttribute(answer, "printer-uri-supported", IPP_TAG_URI);
    ipp_attribute_t* security = ippFindAttribute(answer, "uri-security-supported", IPP_TAG_KEYWORD);
    ipp_attribute_t* authentication =
        ippFindAttribute(answer, "uri-authentication-supported", IPP_TAG_KEYWORD);
    if (uris == nullptr || security == nullptr || authentication == nullptr) return;
    const int count = ippGetCount(uris);
    // Compares the counts, not the values: lists of the right length are left as they are.
    if (ippGetCount(security) == count && ippGetCount(authentication) == count) return;
    std::vector<const char*> securities;
    for (int i = 0; i < count; ++i) {
        const char* uri = ippGetString(uris, i, nullptr);
        securities.push_back(std::strncmp(uri, "ipps:", 5) == 0 ? "tls" : "none");
    }
    // A copy, since deleting the attribute below frees its strings. The vector then repeats this
    // one pointer count times.
    const std::string firstAuthentication = ippGetString(authentication, 0, nullptr);
    const std::vector<const char*> authentications(count, firstAuthentication.c_str());
    const ipp_tag_t group = ippGetGroupTag(security);
    ippDeleteAttribute(answer, security);
    ippDeleteAttribute(answer, authentication);
    // libcups copies these keywords into the answer, so the local vectors may go when the function
    // returns.
    ippAddStrings(answer, group, IPP_TAG_KEYWORD, "uri-security-supported", count, nullptr,
                  securities.data());
    ippAddStrings(answer, group, IPP_TAG_KEYWORD, "uri-authentication-supported", count, nullptr,
                  authentications.data());
}

}  // namespace

void mendPrinterAnswer(ipp_t* answer) {
    if (answer == nullptr) return;
    // Comes first, so that pairUriAttributes finds no second copy within a group, which would
    // outlive its rebuilding.
    dropRepeatedAttributes(answer);
    pairUriAttributes(answer);
    // Seconds the printer has been up, from 1: a printer just added has 0.
    ipp_attribute_t* upTime = ippFindAttribute(answer, "printer-up-time", IPP_TAG_INTEGER);
    if (upTime != nullptr && ippGetInteger(upTime, 0) < 1) ippSetInteger(answer, &upTime, 0, 1);
}

}  // namespace glypho
