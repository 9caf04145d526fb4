// The program's system calls that change its files, handed to the page's
// class folder (class_folder.js's page.fileCalls), which makes each change
// in the store that every tab shares: renaming a file into place, linking it
// (a name taken only if free), deleting, fsync and fdatasync (the records
// written), and a lock on a whole file (fcntl F_SETLK). A call the store
// answers later waits for it (Asyncify) as a disk's would; a full store is
// ENOSPC, a refused one EROFS, any other failure EIO (class_folder.js).
// fsync returns the error number, the other calls, system calls, its negative.
mergeInto(LibraryManager.library, {
  // `call` returns a number at once or a promise of one; during Asyncify's
  // rewind the call is not made again and its answer is returned.
  $folderCall: function (call) {
    if (Asyncify.state === Asyncify.State.Rewinding) return Asyncify.handleSleep(function () {});
    Module.page.errno = Module.page.errno || {
      EAGAIN: {{{ cDefine('EAGAIN') }}}, EBADF: {{{ cDefine('EBADF') }}}, EEXIST: {{{ cDefine('EEXIST') }}},
      EMLINK: {{{ cDefine('EMLINK') }}}, ENXIO: {{{ cDefine('ENXIO') }}}, F_UNLCK: {{{ cDefine('F_UNLCK') }}},
    };
    var result;
    try {
      result = call();
    } catch (e) {
      if (typeof FS !== 'undefined' && e instanceof FS.ErrnoError) return -e.errno;
      throw e;
    }
    if (typeof result === 'number') return result;
    return Asyncify.handleSleep(function (wakeUp) { result.then(wakeUp); });
  },
  $folderPath__deps: ['$SYSCALLS'],
  $folderPath: function (dirfd, path) { return SYSCALLS.calculateAt(dirfd, SYSCALLS.getStr(path)); },

  fd_sync__deps: ['$folderCall'],
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    return -folderCall(function () { return Module.page.fileCalls.sync(fd); });
  },
  __syscall_fdatasync__deps: ['$folderCall'],
  __syscall_fdatasync__sig: 'ii',
  __syscall_fdatasync: function (fd) {
    return folderCall(function () { return Module.page.fileCalls.sync(fd); });
  },
  __syscall_renameat__deps: ['$folderCall', '$folderPath'],
  __syscall_renameat: function (olddirfd, oldpath, newdirfd, newpath) {
    return folderCall(function () {
      return Module.page.fileCalls.rename(folderPath(olddirfd, oldpath), folderPath(newdirfd, newpath));
    });
  },
  __syscall_linkat__deps: ['$folderCall', '$folderPath'],
  __syscall_linkat: function (olddirfd, oldpath, newdirfd, newpath, flags) {
    return folderCall(function () {
      return Module.page.fileCalls.link(folderPath(olddirfd, oldpath), folderPath(newdirfd, newpath));
    });
  },
  __syscall_unlinkat__deps: ['$folderCall', '$folderPath'],
  __syscall_unlinkat: function (dirfd, path, flags) {
    return folderCall(function () {
      if (flags !== 0 && flags !== {{{ cDefine('AT_REMOVEDIR') }}}) return -{{{ cDefine('EINVAL') }}};
      return Module.page.fileCalls.unlink(folderPath(dirfd, path), flags !== 0);
    });
  },
  // emscripten's own fcntl, but for the locks that a whole stored file takes.
  __syscall_fcntl64__deps: ['$folderCall', '$SYSCALLS'],
  __syscall_fcntl64: function (fd, cmd, varargs) {
    return folderCall(function () {
      SYSCALLS.varargs = varargs;
      var stream = SYSCALLS.getStreamFromFD(fd);
      switch (cmd) {
        case {{{ cDefine('F_DUPFD') }}}: {
          var arg = SYSCALLS.get();
          if (arg < 0) return -{{{ cDefine('EINVAL') }}};
          return FS.open(stream.path, stream.flags, 0, arg).fd;
        }
        case {{{ cDefine('F_GETFD') }}}:
        case {{{ cDefine('F_SETFD') }}}:
          return 0;
        case {{{ cDefine('F_GETFL') }}}:
          return stream.flags;
        case {{{ cDefine('F_SETFL') }}}:
          stream.flags |= SYSCALLS.get();
          return 0;
        case {{{ cDefine('F_GETLK') }}}: {
          var lock = SYSCALLS.get();
          {{{ makeSetValue('lock', C_STRUCTS.flock.l_type, cDefine('F_UNLCK'), 'i16') }}};
          return 0;
        }
        case {{{ cDefine('F_SETLK') }}}:
        case {{{ cDefine('F_SETLKW') }}}: {
          var wanted = SYSCALLS.get();
          return Module.page.fileCalls.lock(stream, {{{ makeGetValue('wanted', C_STRUCTS.flock.l_type, 'i16') }}});
        }
        default:
          return -{{{ cDefine('EINVAL') }}};
      }
    });
  },
});
