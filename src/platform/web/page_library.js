// The program's fsync in the web page: it lasts until the class folder is
// written back to IndexedDB, and reports a full store as ENOSPC and any
// other failure as EIO, as a disk would (page.js's fileSync).
mergeInto(LibraryManager.library, {
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.fileSync(fd).then(wakeUp);
    });
  },
});
