// The page side of the browser build: mounts the data folder from the browser's storage and loads
// the fonts before the game boots, paints the draw lists the game sends on the canvas, measures
// text for the game's layout, turns touches, keys and the back action into the game's input and
// plays its sounds. The game itself (story.js, story.wasm) owns every rule; this only shows.
'use strict';

const StoryPage = (() => {
  const kCanvasWidth = 1080;
  const kCanvasHeight = 1920;
  const kDataFolder = '/data';
  const kFontFaces = ['16px "DejaVuSans"', 'bold 16px "DejaVuSans"', 'italic 16px "DejaVuSans"',
                      'italic bold 16px "DejaVuSans"'];

  const canvas = document.getElementById('story-canvas');
  const ctx = canvas.getContext('2d');
  const typing = document.getElementById('story-typing');
  const loading = document.getElementById('story-loading');

  // What the journeys and the timing report read: paints, frame costs, marks, log lines.
  const stats = { paints: 0, frames: [], lastFrame: 0, firstCatalogFrame: null, flushes: 0, flushFailures: 0, log: [],
                  drawn: [], touch: null, stepFrames: [] };

  let lastFrame = null;
  let repaintQueued = false;
  let pixelScale = 1;

  // ---- text measurement: a canvas of its own with the drawing's settings ----
  const measureCtx = document.createElement('canvas').getContext('2d');
  let measureFont = '';
  function setMeasureFont(font) {
    if (font === measureFont) return;
    measureFont = font;
    measureCtx.font = font;
  }
  // Neither kerning nor ligatures, here and when drawing: a run is as wide as its characters.
  function plainText(c) {
    if ('fontKerning' in c) c.fontKerning = 'none';
    if ('textRendering' in c) c.textRendering = 'optimizeSpeed';
    if ('fontVariantLigatures' in c) c.fontVariantLigatures = 'none';
  }
  plainText(measureCtx);

  function measureAdvance(font, codePoint) {
    setMeasureFont(font);
    return measureCtx.measureText(String.fromCodePoint(codePoint)).width;
  }
  function measureFace(font) {
    setMeasureFont(font);
    const m = measureCtx.measureText('Hg');
    return { ascent: m.fontBoundingBoxAscent, descent: m.fontBoundingBoxDescent };
  }

  // ---- layout of the canvas on the page ----
  function resize() {
    const w = window.innerWidth, h = window.innerHeight;
    const scale = Math.min(w / kCanvasWidth, h / kCanvasHeight);
    const cssW = Math.floor(kCanvasWidth * scale), cssH = Math.floor(kCanvasHeight * scale);
    const dpr = window.devicePixelRatio || 1;
    canvas.style.width = cssW + 'px';
    canvas.style.height = cssH + 'px';
    canvas.width = Math.max(1, Math.round(cssW * dpr));
    canvas.height = Math.max(1, Math.round(cssH * dpr));
    pixelScale = canvas.width / kCanvasWidth;
    queueRepaint();
  }

  // ---- sprites: the browser draws the SVG files itself ----
  const sprites = new Map();  // url -> Image
  function sprite(url) {
    let img = sprites.get(url);
    if (!img) {
      img = new Image();
      img.decoding = 'async';
      img.onload = queueRepaint;
      img.onerror = () => logLine('WARN', `Cannot load the sprite ${url}`);
      img.src = url;
      sprites.set(url, img);
    }
    return img.complete && img.naturalWidth > 0 ? img : null;
  }
  // A tinted sprite is drawn once into a canvas of its own per colour and size.
  const tinted = new Map();
  function tintedSprite(img, url, c, w, h) {
    const pw = Math.max(1, Math.round(w * pixelScale)), ph = Math.max(1, Math.round(h * pixelScale));
    const key = `${url}|${c[0].toFixed(3)},${c[1].toFixed(3)},${c[2].toFixed(3)}|${pw}x${ph}`;
    let out = tinted.get(key);
    if (!out) {
      out = document.createElement('canvas');
      out.width = pw;
      out.height = ph;
      const t = out.getContext('2d');
      t.drawImage(img, 0, 0, pw, ph);
      t.globalCompositeOperation = 'multiply';
      t.fillStyle = rgb(c);
      t.fillRect(0, 0, pw, ph);
      t.globalCompositeOperation = 'destination-in';
      t.drawImage(img, 0, 0, pw, ph);
      if (tinted.size > 256) tinted.clear();
      tinted.set(key, out);
    }
    return out;
  }

  function rgb(c) {
    return `rgb(${Math.round(c[0] * 255)},${Math.round(c[1] * 255)},${Math.round(c[2] * 255)})`;
  }
  function hexColor(hex, alpha) {
    const v = (i) => parseInt(hex.substr(i, 2), 16) / 255;
    const a = hex.length === 9 ? v(7) : 1;
    return { css: `rgb(${Math.round(v(1) * 255)},${Math.round(v(3) * 255)},${Math.round(v(5) * 255)})`, a: a * alpha };
  }

  // The part of a filled image that shows, as a path in the image's unit square (u right, v up).
  function fillShape(fill) {
    const a = fill.a;
    if (fill.m === 0) {  // horizontal: from the left, or from the right
      const from = fill.o === 1 ? 1 - a : 0;
      return [[from, 0], [from + a, 0], [from + a, 1], [from, 1]];
    }
    if (fill.m === 1) {  // vertical: from the bottom, or from the top
      const from = fill.o === 1 ? 1 - a : 0;
      return [[0, from], [1, from], [1, from + a], [0, from + a]];
    }
    // Radial: a fan around the centre, through every corner the sweep passes.
    const turn = 2 * Math.PI, quarter = Math.PI / 2;
    const start = [-quarter, 0, quarter, 2 * quarter][fill.o] ?? -quarter;
    const sweep = a * turn, dir = fill.cw ? -1 : 1;
    const steps = [0];
    for (let corner = 0; corner < 4; corner++) {
      const angle = Math.PI / 4 + corner * quarter;
      let along = (dir * (angle - start)) % turn;
      if (along < 0) along += turn;
      if (along > 0 && along < sweep) steps.push(along);
    }
    steps.sort((x, y) => x - y);
    steps.push(sweep);
    const edge = (angle) => {
      const x = Math.cos(angle), y = Math.sin(angle), t = 1 / Math.max(Math.abs(x), Math.abs(y));
      return [(x * t + 1) / 2, (y * t + 1) / 2];
    };
    return [[0.5, 0.5], ...steps.map((s) => edge(start + dir * s))];
  }

  function drawImageItem(item) {
    const [x, y, w, h] = item.r;
    if (!(w > 0 && h > 0)) return;
    const c = item.c;
    if (item.fill) {
      const shape = fillShape(item.fill);
      ctx.beginPath();
      shape.forEach(([u, v], i) => (i ? ctx.lineTo : ctx.moveTo).call(ctx, x + u * w, y + (1 - v) * h));
      ctx.closePath();
      ctx.clip();
    }
    ctx.globalAlpha = Math.max(0, Math.min(1, c[3]));
    if (item.u === undefined) {
      ctx.fillStyle = rgb(c);
      ctx.fillRect(x, y, w, h);
      return;
    }
    if (!item.u) return;
    const img = sprite(item.u);
    if (!img) return;  // drawn when it has loaded
    const white = c[0] > 0.996 && c[1] > 0.996 && c[2] > 0.996;
    const source = white ? img : tintedSprite(img, item.u, c, w, h);
    if (item.fx || item.fy) {
      ctx.translate(item.fx ? x + w : x, item.fy ? y + h : y);
      ctx.scale(item.fx ? -1 : 1, item.fy ? -1 : 1);
      ctx.drawImage(source, 0, 0, w, h);
    } else {
      ctx.drawImage(source, x, y, w, h);
    }
  }

  function drawTextItem(item) {
    const s = item.s || 1;
    for (const line of item.lines) {
      for (const run of line.runs) {
        const size = run.size * s;
        if (!(size > 0)) continue;
        ctx.font = run.font.replace('1px', `${size}px`);
        let alpha = item.c[3];
        if (run.c) {
          const own = hexColor(run.c, alpha);
          ctx.fillStyle = own.css;
          alpha = own.a;
        } else {
          ctx.fillStyle = rgb(item.c);
        }
        ctx.globalAlpha = Math.max(0, Math.min(1, alpha));
        // Never wider than the layout measured it: the box was sized for that width.
        ctx.fillText(run.t, line.x + run.x * s, line.b, Math.max(1, run.w * s + 0.5));
      }
    }
  }

  function paintFrame(frame) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = rgb(frame.bg);
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.setTransform(pixelScale, 0, 0, pixelScale, 0, 0);
    ctx.textBaseline = 'alphabetic';
    plainText(ctx);
    for (const item of frame.items) {
      ctx.save();
      if (item.clip) {
        const [cx, cy, cw, ch] = item.clip;
        ctx.beginPath();
        ctx.rect(cx, cy, cw, ch);
        ctx.clip();
      }
      if (item.rot) {
        // The clip above stays axis-aligned; the item, its fill and its lines turn together.
        const [degrees, px, py] = item.rot;
        ctx.translate(px, py);
        ctx.rotate(-degrees * Math.PI / 180);
        ctx.translate(-px, -py);
      }
      if (item.k === 't') drawTextItem(item); else drawImageItem(item);
      ctx.restore();
    }
  }

  function queueRepaint() {
    if (repaintQueued || !lastFrame) return;
    repaintQueued = true;
    requestAnimationFrame(() => {
      repaintQueued = false;
      paintFrame(lastFrame);
    });
  }

  // Called by the game inside its frame, when what it shows has changed.
  function paint(json, number) {
    lastFrame = JSON.parse(json);
    lastFrame.number = number;
    paintFrame(lastFrame);
    stats.paints++;
    noteTextsAfterTap(lastFrame);
    if (stats.firstCatalogFrame === null && lastFrame.scene === 'CatalogScene') {
      performance.mark('story-first-catalog-frame');
      stats.firstCatalogFrame = performance.now();
    }
  }

  function frameDone(number, ms) {
    stats.lastFrame = number;
    stats.frames.push([number, ms]);
    if (stats.frames.length > 600) stats.frames.splice(0, 300);
  }
  // What each touch did to the drawn texts, one record a touch in order: `took`, the frame the
  // game took the touch in (the next one after it began: a tap on the story steps the line as
  // the finger lands, before it lifts); `frames`, how many frames from the touch to the first
  // frame whose texts changed; `newText`, to the first that draws a text not drawn before the
  // touch (the next line's first letter, which comes a frame or two after the box is cleared).
  // Null: nothing changed before the next touch began.
  function touchBegan() {
    if (stats.touch) noteTouch(stats.touch);
    stats.touch = { at: stats.lastFrame, drawn: stats.drawn, changed: null, shown: null };
  }
  function noteTouch(touch) {
    const since = (frame) => (frame === null ? null : frame - touch.at);
    stats.stepFrames.push({ took: touch.at + 1, frames: since(touch.changed), newText: since(touch.shown),
                            frame: touch.changed });
    if (stats.stepFrames.length > 200) stats.stepFrames.shift();
    if (stats.touch === touch) stats.touch = null;
  }
  function noteTextsAfterTap(frame) {
    const drawn = frame.items.filter((i) => i.k === 't').map((i) => i.text);
    const touch = stats.touch;
    if (touch && (drawn.length !== touch.drawn.length || drawn.some((t, i) => t !== touch.drawn[i]))) {
      if (touch.changed === null) touch.changed = frame.number;
      if (drawn.some((t) => t.trim() !== '' && !touch.drawn.includes(t))) touch.shown = frame.number;
      if (touch.shown !== null) noteTouch(touch);
    }
    stats.drawn = drawn;
  }

  // ---- input ----
  const call = (name, types, args) => Module.ccall(name, null, types, args);
  let running = false;

  function canvasPoint(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) / r.width * kCanvasWidth, (e.clientY - r.top) / r.height * kCanvasHeight];
  }
  let pointerId = null;  // one pointer: later fingers are ignored
  function pointer(phase, e) {
    if (!running) return;
    if (phase === 0) {
      if (pointerId !== null) return;
      pointerId = e.pointerId;
      touchBegan();
      audio.unlock();  // browsers start sound only from a tap
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* a synthetic pointer */ }
    } else if (e.pointerId !== pointerId) {
      return;
    }
    if (phase === 2) {
      pointerId = null;
      // A phone shows its keyboard only for a focus given in a touch: the game's field is
      // touched to type into it, and the page's field takes the focus then.
      if (keyboardWanted && document.activeElement !== typing) typing.focus({ preventScroll: true });
    }
    const [x, y] = canvasPoint(e);
    call('story_pointer', ['number', 'number', 'number'], [phase, x, y]);
    e.preventDefault();
  }
  canvas.addEventListener('pointerdown', (e) => pointer(0, e));
  canvas.addEventListener('pointermove', (e) => pointer(1, e));
  canvas.addEventListener('pointerup', (e) => pointer(2, e));
  canvas.addEventListener('pointercancel', (e) => pointer(2, e));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  function key(e, down) {
    if (!running) return;
    audio.unlock();
    call('story_key', ['string', 'number'], [e.key, down ? 1 : 0]);
    // The game's keys stay with the game; typed characters go on to the text field.
    if (e.key === 'Escape' || e.key === 'Enter' || e.key === 'Tab' || e.key === 'Backspace' || e.key.startsWith('Arrow'))
      e.preventDefault();
  }
  window.addEventListener('keydown', (e) => { if (!e.repeat || e.key === 'Backspace' || e.key.startsWith('Arrow')) key(e, true); });
  window.addEventListener('keyup', (e) => key(e, false));
  typing.addEventListener('beforeinput', (e) => {
    // A phone's keyboard deletes through the field, not with a key event the page could read.
    if (e.inputType === 'deleteContentBackward' && running) {
      call('story_key', ['string', 'number'], ['Backspace', 1]);
      call('story_key', ['string', 'number'], ['Backspace', 0]);
      e.preventDefault();
    }
  });
  typing.addEventListener('input', () => {
    if (running && typing.value) call('story_typed', ['string'], [typing.value]);
    typing.value = '';
  });
  let keyboardWanted = false;
  function showKeyboard(shown) {
    keyboardWanted = shown;
    if (shown) typing.focus({ preventScroll: true }); else typing.blur();
  }

  // The browser's back action is the device's back key: one page of history is kept in hand so
  // that going back stays on the page, and it is put back after each press.
  function armBack() { history.pushState({ storyBack: true }, ''); }
  window.addEventListener('popstate', () => {
    if (!running) return;
    call('story_key', ['string', 'number'], ['BrowserBack', 1]);
    call('story_key', ['string', 'number'], ['BrowserBack', 0]);
    armBack();
  });

  document.addEventListener('visibilitychange', () => {
    if (!running) return;
    call('story_visible', ['number'], [document.hidden ? 0 : 1]);
    // A phone may end a page that it hid without another word: what is written is stored now.
    if (document.hidden) storage.flushNow();
  });
  window.addEventListener('pagehide', () => { if (running) storage.flushNow(); });
  window.addEventListener('resize', resize);

  // ---- sound: the browser's audio API, started by the first tap ----
  const audio = (() => {
    let context = null;
    const buffers = new Map();  // url -> Promise of AudioBuffer
    const voices = new Map();   // voice id -> voice
    const now = () => performance.now() / 1000;

    function buffer(url) {
      let b = buffers.get(url);
      if (!b) {
        b = fetch(url).then((r) => {
          if (!r.ok) throw new Error(`${r.status}`);
          return r.arrayBuffer();
        }).then((bytes) => context.decodeAudioData(bytes));
        b.catch((err) => logLine('WARN', `Cannot play ${url}: ${err}`));
        buffers.set(url, b);
      }
      return b;
    }
    // Where a voice stands in its clip: where the game started it, plus the time it has played.
    function position(v) {
      return v.startAt + v.played + (v.paused ? 0 : now() - v.since);
    }
    function start(v) {
      if (!context || v.paused || v.source) return;
      const token = v.token = {};
      buffer(v.url).then((buf) => {
        if (voices.get(v.id) !== v || v.paused || v.token !== token || v.source) return;
        let at = position(v);
        if (v.loop) at %= buf.duration; else if (at >= buf.duration) return;
        const source = context.createBufferSource();
        source.buffer = buf;
        source.loop = v.loop;
        source.connect(v.gain);
        source.onended = () => {
          if (v.source !== source) return;
          v.source = null;
          // Played out: the game's side has let the voice go at the same time.
          if (!v.loop && !v.paused && voices.get(v.id) === v) voices.delete(v.id);
        };
        source.start(0, Math.max(0, at));
        v.source = source;
      }).catch(() => {});
    }
    function halt(v) {
      v.token = null;
      if (v.source) {
        try { v.source.stop(); } catch (err) { /* never started */ }
        v.source = null;
      }
    }
    return {
      unlock() {
        if (!context) {
          const Ctx = window.AudioContext || window.webkitAudioContext;
          if (!Ctx) return;
          context = new Ctx();
          for (const v of voices.values()) {
            v.gain = context.createGain();
            v.gain.gain.value = v.volume;
            v.gain.connect(context.destination);
            start(v);
          }
        }
        if (context.state === 'suspended') context.resume();
      },
      play(id, url, loop, volume, startAt) {
        const v = { id, url, loop, volume, startAt, played: 0, since: now(), paused: false, source: null, gain: null };
        voices.set(id, v);
        if (context) {
          v.gain = context.createGain();
          v.gain.gain.value = volume;
          v.gain.connect(context.destination);
          start(v);
        }
      },
      stop(id) {
        const v = voices.get(id);
        if (!v) return;
        halt(v);
        voices.delete(id);
      },
      pause(id, paused) {
        const v = voices.get(id);
        if (!v || v.paused === paused) return;
        if (paused) {
          v.played += now() - v.since;
          v.paused = true;
          halt(v);
        } else {
          v.paused = false;
          v.since = now();
          start(v);
        }
      },
      volume(id, volume) {
        const v = voices.get(id);
        if (!v) return;
        v.volume = volume;
        if (v.gain) v.gain.gain.value = volume;
      },
      state() { return context ? context.state : 'none'; },
      playing() { return [...voices.values()].filter((v) => v.source).map((v) => v.url); },
    };
  })();

  // ---- the data folder in the browser's storage ----
  const storage = {
    failNext: 0,  // journeys make the next flushes fail, as a full or refused store would
    inFlight: false,
    flush() {
      storage.inFlight = true;
      const answer = (err) => {
        storage.inFlight = false;
        if (err) stats.flushFailures++; else stats.flushes++;
        call('story_storage_flushed', ['number', 'string'], [err ? 0 : 1, err ? String(err.message || err) : '']);
      };
      if (storage.failNext > 0) {
        storage.failNext--;
        setTimeout(() => answer(new Error('the browser refused to store the data')), 0);
        return;
      }
      FS.syncfs(false, answer);
    },
    // Leaving the page: no answer is awaited, the game may be gone before it comes.
    flushNow() { try { FS.syncfs(false, () => {}); } catch (err) { /* a flush is under way */ } },
  };

  function logLine(level, text) {
    stats.log.push(`${level} ${text}`);
    if (stats.log.length > 2000) stats.log.splice(0, 1000);
    (level === 'INFO' ? console.log : console.warn)(text);
  }

  // ---- start: storage and fonts first, then the game ----
  function loadStorage() {
    FS.mkdir(kDataFolder);
    FS.mount(IDBFS, {}, kDataFolder);
    addRunDependency('story-storage');
    FS.syncfs(true, (err) => {
      // Without the browser's storage the game still plays; it starts as a new player.
      if (err) logLine('WARN', `Cannot read the data folder from the browser's storage: ${err}`);
      removeRunDependency('story-storage');
    });
  }
  function loadFonts() {
    addRunDependency('story-fonts');
    Promise.all(kFontFaces.map((f) => document.fonts.load(f)))
      .catch((err) => logLine('WARN', `Cannot load the game's fonts: ${err}`))
      .then(() => removeRunDependency('story-fonts'));
  }

  // The player quit: the game has closed and saved; a tap starts it again.
  function quit() {
    running = false;
    loading.textContent = 'The story is closed. Tap to open it again.';
    loading.style.display = 'flex';
    loading.style.pointerEvents = 'auto';
    loading.addEventListener('click', () => location.reload(), { once: true });
    performance.mark('story-game-quit');
  }

  function started() {
    running = true;
    loading.style.display = 'none';
    performance.mark('story-game-started');
  }

  function deviceText(what) {
    if (what === 0) return navigator.userAgent || 'Browser';
    return (navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || 'Web';
  }
  let wakeLock = null;
  function keepScreenOn(on) {
    if (!navigator.wakeLock) return;
    if (on && !wakeLock) {
      navigator.wakeLock.request('screen').then((lock) => { wakeLock = lock; }).catch(() => {});
    } else if (!on && wakeLock) {
      wakeLock.release();
      wakeLock = null;
    }
  }
  function openUrl(url) {
    window.open(url, '_blank', 'noopener');
    return true;
  }

  // For the journeys: where to tap a control, and what the screen shows.
  const probe = {
    tapPoint(nameOrLabel) {
      if (!running) return null;
      const at = JSON.parse(Module.ccall('story_probe_tap_point', 'string', ['string'], [nameOrLabel]));
      if (!at) return null;
      const r = canvas.getBoundingClientRect();
      return { x: r.left + at.x / kCanvasWidth * r.width, y: r.top + at.y / kCanvasHeight * r.height };
    },
    storyPoint() {
      const at = JSON.parse(Module.ccall('story_probe_story_point', 'string', [], []));
      const r = canvas.getBoundingClientRect();
      return { x: r.left + at.x / kCanvasWidth * r.width, y: r.top + at.y / kCanvasHeight * r.height };
    },
    screen() { if (!running) return null; return JSON.parse(Module.ccall('story_probe_screen', 'string', [], [])); },
    // How far the browser's width of each text run on the screen, measured whole, is from the
    // width the game's layout gave it (the sum of its characters): the largest share of a run.
    textFit() {
      let worst = 0, runs = 0;
      for (const item of (lastFrame ? lastFrame.items : [])) {
        if (item.k !== 't') continue;
        for (const line of item.lines) {
          for (const run of line.runs) {
            setMeasureFont(run.font.replace('1px', `${run.size}px`));
            const whole = measureCtx.measureText(run.t).width;
            worst = Math.max(worst, Math.abs(whole - run.w) / Math.max(1, run.w));
            runs++;
          }
        }
      }
      const faces = ['16px "DejaVuSans"', 'bold 16px "DejaVuSans"'];
      return { worst, runs, fontsLoaded: faces.every((f) => document.fonts.check(f)) };
    },
    // The last frame the game sent, as the page paints it.
    frame() { return lastFrame; },
    readData(name) {
      try { return FS.readFile(`${kDataFolder}/${name}`, { encoding: 'utf8' }); } catch (err) { return null; }
    },
  };

  resize();
  armBack();
  return { measureAdvance, measureFace, paint, frameDone, showKeyboard, started, quit, deviceText, keepScreenOn,
           openUrl, audio, storage, stats, probe, loadStorage, loadFonts, logLine };
})();

var Module = {
  preRun: [StoryPage.loadStorage, StoryPage.loadFonts],
  print: (text) => StoryPage.logLine('INFO', text),
  printErr: (text) => StoryPage.logLine('WARN', text),
};
