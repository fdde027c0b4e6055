// The app's writable folder in the browser: an IDBFS mount, read from IndexedDB before
// the game starts and written back after every replaced file. A write-back stores every
// changed file in one IndexedDB transaction, so a file is there whole or not at all;
// writes asked for while one runs are gathered into the next.
var PineStorage = {
  $pineStorage: {
    folder: null,
    running: false,
    again: false,
    written: 0,
    failed: 0,
    persist: function () {
      if (!pineStorage.folder) return;
      if (pineStorage.running) { pineStorage.again = true; return; }
      pineStorage.running = true;
      FS.syncfs(false, function (error) {
        pineStorage.running = false;
        if (error) {
          pineStorage.failed++;
          console.error('E/files: the browser storage cannot be written: ' + error);
        } else {
          pineStorage.written++;
        }
        if (pineStorage.again) {
          pineStorage.again = false;
          pineStorage.persist();
        }
      });
    }
  },

  pine_storage_mount__deps: ['$pineStorage', '$IDBFS'],
  pine_storage_mount: function (folderPtr, ready) {
    var folder = UTF8ToString(folderPtr);
    try { FS.mkdirTree(folder); } catch (e) {}
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, function (error) {
      if (error) console.error('E/files: the browser storage cannot be read: ' + error);
      else pineStorage.folder = folder;
      // Module.pineStorage lets the page wait for the last write-back (tests, a closing tab).
      Module.pineStorage = pineStorage;
      {{{ makeDynCall('vi', 'ready') }}}(error ? 0 : 1);
    });
  },

  pine_storage_persist__deps: ['$pineStorage'],
  pine_storage_persist: function () {
    pineStorage.persist();
    return 1;
  }
};
mergeInto(LibraryManager.library, PineStorage);
