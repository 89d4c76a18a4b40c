// The windows' canvases: text measured and drawn in the form's faces, and
// fills on whole device pixels.

Object.assign(Page, {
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
});

Object.assign(ops, {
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
});
