// Runs inside the game's module before it starts: one tab at a time owns the
// save, the data folder comes from the browser's persistent storage, and
// every save is copied back to it.
(function () {
  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];

  // Two tabs writing the same save would each overwrite the other's
  // progress with their own: the second tab waits until the first closes.
  function withTabLock(start) {
    if (!navigator.locks || !navigator.locks.request) { start(); return; }
    var started = false;
    navigator.locks.request('quarterturn-save', { ifAvailable: true }, function (lock) {
      if (lock) { started = true; start(); return new Promise(function () {}); }
      if (Module.qtWaitingForOtherTab) Module.qtWaitingForOtherTab(true);
      return navigator.locks.request('quarterturn-save', function () {
        if (Module.qtWaitingForOtherTab) Module.qtWaitingForOtherTab(false);
        started = true;
        start();
        return new Promise(function () {});  // held until the tab closes
      });
    });
  }

  Module.preRun.push(function () {
    if (Module.qtNoWebGL2) {
      addRunDependency('qt-webgl2');  // never met: the page explains why
      return;
    }
    FS.mkdir('/persistent');
    FS.mount(IDBFS, {}, '/persistent');
    addRunDependency('qt-storage');
    withTabLock(function () {
      FS.syncfs(true, function (err) {
        if (err) console.error('[Web] The saved progress could not be read, the game starts fresh: ' + err);
        removeRunDependency('qt-storage');
      });
    });
  });

  // One copy to persistent storage at a time; a save during a copy starts
  // one more afterwards, so the last save always lands.
  var syncing = false, again = false;
  Module.qtPersisted = 0;
  Module.qtPersist = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('[Web] The progress could not be stored: ' + err);
      else Module.qtPersisted++;
      if (again) { again = false; Module.qtPersist(); }
    });
  };

  // The game's --state snapshot, for the page's tests.
  Module.qtState = function () {
    if (!Module.calledRun) return null;
    return JSON.parse(UTF8ToString(Module._qt_web_state()));
  };
})();
