// The program's fsync and fdatasync in the web page: each lasts until the
// class folder is written back to IndexedDB, and reports a full store as
// ENOSPC and any other failure as EIO, as a disk would (class_folder.js's
// fileSync). fsync returns the error number, fdatasync, a system call, its
// negative.
mergeInto(LibraryManager.library, {
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.fileSync(fd).then(wakeUp);
    });
  },
  __syscall_fdatasync__sig: 'ii',
  __syscall_fdatasync: function (fd) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.fileSync(fd).then(function (error) { wakeUp(-error); });
    });
  },
});
