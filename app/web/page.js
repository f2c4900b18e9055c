// The page around the game: the loading bar, the saves' storage (IndexedDB, loaded before the
// game starts) and the figures the browser test reads. SDL's audio starts on the first touch.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  const statusLine = document.getElementById('status');
  const fill = document.getElementById('fill');
  const loading = document.getElementById('loading');
  Module.canvas = document.getElementById('canvas');
  // ?args=... adds to the game's command line (the browser test runs the autopilot with it).
  const extra = new URLSearchParams(location.search).get('args');
  Module.arguments = ['--content', '/content'].concat(extra ? extra.trim().split(/\s+/) : []);
  Module.rooftop = { firstFrameMs: 0, frames: 0, storageReady: false };

  // "Downloading data... (done/total)" while the wasm and the content arrive.
  Module.setStatus = function (text) {
    const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
    if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    if (text) statusLine.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…';
  };

  // The saves live in /data, mirrored to IndexedDB: read back before main runs.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = '/data';
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('rooftop-storage');
    FS.syncfs(true, function (error) {
      if (error) console.error('The browser storage could not be read: ' + error);
      Module.rooftop.storageReady = true;
      removeRunDependency('rooftop-storage');
    });
  });

  // The first drawn frame hides the loading bar; the test reads the time it took.
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    const count = function () {
      Module.rooftop.frames++;
      if (Module.rooftop.frames === 1) {
        Module.rooftop.firstFrameMs = performance.now();  // from the start of the page's navigation
        loading.style.display = 'none';
      }
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  });

  // No page scrolling or zooming by gestures.
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
})();
