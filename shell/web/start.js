// The program's start, after the page's script and the program's files in
// page.js (shell/web/Site.cmake): the runtime's settings, and the start of
// the runtime's script, its code and its face.
//
// The program's runtime waits for the form's face as well as its code: the
// labels measure their captions in it when the form is read. Once the form
// is up, the service worker keeps a copy of the site for use offline; it
// does not compete with the start-up for the network.
var Module = {
  formHost: document.getElementById('desktop'),
  // The page runs main itself, below.
  noInitialRun: true,
  preRun: [function () {
    addRunDependency('form-face');
    var ready = function () { performance.mark('dravolin-face'); removeRunDependency('form-face'); };
    document.fonts.load('11px "MS Sans Serif"').then(ready, ready);
  }],
  // The program's code, compiled from the start: code that cannot be
  // compiled is named with the browser's reason.
  instantiateWasm: function (imports, receive) {
    Module.code.then(function (code) { return WebAssembly.instantiate(code, imports); }).then(function (instance) {
      receive(instance);
    }, function (error) {
      Module.stop('No se pudo cargar Dravolin.wasm (' + error.message + ').');
    });
    return {};
  },
  // The runtime stops on a fault of its own: the page says so, once.
  onAbort: function (reason) { Module.stop('Dravolin se detuvo: ' + reason); },
  stop: function (message) {
    if (Module.stopped) return;
    Module.stopped = true;
    DravolinPage.errorBox(message, 'Dravolin');
  },
};
// Presses on the first frame are kept for the program, and the frame is
// placed as the form will be where the style sheet has not placed it. This
// script comes once the page is read, as the browser paints that frame,
// and carries the program's files: the page asks for nothing more. The
// code compiles away from the page's thread, and the runtime's script runs
// and gets the runtime ready, while the frame is painted; the program's
// main, which lays the page out again with the form, waits until the frame
// is on the screen. A page that is not shown paints no frames and goes on
// at once; one that paints none while shown (an iframe out of view) goes
// on a little later.
DravolinPage.keepFirstFrame();
(function () {
  var files = DravolinFiles;
  DravolinFiles = undefined;
  var bytes = function (name) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(files[name]);
    var text = atob(files[name]), decoded = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) decoded[i] = text.charCodeAt(i);
    return decoded;
  };
  // Without its face the program still runs, its captions measured and
  // drawn in the fallback; the page says which file it could not use.
  var face = new FontFace('MS Sans Serif', bytes('ms-sans-serif.woff2'));
  face.load().catch(function () { DravolinPage.errorBox('No se pudo cargar ms-sans-serif.woff2.', 'Dravolin'); });
  // The code compiles away from the page's thread meanwhile.
  Module.code = WebAssembly.compile(bytes('Dravolin.wasm'));
  Module.code.catch(function () {});  // said by instantiateWasm, once the runtime asks for the code
  // The program's main, which lays the page out again with the form, runs
  // once the runtime is ready (the program's constructors run) and the
  // first frame is on the screen, whichever comes last.
  var waiting = 2;
  var oneLess = function () {
    if (--waiting > 0) return;
    Module['_main'](0, 0);
    performance.mark('dravolin-main');
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
  };
  Module.onRuntimeInitialized = function () { performance.mark('dravolin-runtime'); oneLess(); };
  performance.mark('dravolin-start');
  document.fonts.add(face);
  // In the page's own scope, as a script of its own would run, and named
  // as its file in the browser's reports.
  var program = new TextDecoder().decode(bytes('Dravolin.js')) + '\n//# sourceURL=Dravolin.js\n';
  try {
    (0, eval)(program);
  } catch (error) {
    Module.stop('No se pudo cargar Dravolin.js (' + error.message + ').');
  }
  var shown = false;
  var painted = function () {
    if (shown) return;
    shown = true;
    performance.mark('dravolin-shown');
    oneLess();
  };
  if (document.hidden) painted();
  else requestAnimationFrame(function () { setTimeout(painted); });
  setTimeout(painted, 500);
  document.addEventListener('visibilitychange', function () { if (document.hidden) painted(); });
})();
