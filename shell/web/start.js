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
  preRun: [function () {
    addRunDependency('form-face');
    var ready = function () { performance.mark('dravolin-face'); removeRunDependency('form-face'); };
    document.fonts.load('11px "MS Sans Serif"').then(ready, ready);
  }],
  onRuntimeInitialized: function () { performance.mark('dravolin-runtime'); },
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
  postRun: [function () {
    performance.mark('dravolin-main');
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
  }],
};
// Presses on the first frame are kept for the program, and the frame is
// placed as the form will be where the style sheet has not placed it. This
// script comes once the page is read, as the browser paints that frame,
// and asks for nothing more: what costs the page's own time (decoding and
// compiling the code, running the runtime's script, laying the page out
// again in the face) waits until the frame is on the screen, and starts at
// once where it already is. A page that is not shown paints no frames and
// starts at once; one that paints none while shown (an iframe out of view)
// starts a little later.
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
  var started = false;
  var start = function () {
    if (started) return;
    started = true;
    performance.mark('dravolin-start');
    // Without its face the program still runs, its captions measured and
    // drawn in the fallback; the page says which file it could not use.
    var face = new FontFace('MS Sans Serif', bytes('ms-sans-serif.woff2'));
    face.load().catch(function () { DravolinPage.errorBox('No se pudo cargar ms-sans-serif.woff2.', 'Dravolin'); });
    document.fonts.add(face);
    // The code compiles while the runtime's script runs.
    Module.code = WebAssembly.compile(bytes('Dravolin.wasm'));
    Module.code.catch(function () {});  // said by instantiateWasm, once the runtime asks for the code
    // In the page's own scope, as a script of its own would run, and named
    // as its file in the browser's reports.
    var program = new TextDecoder().decode(bytes('Dravolin.js')) + '\n//# sourceURL=Dravolin.js\n';
    try {
      (0, eval)(program);
    } catch (error) {
      Module.stop('No se pudo cargar Dravolin.js (' + error.message + ').');
    }
  };
  var painted = performance.getEntriesByType('paint').length > 0;
  if (document.hidden || painted) start();
  else requestAnimationFrame(function () { setTimeout(start); });
  setTimeout(start, 500);
  document.addEventListener('visibilitychange', function () { if (document.hidden) start(); });
})();
