// Text for the game's labels, measured and drawn with the page's canvas 2D.
// The game's TrueType fonts are web fonts (registered by kelbo-loader.js
// under a family per file); a character they lack is drawn by the browser's
// own font for the label's script. Lines break at the browser's word
// boundaries (which find Thai words), between CJK characters, and after
// spaces, never before closing or after opening punctuation; a word wider
// than the line breaks between grapheme clusters.
'use strict';

(function () {
  // The preferred script the game names, as a language tag for the browser.
  const kLanguages = { latin: 'en', 'zh-Hans': 'zh-CN', 'zh-Hant': 'zh-TW', ja: 'ja', th: 'th' };
  // Lines may not start with these...
  const kClosing = new Set(Array.from('、。，．・：；！？）」』】〕〉》〙〗〟’”ー～…‥ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!),.:;?]}%'));
  // ...nor end with these.
  const kOpening = new Set(Array.from('（「『【〔〈《〘〖〝‘“([{'));
  const kSpace = /[ \t\u00a0\u3000]/;
  const kCJK = /[\u3000-\u30ff\u31f0-\u31ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff00-\uffef\uac00-\ud7af]/;
  const kCacheSize = 2000;

  const families = new Map();  // font file name (lower case) -> web font family
  const segmenters = new Map();
  const layouts = new Map();   // measure() results, most recent last
  let canvas = null, ctx = null;

  function context2d(width, height) {
    if (!canvas) {
      canvas = document.createElement('canvas');
      ctx = canvas.getContext('2d', { willReadFrequently: true });
    }
    if (width !== undefined) {
      if (canvas.width !== width) canvas.width = width;
      if (canvas.height !== height) canvas.height = height;
    }
    return ctx;
  }

  function baseName(path) {
    return path.substring(path.lastIndexOf('/') + 1).toLowerCase();
  }

  function fontString(fontFile, px) {
    const family = fontFile ? families.get(baseName(fontFile)) : undefined;
    return px + 'px ' + (family ? '"' + family + '", ' : '') + 'sans-serif';
  }

  function setUp(c, fontFile, px, lang) {
    c.font = fontString(fontFile, px);
    if ('lang' in c) c.lang = lang;
    canvas.lang = lang;
    c.textBaseline = 'alphabetic';
    c.textAlign = 'left';
  }

  function segmenter(lang, granularity) {
    const key = lang + '/' + granularity;
    if (!segmenters.has(key)) segmenters.set(key, new Intl.Segmenter(lang, { granularity }));
    return segmenters.get(key);
  }

  // Offsets (UTF-16) inside `text` where a line may break.
  function breakOpportunities(text, lang) {
    const points = new Set();
    for (const s of segmenter(lang, 'word').segment(text)) if (s.index > 0) points.add(s.index);
    const chars = Array.from(text);
    let offset = 0;
    for (let i = 0; i < chars.length; ++i) {
      if (i > 0 && (kCJK.test(chars[i]) || kCJK.test(chars[i - 1]) || kSpace.test(chars[i - 1]))) points.add(offset);
      offset += chars[i].length;
    }
    // Grapheme clusters stay whole, spaces stay at the end of a line,
    // punctuation stays with its word.
    const clusters = graphemeBounds(text);
    const out = [];
    for (const p of points) {
      const before = text[p - 1], after = text.substr(p, 2);
      const afterChar = Array.from(after)[0];
      if (!clusters.has(p) || kSpace.test(afterChar) || kClosing.has(afterChar)) continue;
      const prevChar = Array.from(text.substring(Math.max(0, p - 2), p)).pop() || before;
      if (kOpening.has(prevChar)) continue;
      out.push(p);
    }
    return out.sort((a, b) => a - b);
  }

  function graphemeBounds(text) {
    const bounds = new Set();
    for (const s of segmenter('en', 'grapheme').segment(text)) bounds.add(s.index);
    bounds.add(text.length);
    return bounds;
  }

  function trimEnd(s) {
    return s.replace(/[ \t\u00a0\u3000\r]+$/, '');
  }

  function width(c, s) {
    return c.measureText(s).width;
  }

  // Greedy filling: the longest start of the paragraph that fits, ending at
  // a break opportunity, else at a grapheme cluster (one cluster at least).
  function breakParagraph(c, text, maxWidth, lang, out) {
    const slack = 0.01;
    if (maxWidth <= 0 || width(c, trimEnd(text)) <= maxWidth + slack) {
      out.push(trimEnd(text));
      return;
    }
    const points = breakOpportunities(text, lang);
    let start = 0;
    while (start < text.length) {
      const rest = text.substring(start);
      if (width(c, trimEnd(rest)) <= maxWidth + slack) {
        out.push(trimEnd(rest));
        return;
      }
      let best = 0;
      for (const p of points) {
        if (p <= start) continue;
        if (width(c, trimEnd(text.substring(start, p))) > maxWidth + slack) break;
        best = p;
      }
      if (best === 0) {
        const clusters = Array.from(graphemeBounds(text)).filter((p) => p > start).sort((a, b) => a - b);
        for (const p of clusters) {
          if (best !== 0 && width(c, text.substring(start, p)) > maxWidth + slack) break;
          best = p;
        }
      }
      out.push(trimEnd(text.substring(start, best)));
      start = best;
      while (start < text.length && kSpace.test(text[start])) ++start;
    }
  }

  // Line height and ascent of the font at px, for these lines.
  function metrics(c, lines) {
    let ascent = 0, descent = 0;
    for (const line of lines.length ? lines : ['Hg']) {
      const m = c.measureText(line || 'Hg');
      ascent = Math.max(ascent, m.fontBoundingBoxAscent || 0, m.actualBoundingBoxAscent || 0);
      descent = Math.max(descent, m.fontBoundingBoxDescent || 0, m.actualBoundingBoxDescent || 0);
    }
    return { ascent, lineHeight: Math.ceil(ascent + descent) };
  }

  function layoutText(text, fontFile, size, maxWidth, lang) {
    const c = context2d();
    const px = Math.max(1, Math.round(size));
    setUp(c, fontFile, px, lang);
    const lines = [];
    for (const para of text.split('\n')) breakParagraph(c, para, maxWidth, lang, lines);
    const widths = lines.map((l) => width(c, l));
    const m = metrics(c, lines);
    const w = Math.ceil(widths.reduce((a, b) => Math.max(a, b), 0));
    return { w, h: m.lineHeight * lines.length, lines: lines.map((l, i) => [l, widths[i]]) };
  }

  function measure(text, fontFile, systemFont, size, maxWidth, script) {
    const lang = kLanguages[script] || 'en';
    const key = [text, fontFile, systemFont, size, maxWidth, lang].join('\u0001');
    let layout = layouts.get(key);
    if (layout) {
      layouts.delete(key);
    } else {
      layout = layoutText(text, fontFile || systemFont, size, maxWidth, lang);
      if (layouts.size >= kCacheSize) layouts.delete(layouts.keys().next().value);
    }
    layouts.set(key, layout);
    return layout;
  }

  // White pixels with the glyph coverage as alpha, or null.
  function render(text, fontFile, systemFont, size, maxWidth, script, align, scale) {
    const layout = measure(text, fontFile, systemFont, size, maxWidth, script);
    const lang = kLanguages[script] || 'en';
    let w = Math.ceil(layout.w * scale - 1e-3);
    const h = Math.ceil(layout.h * scale - 1e-3);
    if (w <= 0 || h <= 0 || !layout.lines.length) return null;
    const c = context2d();
    const px = Math.max(1, Math.round(size * scale));
    setUp(c, fontFile || systemFont, px, lang);
    // Broken at the design size, a line can come out a little wider at the
    // pixel size: the picture grows to hold it whole.
    const widths = layout.lines.map((l) => width(c, l[0]));
    for (const lw of widths) w = Math.max(w, Math.ceil(lw));
    context2d(w, h);
    setUp(c, fontFile || systemFont, px, lang);
    c.clearRect(0, 0, w, h);
    c.fillStyle = '#ffffff';
    const m = metrics(c, layout.lines.map((l) => l[0]));
    const step = h / layout.lines.length;
    const inset = Math.max(0, (step - m.lineHeight) / 2);
    layout.lines.forEach((l, i) => {
      let x = 0;
      if (align === 1) x = (w - widths[i]) / 2;
      if (align === 2) x = w - widths[i];
      c.fillText(l[0], Math.round(x), Math.round(i * step + inset + m.ascent));
    });
    const pixels = c.getImageData(0, 0, w, h).data;
    // Straight alpha: white everywhere, so that filtering at glyph edges
    // does not pull in black.
    const words = new Uint32Array(pixels.buffer);
    for (let i = 0; i < words.length; ++i) words[i] = (words[i] & 0xff000000) | 0x00ffffff;
    return { width: w, height: h, data: pixels };
  }

  // Registers a TrueType file's bytes as a web font; resolves when usable.
  function addFont(path, bytes) {
    const name = baseName(path);
    const family = 'kelbo-' + name.replace(/\.[^.]*$/, '').replace(/[^a-z0-9]+/g, '-');
    const face = new FontFace(family, bytes);
    return face.load().then((loaded) => {
      document.fonts.add(loaded);
      families.set(name, family);
      layouts.clear();
    });
  }

  window.KelboText = { measure, render, addFont, families };
})();
