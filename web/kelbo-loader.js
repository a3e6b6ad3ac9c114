// Starts the game in the page: reads the options from the page's address,
// keeps the save folder in browser storage, brings the resources into the
// program's file system (what the first screens need before the start, the
// rest in the background with a progress bar), registers the game's fonts
// and offers the automation interface as window.kelbo.
//
// Address options: seed=N, epoch=SECONDS, play=LEVEL,STAGE as on the
// desktop; automation=1 runs the game on the virtual clock, driven only by
// kelbo.command(LINE) (the desktop's "--script -" commands), and starts it
// once every resource is in.
'use strict';

(function () {
  const kResources = 'resources/';
  const kResourceDir = '/resources/';
  const kSaveDir = '/save';
  const kParallelFetches = 6;

  const params = new URLSearchParams(location.search);
  const automated = params.get('automation') === '1';
  const args = [];
  if (automated) args.push('--script', '-');
  for (const name of ['seed', 'epoch']) if (params.has(name)) args.push('--' + name, params.get(name));
  if (params.has('play')) {
    const [level, stage] = params.get('play').split(',');
    args.push('--play', level, stage || '1');
  }

  const canvas = document.getElementById('canvas');
  const progress = document.getElementById('progress');
  const progressBar = document.getElementById('progress-bar');
  const marks = { navigation: 0 };
  const mark = (name) => (marks[name] = Math.round(performance.now()));
  const resources = { total: 0, loaded: 0, bytesTotal: 0, bytesLoaded: 0, done: false };

  function showMessage(text) {
    const box = document.getElementById('message');
    box.textContent = text;
    box.style.display = 'flex';
  }

  function showProgress() {
    const share = resources.bytesTotal ? resources.bytesLoaded / resources.bytesTotal : 0;
    progressBar.style.width = Math.round(share * 100) + '%';
    progress.setAttribute('aria-valuenow', String(Math.round(share * 100)));
    if (resources.done) progress.classList.add('done');
  }

  async function fetchBytes(path) {
    const response = await fetch(kResources + encodeURI(path));
    if (!response.ok) throw new Error(path + ': HTTP ' + response.status);
    return new Uint8Array(await response.arrayBuffer());
  }

  // Fetches the files, a few at a time; `onFile(path, bytes)` as each arrives.
  async function fetchGroup(entries, onFile) {
    let next = 0;
    async function worker() {
      while (next < entries.length) {
        const [path, size] = entries[next++];
        const bytes = await fetchBytes(path);
        resources.loaded += 1;
        resources.bytesLoaded += size;
        onFile(path, bytes);
        showProgress();
      }
    }
    const workers = [];
    for (let i = 0; i < kParallelFetches; ++i) workers.push(worker());
    await Promise.all(workers);
  }

  const manifest = fetch('resources.json').then((r) => {
    if (!r.ok) throw new Error('resources.json: HTTP ' + r.status);
    return r.json();
  });
  manifest.then((m) => {
    for (const group of [m.first, m.later]) {
      resources.total += group.length;
      for (const entry of group) resources.bytesTotal += entry[1];
    }
  });

  // Files that arrive before the file system exists wait here.
  const waiting = [];
  let fsReady = false;
  function store(path, bytes) {
    if (!fsReady) {
      waiting.push([path, bytes]);
      return;
    }
    const full = kResourceDir + path;
    Module.FS.mkdirTree(full.substring(0, full.lastIndexOf('/')));
    Module.FS.writeFile(full, bytes);
  }
  const firstFiles = [];
  const first = manifest.then((m) =>
    fetchGroup(m.first, (path, bytes) => {
      firstFiles.push([path, bytes]);
      store(path, bytes);
    })
  );
  function fontsOf(files) {
    return files.filter(([path]) => /\.(ttf|otf)$/i.test(path));
  }

  // ---------------------------------------------------------------- the save
  // The save folder is a file system kept in IndexedDB: read in before the
  // game starts, written back whenever a file in it changed (checked after
  // every frame and command) and when the page is hidden or left.
  const save = {
    busy: false,
    again: false,
    stamp: '',
    syncs: 0,
    fingerprint() {
      const FS = Module.FS;
      let text = '';
      for (const name of FS.readdir(kSaveDir)) {
        if (name === '.' || name === '..') continue;
        const bytes = FS.readFile(kSaveDir + '/' + name);
        let hash = 2166136261;
        for (let i = 0; i < bytes.length; ++i) hash = Math.imul(hash ^ bytes[i], 16777619);
        text += name + ':' + bytes.length + ':' + (hash >>> 0) + ';';
      }
      return text;
    },
    syncIfChanged() {
      const now = this.fingerprint();
      if (now === this.stamp) return;
      this.stamp = now;
      this.sync();
    },
    sync() {
      if (this.busy) {
        this.again = true;
        return;
      }
      this.busy = true;
      Module.FS.syncfs(false, (err) => {
        this.busy = false;
        if (err) console.warn('kelbo: the save could not be kept in browser storage', err);
        else this.syncs += 1;
        if (this.again) {
          this.again = false;
          this.sync();
        }
      });
    },
    // Resolves once every write so far is in browser storage.
    flush() {
      this.syncIfChanged();
      return new Promise((resolve) => {
        const check = () => (this.busy || this.again ? setTimeout(check, 10) : resolve(this.syncs));
        check();
      });
    },
  };
  const keepSave = () => {
    if (fsReady) save.syncIfChanged();
  };
  document.addEventListener('visibilitychange', () => document.hidden && keepSave());
  window.addEventListener('pagehide', keepSave);

  // ---------------------------------------------------------------- the program
  function setUpFiles() {
    const FS = Module.FS;
    FS.mkdir(kSaveDir);
    FS.mount(FS.filesystems.IDBFS, {}, kSaveDir);
    Module.addRunDependency('kelbo-save');
    FS.syncfs(true, (err) => {
      if (err) console.warn('kelbo: no save in browser storage could be read', err);
      save.stamp = save.fingerprint();
      Module.removeRunDependency('kelbo-save');
    });
    FS.mkdirTree(kResourceDir);
    fsReady = true;
    for (const [path, bytes] of waiting.splice(0)) store(path, bytes);

    Module.addRunDependency('kelbo-resources');
    first
      .then(() => Promise.all(fontsOf(firstFiles).map(([path, bytes]) => KelboText.addFont(kResourceDir + path, bytes))))
      .then(() => {
        mark('firstResources');
        // Automated runs start with everything in, so that they do not
        // depend on how fast the files arrive; so does a shift played
        // straight away, which skips the loading screen.
        return automated || params.has('play') ? loadLater() : null;
      })
      .then(() => Module.removeRunDependency('kelbo-resources'))
      .catch(fail);
  }

  // The game hears how many resources are still on their way once it runs.
  let arriving = 0;
  let running = false;
  function tellArriving(count) {
    arriving = count;
    if (running) Module._kelbo_resources_arriving(count);
  }

  let later = null;
  function loadLater() {
    if (!later) {
      later = manifest
        .then((m) => {
          tellArriving(m.later.length);
          return fetchGroup(m.later, (path, bytes) => {
            store(path, bytes);
            tellArriving(arriving - 1);
          });
        })
        .then(() => {
          resources.done = true;
          mark('allResources');
          showProgress();
        });
    }
    return later;
  }

  function fail(err) {
    console.error('kelbo: the game could not start:', err);
    showMessage('The game could not start: ' + (err && err.message ? err.message : err));
  }

  const command = (line) => {
    const answer = Module.ccall('kelbo_command', 'string', ['string'], [line]);
    keepSave();
    return answer;
  };

  let started;
  const ready = new Promise((resolve) => (started = resolve));

  window.Module = {
    canvas,
    arguments: args,
    preRun: [setUpFiles],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    kelboSave: save,
    kelboAudio: KelboAudio((path) => Module.FS.readFile(path)),
    kelboText: KelboText,
    kelboStarted() {
      mark('started');
      running = true;
      tellArriving(arriving);
      loadLater().catch(fail);
      started();
    },
    // The game ended while played by hand: a restart, as on a phone.
    kelboEnded() {
      mark('ended');
      save.flush().then(() => location.reload());
    },
    onAbort: (what) => fail(what),
  };
  if (!window.WebGLRenderingContext) fail(new Error('this browser has no WebGL'));

  window.kelbo = {
    automated,
    ready,
    marks,
    resources,
    save,
    command,
    audio: () => Module.kelboAudio.state(),
    frameMs: () => Module._kelbo_frame_ms(),
    // A file of the program's file system as base64 (screenshots, dumps).
    readFile(path) {
      const bytes = Module.FS.readFile(path);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    },
  };

  const script = document.createElement('script');
  script.src = 'kelbo.js';
  script.onerror = () => fail(new Error('kelbo.js did not load'));
  document.body.appendChild(script);
})();
