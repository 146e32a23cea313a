// The game's data folder (save, preferences, analytics lines) kept in the browser's IndexedDB.
// Runs inside the game's script before main: the folder is loaded before the game reads its
// progress, and every change to it is written back as soon as the frame that made it ends.
//
// When the stored folder cannot be read (private mode, storage turned off, a broken database) or
// does not answer within a second, the game plays from an empty folder, the page says once in
// plain words that progress will not be kept (the reason goes to the console), and nothing is
// ever written back: a fresh start must not replace progress stored earlier.
(function () {
  var DATA_DIR = '/quillmarch-data';
  // Some browsers never answer when storage is blocked; a player is not kept waiting for it.
  var LOAD_TIMEOUT_MS = 1000;
  var NOT_KEPT = 'This browser is not keeping the game\'s progress. You can play, but progress will not be kept.';
  var NOT_SAVED = 'This browser stopped keeping the game\'s progress. You can play on, but new progress will not be kept.';

  function tellPage(message, why) {
    console.warn('Quillmarch storage: ' + why);
    if (Module.quillmarch && Module.quillmarch.storageProblem) Module.quillmarch.storageProblem(message);
  }

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    ENV.QUILLMARCH_DATA_DIR = DATA_DIR;
    var storage = { loaded: false, failed: false, syncing: false, again: false };
    Module.quillmarchStorage = storage;

    function fail(message, why) {
      if (!storage.failed) tellPage(message, why);
      storage.failed = true;
    }

    function writeBack() {
      if (!storage.loaded) return;
      if (storage.syncing) {
        storage.again = true;
        return;
      }
      storage.syncing = true;
      FS.syncfs(false, function (err) {
        storage.syncing = false;
        if (err) fail(NOT_SAVED, 'saving failed: ' + describe(err));
        else if (Module.quillmarch && Module.quillmarch.storageSaved) Module.quillmarch.storageSaved();
        if (storage.again) {
          storage.again = false;
          writeBack();
        }
      });
    }

    var scheduled = false;
    function changed(path) {
      if (typeof path !== 'string' || path.indexOf(DATA_DIR + '/') !== 0 || scheduled) return;
      scheduled = true;
      setTimeout(function () {
        scheduled = false;
        writeBack();
      }, 0);
    }

    // Every save is a write and a rename; every analytics line, an append.
    var close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function (stream) {
      var path = stream && stream.path, writing = stream && (stream.flags & 3) !== 0;
      var result = close.apply(this, arguments);
      if (writing) changed(path);
      return result;
    };
    FS.rename = function (oldPath, newPath) {
      var result = rename.apply(this, arguments);
      changed(newPath);
      return result;
    };
    FS.unlink = function (path) {
      var result = unlink.apply(this, arguments);
      changed(path);
      return result;
    };

    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency('quillmarch-storage');
    var settled = false;
    function settle(err) {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      if (err) fail(NOT_KEPT, 'loading failed: ' + describe(err));
      else storage.loaded = true;
      removeRunDependency('quillmarch-storage');
    }
    var timer = setTimeout(function () {
      settle(new Error('the browser storage did not answer'));
    }, LOAD_TIMEOUT_MS);
    try {
      FS.syncfs(true, settle);
    } catch (e) {
      settle(e);
    }
  });

  function describe(err) {
    if (!err) return 'unknown reason';
    if (err.name && err.name !== 'Error' && err.message) return err.name + ': ' + err.message;
    return err.message || String(err);
  }
})();
