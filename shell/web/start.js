// The program's start, after the page's script in page.js
// (shell/web/Site.cmake): the runtime's settings, and the requests for the
// program's files.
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
  // The program's code, compiled as it came in from the request the page
  // started: a file that does not come is named with the server's answer.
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
// and asks for the program's three files at once; what costs the page's
// own time (compiling the code, reading the runtime's script, laying the
// page out again in the face) waits until the frame is on the screen, so
// nothing the files bring holds it back. A page that is not shown paints
// no frames and starts at once; one that paints none while shown (an
// iframe out of view) starts a little later.
DravolinPage.keepFirstFrame();
(function () {
  // Without its face the program still runs, its captions measured and
  // drawn in the fallback; the page says which file did not come.
  var face = new FontFace('MS Sans Serif', 'url(ms-sans-serif.woff2)');
  face.load().catch(function () { DravolinPage.errorBox('No se pudo cargar ms-sans-serif.woff2.', 'Dravolin'); });
  var code = fetch('Dravolin.wasm', { credentials: 'same-origin' });
  code.catch(function () {});  // said by instantiateWasm, once the runtime asks for the code
  var script = document.createElement('link');
  script.rel = 'preload';
  script.as = 'script';
  script.href = 'Dravolin.js';
  document.head.appendChild(script);
  var started = false;
  var start = function () {
    if (started) return;
    started = true;
    performance.mark('dravolin-start');
    document.fonts.add(face);
    // The code is compiled from what has come and as the rest comes, while
    // the runtime's script is read.
    Module.code = code.then(function (response) {
      if (!response.ok) throw new Error(response.status + (response.statusText ? ' ' + response.statusText : ''));
      return WebAssembly.compileStreaming(response.clone()).catch(function () {
        // A host that does not send it as application/wasm.
        return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
      });
    });
    Module.code.catch(function () {});  // said by instantiateWasm, as the request's own failure is
    var program = document.createElement('script');
    program.src = 'Dravolin.js';
    program.onerror = function () { Module.stop('No se pudo cargar Dravolin.js.'); };
    document.body.appendChild(program);
  };
  if (document.hidden) start();
  else requestAnimationFrame(function () { setTimeout(start); });
  setTimeout(start, 500);
  document.addEventListener('visibilitychange', function () { if (document.hidden) start(); });
})();
