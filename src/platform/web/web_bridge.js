// The browser services the game's C++ calls: durable storage, Web Audio, outside
// addresses, sharing, the safe area, the files folder and frame figures. Linked with
// --js-library; each function is a plain C function on the C++ side (web_bridge.h).
mergeInto(LibraryManager.library, {
  // ---- storage: one localStorage entry per setting ----
  // Progress only grows, whatever tab writes it: a write of a progress value is merged
  // with what localStorage holds now (the higher level, the better mark per level, the
  // larger count), and a lower value another tab stores over ours (an older page, or two
  // writes that crossed) is merged back when its storage event arrives.
  $tangleStore: {
    listening: false,
    // The merged entry of two typed entries ("i:3", "s:...") of a progress key, or the
    // newer one when the key is not progress or either cannot be read.
    merge: function (key, older, newer) {
      if (older === null || newer === null || older === newer) return newer;
      var number = function (entry) {
        return /^i:-?\d{1,10}$/.test(entry) ? parseInt(entry.substring(2), 10) : null;
      };
      if (/^(MAP_LEVEL_KEY_|UNLOCK_INFINITIVE_KEY_)/.test(key)) {
        var a = number(older), b = number(newer);
        if (a === null || b === null || (/^MAP_LEVEL/.test(key) && (a < 1 || a > 1e9))) return newer;
        return 'i:' + Math.max(a, b);
      }
      if (/^LEVEL_MARKS_KEY_/.test(key)) {
        var marks = /^s:[012]*$/;
        if (!marks.test(older) || !marks.test(newer) || older.length !== newer.length) return newer;
        var merged = 's:';
        for (var i = 2; i < newer.length; i++) merged += older[i] > newer[i] ? older[i] : newer[i];
        return merged;
      }
      if (/^REPORT_KEY_/.test(key)) {
        var report = function (entry) {
          var m = /^s:\{"p":(\d{1,9}),"b":(\d{1,9}),"r":(\d{1,9})\}$/.exec(entry);
          return m ? [+m[1], +m[2], +m[3]] : null;
        };
        var x = report(older), y = report(newer);
        if (!x || !y) return newer;
        return 's:{"p":' + Math.max(x[0], y[0]) + ',"b":' + Math.max(x[1], y[1]) + ',"r":' + Math.max(x[2], y[2]) + '}';
      }
      return newer;
    },
    listen: function () {
      if (tangleStore.listening) return;
      tangleStore.listening = true;
      window.addEventListener('storage', function (event) {
        if (event.storageArea !== window.localStorage || event.key === null) return;
        var merged = tangleStore.merge(event.key, event.oldValue, event.newValue);
        try {
          if (merged !== event.newValue) window.localStorage.setItem(event.key, merged);
        } catch (e) {}
      });
    },
  },
  // The value's text, or null when the key is absent or the store cannot be read.
  tangle_storage_get__deps: ['$tangleStore'],
  tangle_storage_get: function (keyPtr) {
    tangleStore.listen();
    try {
      var value = window.localStorage.getItem(UTF8ToString(keyPtr));
      if (value === null) return 0;
      var size = lengthBytesUTF8(value) + 1;
      var out = _malloc(size);
      stringToUTF8(value, out, size);
      return out;
    } catch (e) {
      return 0;
    }
  },
  // 1 when the value is stored; 0 when the store refused it (private mode, quota).
  tangle_storage_set__deps: ['$tangleStore'],
  tangle_storage_set: function (keyPtr, valuePtr) {
    tangleStore.listen();
    try {
      var key = UTF8ToString(keyPtr);
      var value = tangleStore.merge(key, window.localStorage.getItem(key), UTF8ToString(valuePtr));
      window.localStorage.setItem(key, value);
      return 1;
    } catch (e) {
      return 0;
    }
  },
  tangle_storage_remove: function (keyPtr) {
    try {
      window.localStorage.removeItem(UTF8ToString(keyPtr));
      return 1;
    } catch (e) {
      return 0;
    }
  },
  tangle_storage_clear: function () {
    try {
      window.localStorage.clear();
      return 1;
    } catch (e) {
      return 0;
    }
  },

  // ---- audio: the synthesised cues as AudioBuffers, voices as buffer sources ----
  $tangleAudio: {
    context: null,
    cues: [],
    voices: {},
    nextVoice: 1,
    hidden: false,
    // Browsers start an AudioContext suspended until the user touches the page.
    start: function () {
      if (tangleAudio.context) return;
      var Ctor = window.AudioContext || window.webkitAudioContext;
      if (!Ctor) return;
      tangleAudio.context = new Ctor();
      var unlock = function () {
        if (!tangleAudio.hidden && tangleAudio.context.state !== 'running') tangleAudio.context.resume();
      };
      ['pointerdown', 'touchend', 'keydown'].forEach(function (name) {
        window.addEventListener(name, unlock, { capture: true, passive: true });
      });
    },
    begin: function (voice, offset) {
      var ctx = tangleAudio.context;
      var source = ctx.createBufferSource();
      source.buffer = voice.buffer;
      source.loop = voice.loop;
      source.playbackRate.value = voice.pitch;
      source.connect(voice.gain);
      // A one-shot voice that played to its end is let go; a paused one only stopped.
      source.onended = function () {
        if (voice.source !== source || voice.paused) return;
        voice.done = true;
        voice.gain.disconnect();
        delete tangleAudio.voices[voice.id];
      };
      voice.source = source;
      voice.startedAt = ctx.currentTime;
      voice.offset = offset;
      source.start(0, offset);
    },
    // Seconds into the buffer the voice has played.
    position: function (voice) {
      var played = voice.offset + (tangleAudio.context.currentTime - voice.startedAt) * voice.pitch;
      var length = voice.buffer.duration;
      return voice.loop ? played % length : Math.min(played, length);
    },
  },
  tangle_audio_start__deps: ['$tangleAudio'],
  tangle_audio_start: function () {
    tangleAudio.start();
    return tangleAudio.context ? tangleAudio.context.sampleRate : 0;
  },
  tangle_audio_add_cue__deps: ['$tangleAudio'],
  tangle_audio_add_cue: function (samplesPtr, count, rate) {
    var ctx = tangleAudio.context;
    if (!ctx || count <= 0) return -1;
    var buffer = ctx.createBuffer(1, count, rate);
    buffer.copyToChannel(HEAPF32.subarray(samplesPtr >> 2, (samplesPtr >> 2) + count), 0);
    tangleAudio.cues.push(buffer);
    return tangleAudio.cues.length - 1;
  },
  tangle_audio_play__deps: ['$tangleAudio'],
  tangle_audio_play: function (cue, pitch, volume, loop) {
    var ctx = tangleAudio.context;
    if (!ctx || !tangleAudio.cues[cue]) return 0;
    var gain = ctx.createGain();
    gain.gain.value = volume;
    gain.connect(ctx.destination);
    var id = tangleAudio.nextVoice++;
    var voice = { id: id, buffer: tangleAudio.cues[cue], pitch: pitch, loop: !!loop, gain: gain, paused: false, done: false };
    tangleAudio.voices[id] = voice;
    tangleAudio.begin(voice, 0);
    return id;
  },
  tangle_audio_pause__deps: ['$tangleAudio'],
  tangle_audio_pause: function (id) {
    var voice = tangleAudio.voices[id];
    if (!voice || voice.paused || voice.done) return;
    voice.offset = tangleAudio.position(voice);
    voice.paused = true;
    voice.source.stop();
  },
  tangle_audio_resume__deps: ['$tangleAudio'],
  tangle_audio_resume: function (id) {
    var voice = tangleAudio.voices[id];
    if (!voice || !voice.paused || voice.done) return;
    voice.paused = false;
    tangleAudio.begin(voice, voice.offset);
  },
  tangle_audio_stop__deps: ['$tangleAudio'],
  tangle_audio_stop: function (id) {
    var voice = tangleAudio.voices[id];
    if (!voice) return;
    delete tangleAudio.voices[id];
    voice.done = true;
    try { voice.source.stop(); } catch (e) {}
    voice.gain.disconnect();
  },
  // A hidden page is silent; shown again, it plays on where it was.
  tangle_audio_hidden__deps: ['$tangleAudio'],
  tangle_audio_hidden: function (hidden) {
    tangleAudio.hidden = !!hidden;
    var ctx = tangleAudio.context;
    if (!ctx) return;
    if (hidden) ctx.suspend();
    else ctx.resume();
  },

  // ---- outside: addresses, sharing, clipboard ----
  // window.open with 'noopener' answers null even when it opened the page, so the new
  // page's opener is cut by hand instead: null then really means nothing was opened.
  tangle_open_url: function (urlPtr) {
    var opened = window.open(UTF8ToString(urlPtr), '_blank');
    if (!opened) return 0;
    try { opened.opener = null; } catch (e) {}
    return 1;
  },
  tangle_clipboard_write: function (textPtr) {
    var text = UTF8ToString(textPtr);
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function (e) { console.warn('the clipboard refused the text: ' + e); });
      return 1;
    }
    return 0;
  },
  // The page's own address, without the options of its query: what SHARE shares.
  tangle_page_address: function () {
    var address = window.location.origin + window.location.pathname;
    var size = lengthBytesUTF8(address) + 1;
    var out = _malloc(size);
    stringToUTF8(address, out, size);
    return out;
  },
  // 1: the system's share sheet was asked; 0: there is none (the caller copies). A
  // sheet that refuses (not the player's cancel) copies the address instead.
  tangle_share: function (titlePtr, urlPtr) {
    if (!navigator.share) return 0;
    var title = UTF8ToString(titlePtr), url = UTF8ToString(urlPtr);
    navigator.share({ title: title, url: url }).catch(function (e) {
      if (e && e.name === 'AbortError') return;
      if (navigator.clipboard) navigator.clipboard.writeText(url).catch(function () {});
    });
    return 1;
  },
  // Asks the browser to keep the site's storage under storage pressure (once granted
  // it stays so; the browser may decide without asking the player).
  tangle_storage_persist: function () {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then(function (already) {
      return already || navigator.storage.persist();
    }).then(function (granted) {
      if (!granted) console.log('the browser did not make the saved progress persistent');
    }, function () {});
  },
  // navigator.vibrate: Android's browsers have it, Safari lacks it. A desktop browser
  // may have it with no motor behind it, so only a touch screen counts as able.
  tangle_can_vibrate: function () {
    var touch = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    return typeof navigator.vibrate === 'function' && touch ? 1 : 0;
  },
  tangle_vibrate: function (on, off, onAgain) {
    if (typeof navigator.vibrate !== 'function') return;
    try {
      navigator.vibrate(onAgain > 0 ? [on, off, onAgain] : on);
    } catch (e) {}
  },
  // A notice for the player, also put where screen readers announce it.
  tangle_announce: function (textPtr) {
    var region = document.getElementById('notice');
    if (region) region.textContent = UTF8ToString(textPtr);
  },

  // ---- history: the browser's Back is the game's Back ----
  // Each step the game is away from its title is one history entry of this document
  // (its state says which step), so Back lands on the entry one step up and the game
  // is told to go back; on the title there is no entry of ours left and Back leaves.
  // Forward to an entry the game has left goes straight back to where the game is.
  $tangleHistory: {
    depth: 0,       // the step of the entry the browser shows
    backs: 0,       // Back presses from the browser the game has not taken yet
    moving: null,   // the step our own history.go() is on its way to
    started: false,
    start: function () {
      if (tangleHistory.started) return;
      tangleHistory.started = true;
      var state = window.history.state;
      // A reload keeps the entry it was on; the game finds its own step again.
      if (state && typeof state.tangleStep === 'number') tangleHistory.depth = state.tangleStep;
      else window.history.replaceState({ tangleStep: 0 }, '');
      window.addEventListener('popstate', function (event) {
        var step = event.state && typeof event.state.tangleStep === 'number' ? event.state.tangleStep : 0;
        if (tangleHistory.moving === step) {
          tangleHistory.moving = null;
        } else if (step < tangleHistory.depth) {
          tangleHistory.backs += tangleHistory.depth - step;
        }
        tangleHistory.depth = step;
      });
    },
  },
  // 1 when a Back press of the browser waits for the game (one is given per frame).
  tangle_history_take_back__deps: ['$tangleHistory'],
  tangle_history_take_back: function () {
    tangleHistory.start();
    if (tangleHistory.backs === 0) return 0;
    tangleHistory.backs--;
    return 1;
  },
  // The game's step after a frame: entries are added for steps deeper and dropped for
  // steps the game went back by itself (Escape, its own back button).
  tangle_history_sync__deps: ['$tangleHistory'],
  tangle_history_sync: function (step) {
    tangleHistory.start();
    if (tangleHistory.moving !== null || tangleHistory.backs > 0) return;
    if (step > tangleHistory.depth) {
      for (var next = tangleHistory.depth + 1; next <= step; next++) window.history.pushState({ tangleStep: next }, '');
      tangleHistory.depth = step;
    } else if (step < tangleHistory.depth) {
      tangleHistory.moving = step;
      window.history.go(step - tangleHistory.depth);
    }
  },
  // Back on the title ends the game: the page goes back to where the player came from.
  tangle_leave_page: function () {
    window.history.back();
  },

  // ---- level packs: fetched when first needed (Module.loadPack, in index.html) ----
  $tanglePacks: {},
  // 1 while the pack is on its way (the first call asks for it), 2 once its levels are
  // in the data folder, 3 when it could not be had (the game then makes its own board).
  tangle_pack_state__deps: ['$tanglePacks'],
  tangle_pack_state: function (mode, pack) {
    var key = mode + '/' + pack;
    if (tanglePacks[key] === undefined) {
      tanglePacks[key] = 1;
      Module.loadPack(mode, pack).then(function () {
        tanglePacks[key] = 2;
      }, function (error) {
        console.warn('the levels of pack ' + key + ' could not be loaded: ' + error);
        tanglePacks[key] = 3;
      });
    }
    return tanglePacks[key];
  },

  // ---- the page ----
  // Safe-area insets (top, right, bottom, left) in CSS pixels, from env(safe-area-inset-*).
  tangle_safe_area: function (out) {
    var probe = document.getElementById('safe-area-probe');
    var values = [0, 0, 0, 0];
    if (probe) {
      var style = window.getComputedStyle(probe);
      values = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(function (v) {
        return parseFloat(v) || 0;
      });
    }
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = values[i];
  },
  // The address's query ("?level=1:2&seed=5"), for the options; a game's own page
  // (Module.pageGame) names its game first.
  tangle_query_string: function () {
    var query = window.location.search || '';
    if (Module.pageGame) query = '?game=' + Module.pageGame + (query.length > 1 ? '&' + query.slice(1) : '');
    var size = lengthBytesUTF8(query) + 1;
    var out = _malloc(size);
    stringToUTF8(query, out, size);
    return out;
  },
  tangle_log: function (kind, textPtr) {
    var text = UTF8ToString(textPtr);
    if (kind === 0) console.error(text);
    else if (kind === 1) console.warn(text);
    else console.log(text);
  },
  // Called after the first frame is drawn: hides the loading screen.
  tangle_first_frame: function () {
    if (Module.onFirstFrame) Module.onFirstFrame();
  },
  // Time one frame step took, kept for the figures the browser test reads.
  tangle_frame_time: function (ms) {
    Module.framesDrawn = (Module.framesDrawn || 0) + 1;
    var times = Module.frameStepTimes || (Module.frameStepTimes = []);
    times.push(ms);
    if (times.length > 4000) times.splice(0, times.length - 4000);
  },

  tangle_text_figure: function (cssPixels) {
    Module.smallestTextCss = cssPixels;
  },

  // ---- the files folder: IndexedDB behind Emscripten's file system ----
  tangle_files_save: function () {
    FS.syncfs(false, function (error) {
      if (error) console.warn('the saved files could not be kept: ' + error);
    });
  },
});
