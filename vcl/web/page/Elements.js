// The windows' elements: made, placed, shown and told what changed, the
// form's own keys and focus, presses sent to the program, and the page's
// error box.

Object.assign(Page, {
  // A window's element goes before its parent's graphic children's
  // elements, which follow the windows in the parent's order.
  insertWindow: function (client, outer) {
    var next = client.firstChild;
    while (next && next.order === undefined) next = next.nextSibling;
    client.insertBefore(outer, next);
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
});

Object.assign(ops, {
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

  tabStop: function (handle, tabStop) { Page.windows[handle].outer.tabIndex = tabStop ? 0 : -1; },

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
    // Given its room and placed once the program's start-up is over (it is
    // showing the form now), before anything is painted: placing it here
    // would lay the page out while the program starts.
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

  // A modal box of the page's own: it blocks the page's input, not the
  // program. As a desktop's message box, it keeps the focus on its button
  // whatever is clicked while it is up, so Enter still closes it; Escape
  // closes it too.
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
    ok.addEventListener('click', function () { dialog.close(); });
    dialog.addEventListener('close', function () { dialog.remove(); });
    // A press on the box or on the page behind it would take the focus from
    // the button; a press on the button itself clicks it.
    dialog.addEventListener('mousedown', function (event) { if (event.target !== ok) event.preventDefault(); });
    dialog.setAttribute('aria-labelledby', title.id = 'error-box-title-' + Date.now());
    dialog.append(title, message, ok);
    document.body.appendChild(dialog);
    dialog.showModal();
  },
});
