// Option buttons: the classic mark drawn on their canvas, the group each
// is in, their focus mark and their presses.

Object.assign(Page, {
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
});

Object.assign(ops, {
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

  checked: function (handle, checked) { Page.windows[handle].checked = !!checked; },
});
