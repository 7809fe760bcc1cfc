// SPDX-License-Identifier: GPL-3.0-or-later
// Error numbers as glypho reports them: the host's errno turned into the number MS-DOS would have
// given for the same failure, so that the soft-font stream's run-time error report and its exit
// status keep their DOS meaning.
#pragma once

namespace glypho {

/// The DOS device fault codes that a failed write to a printer or serial port reports, as
/// 150 + the fault code.
inline constexpr int kDosNotReady = 152;
inline constexpr int kDosOutOfPaper = 159;
inline constexpr int kDosWriteFault = 160;

/// The MS-DOS error number for a host errno. On a character device (printer, serial port,
/// terminal) the faults that a device reports become 150 + the DOS fault code; otherwise the MS-DOS
/// error number where one exists, else errnoValue itself.
int dosErrorNumber(int errnoValue, bool onCharacterDevice);

}  // namespace glypho
