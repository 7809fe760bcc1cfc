// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/paper.h"

#include "base/text_case.h"

namespace glypho {
namespace {

// Finds a paper by either of its names, running kPapers through sheetOf; the sheets are constants,
// so references to them stay valid.
constexpr Sheet kA4{"A4", "iso_a4_210x297mm", 21000, 29700};
// 8.5 * 2540 = 21590 and 11 * 2540 = 27940.
constexpr Sheet kLetter{"Letter", "na_letter_8.5x11in", 21590, 27940};  // 8.5 x 11 inches

}  // namespace

const Sheet& sheetOf(Paper paper) {
    return paper == Paper::A4 ? kA4 : kLetter;
}

std::optional<Paper> paperNamed(std::string_view name) {
    for (Paper paper : kPapers) {
        const Sheet& sheet = sheetOf(paper);
        if (sameName(name, sheet.ppdName) || sameName(name, sheet.pwgName)) return paper;
    }
    return std::nullopt;
}

}  // namespace glypho
