#pragma once
// The page's side of the widgetset: WebPage.js passes each call on to the
// page's own script, page/. Handles are the numbers the widgetset hands
// out; colours are 0xRRGGBB; fonts CSS font strings. Each call writes one
// property, as the window classes are told of one change.

extern "C" {
// A windowed control's elements: the outer one (its border) with the client
// one and its canvas inside, in the parent's client element; parent 0 for
// a form, which page_make_form puts into the page. className names the kind
// for the page's style sheet.
void page_create(int handle, int parent, const char* className);
void page_destroy(int handle);
// Presses in the client area come back through web_mouse_down.
void page_take_presses(int handle);
// The form's element: hidden until shown; Tab, the arrows and the page
// taking the focus come back through web_dialog_key and web_activate.
void page_make_form(int handle);
// An option button: its circle and caption painted before the graphic
// children; clicks, Space and the focus come back through web_option_click
// and web_focus.
void page_make_option(int handle);

void page_set_parent(int handle, int parent);
// In the parent's client area; border is the frame's width on each side.
void page_bounds(int handle, int left, int top, int width, int height, int border);
void page_visible(int handle, int visible);
void page_enabled(int handle, int enabled);
void page_font(int handle, const char* font, unsigned color);
void page_color(int handle, unsigned color);
// A form's caption is the page's title while it is shown.
void page_caption(int handle, const char* caption);
void page_checked(int handle, int checked);
void page_tab_stop(int handle, int tabStop);
// role is an ARIA role, name what it is read as, checked -1 where it has no state.
void page_accessible(int handle, const char* role, const char* name, int checked);
void page_show_form(int handle);
void page_hide_form(int handle);
void page_focus(int handle);

double page_text_width(const char* font, const char* text);
int page_text_height(const char* font);
int page_text_ascent(const char* font);

// Painting on a windowed control's canvas, in its client coordinates.
void page_paint_begin(int handle, unsigned background);
void page_paint_viewport(int handle, int left, int top, int width, int height);
void page_fill_rect(int handle, int left, int top, int width, int height, unsigned color);
void page_text_out(int handle, int x, int y, const char* font, unsigned color, const char* text);
void page_paint_end(int handle);

// The element over a graphic control, in its parent's client area, order
// its place among the parent's controls. A label's has its text, in the
// label's font; any other's no text and font "".
void page_graphic(int handle, int parent, int order, int left, int top, int width, int height, int visible,
                  int unavailable, const char* role, const char* name, int checked, const char* text,
                  const char* font);
void page_graphic_remove(int handle);

void page_error_box(const char* text, const char* caption);
}
