/*
 * Supplies the tray picture at the requested size. The widest default window icon is scaled to a
 * square; if there is none, or scaling fails, cairo draws a replacement in proportions of the
 * size.
 */
#include "gtk/tray_icon_image.h"

#include <cairo.h>
#include <gtk/gtk.h>

namespace pennory::gtk {
namespace {

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Starts a new path, so no line runs in from an earlier point; cairo joins the four arcs with
  // the straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -G_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, G_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, G_PI / 2, G_PI);
  cairo_arc(cr, x + r, y + r, r, G_PI, 3 * G_PI / 2);
  cairo_close_path(cr);
}

GObjectPtr<GdkPixbuf> drawn_icon(int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  const double s = size;
  rounded_rect(cr, 0, 0, s, s, s * 0.22);
  cairo_set_source_rgb(cr, 0x1a / 255.0, 0x7f / 255.0, 0x5a / 255.0);
  cairo_fill(cr);
  rounded_rect(cr, s * 0.25, s * 0.18, s * 0.5, s * 0.64, s * 0.06);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0x1a / 255.0, 0x7f / 255.0, 0x5a / 255.0);
  cairo_set_line_width(cr, s * 0.06);
  for (int i = 0; i < 3; ++i) {
    // At size 64 the lines lie at y 21.76, 32 and 42.24; the last ends at x 34.56 instead of
    // 42.24.
    double y = s * (0.34 + 0.16 * i);
    cairo_move_to(cr, s * 0.34, y);
    cairo_line_to(cr, s * (i == 2 ? 0.54 : 0.66), y);
  }
  cairo_stroke(cr);
  cairo_destroy(cr);
  // Copies the pixels, so the surface can go afterwards.
  GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_get_from_surface(surface, 0, 0, size, size));
  cairo_surface_destroy(surface);
  return pixbuf;
}

}  // namespace

GObjectPtr<GdkPixbuf> tray_icon_pixbuf(int size) {
  GList* icons = gtk_window_get_default_icon_list();
  GdkPixbuf* best = nullptr;
  for (GList* l = icons; l; l = l->next) {
    auto* p = GDK_PIXBUF(l->data);
    if (!best || gdk_pixbuf_get_width(p) > gdk_pixbuf_get_width(best)) best = p;
  }
  GObjectPtr<GdkPixbuf> out;
  if (best) out.reset(gdk_pixbuf_scale_simple(best, size, size, GDK_INTERP_BILINEAR));
  // Frees the list only; the icons in it belong to GTK.
  g_list_free(icons);
  if (!out) out = drawn_icon(size);
  return out;
}

}  // namespace pennory::gtk
