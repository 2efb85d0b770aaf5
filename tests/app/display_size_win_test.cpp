// The main window at another size: the zoom chosen in the 設定 menu (kept in Settings.txt) and
// a move to a monitor of another DPI both rebuild the canvas and resize the window around it.
#include <gtest/gtest.h>

#include <string>

#include "app/display_size.h"
#include "app/main_window.h"
#include "shell/window_dpi.h"
#include "resource.h"
#include "shell/client_context.h"
#include "shell/paths.h"

namespace mirabo {
namespace {

// Each window test drives a real main window with messages, WM_COMMAND for a zoom and
// WM_DPICHANGED for a monitor, then measures the result from outside: client area, back buffer
// bitmap, button rectangles, menu marks and the bytes of the settings file. The tests share files
// beside the executable, so the fixture deletes these before and after each one. openWindow has to
// run before the measuring helpers, which read the fixture's window and context. Expected sizes
// come from the 600 by 108 layout at 96 DPI and 100 %.
const std::wstring settingsPath() {
  return pathBesideExecutable(L"Settings.txt");
}

// Files that do not exist make these calls fail, which is ignored. RemoveDirectoryW takes away
// only an empty folder.
void removeProgramFiles() {
  DeleteFileW(pathBesideExecutable(L"Record.bin").c_str());
  DeleteFileW(pathBesideExecutable(L"WeakKeys.bin").c_str());
  DeleteFileW(settingsPath().c_str());
  RemoveDirectoryW(pathBesideExecutable(L"Docs").c_str());
}

// A missing file gives a marker instead of an empty string, so that a test can tell it from an
// empty file. At most 4095 bytes are read.
std::string readSettings() {
  HANDLE file = CreateFileW(settingsPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "(missing)";
  char bytes[4096] = {};
  DWORD read = 0;
  ReadFile(file, bytes, sizeof(bytes) - 1, &read, nullptr);
  CloseHandle(file);
  return std::string(bytes, read);
}

// CREATE_ALWAYS drops the previous content, and the bytes go out without newline conversion, so
// readSettings can be compared with the text exactly. The function returns void because ASSERT_NE
// needs that.
void writeSettings(const std::string& text) {
  HANDLE file = CreateFileW(settingsPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

// A memory DC has no size to ask for, but the bitmap selected into it has.
SIZE bitmapSize(HDC dc) {
  BITMAP info{};
  GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof(info), &info);
  return {info.bmWidth, info.bmHeight};
}

class DisplaySizeTest : public testing::Test {
protected:
  static void SetUpTestSuite() { registerMainWindowClass(GetModuleHandleW(nullptr)); }
  void SetUp() override { removeProgramFiles(); }
  void TearDown() override {
    // The window goes first: destroying it can write Record.bin, which would otherwise be left for
    // the next test.
    closeWindow();
    removeProgramFiles();
  }

  void openWindow() {
    window = createMainWindow(GetModuleHandleW(nullptr));
    ASSERT_NE(window, nullptr);
    context = contextOf(window);
    ASSERT_NE(context, nullptr);
  }
  // Destroying the window posts a quit message; emptying the queue keeps it from whatever runs
  // next on this thread. The null handle lets TearDown call this again after a test that closed
  // its window itself.
  void closeWindow() {
    if (window) DestroyWindow(window);
    window = nullptr;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  SIZE clientSize() const {
    RECT r{};
    GetClientRect(window, &r);
    return {r.right, r.bottom};
  }
  RECT buttonRect(int id) const {
    RECT r{};
    GetWindowRect(GetDlgItem(window, id), &r);
    // GetWindowRect answers in screen coordinates. The RECT is passed as two points, so both
    // corners become relative to the client area.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  bool checked(UINT command) const {
    return (GetMenuState(GetMenu(window), command, MF_BYCOMMAND) & MF_CHECKED) != 0;
  }
  // Everything a size change touches: the client area, the back buffer, the buttons, the font.
  void expectScaledBy(int numerator, int denominator) {
    // To the nearest pixel.
    auto scaled = [&](int v) { return (2 * v * numerator + denominator) / (2 * denominator); };
    const SIZE client = clientSize();
    EXPECT_EQ(client.cx, scaled(600));
    EXPECT_EQ(client.cy, scaled(108));
    // The bitmap is measured apart from the client area, since a window resized around an old
    // canvas would pass the checks above.
    const SIZE back = bitmapSize(context->backDc);
    EXPECT_EQ(back.cx, scaled(600));
    EXPECT_EQ(back.cy, scaled(108));
    const RECT history = buttonRect(IDC_HISTORY_BUTTON);
    EXPECT_EQ(history.left, scaled(5));
    // At 125 %, for example, 79 becomes (2 * 79 * 125 + 100) / 200 = 99, the nearest to 98.75.
    EXPECT_EQ(history.top, scaled(79));
    EXPECT_EQ(history.right - history.left, scaled(120));
    EXPECT_EQ(history.bottom - history.top, scaled(24));
    EXPECT_EQ(buttonRect(IDC_START_KEY_BUTTON).left, scaled(475));
    EXPECT_EQ(
        reinterpret_cast<HFONT>(SendDlgItemMessageW(window, IDC_HISTORY_BUTTON, WM_GETFONT, 0, 0)),
        context->font);
    // The picture is painted over the whole new area: the title gradient's right column.
    InvalidateRect(window, nullptr, TRUE);
    // UpdateWindow paints before it returns, so the pixel below is read from the new picture.
    // GetPixel outside a bitmap gives CLR_INVALID, so a canvas left too narrow fails as well.
    UpdateWindow(window);
    EXPECT_EQ(GetPixel(context->backDc, scaled(600) - 1, 0), RGB(127, 127, 127));
  }

  HWND window = nullptr;
  ClientContext* context = nullptr;
};

// Per-monitor awareness, version 2, for Windows 10 and later; the older systems read the
// system-aware declaration and leave out its "/pm".
TEST(DisplayAwareness, ManifestDeclaresPerMonitorVersion2WithTheOlderFallbacks) {
  HMODULE exe = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(exe, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
  ASSERT_NE(found, nullptr);
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(exe, found)));
  ASSERT_NE(bytes, nullptr);
  // Resource data has no terminating zero, so the length comes from SizeofResource.
  const std::string manifest(bytes, SizeofResource(exe, found));
  EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                          "WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>"),
            std::string::npos);
  EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                          "WindowsSettings\">true/pm</dpiAware>"),
            std::string::npos);
}

TEST_F(DisplaySizeTest, StartsAt100PercentWithoutASetting) {
  openWindow();
  EXPECT_EQ(context->zoomPercent, 100);
  EXPECT_EQ(context->dpi, windowDpi(window));
  EXPECT_TRUE(checked(IDM_ZOOM_100));
  EXPECT_FALSE(checked(IDM_ZOOM_200));
  // The ratio 1:1 presumes that the test runs at 96 DPI, as the canvas follows the DPI too.
  expectScaledBy(1, 1);
  EXPECT_EQ(readSettings(), "(missing)") << "nothing is written until the user chooses";
}

TEST_F(DisplaySizeTest, ChosenZoomResizesAtOnceAndIsKeptForTheNextStart) {
  // 100 comes last, so it is reached as a change from 150 and not merely as the default.
  struct Case {
    UINT command;
    int zoom;
  } cases[] = {{IDM_ZOOM_125, 125}, {IDM_ZOOM_200, 200}, {IDM_ZOOM_150, 150}, {IDM_ZOOM_100, 100}};
  openWindow();
  RECT before{};
  GetWindowRect(window, &before);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    SendMessageW(window, WM_COMMAND, c.command, 0);
    EXPECT_EQ(context->zoomPercent, c.zoom);
    expectScaledBy(c.zoom, 100);
    // Exactly one of the four zoom items may carry the mark.
    for (const Case& other : cases) EXPECT_EQ(checked(other.command), other.zoom == c.zoom);
    RECT now{};
    GetWindowRect(window, &now);
    EXPECT_EQ(now.left, before.left) << "the window keeps its place";
    EXPECT_EQ(now.top, before.top);
    // The newline is part of the search, so a longer number beginning with the same digits does
    // not match.
    EXPECT_NE(readSettings().find("display_zoom=" + std::to_string(c.zoom) + "\n"),
              std::string::npos)
        << readSettings();
    // The next start reads it back.
    closeWindow();
    openWindow();
    EXPECT_EQ(context->zoomPercent, c.zoom);
    expectScaledBy(c.zoom, 100);
    EXPECT_TRUE(checked(c.command));
  }
}

TEST_F(DisplaySizeTest, OtherLinesOfTheSettingsFileAreKept) {
  // The file already holds a zoom line, so the choice has to replace it; a second line added
  // beside it would fail the last check.
  writeSettings("version=1\n# mine\nguide.other=x\ndisplay_zoom=100\n");
  openWindow();
  SendMessageW(window, WM_COMMAND, IDM_ZOOM_150, 0);
  const std::string text = readSettings();
  EXPECT_NE(text.find("# mine\n"), std::string::npos) << text;
  EXPECT_NE(text.find("guide.other=x\n"), std::string::npos) << text;
  EXPECT_NE(text.find("display_zoom=150\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("display_zoom=100"), std::string::npos) << text;
}

TEST_F(DisplaySizeTest, AZoomThatIsNotAChoiceMeans100Percent) {
  // 2000 and 125% both begin with a valid choice, so reading only the leading digits of a value
  // would be noticed.
  for (const char* value : {"175", "2000", "-125", "big", "125%", ""}) {
    SCOPED_TRACE(value);
    const std::string text = std::string("version=1\ndisplay_zoom=") + value + "\n";
    writeSettings(text);
    openWindow();
    EXPECT_EQ(context->zoomPercent, 100);
    EXPECT_TRUE(checked(IDM_ZOOM_100));
    expectScaledBy(1, 1);
    closeWindow();
    // Reading after the window is closed also catches a write made while closing.
    EXPECT_EQ(readSettings(), text) << "the file is left as it was";
  }
}

// A move to a monitor of another scale: the system suggests the new rectangle with the DPI.
TEST_F(DisplaySizeTest, DpiChangeRebuildsTheCanvasInTheSuggestedRectangle) {
  // The fraction is dpi / 96 times zoom / 100: 144 DPI at 125 % gives 3/2 * 5/4 = 15/8.
  struct Case {
    int dpi;
    UINT zoomCommand;
    int numerator, denominator; // of the canvas against 96 DPI and 100 %
  } cases[] = {
      {192, IDM_ZOOM_100, 2, 1},
      {144, IDM_ZOOM_100, 3, 2},
      {144, IDM_ZOOM_125, 15, 8},
      {96, IDM_ZOOM_125, 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    openWindow();
    // The settings file outlives each window within this test, so even 100 % is chosen explicitly:
    // the zoom of the case before would still apply.
    SendMessageW(window, WM_COMMAND, c.zoomCommand, 0);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    // The same rounding as in expectScaledBy, halves upward: at 15/8, 108 is 202.5 and gives (3240
    // + 8) / 16 = 203.
    auto scaled = [&](int v) {
      return (2 * v * c.numerator + c.denominator) / (2 * c.denominator);
    };
    RECT suggested = windowRectForClient(scaled(600), scaled(108), style, exStyle, c.dpi);
    // Moves the rectangle's corner to (40, 30) without changing its size, so that the position
    // checked below can only come from the suggestion.
    OffsetRect(&suggested, 40 - suggested.left, 30 - suggested.top);
    // The low and high words carry the horizontal and vertical DPI. SendMessageW returns after the
    // handling, so a pointer to the local rectangle is enough.
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(context->dpi, c.dpi);
    RECT now{};
    GetWindowRect(window, &now);
    EXPECT_EQ(now.left, 40);
    EXPECT_EQ(now.top, 30);
    EXPECT_EQ(now.right - now.left, suggested.right - suggested.left);
    EXPECT_EQ(now.bottom - now.top, suggested.bottom - suggested.top);
    const SIZE back = bitmapSize(context->backDc);
    EXPECT_EQ(back.cx, scaled(600));
    EXPECT_EQ(back.cy, scaled(108));
    EXPECT_EQ(buttonRect(IDC_HISTORY_BUTTON).top, scaled(79));
    closeWindow();
  }
}

} // namespace
} // namespace mirabo
