// SPDX-License-Identifier: GPL-3.0-or-later
// The two papers glypho prints on, A4 and Letter: their sizes in hundredths of a millimetre
// (the unit of IPP's media sizes, in which both are whole numbers), and their names in the
// PPDs (PageSize) and in IPP (the PWG media names).
#pragma once

#include <optional>
#include <string_view>

namespace glypho {

enum class Paper { A4, Letter };

/// The names are string literals: data() is a C string, for the libraries that take one.
struct Sheet {
    std::string_view ppdName;  // "A4", "Letter"
    std::string_view pwgName;  // "iso_a4_210x297mm", "na_letter_8.5x11in"
    int width;                 // hundredths of a millimetre
    int length;
};

/// One hundredth of a millimetre per unit: an inch is 2540.
inline constexpr int kUnitsPerInch = 2540;

inline constexpr Paper kPapers[] = {Paper::A4, Paper::Letter};

const Sheet& sheetOf(Paper paper);

/// The paper of a PPD or PWG name in any case ("a4", "ISO_A4_210X297MM"); nothing for any
/// other name.
std::optional<Paper> paperNamed(std::string_view name);

}  // namespace glypho
