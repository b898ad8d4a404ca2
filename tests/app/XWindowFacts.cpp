#include "XWindowFacts.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A property of 32-bit items.
std::vector<long> Property(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False, type, &actualType,
                         &format, &count, &after, &data) == Success &&
      format == 32 && data)
    items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
  if (data) XFree(data);
  return items;
}

}  // namespace

XWINDOWFACTS ReadXWindowFacts(std::uint32_t sdlWindowId) {
  XWINDOWFACTS facts;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  SDL_Window* sdlWindow = SDL_GetWindowFromID(sdlWindowId);
  if (!sdlWindow || !SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) return facts;
  Display* display = info.info.x11.display;
  const Window window = info.info.x11.window;
  facts.window = window;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes)) {
    facts.width = attributes.width;
    facts.height = attributes.height;
  }
  XClassHint hint{};
  if (XGetClassHint(display, window, &hint)) {
    facts.instance = hint.res_name ? hint.res_name : "";
    facts.cls = hint.res_class ? hint.res_class : "";
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
  }
  for (long item : Property(display, window, "_NET_WM_ICON", XA_CARDINAL))
    facts.icon.push_back(static_cast<std::uint32_t>(item));
  XSizeHints sizes{};
  long supplied = 0;
  if (XGetWMNormalHints(display, window, &sizes, &supplied))
    facts.fixedSize = (sizes.flags & PMinSize) && (sizes.flags & PMaxSize) && sizes.min_width == sizes.max_width &&
                      sizes.min_height == sizes.max_height;
  facts.motif = Property(display, window, "_MOTIF_WM_HINTS", AnyPropertyType);
  for (long atom : Property(display, window, "_NET_WM_STATE", XA_ATOM)) {
    char* name = XGetAtomName(display, static_cast<Atom>(atom));
    if (name) facts.states.emplace_back(name);
    if (name) XFree(name);
  }
  return facts;
}
