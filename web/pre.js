// Runs inside the game's module before it starts: one tab at a time owns the
// save, the data folder comes from the browser's persistent storage, and
// every save is copied back to it.
//
// IndexedDB is the store, but its copy is asynchronous and dies with the page
// (a reload or a closed tab right after a change). So every save is also
// written at once to localStorage, and at start the newer of the two wins: a
// counter, stored beside the files in both (never inside the save), says
// which is newer.
//
// When the browser keeps no site data (blocked, no IndexedDB, IndexedDB
// failing) the game still starts, saves only into memory, and tells the
// player once (Module.qtStorage.problem says why).
(function () {
  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];

  var folder = '/persistent';
  var counterFile = folder + '/.copy-counter';
  var copyKey = 'quarterturn-data';
  // counter: the last save's; stored: the last one IndexedDB holds; copies: quick copies written.
  var storage = Module.qtStorage = { kept: false, problem: null, counter: 0, stored: 0, copies: 0 };

  var storageWaitMs = 10000;

  function isSecurityError(e) { return !!e && e.name === 'SecurityError'; }

  // Two tabs writing the same save would each overwrite the other's
  // progress with their own: the second tab waits until the first closes.
  // A browser that refuses the lock (site data blocked) still starts the game.
  function withTabLock(start) {
    if (!navigator.locks || !navigator.locks.request) { start(null); return; }
    var started = false;
    function begin(refusal) {
      if (started) return;
      started = true;
      start(refusal);
    }
    var held = new Promise(function () {});  // held until the tab closes
    var refused = function (e) {
      console.warn('[Web] The tab lock was refused: ' + e);
      if (Module.qtWaitingForOtherTab) Module.qtWaitingForOtherTab(false);
      begin(e);
    };
    try {
      navigator.locks.request('quarterturn-save', { ifAvailable: true }, function (lock) {
        if (lock) { begin(null); return held; }
        if (Module.qtWaitingForOtherTab) Module.qtWaitingForOtherTab(true);
        return navigator.locks.request('quarterturn-save', function () {
          if (Module.qtWaitingForOtherTab) Module.qtWaitingForOtherTab(false);
          begin(null);
          return held;
        });
      }).catch(refused);
    } catch (e) {
      refused(e);
    }
  }

  // localStorage holds text: the files go in as base64.
  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    var raw = atob(text), bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  // The regular files directly in the data folder (the game writes no others).
  function folderFiles() {
    return FS.readdir(folder).filter(function (name) {
      if (name === '.' || name === '..' || folder + '/' + name === counterFile) return false;
      return FS.isFile(FS.stat(folder + '/' + name).mode);
    });
  }

  // The quick copy holds the progress, not the log or the locks: localStorage
  // has a few megabytes, and a long log would fill it and slow every save.
  function copiedFiles() {
    return folderFiles().filter(function (name) { return !/\.(log|lock)$/.test(name); });
  }

  function readCounter() {
    try {
      var n = parseInt(FS.readFile(counterFile, { encoding: 'utf8' }), 10);
      return n > 0 ? n : 0;
    } catch (e) {
      return 0;  // a store from before the counter, or a fresh one
    }
  }

  // The synchronous copy, or null when there is none or it cannot be read.
  function readCopy() {
    try {
      var text = localStorage.getItem(copyKey);
      if (!text) return null;
      var copy = JSON.parse(text);
      if (!copy || !Number.isSafeInteger(copy.counter) || copy.counter < 0 || !copy.files || typeof copy.files !== 'object')
        throw 'malformed';
      Object.keys(copy.files).forEach(function (name) {
        if (name.indexOf('/') >= 0 || name === '.' || name === '..') throw 'a bad file name';
        copy.files[name] = fromBase64(copy.files[name]);
      });
      return copy;
    } catch (e) {
      console.warn('[Web] The quick copy of the progress cannot be read, the stored one is used: ' + e);
      return null;
    }
  }

  var copyFailed = false;
  function writeCopy() {
    var files = {};
    copiedFiles().forEach(function (name) { files[name] = toBase64(FS.readFile(folder + '/' + name)); });
    try {
      localStorage.setItem(copyKey, JSON.stringify({ counter: storage.counter, files: files }));
      storage.copies++;
      copyFailed = false;
    } catch (e) {
      // IndexedDB still gets every save; said once until a copy works again.
      if (!copyFailed) console.error('[Web] The quick copy of the progress could not be written: ' + e);
      copyFailed = true;
    }
  }

  // The folder becomes the copy's files, counter included.
  function restoreCopy(copy) {
    copiedFiles().forEach(function (name) {
      if (!(name in copy.files)) FS.unlink(folder + '/' + name);
    });
    Object.keys(copy.files).forEach(function (name) { FS.writeFile(folder + '/' + name, copy.files[name]); });
    FS.writeFile(counterFile, String(copy.counter));
  }

  function unavailable(problem, detail) {
    storage.kept = false;
    storage.problem = problem;
    console.warn('[Web] The progress is not kept in this browser (' + problem + '): ' + detail);
  }

  // Opens the store and picks the newest progress; calls done() in every outcome.
  function openStorage(refusal, done) {
    if (isSecurityError(refusal)) {
      FS.mkdir(folder);
      unavailable('blocked', refusal);
      done();
      return;
    }
    var idb = null;
    try { idb = window.indexedDB; } catch (e) { refusal = e; }
    if (!idb) {
      FS.mkdir(folder);
      unavailable(isSecurityError(refusal) ? 'blocked' : 'noIndexedDB', refusal || 'this browser has no IndexedDB');
      done();
      return;
    }
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    // A store that never answers (a hung open) must not keep the game from
    // starting; an answer after the wait is ignored and nothing is written.
    var answered = false;
    var wait = setTimeout(function () { loaded('IndexedDB gave no answer in ' + storageWaitMs / 1000 + ' s'); },
                          storageWaitMs);
    var loaded = function (err) {
      if (answered) return;
      answered = true;
      clearTimeout(wait);
      if (err) {
        // What could not be read is never written over: this session keeps nothing.
        unavailable(isSecurityError(err) ? 'blocked' : 'indexedDBFailed', err);
        done();
        return;
      }
      storage.kept = true;
      storage.counter = storage.stored = readCounter();
      var copy = readCopy();
      if (copy && copy.counter > storage.counter) {
        console.info('[Web] The progress saved as the page closed is newer than the stored one (' + copy.counter +
                     ' after ' + storage.counter + '); it is used.');
        restoreCopy(copy);
        storage.counter = copy.counter;
        Module.qtPersist();
      }
      done();
    };
    try { FS.syncfs(true, loaded); } catch (e) { loaded(e); }
  }

  Module.preRun.push(function () {
    if (Module.qtNoWebGL2) {
      addRunDependency('qt-webgl2');  // never met: the page explains why
      return;
    }
    addRunDependency('qt-storage');
    withTabLock(function (refusal) {
      openStorage(refusal, function () { removeRunDependency('qt-storage'); });
    });
  });

  // Called after every save: the quick copy at once, then one copy to
  // IndexedDB at a time; a save during a copy starts one more afterwards, so
  // the last save always lands.
  var syncing = false, again = false;
  Module.qtPersisted = 0;
  function storeInIndexedDB() {
    if (syncing) { again = true; return; }
    syncing = true;
    var counter = storage.counter;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('[Web] The progress could not be stored: ' + err);
      else { Module.qtPersisted++; storage.stored = counter; }
      if (again) { again = false; storeInIndexedDB(); }
    });
  }
  Module.qtPersist = function () {
    if (!storage.kept) return;
    storage.counter++;
    FS.writeFile(counterFile, String(storage.counter));
    writeCopy();
    storeInIndexedDB();
  };
  // The page is going away: whatever the folder holds now is copied at once.
  Module.qtKeepCopy = function () {
    if (storage.kept) writeCopy();
  };

  // The game's --state snapshot, for the page's tests.
  Module.qtState = function () {
    if (!Module.calledRun) return null;
    return JSON.parse(UTF8ToString(Module._qt_web_state()));
  };
})();
