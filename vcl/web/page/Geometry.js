// Where the form goes: on whole device pixels, and on a touch screen as
// large as the room it has.

Object.assign(Page, {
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
});
