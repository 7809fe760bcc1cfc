// SPDX-License-Identifier: GPL-3.0-or-later
// What a front end was told about a text job, and the one resolution of it into the job's
// settings. The CUPS filter reads its choices from the filter's arguments, environment and PPD,
// the printer application from the job's and the printer's IPP attributes; both hand them over
// as text, in glypho's one vocabulary, and both get the same job for the same words.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "job/text_job.h"

namespace glypho {

/// What one source (the job itself, the queue or printer, the server's environment) says about
/// a text job, each value in text as the front end found it; empty where it says nothing.
/// (Every field has an initialiser, so that a source names only what it says.)
struct JobChoices {
    std::string documentFormat{};  // a MIME type with its parameters: "text/plain;charset=cp1258"
    std::string format{};          // a printer-format name in any case: "EPSONLQ", "hplaser"
    std::string wide{};            // TRUE, YES, ON or FALSE, NO, OFF, in any case
    std::string paper{};           // a PPD or PWG paper name in any case: "A4", "iso_a4_210x297mm"
    std::string charset{};         // a charset name; Auto finds it from the text
};

/// The MIME type of VISCII text.
inline constexpr const char* kVisciiType = "text/x-viscii";

/// A document format without its parameters: "text/plain" of "text/plain;charset=utf-8".
std::string_view mediaTypeOf(std::string_view documentFormat);

/// The charset parameter of a document format such as text/plain;charset=utf-8, without
/// quotes; empty when it has none.
std::string charsetOf(std::string_view documentFormat);

/// The settings of a text job from its sources, the most binding first: each setting is the
/// first source's that gives it, else glypho's default (A4, not wide, Auto). The charset that a
/// document format implies (VISCII for text/x-viscii, else its charset parameter) comes before
/// every charset choice. Wide mode counts only on the Epson formats; charsets are named as
/// charsetNamed names them. False with the reason when no source names a format, or for an
/// unknown format, wide-mode or paper name. Copies and input are the front end's to set.
bool resolveTextJob(std::span<const JobChoices> sources, TextJob& job, std::string& error);

}  // namespace glypho
