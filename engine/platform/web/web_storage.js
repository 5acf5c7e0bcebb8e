// The data folder in a browser: IndexedDB (emscripten's IDBFS) mounted where the game keeps
// its settings and saved game, read in before the program starts and copied back after each
// finished write and when the page is hidden. Without IndexedDB (node) the folder stays in
// memory for the run.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dataHome = '/data';
  ENV.XDG_DATA_HOME = dataHome;
  if (typeof indexedDB === 'undefined') {
    return;
  }
  FS.mkdirTree(dataHome);
  FS.mount(IDBFS, {}, dataHome);
  addRunDependency('storage');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('Could not read the saved data from IndexedDB: ' + error);
    }
    removeRunDependency('storage');
  });

  // One copy at a time; writes finished meanwhile are copied by one more run after it.
  var copying = false;
  var again = false;
  Module.syncStorage = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) {
        console.warn('Could not copy the saved data to IndexedDB: ' + error);
      }
      if (again) {
        again = false;
        Module.syncStorage();
      }
    });
  };
  // Whether a copy is under way (the page's tests wait for it).
  Module.storageSyncing = function () {
    return copying;
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      Module.syncStorage();
    }
  });
  window.addEventListener('pagehide', Module.syncStorage);
});
