#pragma once
// The page's side of the widgetset, in WebPage.js. Handles are the numbers
// the widgetset hands out; colours are 0xRRGGBB; fonts CSS font strings.

extern "C" {
// kind: 0 a plain container, 1 a form, 2 a panel, 3 an option button.
void page_create(int handle, int kind, int parent);
void page_destroy(int handle);
void page_place(int handle, int left, int top, int width, int height, int border, int visible, int enabled);
void page_style(int handle, unsigned color, const char* font, unsigned fontColor);
void page_caption(int handle, const char* caption);
void page_option(int handle, int checked, int tabStop);
// role is an ARIA role, name what it is read as, checked -1 where it has no state.
void page_accessible(int handle, const char* role, const char* name, int checked);
void page_show_form(int handle, const char* caption);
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

// The element over a graphic control, in its parent's client area.
void page_graphic(int handle, int parent, int left, int top, int width, int height, int visible,
                  const char* role, const char* name, int checked, const char* text);
void page_graphic_remove(int handle);

void page_error_box(const char* text, const char* caption);
}
