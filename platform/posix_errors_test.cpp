// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace glypho {
namespace {

// Checks dosErrorNumber row by row from one table, asking for each errno twice: as a failure on a
// file and as one on a character device.
TEST(DosErrorNumberTest, MapsHostErrorsToDosNumbers) {
    struct Case {
        int errnoValue;
        int onFile;
        int onCharacterDevice;
    };
    // EIO shows the split: 29 on a file, 160 on a device. EDQUOT is not among the device faults,
    // so it falls through to 39 in both columns. EINTR and EINVAL have no DOS number and come back
    // unchanged.
    const Case cases[] = {
        {ENOENT, 2, 2},        {ENOTDIR, 3, 3},
        {ENAMETOOLONG, 3, 3},  {ELOOP, 3, 3},
        {EMFILE, 4, 4},        {ENFILE, 4, 4},
        {EACCES, 5, 5},        {EPERM, 5, 5},
        {EROFS, 5, 5},         {EISDIR, 5, 5},
        {ETXTBSY, 5, 5},       {EBADF, 6, 6},
        {ENOMEM, 8, 8},        {EIO, 29, 160},
        {ENOSPC, 39, 159},     {EDQUOT, 39, 39},
        {EEXIST, 80, 80},      {EPIPE, 109, 109},
        {EBUSY, EBUSY, 152},   {ENXIO, ENXIO, 152},
        {ENODEV, ENODEV, 152}, {ETIMEDOUT, ETIMEDOUT, 152},
        {EINTR, EINTR, EINTR}, {EINVAL, EINVAL, EINVAL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dosErrorNumber(c.errnoValue, false), c.onFile) << "errno " << c.errnoValue;
        EXPECT_EQ(dosErrorNumber(c.errnoValue, true), c.onCharacterDevice)
            << "errno " << c.errnoValue;
    }
}

}  // namespace
}  // namespace glypho
