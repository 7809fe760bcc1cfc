// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_errors.h"

#include <cerrno>

namespace glypho {

int dosErrorNumber(int errnoValue, bool onCharacterDevice) {
    if (onCharacterDevice) {
        switch (errnoValue) {
            // The Linux printer drivers report a printer that is off line or switched off as a
            // missing or busy device, or let the write time out.
            case EBUSY:
            case ENXIO:
            case ENODEV:
            case ETIMEDOUT:
                return kDosNotReady;
            // The parallel-port driver reports paper out as ENOSPC.
            case ENOSPC:
                return kDosOutOfPaper;
            // A printer error, a serial line that hung up.
            case EIO:
                return kDosWriteFault;
            default:
                break;
        }
    }
    switch (errnoValue) {
        case ENOENT:
            return 2;  // file not found
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return 3;  // path not found
        case EMFILE:
        case ENFILE:
            return 4;  // too many open files
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return 5;  // access denied
        case EBADF:
            return 6;  // invalid handle
        case ENOMEM:
            return 8;  // insufficient memory
        case EIO:
            return 29;  // write fault
        case ENOSPC:
        case EDQUOT:
            return 39;  // disk full
        case EEXIST:
            return 80;  // file exists
        case EPIPE:
            return 109;  // broken pipe, the number DOS's successors give it
        default:
            return errnoValue;
    }
}

}  // namespace glypho
