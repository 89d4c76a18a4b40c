// What assistive technology reads: the windows' roles, names and states,
// and an element for each graphic control, as the program describes them.

Object.assign(ops, {
  accessible: function (handle, role, name, checked) {
    var outer = Page.windows[handle].outer;
    outer.setAttribute('role', role);
    if (name) outer.setAttribute('aria-label', name); else outer.removeAttribute('aria-label');
    if (checked >= 0) outer.setAttribute('aria-checked', checked ? 'true' : 'false');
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
});
