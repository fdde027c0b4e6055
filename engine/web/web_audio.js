// Web Audio for the engine's audio backend: the browser decodes MP3 and WAV from the
// files the page has loaded, music loops through one source, each effect has its own.
// The context starts suspended, as browsers require, and is resumed by the first touch.
var PineAudio = {
  $pineAudio: {
    context: null,
    buffers: {},  // path -> Promise of an AudioBuffer, or of null when it does not decode
    music: null,  // {path, loop, source, gain, paused, startedAt, offset}
    musicVolume: 1,
    effectsVolume: 1,
    effects: {},  // id -> {source, gain, path, loop, pitch, pan, level, paused, startedAt, offset}
    finished: [],
    ctx: function () {
      if (!pineAudio.context) {
        var Ctor = window.AudioContext || window.webkitAudioContext;
        if (!Ctor) return null;
        pineAudio.context = new Ctor();
      }
      return pineAudio.context;
    },
    buffer: function (path) {
      if (pineAudio.buffers[path]) return pineAudio.buffers[path];
      var ctx = pineAudio.ctx();
      var bytes;
      try { bytes = FS.readFile(path); } catch (e) { return null; }
      var copy = bytes.slice().buffer;
      var promise = ctx ? new Promise(function (resolve) {
        ctx.decodeAudioData(copy, resolve, function () {
          console.warn('W/audio: the browser cannot decode ' + path);
          resolve(null);
        });
      }) : Promise.resolve(null);
      pineAudio.buffers[path] = promise;
      return promise;
    },
    start: function (entry, buffer, offset) {
      var ctx = pineAudio.ctx();
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = entry.loop;
      if (entry.pitch) source.playbackRate.value = entry.pitch;
      var gain = ctx.createGain();
      var node = gain;
      if (entry.pan && ctx.createStereoPanner) {
        var panner = ctx.createStereoPanner();
        panner.pan.value = entry.pan;
        panner.connect(gain);
        node = panner;
      }
      source.connect(node);
      gain.connect(ctx.destination);
      entry.source = source;
      entry.gain = gain;
      entry.startedAt = ctx.currentTime - offset;
      entry.offset = offset;
      source.start(0, entry.loop ? offset % buffer.duration : offset);
      return gain;
    },
    halt: function (entry) {
      if (!entry.source) return;
      entry.source.onended = null;
      try { entry.source.stop(); } catch (e) {}
      entry.source.disconnect();
      entry.source = null;
    },
    elapsed: function (entry) {
      return pineAudio.context.currentTime - entry.startedAt;
    }
  },

  pine_audio_unlock: function () {
    var ctx = pineAudio.ctx();
    if (ctx && ctx.state === 'suspended') ctx.resume();
  },

  pine_audio_preload__deps: ['$pineAudio'],
  pine_audio_preload: function (path) {
    return pineAudio.buffer(UTF8ToString(path)) ? 1 : 0;
  },

  pine_audio_play_music__deps: ['$pineAudio'],
  pine_audio_play_music: function (pathPtr, loop) {
    var path = UTF8ToString(pathPtr);
    if (pineAudio.music) pineAudio.halt(pineAudio.music);
    var entry = {path: path, loop: !!loop, paused: false, source: null};
    pineAudio.music = entry;
    var promise = pineAudio.buffer(path);
    if (!promise) return;
    promise.then(function (buffer) {
      if (!buffer || pineAudio.music !== entry || entry.paused) return;
      entry.buffer = buffer;
      pineAudio.start(entry, buffer, 0).gain.value = pineAudio.musicVolume;
    });
  },

  pine_audio_stop_music__deps: ['$pineAudio'],
  pine_audio_stop_music: function () {
    if (pineAudio.music) pineAudio.halt(pineAudio.music);
    pineAudio.music = null;
  },

  pine_audio_pause_music__deps: ['$pineAudio'],
  pine_audio_pause_music: function () {
    var entry = pineAudio.music;
    if (!entry || entry.paused) return;
    entry.paused = true;
    if (entry.source) {
      entry.offset = pineAudio.elapsed(entry);
      pineAudio.halt(entry);
    }
  },

  pine_audio_resume_music__deps: ['$pineAudio'],
  pine_audio_resume_music: function () {
    var entry = pineAudio.music;
    if (!entry || !entry.paused) return;
    entry.paused = false;
    if (entry.buffer) pineAudio.start(entry, entry.buffer, entry.offset || 0).gain.value = pineAudio.musicVolume;
  },

  pine_audio_set_music_volume__deps: ['$pineAudio'],
  pine_audio_set_music_volume: function (v) {
    pineAudio.musicVolume = v;
    if (pineAudio.music && pineAudio.music.gain) pineAudio.music.gain.gain.value = v;
  },

  pine_audio_set_effects_volume__deps: ['$pineAudio'],
  pine_audio_set_effects_volume: function (v) {
    pineAudio.effectsVolume = v;
    for (var id in pineAudio.effects) {
      var e = pineAudio.effects[id];
      if (e.gain) e.gain.gain.value = v * e.level;
    }
  },

  pine_audio_play_effect__deps: ['$pineAudio'],
  pine_audio_play_effect: function (id, pathPtr, loop, pitch, pan, level) {
    var path = UTF8ToString(pathPtr);
    var entry = {path: path, loop: !!loop, pitch: pitch, pan: pan, level: level, paused: false, source: null};
    pineAudio.effects[id] = entry;
    var promise = pineAudio.buffer(path);
    var finish = function () {
      if (pineAudio.effects[id] !== entry) return;
      delete pineAudio.effects[id];
      pineAudio.finished.push(id);
    };
    if (!promise) { finish(); return; }
    promise.then(function (buffer) {
      if (pineAudio.effects[id] !== entry) return;
      if (!buffer) { finish(); return; }
      entry.buffer = buffer;
      entry.finish = finish;
      if (entry.paused) return;
      pineAudio.start(entry, buffer, 0).gain.value = pineAudio.effectsVolume * level;
      entry.source.onended = finish;
    });
  },

  pine_audio_stop_effect__deps: ['$pineAudio'],
  pine_audio_stop_effect: function (id) {
    var entry = pineAudio.effects[id];
    if (!entry) return;
    pineAudio.halt(entry);
    delete pineAudio.effects[id];
  },

  pine_audio_pause_effects__deps: ['$pineAudio'],
  pine_audio_pause_effects: function () {
    for (var id in pineAudio.effects) {
      var e = pineAudio.effects[id];
      if (e.paused) continue;
      e.paused = true;
      if (e.source) {
        e.offset = pineAudio.elapsed(e);
        pineAudio.halt(e);
      }
    }
  },

  pine_audio_resume_effects__deps: ['$pineAudio'],
  pine_audio_resume_effects: function () {
    for (var id in pineAudio.effects) {
      var e = pineAudio.effects[id];
      if (!e.paused) continue;
      e.paused = false;
      if (!e.buffer) continue;
      if (!e.loop && e.offset >= e.buffer.duration) { e.finish(); continue; }
      pineAudio.start(e, e.buffer, e.offset || 0).gain.value = pineAudio.effectsVolume * e.level;
      e.source.onended = e.finish;
    }
  },

  pine_audio_stop_effects__deps: ['$pineAudio'],
  pine_audio_stop_effects: function () {
    for (var id in pineAudio.effects) pineAudio.halt(pineAudio.effects[id]);
    pineAudio.effects = {};
  },

  pine_audio_take_finished__deps: ['$pineAudio'],
  pine_audio_take_finished: function (out, max) {
    var n = Math.min(max, pineAudio.finished.length);
    for (var i = 0; i < n; i++) HEAPU32[(out >> 2) + i] = pineAudio.finished[i];
    pineAudio.finished.splice(0, n);
    return n;
  }
};
autoAddDeps(PineAudio, '$pineAudio');
mergeInto(LibraryManager.library, PineAudio);
