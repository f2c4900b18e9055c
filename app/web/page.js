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

  // The bar: bytes of the wasm and of the content package arrived, of both together.
  const progress = { wasm: [0, 0], data: [0, 0] };
  const showProgress = function () {
    const total = progress.wasm[1] + progress.data[1];
    if (total > 0) fill.style.width = (100 * (progress.wasm[0] + progress.data[0]) / total).toFixed(1) + '%';
  };
  // The package loader reports "Downloading data... (done/total)".
  Module.setStatus = function (text) {
    const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
    if (m) { progress.data = [Number(m[1]), Number(m[2])]; showProgress(); }
    if (text) statusLine.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…';
  };
  // The wasm is fetched here, counting its bytes as they arrive, then instantiated.
  Module.instantiateWasm = function (imports, receive) {
    (async function () {
      const response = await fetch(locateFileName('index.wasm'));
      progress.wasm[1] = Number(response.headers.get('Content-Length')) || 0;
      const reader = response.body.getReader();
      const chunks = [];
      for (;;) {
        const part = await reader.read();
        if (part.done) break;
        chunks.push(part.value);
        progress.wasm[0] += part.value.length;
        showProgress();
      }
      const bytes = new Uint8Array(progress.wasm[0]);
      let at = 0;
      for (const c of chunks) { bytes.set(c, at); at += c.length; }
      const result = await WebAssembly.instantiate(bytes, imports);
      receive(result.instance, result.module);
    })().catch(function (e) { statusLine.textContent = 'The game could not be loaded: ' + e; });
    return {};
  };
  const locateFileName = function (name) { return new URL(name, document.baseURI).href; };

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
