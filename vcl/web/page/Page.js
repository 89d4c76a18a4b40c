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
// when the site was made (a copy of its elements, each canvas shapes of its
// pixels and a picture of them at ratio 1.5), so a person sees the form
// before any script has run; the program's own form takes its place when
// shown, and presses on it meanwhile are kept for the program
// (keepFirstFrame).
//
// The script is this file and the others of this folder, in the order
// shell/web/Site.cmake joins them, inside one function that keeps `Page`,
// the page's own state and helpers, to itself and gives the program `ops`,
// its calls (as DravolinPage).

var Page = {
  windows: {},
  // The shown form's pixels per inch: 96, CSS pixels' own, unless the page
  // gave the form the room of a touch screen (fit).
  pixelsPerInch: 96,
  graphics: {},
  focusVisible: undefined,
  measure: null,
  css: function (rgb) { return '#' + (rgb >>> 0).toString(16).padStart(6, '0'); },
};

var ops = {};
