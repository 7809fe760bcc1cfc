// SPDX-License-Identifier: GPL-3.0-or-later
// The character sets of text jobs: the ones every front end offers by name (the PPDs'
// GlyphoCharset choices, the printer application's glypho-charset keywords), the default, and
// the one spelling a job's charset is known by however a front end wrote it.
#pragma once

#include <string>
#include <string_view>

namespace glypho {

/// The names are string literals: data() is a C string, for the libraries that take one.
struct OfferedCharset {
    std::string_view name;     // glypho's or iconv's name and the PPD choice: "UTF-8"
    std::string_view keyword;  // the IPP keyword: "utf-8"
    std::string_view label;    // what a person reads: "Windows-1258"
    std::string_view alias;    // another name of it, as IANA registers it; empty for none
};

/// The choice that finds the charset from the text's bytes, the default.
inline constexpr std::string_view kAutoCharset = "Auto";

/// The character sets offered for text jobs, Auto first; a job may name any other that iconv
/// knows. TCVN3, VNI, VPS and VIQR are glypho's own, the others iconv's.
inline constexpr OfferedCharset kOfferedCharsets[] = {
    {kAutoCharset, "auto", "Automatic (found from the text)", ""},
    {"UTF-8", "utf-8", "UTF-8", ""},
    {"VISCII", "viscii", "VISCII", ""},
    {"CP1258", "cp1258", "Windows-1258", "windows-1258"},
    {"TCVN5712-1", "tcvn5712-1", "TCVN 5712", ""},
    {"TCVN3", "tcvn3", "TCVN3 (ABC)", ""},
    {"VNI", "vni", "VNI", ""},
    {"VPS", "vps", "VPS", ""},
    {"VIQR", "viqr", "VIQR", ""},
};

/// The character set of a job that declares none.
inline constexpr std::string_view kDefaultCharset = kAutoCharset;

/// VISCII, the charset glypho prints as it stands.
inline constexpr std::string_view kVisciiCharset = "VISCII";

/// The offered charsets' names for a message: "Auto, UTF-8, VISCII, ...".
std::string offeredCharsetNames();

/// Why a job in the charset name cannot be printed, naming the charsets glypho offers.
std::string unknownCharsetError(std::string_view name);

/// The job's charset as glypho names it: an offered charset by its name whatever the case or
/// the name (its alias) it was given in ("viscii" is VISCII, "Windows-1258" CP1258); any other
/// name as given, for iconv.
std::string charsetNamed(std::string_view name);

}  // namespace glypho
