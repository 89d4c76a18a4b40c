// The first frame in the page, until the program's form takes its place:
// placed on whole pixels as the form is, again after a resize, and its
// presses kept.
// Not a call of the program's: the program's start (start.js) makes it.
ops.keepFirstFrame = function () {
  Page.firstFrame = document.querySelector('.first-frame');
  if (!Page.firstFrame || !Page.firstFrame.firstChild) return;
  var frame = { outer: Page.firstFrame };
  var client = Page.firstFrame.firstChild;
  var design = null;
  // The frame takes the room the form will take, so that the form does not
  // jump when it comes: its shapes and pictures are zoomed until then.
  // Placed from where the desktop centres it, not from where the style
  // sheet put it before (its rule for the frame not yet placed).
  var place = function () {
    Page.firstFrame.classList.add('placed');
    design = design || { width: Page.firstFrame.offsetWidth, height: Page.firstFrame.offsetHeight };
    var scale = Page.fittingPixelsPerInch(design) / 96;
    var width = Math.round(design.width * scale), height = Math.round(design.height * scale);
    frame.outer.style.width = width + 'px';
    frame.outer.style.height = height + 'px';
    client.style.zoom = scale === 1 ? '' : String(width / design.width);
    Page.placeForm(frame);
  };
  // Where the style sheet shows it, it has placed it where this would, and
  // keeps it there as the viewport changes: placing it again would lay the
  // page out once more before the program could start. Where it does not,
  // it waits for this.
  if (getComputedStyle(Page.firstFrame).visibility !== 'visible') place();
  Page.forgetFirstFrame = Page.onLayoutChange(place);
  Page.keepEarlyPresses(Page.firstFrame);
  Page.firstFrame.classList.add('kept');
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
