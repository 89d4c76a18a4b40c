// The program's calls to the page (declared in WebPage.h), passed on to
// the page's own script (page/, the global DravolinPage) with their
// strings decoded from the program's memory.

mergeInto(LibraryManager.library, {
  page_create: function (handle, parent, className) { DravolinPage.create(handle, parent, UTF8ToString(className)); },
  page_take_presses: function (handle) { DravolinPage.takePresses(handle); },
  page_make_form: function (handle) { DravolinPage.makeForm(handle); },
  page_make_option: function (handle) { DravolinPage.makeOption(handle); },
  page_destroy: function (handle) { DravolinPage.destroy(handle); },
  page_set_parent: function (handle, parent) { DravolinPage.setParent(handle, parent); },
  page_bounds: function (handle, left, top, width, height, border) {
    DravolinPage.bounds(handle, left, top, width, height, border);
  },
  page_visible: function (handle, visible) { DravolinPage.visible(handle, visible); },
  page_enabled: function (handle, enabled) { DravolinPage.enabled(handle, enabled); },
  page_font: function (handle, font, color) { DravolinPage.font(handle, UTF8ToString(font), color); },
  page_color: function (handle, color) { DravolinPage.color(handle, color); },
  page_caption: function (handle, caption) { DravolinPage.caption(handle, UTF8ToString(caption)); },
  page_checked: function (handle, checked) { DravolinPage.checked(handle, checked); },
  page_tab_stop: function (handle, tabStop) { DravolinPage.tabStop(handle, tabStop); },
  page_accessible: function (handle, role, name, checked) {
    DravolinPage.accessible(handle, UTF8ToString(role), UTF8ToString(name), checked);
  },
  page_show_form: function (handle) { DravolinPage.showForm(handle); },
  page_hide_form: function (handle) { DravolinPage.hideForm(handle); },
  page_focus: function (handle) { DravolinPage.focus(handle); },

  page_text_width: function (font, text) { return DravolinPage.textWidth(UTF8ToString(font), UTF8ToString(text)); },
  page_text_height: function (font) { return DravolinPage.textHeight(UTF8ToString(font)); },
  page_text_ascent: function (font) { return DravolinPage.textAscent(UTF8ToString(font)); },

  page_paint_begin: function (handle, background) { DravolinPage.paintBegin(handle, background); },
  page_paint_viewport: function (handle, left, top, width, height) {
    DravolinPage.paintViewport(handle, left, top, width, height);
  },
  page_fill_rect: function (handle, left, top, width, height, color) {
    DravolinPage.fillRect(handle, left, top, width, height, color);
  },
  page_text_out: function (handle, x, y, font, color, text) {
    DravolinPage.textOut(handle, x, y, UTF8ToString(font), color, UTF8ToString(text));
  },
  page_paint_end: function (handle) { DravolinPage.paintEnd(handle); },

  page_graphic: function (handle, parent, order, left, top, width, height, visible, unavailable, role, name, checked,
                          text, font) {
    DravolinPage.graphic(handle, parent, order, left, top, width, height, visible, unavailable, UTF8ToString(role),
                         UTF8ToString(name), checked, UTF8ToString(text), UTF8ToString(font));
  },
  page_graphic_remove: function (handle) { DravolinPage.graphicRemove(handle); },

  page_error_box: function (text, caption) { DravolinPage.errorBox(UTF8ToString(text), UTF8ToString(caption)); },
});
