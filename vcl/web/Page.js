// The page's side of the browser widgetset: the elements of the windows,
// their canvases, the elements that carry what assistive technology reads,
// and the events sent back to the program. A plain script the page loads
// before the program: the program's calls (WebPage.js) arrive here with
// their strings decoded.
//
// A windowed control is an outer element (its border) holding a client
// element; children are placed in the client element in client
// coordinates, over the canvas the control's graphic children are painted
// on. The form goes into Module.formHost, or the body.
//
// The site's page holds the form's first frame as the program painted it
// when the site was made (a copy of its elements, each canvas a picture at
// device pixel ratios 1, 1.5 and 2), so a person sees the form before any
// script has run; the program's own form takes its place when shown, and
// presses on it meanwhile are kept for the program (keepFirstFrame).
var DravolinPage = (function () {
'use strict';

var Page = {
  windows: {},
  // The shown form's pixels per inch: 96, CSS pixels' own, unless the page
  // gave the form the room of a touch screen (fit).
  pixelsPerInch: 96,
  graphics: {},
  focusVisible: undefined,
  measure: null,
  css: function (rgb) { return '#' + (rgb >>> 0).toString(16).padStart(6, '0'); },
  lines: {},
  context: function () {
    if (!Page.measure) Page.measure = document.createElement('canvas').getContext('2d');
    return Page.measure;
  },
  // A face's line: its ascent and height in whole pixels, measured once.
  line: function (font) {
    var line = Page.lines[font];
    if (!line) {
      var context = Page.context();
      context.font = font;
      var metrics = context.measureText('');
      line = Page.lines[font] = {
        ascent: Math.round(metrics.fontBoundingBoxAscent),
        height: Math.round(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent),
      };
    }
    return line;
  },
  // The classic option button's mark, 12 by 12 pixels: the outer ring in the
  // shadow (D) and highlight (W) colours, the inner one in the dark shadow
  // (k) and light (L) colours, the white well and, when checked, the dot (K).
  optionMark: [
    '....DDDD....',
    '..DDkkkkDD..',
    '.DDkWWWWkLW.',
    '.DkWWWWWWLW.',
    'DkWWWKKWWWLW',
    'DkWWKKKKWWLW',
    'DkWWKKKKWWLW',
    'DkWWWKKWWWLW',
    '.DkWWWWWWLW.',
    '.WWLWWWWLWW.',
    '..WWLLLLWW..',
    '....WWWW....',
  ],
  markColours: { D: '#808080', W: '#ffffff', k: '#404040', L: '#d4d0c8', K: '#000000' },
  // The classic option button: the mark one pixel in and centred on the
  // height, the caption at 17 and, for the focus mark (drawn by the page's
  // style sheet), the caption's box one pixel larger all round; each of
  // these grows with the form's pixels per inch, the mark's pixels into
  // squares. The mark's pixels are whole device pixels at any ratio.
  paintOption: function (window, context) {
    var scale = Page.pixelsPerInch / 96;
    var top = Math.floor((window.height / scale - Page.optionMark.length) / 2) * scale;
    Page.optionMark.forEach(function (row, y) {
      for (var x = 0; x < row.length;) {
        var colour = row[x], end = x + 1;
        while (end < row.length && row[end] === colour) end++;
        if (colour !== '.') {
          context.fillStyle = Page.markColours[colour === 'K' && !window.checked ? 'W' : colour];
          Page.fill(context, (1 + x) * scale, top + y * scale, (end - x) * scale, scale);
        }
        x = end;
      }
    });
    context.font = window.font;
    context.fillStyle = window.fontColor;
    context.textBaseline = 'alphabetic';
    var line = Page.line(window.font);
    var textTop = Math.floor((window.height - line.height) / 2);
    var textLeft = Math.round(17 * scale);
    context.fillText(window.caption, textLeft, textTop + line.ascent);
    var style = window.outer.style;
    style.setProperty('--focus-left', (textLeft - 1) + 'px');
    style.setProperty('--focus-top', (textTop - 1) + 'px');
    style.setProperty('--focus-width', (Math.round(context.measureText(window.caption).width) + 2) + 'px');
    style.setProperty('--focus-height', (line.height + 2) + 'px');
  },
  // A rectangle in CSS pixels filled on whole device pixels: at a ratio
  // such as 1.5 its edges are rounded to the nearest device pixel, so an
  // outline is one or two device pixels wide but never smoothed.
  fill: function (context, left, top, width, height) {
    var box = Page.devicePixels(context, left, top, width, height);
    context.save();
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillRect(box[0], box[1], box[2], box[3]);
    context.restore();
  },
  // A rectangle of the context's CSS pixels as whole device pixels: left,
  // top, width, height.
  devicePixels: function (context, left, top, width, height) {
    var m = context.getTransform();
    var x0 = Math.round(m.a * left + m.e), x1 = Math.round(m.a * (left + width) + m.e);
    var y0 = Math.round(m.d * top + m.f), y1 = Math.round(m.d * (top + height) + m.f);
    return [x0, y0, x1 - x0, y1 - y0];
  },
  // The form on whole CSS pixels wherever the page centres it: at half a
  // pixel (an odd width left over) the browser puts the canvases on whole
  // ones but the borders and focus marks at the half, and at a device pixel
  // ratio of 2 everything drawn on a canvas sits a device pixel off the
  // form's own edges. At a ratio such as 1.5 the place is also on whole
  // device pixels (an even CSS pixel there), or the browser resamples the
  // canvases and smooths every outline.
  placeForm: function (window) {
    var style = window.outer.style;
    style.left = style.top = '0px';
    if (window.outer.hidden) return;
    var box = window.outer.getBoundingClientRect();
    var left = box.left + scrollX, top = box.top + scrollY;
    style.left = (Page.wholePixel(left) - left) + 'px';
    style.top = (Page.wholePixel(top) - top) + 'px';
  },
  // The nearest place that is a whole CSS pixel and a whole device pixel,
  // or the nearest whole CSS pixel where there is none close by.
  wholePixel: function (value) {
    var ratio = devicePixelRatio || 1, near = Math.round(value);
    for (var step = 0; step < 8; step++) {
      var place = near + (step % 2 ? (step + 1) / 2 : -step / 2);
      if (Math.abs(place * ratio - Math.round(place * ratio)) < 1e-3) return place;
    }
    return near;
  },
  // Where the primary pointer is coarse (a touch screen), the form takes
  // the room it has: the largest pixels per inch at which its client area,
  // design (its size at 96), fits the viewport less a margin on each side,
  // never fewer than 96. Upright on a phone that is the width less the
  // margins; on its side or on a tablet, the height. With a mouse, 96: CSS
  // pixels are 96 to the inch, and the screen's density and the page's
  // zoom show as the device pixel ratio instead. The viewport is the
  // layout's, which a pinch zoom leaves as it is.
  touchMargin: 8,
  fittingPixelsPerInch: function (design) {
    if (!design || !matchMedia('(pointer: coarse)').matches) return 96;
    var root = document.documentElement, margin = 2 * Page.touchMargin;
    var fit = Math.min((root.clientWidth - margin) / design.width, (root.clientHeight - margin) / design.height);
    return Math.max(96, Math.floor(96 * fit));
  },
  // The shown form at the pixels per inch its room gives: the program
  // scales it, from its design each time, so any number of turns and
  // resizes leave it exactly as the same room gave it before.
  fit: function (handle) {
    var window = Page.windows[handle];
    if (!window || window.outer.hidden) return;
    var pixelsPerInch = Page.fittingPixelsPerInch(window.design);
    if (pixelsPerInch === Page.pixelsPerInch) return;
    Page.pixelsPerInch = pixelsPerInch;
    Module['_web_pixels_per_inch'](handle, pixelsPerInch);
  },
  // Calls work on a resize, and when the primary pointer changes between
  // coarse and fine (a keyboard docked to a tablet); removed by forget.
  onLayoutChange: function (work) {
    var pointer = matchMedia('(pointer: coarse)');
    addEventListener('resize', work);
    pointer.addEventListener('change', work);
    return function () {
      removeEventListener('resize', work);
      pointer.removeEventListener('change', work);
    };
  },
  // A window's element goes before its parent's graphic children's
  // elements, which follow the windows in the parent's order.
  insertWindow: function (client, outer) {
    var next = client.firstChild;
    while (next && next.order === undefined) next = next.nextSibling;
    client.insertBefore(outer, next);
  },
  // The element that groups a parent's option buttons as one radio group,
  // made where the first of them goes.
  optionGroup: function (client, before) {
    var group = client.querySelector(':scope > .options');
    if (!group) {
      group = document.createElement('div');
      group.className = 'options';
      group.setAttribute('role', 'radiogroup');
      if (before) client.insertBefore(group, before); else Page.insertWindow(client, group);
    }
    return group;
  },
  // Runs work, in which the program may focus a control, with the focus
  // mark shown or not as said (undefined: as the browser decides).
  withFocusMark: function (shown, work) {
    Page.focusVisible = shown;
    try {
      work();
    } finally {
      Page.focusVisible = undefined;
    }
  },
  // A press of a mouse button (the DOM's number) on an option: the program
  // focuses it, a mouse's focus, with no mark.
  optionPress: function (handle, button) {
    Page.withFocusMark(false, function () { Module['_web_option_press'](handle, button); });
  },
  // A press as the program takes it: button, shift state (a second click
  // of a double one marked), and the point in the client area.
  press: function (event, client) {
    var box = client.getBoundingClientRect();
    var shift = Page.shift(event) | (event.detail > 1 && event.detail % 2 === 0 ? 64 : 0);
    return [event.button, shift, Math.floor(event.clientX - box.left), Math.floor(event.clientY - box.top)];
  },
  shift: function (event) {
    // TShiftState: shift 1, alt 2, ctrl 4, left 8, right 16, middle 32, double 64.
    var shift = (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
    if (event.buttons !== undefined) shift |= (event.buttons & 1 ? 8 : 0) | (event.buttons & 2 ? 16 : 0) | (event.buttons & 4 ? 32 : 0);
    return shift;
  },
};

var ops = {
  create: function (handle, parent, className) {
    var outer = document.createElement('div');
    outer.className = className;
    outer.style.position = 'absolute';
    outer.style.boxSizing = 'border-box';
    outer.style.borderColor = '#000000';
    var client = document.createElement('div');
    client.style.position = 'relative';
    client.style.overflow = 'hidden';
    var canvas = document.createElement('canvas');
    canvas.style.position = 'absolute';
    canvas.style.left = canvas.style.top = '0';
    canvas.setAttribute('aria-hidden', 'true');
    canvas.style.imageRendering = 'pixelated';
    client.appendChild(canvas);
    outer.appendChild(client);
    outer.dataset.handle = handle;
    Page.windows[handle] = { outer: outer, client: client, canvas: canvas, caption: '', width: 0, height: 0 };
    if (parent) Page.insertWindow(Page.windows[parent].client, outer);
  },

  takePresses: function (handle) {
    var client = Page.windows[handle].client;
    client.addEventListener('mousedown', function (event) {
      event.stopPropagation();
      // No text selection, no middle-button scrolling: the controls have the
      // press. A left press on a label's text also starts a selection there,
      // so that a code can be copied.
      if (event.button !== 0 || !event.target.classList.contains('text')) event.preventDefault();
      Module['_web_mouse_down'].apply(null, [handle].concat(Page.press(event, client)));
    });
    client.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  },

  makeForm: function (handle) {
    var window = Page.windows[handle];
    var outer = window.outer;
    window.form = true;
    outer.style.position = 'relative';
    outer.hidden = true;
    (Module['formHost'] || document.body).appendChild(outer);
    outer.tabIndex = -1;
    outer.addEventListener('keydown', function (event) {
      var key = { Tab: 0, ArrowLeft: 1, ArrowRight: 2, ArrowUp: 3, ArrowDown: 4 }[event.key];
      if (key === undefined) return;
      if (Module['_web_dialog_key'](handle, key, Page.shift(event))) event.preventDefault();
    });
    window.onfocus = function () { Module['_web_activate'](handle); };
    addEventListener('focus', window.onfocus);
    // A press on a label's text focuses the form's own element: the focus
    // goes back to the control that had it, as a press on a label leaves it
    // on the desktop, once the press is over (moved while the press selects,
    // the focus would end the selection), with its focus mark shown or not
    // as before. Meanwhile the form's element has the keys, which go to that
    // control all the same.
    outer.addEventListener('focusin', function (event) {
      if (event.target !== outer) window.focusShown = event.target.matches(':focus-visible');
    });
    outer.addEventListener('focus', function () {
      addEventListener('mouseup', function () {
        setTimeout(function () {
          if (document.activeElement !== outer) return;
          Page.withFocusMark(window.focusShown, function () { Module['_web_focus'](handle); });
        });
      }, { once: true });
    });
    // A zoom changes the device pixel ratio, and the page's size in CSS
    // pixels with it: the form goes on whole device pixels again and every
    // canvas is painted again at the new ratio, not stretched.
    // On a touch screen a turn or a resize gives the form another room.
    Page.ratio = devicePixelRatio;
    window.forget = Page.onLayoutChange(function () {
      Page.fit(handle);
      Page.placeForm(window);
      if (devicePixelRatio === Page.ratio) return;
      Page.ratio = devicePixelRatio;
      Object.keys(Page.windows).forEach(function (each) { Module['_web_repaint'](Number(each)); });
    });
  },

  makeOption: function (handle) {
    var window = Page.windows[handle];
    var outer = window.outer;
    window.paint = Page.paintOption;
    Page.optionGroup(outer.parentNode, outer).appendChild(outer);
    outer.setAttribute('role', 'radio');
    outer.tabIndex = -1;
    // Every press reaches the program, which focuses the option on any
    // button, a mouse's focus with no mark (the form's element, which has
    // the press, keeps the browser from focusing it); a left press released
    // over it clicks it, which checks it. A click with no mouse behind it
    // (no click count) is assistive technology's action, which the program
    // decides as every platform's screen reader's press.
    outer.addEventListener('mousedown', function (event) { Page.optionPress(handle, event.button); });
    outer.addEventListener('click', function (event) {
      Module[event.detail === 0 ? '_web_accessible_press' : '_web_option_click'](handle);
    });
    outer.addEventListener('keydown', function (event) {
      if (event.key === ' ') { event.preventDefault(); Module['_web_option_click'](handle); }
    });
    outer.addEventListener('focus', function () { Module['_web_focus'](handle); });
  },

  destroy: function (handle) {
    var window = Page.windows[handle];
    if (!window) return;
    if (window.onfocus) removeEventListener('focus', window.onfocus);
    if (window.forget) window.forget();
    var group = window.outer.parentNode;
    window.outer.remove();
    if (group && group.classList.contains('options') && !group.firstChild) group.remove();
    delete Page.windows[handle];
  },

  setParent: function (handle, parent) {
    var window = Page.windows[handle], client = Page.windows[parent].client;
    var old = window.outer.parentNode;
    if (window.paint === Page.paintOption) Page.optionGroup(client).appendChild(window.outer);
    else Page.insertWindow(client, window.outer);
    if (old && old.classList.contains('options') && !old.firstChild) old.remove();
  },

  bounds: function (handle, left, top, width, height, border) {
    var window = Page.windows[handle];
    var style = window.outer.style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
    style.borderWidth = border + 'px';
    style.borderStyle = border ? 'solid' : 'none';
    window.client.style.width = (width - 2 * border) + 'px';
    window.client.style.height = (height - 2 * border) + 'px';
    window.width = width - 2 * border;
    window.height = height - 2 * border;
    if (!window.form) return;
    // The program makes the form at 96 pixels per inch: that is the size
    // the page fits into a touch screen's room.
    if (Page.pixelsPerInch === 96) window.design = { width: width, height: height };
    Page.placeForm(window);
  },

  visible: function (handle, visible) {
    Page.windows[handle].outer.style.visibility = visible ? '' : 'hidden';
  },

  enabled: function (handle, enabled) {
    var outer = Page.windows[handle].outer;
    if (enabled) outer.removeAttribute('aria-disabled'); else outer.setAttribute('aria-disabled', 'true');
  },

  font: function (handle, font, color) {
    var window = Page.windows[handle];
    window.font = font;
    window.fontColor = Page.css(color);
  },

  color: function (handle, color) {
    Page.windows[handle].outer.style.backgroundColor = Page.css(color);
  },

  caption: function (handle, caption) {
    var window = Page.windows[handle];
    window.caption = caption;
    if (window.form && !window.outer.hidden) document.title = window.caption;
  },

  checked: function (handle, checked) { Page.windows[handle].checked = !!checked; },

  tabStop: function (handle, tabStop) { Page.windows[handle].outer.tabIndex = tabStop ? 0 : -1; },

  accessible: function (handle, role, name, checked) {
    var outer = Page.windows[handle].outer;
    outer.setAttribute('role', role);
    if (name) outer.setAttribute('aria-label', name); else outer.removeAttribute('aria-label');
    if (checked >= 0) outer.setAttribute('aria-checked', checked ? 'true' : 'false');
  },

  showForm: function (handle) {
    var window = Page.windows[handle];
    document.title = window.caption;
    // The program's own form takes the place of the first frame, in the
    // frame that paints it.
    if (Page.firstFrame) {
      Page.forgetFirstFrame();
      Page.firstFrame.remove();
      Page.firstFrame = null;
      Page.deliverEarlyPresses(handle);
    }
    window.outer.hidden = false;
    Page.placeForm(window);
    // Given its room once the program's start-up is over (it is showing
    // the form now), before anything is painted.
    queueMicrotask(function () {
      Page.fit(handle);
      Page.placeForm(window);
    });
  },

  hideForm: function (handle) { Page.windows[handle].outer.hidden = true; },

  focus: function (handle) {
    // The browser shows the focus mark after keys, not after the mouse,
    // unless the focus is coming back as it was.
    var options = { preventScroll: true };
    if (Page.focusVisible !== undefined) options.focusVisible = Page.focusVisible;
    Page.windows[handle].outer.focus(options);
  },

  textWidth: function (font, text) {
    var context = Page.context();
    context.font = font;
    return context.measureText(text).width;
  },

  textHeight: function (font) { return Page.line(font).height; },
  textAscent: function (font) { return Page.line(font).ascent; },

  // The canvas has a device pixel for each device pixel of the screen, and
  // drawing is in CSS pixels scaled to it. Where the control is not a whole
  // number of device pixels wide or high (211 CSS pixels at a ratio of 1.5),
  // the browser shows it on the device pixels its edges round to: the
  // canvas has exactly those, or the browser would resample it.
  paintBegin: function (handle, background) {
    var window = Page.windows[handle];
    var ratio = devicePixelRatio || 1;
    var canvas = window.canvas;
    var width = Math.round(window.width * ratio), height = Math.round(window.height * ratio);
    if (!Number.isInteger(ratio)) {
      var box = window.client.getBoundingClientRect();
      width = Math.round((box.left + window.width) * ratio) - Math.round(box.left * ratio);
      height = Math.round((box.top + window.height) * ratio) - Math.round(box.top * ratio);
    }
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      canvas.style.width = window.width + 'px';
      canvas.style.height = window.height + 'px';
    }
    var context = canvas.getContext('2d');
    context.setTransform(window.width ? width / window.width : ratio, 0, 0, window.height ? height / window.height : ratio, 0, 0);
    context.fillStyle = Page.css(background);
    context.fillRect(0, 0, window.width, window.height);
    if (window.paint) window.paint(window, context);
    context.save();
    window.context = context;
  },

  paintViewport: function (handle, left, top, width, height) {
    var context = Page.windows[handle].context;
    context.restore();
    context.save();
    // Clipped on whole device pixels, as the fills are.
    var box = Page.devicePixels(context, left, top, width, height);
    var transform = context.getTransform();
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.beginPath();
    context.rect(box[0], box[1], box[2], box[3]);
    context.clip();
    context.setTransform(transform);
    context.translate(left, top);
  },

  fillRect: function (handle, left, top, width, height, color) {
    var context = Page.windows[handle].context;
    context.fillStyle = Page.css(color);
    Page.fill(context, left, top, width, height);
  },

  textOut: function (handle, x, y, font, color, text) {
    var context = Page.windows[handle].context;
    context.font = font;
    context.fillStyle = Page.css(color);
    context.textBaseline = 'alphabetic';
    context.fillText(text, x, y + Page.line(font).ascent);
  },

  paintEnd: function (handle) {
    var window = Page.windows[handle];
    window.context.restore();
    window.context = null;
  },

  graphic: function (handle, parent, order, left, top, width, height, visible, unavailable, role, name, checked, text,
                     font) {
    var element = Page.graphics[handle];
    if (!element) {
      element = document.createElement('div');
      element.style.position = 'absolute';
      element.style.color = 'transparent';
      element.style.pointerEvents = 'none';
      element.style.whiteSpace = 'pre';
      element.style.overflow = 'hidden';
      // Assistive technology's action arrives as a click on the element with
      // no mouse behind it (no click count); a mouse's click on a label's
      // text has reached the program already, as its press.
      element.addEventListener('click', function (event) {
        if (event.detail === 0) Module['_web_accessible_press'](handle);
      });
      Page.graphics[handle] = element;
    }
    var client = Page.windows[parent].client;
    // In the order of the parent's controls, after its windowed children's
    // elements; moved only when that changed: a live region that went out
    // and in again after every paint could be read out again.
    if (element.parentNode !== client || element.order !== order) {
      element.order = order;
      var next = client.firstChild;
      while (next && !(next !== element && next.order > order)) next = next.nextSibling;
      client.insertBefore(element, next);
    }
    var style = element.style;
    style.left = left + 'px'; style.top = top + 'px';
    style.width = width + 'px'; style.height = height + 'px';
    element.hidden = !visible;
    if (role === 'none') element.removeAttribute('role'); else element.setAttribute('role', role);
    if (name) element.setAttribute('aria-label', name); else element.removeAttribute('aria-label');
    var state = role === 'radio' ? 'aria-checked' : 'aria-pressed';
    element.removeAttribute(state === 'aria-checked' ? 'aria-pressed' : 'aria-checked');
    if (checked >= 0) element.setAttribute(state, checked ? 'true' : 'false');
    else element.removeAttribute(state);
    if (unavailable) element.setAttribute('aria-disabled', 'true'); else element.removeAttribute('aria-disabled');
    // A label's text, in its own face and line exactly over the painted
    // one: invisible until selected, selectable and copyable, and a polite
    // live region, so a text that changes (a code) is read out as the
    // desktop announces it; captions never change and say nothing.
    if (font && !element.classList.contains('text')) {
      element.className = 'text';
      element.setAttribute('aria-live', 'polite');
      style.pointerEvents = 'auto';
    }
    if (font && element.font !== font) {
      element.font = style.font = font;
      style.lineHeight = Page.line(font).height + 'px';
    }
    if (element.textContent !== text) element.textContent = text;
  },

  graphicRemove: function (handle) {
    var element = Page.graphics[handle];
    if (element) element.remove();
    delete Page.graphics[handle];
  },

  // A modal box of the page's own: it blocks the page's input, not the program.
  errorBox: function (text, caption) {
    var dialog = document.createElement('dialog');
    dialog.setAttribute('role', 'alertdialog');
    dialog.className = 'error-box';
    var title = document.createElement('h1');
    title.textContent = caption;
    var message = document.createElement('p');
    message.textContent = text;
    var ok = document.createElement('button');
    ok.textContent = 'Aceptar';
    ok.addEventListener('click', function () { dialog.close(); dialog.remove(); });
    dialog.setAttribute('aria-labelledby', title.id = 'error-box-title-' + Date.now());
    dialog.append(title, message, ok);
    document.body.appendChild(dialog);
    dialog.showModal();
  },
};


// The first frame in the page, until the program's form takes its place:
// placed on whole pixels as the form is, again after a resize, and its
// presses kept.
// Not a call of the program's: the page's script makes it while it is read.
ops.keepFirstFrame = function () {
  Page.firstFrame = document.querySelector('.first-frame');
  if (!Page.firstFrame || !Page.firstFrame.firstChild) return;
  var frame = { outer: Page.firstFrame };
  var client = Page.firstFrame.firstChild;
  var design = { width: Page.firstFrame.offsetWidth, height: Page.firstFrame.offsetHeight };
  // The frame takes the room the form will take, so that the form does not
  // jump when it comes: its pictures are zoomed until then.
  var place = function () {
    var scale = Page.fittingPixelsPerInch(design) / 96;
    var width = Math.round(design.width * scale), height = Math.round(design.height * scale);
    frame.outer.style.width = width + 'px';
    frame.outer.style.height = height + 'px';
    client.style.zoom = scale === 1 ? '' : String(width / design.width);
    Page.placeForm(frame);
  };
  place();
  Page.firstFrame.classList.add('placed');
  Page.forgetFirstFrame = Page.onLayoutChange(place);
  Page.keepEarlyPresses(Page.firstFrame);
};

// Presses on the first frame and the form's keys are kept, and go to the
// program's form once it is up, in their order: a bar pressed while the
// program loads lights when it has, and an option pressed then takes the
// focus, and one clicked is clicked, as its own press and click would have;
// Tab, an arrow or the space bar pressed then goes to the control that has
// the focus, as if pressed now. A press on a panel (its label's text is for
// selecting, and there is none yet) is not kept, nor a key that something
// else on the page has, nor one with Ctrl, Alt or the system key: those are
// the browser's.
Page.keepEarlyPresses = function (frame) {
  var client = frame.firstChild;
  var inside = function (element, event) {
    var box = element.getBoundingClientRect();
    return event.clientX >= box.left && event.clientX < box.right && event.clientY >= box.top && event.clientY < box.bottom;
  };
  var optionAt = function (event) {
    var windows = Array.prototype.slice.call(client.querySelectorAll('.option, .panel'));
    return windows.filter(function (window) { return inside(window, event); })[0];
  };
  Page.early = [];
  Page.onEarlyPress = function (event) {
    if (!inside(client, event)) return;
    event.preventDefault();
    var over = optionAt(event);
    if (!over) Page.early.push({ press: Page.press(event, client) });
    else if (over.classList.contains('option')) Page.early.push({ option: Number(over.dataset.handle), button: event.button });
  };
  Page.onEarlyClick = function (event) {
    var over = inside(client, event) && optionAt(event);
    if (over && over.classList.contains('option')) Page.early.push({ click: Number(over.dataset.handle) });
  };
  Page.onEarlyKey = function (event) {
    var formKey = ['Tab', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', ' '].indexOf(event.key) >= 0;
    if (!formKey || event.ctrlKey || event.altKey || event.metaKey) return;
    if (document.activeElement && document.activeElement !== document.body) return;
    event.preventDefault();
    Page.early.push({ key: { key: event.key, code: event.code, shiftKey: event.shiftKey } });
  };
  Page.noMenu = function (event) { if (inside(client, event)) event.preventDefault(); };
  addEventListener('keydown', Page.onEarlyKey, true);
  addEventListener('mousedown', Page.onEarlyPress, true);
  addEventListener('click', Page.onEarlyClick, true);
  addEventListener('contextmenu', Page.noMenu, true);
};

Page.deliverEarlyPresses = function (handle) {
  removeEventListener('keydown', Page.onEarlyKey, true);
  removeEventListener('mousedown', Page.onEarlyPress, true);
  removeEventListener('click', Page.onEarlyClick, true);
  removeEventListener('contextmenu', Page.noMenu, true);
  var early = Page.early || [];
  Page.early = null;
  // After the start-up that shows the form is over, not inside it.
  if (early.length) setTimeout(function () {
    early.forEach(function (kept) {
      if (kept.press) return Module['_web_mouse_down'].apply(null, [handle].concat(kept.press));
      if (kept.click) return Module['_web_option_click'](kept.click);
      if (kept.key) {
        // Through the form's own key handling, from the focused control.
        var form = Page.windows[handle].outer;
        var target = form.contains(document.activeElement) ? document.activeElement : form;
        var init = Object.assign({ bubbles: true, cancelable: true }, kept.key);
        return target.dispatchEvent(new KeyboardEvent('keydown', init));
      }
      Page.optionPress(kept.option, kept.button);
    });
  });
};

return ops;
})();
