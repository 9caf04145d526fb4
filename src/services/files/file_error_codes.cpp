/*
 * Folds the many errno values of Linux into the few run-time errors a program can be told about.
 * It keeps no state, and every number yields a code: whatever has no case of its own becomes a
 * device I/O error through the default, so callers need no fallback.
 */
#include "services/files/file_error_codes.h"

#include <cerrno>

namespace vm {

int file_error_code(int error_number) {
    switch (error_number) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP: return kFileNotFound;  // also a name that is no regular file
    case EOVERFLOW: return kLineBufferOverflow;  // a file larger than its reader takes
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY: return kPermissionDenied;
    case EMFILE:
    case ENFILE:
    case EMLINK: return kTooManyFiles;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case EMEDIUMTYPE:
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN: return kDiskNotReady;
    case EUCLEAN:
    case EBADMSG: return kDiskMediaError;
    case EBADF: return kBadFileNumber;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return kBadFileName;
    default: return kDeviceIoError;
    }
}

}  // namespace vm
