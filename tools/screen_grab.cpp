// screen_grab: a rectangle of the X screen as raw 8-bit RGB rows, for the end-to-end tests, which
// take hundreds of screenshots (ImageMagick's import costs about 40 ms of CPU each; this, 1-2).
//   screen_grab <width>x<height>+<x>+<y> <out.rgb>
// The file always holds width x height pixels; any part of the rectangle off the screen is black.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

bool parseGeometry(const char* text, Rect& rect) {
  char rest = 0;
  return std::sscanf(text, "%dx%d+%d+%d%c", &rect.width, &rect.height, &rect.x, &rect.y, &rest) ==
             4 &&
         rect.width > 0 && rect.height > 0 && rect.width <= 16384 && rect.height <= 16384;
}

// The shift that brings a channel's mask down to its lowest bit, and the channel's width.
struct Channel {
  int shift = 0;
  unsigned long top = 0;
  explicit Channel(unsigned long mask) {
    while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++shift;
    top = mask;
  }
  unsigned char of(unsigned long pixel) const {
    unsigned long value = (pixel >> shift) & top;
    return top == 0 ? 0 : static_cast<unsigned char>(value * 255 / top);
  }
};

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ImageDestroyer {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// The visible part of the rectangle into rgb (width x height x 3, black elsewhere).
bool grab(Display* display, const Rect& rect, std::vector<unsigned char>& rgb) {
  Screen* screen = DefaultScreenOfDisplay(display);
  int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
  int right = std::min(rect.x + rect.width, WidthOfScreen(screen));
  int bottom = std::min(rect.y + rect.height, HeightOfScreen(screen));
  if (right <= left || bottom <= top) return true;
  std::unique_ptr<XImage, ImageDestroyer> image(XGetImage(display, RootWindowOfScreen(screen), left,
                                                          top, right - left, bottom - top,
                                                          AllPlanes, ZPixmap));
  if (!image) return false;
  Visual* visual = DefaultVisualOfScreen(screen);
  Channel red(visual->red_mask), green(visual->green_mask), blue(visual->blue_mask);
  for (int y = top; y < bottom; ++y) {
    unsigned char* out = &rgb[((y - rect.y) * static_cast<size_t>(rect.width) + left - rect.x) * 3];
    for (int x = left; x < right; ++x) {
      unsigned long pixel = XGetPixel(image.get(), x - left, y - top);
      *out++ = red.of(pixel);
      *out++ = green.of(pixel);
      *out++ = blue.of(pixel);
    }
  }
  return true;
}

} // namespace

int main(int argc, char** argv) {
  Rect rect;
  if (argc != 3 || !parseGeometry(argv[1], rect)) {
    std::fprintf(stderr, "usage: screen_grab <width>x<height>+<x>+<y> <out.rgb>\n");
    return 2;
  }
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) {
    std::fprintf(stderr, "screen_grab: cannot open the display\n");
    return 1;
  }
  std::vector<unsigned char> rgb(static_cast<size_t>(rect.width) * rect.height * 3, 0);
  if (!grab(display.get(), rect, rgb)) {
    std::fprintf(stderr, "screen_grab: the screen could not be read\n");
    return 1;
  }
  std::FILE* file = std::fopen(argv[2], "wb");
  bool written = file && std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
  if (file && std::fclose(file) != 0) written = false;
  if (!written) {
    std::fprintf(stderr, "screen_grab: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
