// SPDX-License-Identifier: GPL-3.0-or-later
// First glypho's own list, for what Unicode does not decompose (ø, ß, bullets, the đồng sign,
// the double quotes, which utf8proc's lumping leaves alone);
// then utf8proc's compatibility form with its lumping of dashes, quotes and spaces into ASCII
// (LUMP), as it stands and then with the marks stripped.
#include "text/near_form.h"

#include <utf8proc.h>

#include <cstdlib>
#include <string_view>

namespace glypho {
namespace {

struct Spelled {
    std::int32_t code;
    std::string_view text;  // UTF-8
};

constexpr Spelled kOwnForms[] = {
    {0x20AB, "đ"},  {0x2022, "*"},  {0x2023, "*"},  {0x2043, "-"},   {0x25CF, "*"},
    {0x25E6, "o"},  {0x25AA, "*"},  {0x25A0, "*"},  {0x00B7, "."},   {0x2219, "."},
    {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""},  {0x2033, "\""},
    {0x201A, "'"},  {0x201B, "'"},  {0x2032, "'"},
    {0x00AB, "\""}, {0x00BB, "\""}, {0x2039, "'"},  {0x203A, "'"},   {0x00DF, "ss"},
    {0x1E9E, "SS"}, {0x00E6, "ae"}, {0x00C6, "AE"}, {0x0153, "oe"},  {0x0152, "OE"},
    {0x00F8, "o"},  {0x00D8, "O"},  {0x0142, "l"},  {0x0141, "L"},   {0x00F0, "d"},
    {0x00DE, "TH"}, {0x00FE, "th"}, {0x0131, "i"},  {0x00A9, "(c)"}, {0x00AE, "(R)"},
    {0x2122, "TM"}, {0x20AC, "EUR"}, {0x00D7, "x"}, {0x2264, "<="}, {0x2265, ">="},
    {0x2260, "!="}, {0x2192, "->"}, {0x2190, "<-"}, {0x00B0, "o"},  {0x2030, "o/oo"},
};

std::vector<std::int32_t> codesOf(const utf8proc_uint8_t* text, utf8proc_ssize_t length) {
    std::vector<std::int32_t> codes;
    for (utf8proc_ssize_t at = 0; at < length;) {
        utf8proc_int32_t code = -1;
        utf8proc_ssize_t step = utf8proc_iterate(text + at, length - at, &code);
        if (step <= 0) return {};
        codes.push_back(code);
        at += step;
    }
    return codes;
}

// code mapped by utf8proc with options; empty when it maps to nothing or to code itself.
std::vector<std::int32_t> mapped(std::int32_t code, int options) {
    utf8proc_uint8_t one[4];
    utf8proc_ssize_t size = utf8proc_encode_char(code, one);
    utf8proc_uint8_t* result = nullptr;
    utf8proc_ssize_t length =
        utf8proc_map(one, size, &result, static_cast<utf8proc_option_t>(options));
    std::vector<std::int32_t> codes = length > 0 ? codesOf(result, length)
                                                 : std::vector<std::int32_t>{};
    std::free(result);
    if (codes.size() == 1 && codes[0] == code) codes.clear();
    return codes;
}

bool allPrintable(const std::vector<std::int32_t>& codes,
                  const std::function<bool(std::int32_t)>& printable) {
    if (codes.empty()) return false;
    for (std::int32_t code : codes)
        if (!printable(code)) return false;
    return true;
}

}  // namespace

std::vector<std::int32_t> nearForm(std::int32_t code,
                                   const std::function<bool(std::int32_t)>& printable) {
    for (const Spelled& own : kOwnForms) {
        if (own.code != code) continue;
        std::vector<std::int32_t> codes =
            codesOf(reinterpret_cast<const utf8proc_uint8_t*>(own.text.data()),
                    static_cast<utf8proc_ssize_t>(own.text.size()));
        return allPrintable(codes, printable) ? codes : std::vector<std::int32_t>{};
    }
    constexpr int kCompatible = UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_COMPAT | UTF8PROC_LUMP;
    for (int options : {kCompatible, kCompatible | UTF8PROC_STRIPMARK}) {
        std::vector<std::int32_t> codes = mapped(code, options);
        if (allPrintable(codes, printable)) return codes;
    }
    return {};
}

}  // namespace glypho
