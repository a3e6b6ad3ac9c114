// Sound for the game through Web Audio. The game's calls arrive here from
// its audio backend; the MP3s are read from the program's file system and
// decoded by the browser. Browsers let a page make sound only after the
// player's first tap or key: the audio context is made then, music asked
// for before starts then, and effects asked for before are skipped. While
// the page is hidden the context is suspended.
'use strict';

function KelboAudio(readFile) {
  let ctx = null;
  let musicGain = null, effectsGain = null;
  let musicVolume = 1, effectsVolume = 1;
  const buffers = new Map();  // path -> Promise of an AudioBuffer (null when it does not decode)
  const requested = new Set();
  const music = { path: '', loop: false, playing: false, paused: false, source: null, startedAt: 0, offset: 0, serial: 0 };
  const effects = new Map();  // id -> { source, loop, path, pitch, pan, gain, paused }
  let nextId = 1;
  let started = false;

  function running() {
    return ctx && ctx.state === 'running' && !document.hidden;
  }

  function load(path) {
    requested.add(path);
    if (!ctx) return null;
    if (!buffers.has(path)) {
      let promise;
      try {
        const bytes = readFile(path);
        const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        promise = ctx.decodeAudioData(copy).catch(() => null);
      } catch (e) {
        promise = Promise.resolve(null);
      }
      buffers.set(path, promise);
    }
    return buffers.get(path);
  }

  function unlock() {
    if (!ctx) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      ctx = new Context();
      musicGain = ctx.createGain();
      musicGain.gain.value = musicVolume;
      musicGain.connect(ctx.destination);
      effectsGain = ctx.createGain();
      effectsGain.gain.value = effectsVolume;
      effectsGain.connect(ctx.destination);
      for (const path of requested) load(path);
    }
    if (ctx.state !== 'running' && !document.hidden) ctx.resume().then(startMusicIfDue, () => {});
    else startMusicIfDue();
  }

  function startMusicIfDue() {
    if (!music.playing || music.paused || music.source || !running()) return;
    const serial = ++music.serial;
    const pending = load(music.path);
    if (!pending) return;
    pending.then((buffer) => {
      if (!buffer || serial !== music.serial || !music.playing || music.paused || music.source || !running()) return;
      const source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = music.loop;
      source.connect(musicGain);
      const offset = buffer.duration > 0 ? music.offset % buffer.duration : 0;
      source.start(0, offset);
      music.startedAt = ctx.currentTime - offset;
      music.source = source;
      source.onended = () => {
        if (music.source !== source) return;
        music.source = null;
        if (!music.loop) {
          music.playing = false;
          music.offset = 0;
        }
      };
    });
  }

  function stopMusicSource() {
    if (!music.source) return;
    music.offset = ctx.currentTime - music.startedAt;
    const source = music.source;
    music.source = null;
    source.onended = null;
    try {
      source.stop();
    } catch (e) {}
  }

  function startEffect(id) {
    const e = effects.get(id);
    const pending = load(e.path);
    if (!pending) return;
    pending.then((buffer) => {
      if (!buffer || effects.get(id) !== e || e.paused || !running()) {
        if (!buffer && !e.loop) effects.delete(id);
        return;
      }
      const source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = e.loop;
      source.playbackRate.value = e.pitch > 0 ? e.pitch : 1;
      let node = source;
      const gain = ctx.createGain();
      gain.gain.value = Math.max(0, Math.min(1, e.gain));
      node.connect(gain);
      node = gain;
      if (e.pan && ctx.createStereoPanner) {
        const panner = ctx.createStereoPanner();
        panner.pan.value = Math.max(-1, Math.min(1, e.pan));
        node.connect(panner);
        node = panner;
      }
      node.connect(effectsGain);
      e.source = source;
      source.onended = () => {
        if (effects.get(id) === e && e.source === source && !e.loop) effects.delete(id);
      };
      source.start();
    });
  }

  function stopEffectSource(e) {
    if (!e.source) return;
    e.source.onended = null;
    try {
      e.source.stop();
    } catch (err) {}
    e.source = null;
  }

  for (const type of ['pointerdown', 'mousedown', 'touchend', 'keydown']) window.addEventListener(type, unlock, true);
  document.addEventListener('visibilitychange', () => {
    if (!ctx) return;
    if (document.hidden) ctx.suspend().catch(() => {});
    else ctx.resume().then(startMusicIfDue, () => {});
  });

  return {
    preload(path) {
      load(path);
    },
    playMusic(path, loop) {
      if (music.source) stopMusicSource();
      ++music.serial;
      Object.assign(music, { path, loop: !!loop, playing: true, paused: false, offset: 0 });
      startMusicIfDue();
    },
    stopMusic() {
      if (ctx) stopMusicSource();
      ++music.serial;
      Object.assign(music, { playing: false, paused: false, offset: 0 });
    },
    pauseMusic() {
      if (!music.playing || music.paused) return;
      if (ctx) stopMusicSource();
      music.paused = true;
    },
    resumeMusic() {
      if (!music.playing || !music.paused) return;
      music.paused = false;
      startMusicIfDue();
    },
    isMusicPlaying() {
      return music.playing;
    },
    setMusicVolume(path, volume) {
      musicVolume = volume;
      if (musicGain) musicGain.gain.value = volume;
    },
    setEffectsVolume(path, volume) {
      effectsVolume = volume;
      if (effectsGain) effectsGain.gain.value = volume;
    },
    playEffect(path, loop, pitch, pan, gain) {
      const id = nextId++;
      // Before the first tap nothing sounds; a looping effect starts then.
      if (!running() && !loop) {
        load(path);
        return id;
      }
      effects.set(id, { path, loop, pitch, pan, gain, source: null, paused: false });
      startEffect(id);
      return id;
    },
    stopEffect(path, id) {
      const e = effects.get(id);
      if (!e) return;
      stopEffectSource(e);
      effects.delete(id);
    },
    pauseAllEffects() {
      // Short effects end; looping ones start again on resume.
      for (const [id, e] of effects) {
        stopEffectSource(e);
        if (e.loop) e.paused = true;
        else effects.delete(id);
      }
    },
    resumeAllEffects() {
      for (const [id, e] of effects) {
        if (!e.paused) continue;
        e.paused = false;
        startEffect(id);
      }
    },
    stopAllEffects() {
      for (const e of effects.values()) stopEffectSource(e);
      effects.clear();
    },
    // For the page's checks: what is sounding now.
    state() {
      return {
        context: ctx ? ctx.state : 'none',
        musicPath: music.path,
        musicPlaying: music.playing,
        musicPaused: music.paused,
        musicSounding: !!music.source,
        effects: effects.size,
        decoded: buffers.size,
      };
    },
    unlock,
  };
}
