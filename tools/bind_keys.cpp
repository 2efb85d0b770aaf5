// bind_keys: puts every character beyond ASCII of a text on a spare key of the X display (a key
// code without symbols), for the end-to-end tests. xdotool types such a character by binding
// one spare key code to it for as long as it types it and then to the next; Wine, reading a key
// late on a busy machine, then finds another character or none on it. With each character on a
// key of its own beforehand, xdotool types them with those keys and binds nothing.
//   bind_keys <text>          binds the characters that are on no key yet
//   bind_keys --free <text>   takes the characters off the keys again
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The code points of UTF-8 text (malformed bytes are skipped).
std::vector<unsigned long> codePoints(const char* text) {
  std::vector<unsigned long> points;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
    int length = *p < 0x80 ? 1 : (*p >> 5) == 6 ? 2 : (*p >> 4) == 14 ? 3 : (*p >> 3) == 30 ? 4 : 0;
    if (length == 0) {
      ++p;
      continue;
    }
    unsigned long point = length == 1 ? *p : *p & (0x7F >> length);
    int i = 1;
    for (; i < length && (p[i] & 0xC0) == 0x80; ++i) point = point << 6 | (p[i] & 0x3F);
    if (i == length) points.push_back(point);
    p += i;
  }
  return points;
}

KeySym keysymOf(unsigned long point) {
  return point < 0x100 ? point : 0x1000000 | point;
}

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

class Keymap {
public:
  explicit Keymap(Display* display) : display_(display) {
    XDisplayKeycodes(display, &low_, &high_);
    KeySym* symbols = XGetKeyboardMapping(display, KeyCode(low_), high_ - low_ + 1, &perCode_);
    symbols_.assign(symbols, symbols + (high_ - low_ + 1) * perCode_);
    XFree(symbols);
  }

  bool has(KeySym keysym) const {
    for (KeySym symbol : symbols_)
      if (symbol == keysym) return true;
    return false;
  }

  bool bind(KeySym keysym) {
    for (int code = low_; code <= high_; ++code)
      if (isFree(code)) return set(code, keysym);
    return false;
  }

  void free(KeySym keysym) {
    for (int code = low_; code <= high_; ++code)
      if (at(code, 0) == keysym) set(code, NoSymbol);
  }

private:
  KeySym at(int code, int level) const { return symbols_[(code - low_) * perCode_ + level]; }
  bool isFree(int code) const {
    for (int level = 0; level < perCode_; ++level)
      if (at(code, level) != NoSymbol) return false;
    return true;
  }
  bool set(int code, KeySym keysym) {
    for (int level = 0; level < perCode_; ++level)
      symbols_[(code - low_) * perCode_ + level] = level == 0 ? keysym : NoSymbol;
    XChangeKeyboardMapping(display_, code, perCode_, &symbols_[(code - low_) * perCode_], 1);
    return true;
  }

  Display* display_;
  int low_ = 0, high_ = 0, perCode_ = 0;
  std::vector<KeySym> symbols_;
};

} // namespace

int main(int argc, char** argv) {
  bool freeing = argc == 3 && std::strcmp(argv[1], "--free") == 0;
  if (argc != 2 && !freeing) {
    std::fprintf(stderr, "usage: bind_keys [--free] <text>\n");
    return 2;
  }
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) {
    std::fprintf(stderr, "bind_keys: cannot open the display\n");
    return 1;
  }
  Keymap keymap(display.get());
  int code = 0;
  for (unsigned long point : codePoints(argv[argc - 1])) {
    if (point < 0x80) continue;
    KeySym keysym = keysymOf(point);
    if (freeing) {
      keymap.free(keysym);
    } else if (!keymap.has(keysym) && !keymap.bind(keysym)) {
      std::fprintf(stderr, "bind_keys: no spare key for U+%04lX\n", point);
      code = 1;
    }
  }
  XSync(display.get(), False);
  return code;
}
