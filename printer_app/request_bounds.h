// SPDX-License-Identifier: GPL-3.0-or-later
// The IPP requests the printer application takes. PAPPL 1.3.1 copies every attribute of a job's
// request into the job and keeps it as long as the job is in the history: a request of a
// million attributes costs the server a hundred megabytes. An IPP Everywhere client sends a few
// dozen; the server refuses a request with more than these bounds before it does anything else,
// and stops reading one whose attributes take more than kMostRequestBytes (libcups reads them a
// few bytes per system call: 13 MB keep a thread busy for a quarter of a minute).
#pragma once

#include <cups/ipp.h>

#include <string>

namespace glypho {

constexpr int kMostRequestAttributes = 1000;
constexpr int kMostRequestValues = 10000;
constexpr long kMostRequestBytes = 1 << 20;

/// Empty when the request is within the bounds; otherwise why not, for its status message.
std::string refusedRequest(ipp_t* request);

}  // namespace glypho
