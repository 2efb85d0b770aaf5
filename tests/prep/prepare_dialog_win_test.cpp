// The preparation dialog run for real over a stand-in main window, with a fake reading
// service; what the dialog showed is caught by a message hook.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "shell/client_context.h"
#include "shell/paths.h"
#include "prep/ime_reading.h"
#include "prep/prepare_dialog.h"
#include "prep/prepare_dialog_ids.h"
#include "prep/reading_service_win.h"
#include "resource.h"
#include "tests/records/dialog_script_win.h"

namespace mirabo {
namespace {

// What the dialog last showed in its counter and bar.
struct Shown {
  std::wstring counter;
  // -1 means that no such message was seen, so a dialog that leaves the bar alone cannot be
  // mistaken for one that shows 0.
  int position = -1;
  int rangeTop = -1;
  // Sampled only when the counter's text is set. It starts as true, so a run that shows no counter
  // fails the check for a disabled main window.
  bool mainEnabled = true;
};
// Global because a hook procedure gets no pointer of the caller's own; SetUp resets it, so nothing
// carries over from one test to the next.
Shown shown;
HWND shownMain = nullptr;

// A WH_CALLWNDPROC hook sees messages sent to a window of this thread before the window handles
// them. It therefore records what the dialog sent, not what the control made of it, and posted
// messages pass it by.
LRESULT CALLBACK watchDialog(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    const int id = GetDlgCtrlID(call->hwnd);
    if (id == IDC_PREPARE_COUNTER && call->message == WM_SETTEXT) {
      // The message's pointer is good only during the call, so the text is copied here.
      shown.counter = reinterpret_cast<const wchar_t*>(call->lParam);
      shown.mainEnabled = IsWindowEnabled(shownMain) != FALSE;
    }
    if (id == IDC_PREPARE_PROGRESS && call->message == PBM_SETPOS)
      shown.position = static_cast<int>(call->wParam);
    // PBM_SETRANGE32 carries the lower limit in wParam and the upper in lParam, each at full
    // width.
    if (id == IDC_PREPARE_PROGRESS && call->message == PBM_SETRANGE32)
      shown.rangeTop = static_cast<int>(call->lParam);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Reads every text as the text in brackets, or as itself for one character (the splitter's
// question); can do something of the test's own on its first call.
class FakeReadings final : public ReadingService {
public:
  // The order matters: the call is counted first, then the test's callback runs, then the failure
  // is thrown, and only then is an answer made. With extraLength 0, "あ。" gives "[あ。]"; the extra
  // units go only to bracketed answers, not to one-unit texts.
  bool readingOf(std::u16string_view text, std::u16string& reading) override {
    ++calls;
    // The callback runs inside a reading, so in the middle of a preparation. The count is already
    // 1 here, so a reading asked for from within the callback would not start it again.
    if (onFirstCall && calls == 1) onFirstCall();
    if (calls == failingCall) throw std::bad_alloc();
    if (text.size() == 1) {
      reading.assign(text);
    } else {
      reading = u"[" + std::u16string(text) + u"]";
      reading.append(extraLength, u'あ');
    }
    return true;
  }
  int calls = 0;
  // 0 turns the failure off, because the count is at least 1 when the two are compared.
  int failingCall = 0; // this call runs out of memory
  size_t extraLength = 0;
  std::function<void()> onFirstCall;
};

class PrepareDialogTest : public ::testing::Test {
protected:
  // The context, the readings and shownMain must be in place before a test starts the dialog. The
  // hook comes after shownMain because watchDialog uses it.
  void SetUp() override {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PrepareDialogTestMain";
    // The class stays registered for the life of the process. From the second test on this call
    // fails, and the first registration serves, which is why the result is not checked.
    RegisterClassW(&wc);
    main = CreateWindowW(wc.lpszClassName, L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                         200, nullptr, nullptr, wc.hInstance, nullptr);
    // The two buttons are here to be hidden and shown by the preparation. The main window has to
    // be visible as well, since IsWindowVisible also looks at the parents.
    for (int id : {IDC_START_KEY_BUTTON, IDC_HISTORY_BUTTON})
      CreateWindowW(L"BUTTON", L"b", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, main,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), wc.hInstance, nullptr);
    context = std::make_unique<ClientContext>();
    // A name that no test prepares, so that a cleared or replaced name can be told from one left
    // alone.
    lstrcpyW(context->documentName, L"Before.bin");
    // The property is a bare pointer: the fixture keeps ownership, and TearDown removes the
    // property while the context is still alive.
    SetPropW(main, ContextProperty, context.get());
    routeReadingsTo(&readings);
    shown = Shown{};
    shownMain = main;
    hook = SetWindowsHookExW(WH_CALLWNDPROC, watchDialog, nullptr, GetCurrentThreadId());
    CreateDirectoryW(pathBesideExecutable(L"Docs").c_str(), nullptr);
  }

  void TearDown() override {
    for (const wchar_t* name :
         {L"Case.bin", L"Empty.bin", L"Long.bin", L"Foreign.bin", L"Short.bin", L"Locked.bin"})
      DeleteFileW(documentPath(name).c_str());
    // Succeeds only on an empty folder, so the files above go first and a folder holding anything
    // else stays.
    RemoveDirectoryW(pathBesideExecutable(L"Docs").c_str());
    UnhookWindowsHookEx(hook);
    clearRoutedReadings();
    RemovePropW(main, ContextProperty);
    // After the test that closes the main window the handle is already dead; this call and the
    // property's removal then simply fail.
    DestroyWindow(main);
  }

  // The returned copy still points at the caller's text, often a temporary that is gone after the
  // statement, so callers look only at its result fields.
  PrepareRequest prepareText(const std::wstring& text) {
    PrepareRequest request{};
    request.source = SourceNewText;
    request.text = text.c_str();
    runPrepareDialog(main, request);
    return request;
  }

  PrepareRequest prepareDocument(const wchar_t* fileName) {
    PrepareRequest request{};
    request.source = SourceDocument;
    request.fileName = fileName;
    runPrepareDialog(main, request);
    return request;
  }

  // True only when both buttons show. A false result therefore proves that at least one is hidden,
  // not both.
  bool buttonsVisible() const {
    return IsWindowVisible(GetDlgItem(main, IDC_START_KEY_BUTTON)) &&
           IsWindowVisible(GetDlgItem(main, IDC_HISTORY_BUTTON));
  }

  // Joins each line as display text, a bar and the reading, so an empty reading leaves the bar at
  // the end, as in "い|". The run must exist.
  std::vector<std::u16string> lineTexts() const {
    std::vector<std::u16string> texts;
    for (int32_t i = 0; i < context->run->lineCount(); ++i)
      texts.push_back(std::u16string(context->run->lineAt(i)->displayText()) + u"|" +
                      std::u16string(context->run->lineAt(i)->reading()));
    return texts;
  }

  HWND main = nullptr;
  HHOOK hook = nullptr;
  std::unique_ptr<ClientContext> context;
  FakeReadings readings;
};

void writeFile(const std::wstring& path, const std::string& bytes) {
  // CREATE_ALWAYS empties an existing file, which lets the table of document bodies reuse one name
  // for every row.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// A document file: the 360-byte head (magic, lineCount at 352) and the body units as given.
void writeDocument(const wchar_t* fileName, const char16_t* magic, uint32_t lineCount,
                   const std::u16string& body) {
  std::string image(360, '\0');
  // Eight bytes are four UTF-16 units, so magic needs at least four; its terminator is not copied.
  memcpy(image.data(), magic, 8);
  memcpy(image.data() + 352, &lineCount, 4);
  image.append(reinterpret_cast<const char*>(body.data()), body.size() * 2);
  writeFile(documentPath(fileName), image);
}

// The length is given because the literal holds NULs and would otherwise end at the first one: 5
// units for the first pair, 4 for the second and 5 for the third make 14.
const std::u16string ThreePairs = std::u16string(u"一\0いち\0二\0に\0三\0さん\0", 14);

TEST_F(PrepareDialogTest, NewTextBecomesOneLinePerSentenceAndEntersReady) {
  PrepareRequest request = prepareText(L"  あ。い。\r\nう  ");

  EXPECT_EQ(request.succeeded, 1);
  // The fake reads a one-character text as itself.
  EXPECT_EQ(lineTexts(), (std::vector<std::u16string>{u"あ。|[あ。]", u"い。|[い。]", u"う|う"}));
  // For new text the last figure shown is one below the total, here 2 of 3, while a complete
  // document ends on its full count.
  EXPECT_EQ(shown.counter, L"2 / 3");
  EXPECT_EQ(shown.position, 2);
  EXPECT_EQ(shown.rangeTop, 3);
  EXPECT_FALSE(shown.mainEnabled) << "the main window must be disabled while the dialog works";
  EXPECT_EQ(context->state, Ready);
  EXPECT_STREQ(context->documentName, L"");
  EXPECT_FALSE(buttonsVisible());
  EXPECT_FALSE(context->preparing);
}

TEST_F(PrepareDialogTest, BlankTextGivesAnEmptyRunInReady) {
  // The ideographic space U+3000 must count as blank like the ASCII ones. Nothing to type is still
  // a success, not a refusal.
  PrepareRequest request = prepareText(L" \t\x3000\r\n");
  EXPECT_EQ(request.succeeded, 1);
  EXPECT_EQ(context->run->lineCount(), 0);
  EXPECT_EQ(context->state, Ready);
}

TEST_F(PrepareDialogTest, ReadingLongerThanFiveUnitsPerCharacterIsKeptWhole) {
  readings.extraLength = 100;
  prepareText(L"漢字");
  ASSERT_EQ(context->run->lineCount(), 1);
  // Two brackets and two characters make the 4. Five units for each of the two characters would
  // have held only 10 of these 104.
  EXPECT_EQ(context->run->lineAt(0)->reading().size(), 4u + 100u);
}

TEST_F(PrepareDialogTest, NoReadingServiceLeavesEveryReadingEmpty) {
  // A null route means no service at all. It differs from having no route, where a service is
  // chosen as in the ReadingChoice test below.
  routeReadingsTo(nullptr);
  prepareText(L"あ。い");
  EXPECT_EQ(lineTexts(), (std::vector<std::u16string>{u"あ。|", u"い|"}));
}

TEST_F(PrepareDialogTest, CancelStopsAtTheNextPassAndStaysInTitle) {
  std::wstring text;
  for (int i = 0; i < 50; ++i) text += L"文。";
  readings.onFirstCall = [] {
    HWND dialog = FindWindowW(L"#32770", L"処理中");
    // Posted, not sent: the click waits in the queue until the reading has returned and the dialog
    // takes messages again.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PREPARE_CANCEL, BN_CLICKED), 0);
    // Outlast the idle pass's time slice, so that the click is served at the next pass.
    Sleep(50);
  };
  PrepareRequest request = prepareText(text);

  // Cancelling still counts as success; only the state, which stays Title, tells it from a
  // finished preparation.
  EXPECT_EQ(request.succeeded, 1);
  // The lines made before Cancel are never typed: they are freed at once.
  ASSERT_TRUE(context->run);
  EXPECT_EQ(context->run->lineCount(), 0);
  EXPECT_EQ(context->state, Title);
  EXPECT_TRUE(buttonsVisible());
  EXPECT_STREQ(context->documentName, L"");
}

// Every static text of a dialog, one after the other.
std::wstring staticTexts(HWND dialog) {
  std::wstring texts;
  // The callback cannot capture anything, so the string it appends to travels through the LPARAM.
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM param) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (lstrcmpiW(name, L"Static") == 0) {
          wchar_t text[512] = {};
          GetWindowTextW(child, text, 512);
          *reinterpret_cast<std::wstring*>(param) += text;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

TEST_F(PrepareDialogTest, RunningOutOfMemoryIsToldAndLeavesTheProgramInTitle) {
  readings.failingCall = 3;
  std::wstring told;
  bool preparationOver = false;
  // The step returns false until the message box exists and true once it has been answered, so one
  // completed step means that the box did appear.
  const size_t steps =
      test::playSteps([&] { prepareText(L"あ。い。う。え。"); }, {[&] {
                        HWND box = test::findDialog(L"エラー");
                        if (!box) return false;
                        told = staticTexts(box);
                        // Taken while the box is still open; after prepareText returns, the dialog
                        // would be gone whichever of the two had come first.
                        preparationOver = !test::findDialog(L"処理中") && context->state == Title;
                        PostMessageW(box, WM_COMMAND, IDOK, 0);
                        return true;
                      }});
  EXPECT_EQ(steps, 1u);
  EXPECT_NE(told.find(L"メモリが足りない"), std::wstring::npos) << testing::PrintToString(told);
  EXPECT_TRUE(preparationOver) << "the message comes once the dialog has gone";
  ASSERT_TRUE(context->run);
  EXPECT_EQ(context->run->lineCount(), 0);
  EXPECT_EQ(context->state, Title);
  EXPECT_TRUE(buttonsVisible());
  EXPECT_FALSE(context->preparing);
  // The program goes on: the next preparation works.
  readings.failingCall = 0;
  EXPECT_EQ(prepareText(L"お。").succeeded, 1);
  EXPECT_EQ(context->run->lineCount(), 1);
  EXPECT_EQ(context->state, Ready);
}

// Loading the dictionary or the user's readings can run out of memory before any sentence: the
// same message, and the program stays in Title.
TEST_F(PrepareDialogTest, RunningOutOfMemoryWhileTheReadingsLoadIsToldTheSameWay) {
  routeReadingsToExhaustedMemory();
  std::wstring told;
  const size_t steps = test::playSteps([&] { prepareText(L"あ。い。"); }, {[&] {
                                         HWND box = test::findDialog(L"エラー");
                                         if (!box) return false;
                                         told = staticTexts(box);
                                         PostMessageW(box, WM_COMMAND, IDOK, 0);
                                         return true;
                                       }});
  EXPECT_EQ(steps, 1u);
  EXPECT_NE(told.find(L"メモリが足りない"), std::wstring::npos) << testing::PrintToString(told);
  EXPECT_EQ(context->run->lineCount(), 0);
  EXPECT_EQ(context->state, Title);
  EXPECT_FALSE(context->preparing);
  // Puts the fake back in place of the exhausted route, to show that the failure does not outlast
  // its preparation.
  routeReadingsTo(&readings);
  EXPECT_EQ(prepareText(L"お。").succeeded, 1);
  EXPECT_EQ(context->state, Ready);
}

TEST_F(PrepareDialogTest, ClosingTheMainWindowCancelsAndClosesAfterTheDialog) {
  readings.onFirstCall = [this] {
    // The close goes to the main window, not to the dialog, and is queued while the first reading
    // is still running.
    PostMessageW(main, WM_CLOSE, 0, 0);
    Sleep(50);
  };
  prepareText(L"あ。い。う。");
  EXPECT_EQ(context->run->lineCount(), 0);
  EXPECT_EQ(context->state, Title);
  EXPECT_TRUE(IsWindow(main)) << "the window must outlive the preparation";
  // The close is still due when the dialog has returned. This loop delivers it, and DefWindowProcW
  // answers WM_CLOSE by destroying the window.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  EXPECT_FALSE(IsWindow(main)) << "the close is passed on afterwards";
}

TEST_F(PrepareDialogTest, StartRequestsDuringAPreparationAreIgnored) {
  PrepareRequest nested{};
  readings.onFirstCall = [&] {
    nested.text = L"別。";
    // Enters the dialog again from inside a reading of the outer one. The refused request keeps
    // the 0 it was initialised with, and the outer run must come out whole.
    runPrepareDialog(main, nested);
  };
  prepareText(L"あ。い。");
  EXPECT_EQ(nested.succeeded, 0);
  EXPECT_EQ(lineTexts(), (std::vector<std::u16string>{u"あ。|[あ。]", u"い。|[い。]"}));
}

TEST_F(PrepareDialogTest, DocumentBodiesYieldTheirPairsUpToLineCount) {
  struct Case {
    const char* name;
    uint32_t lineCount;
    std::u16string body;
    std::vector<std::u16string> lines;
    std::wstring counter;
  };
  // The head's count caps the lines and sets the bar's range, whatever the body holds. A last
  // reading without its NUL still makes a line, but the counter stays at 1 / 2; a display text
  // with nothing after its NUL makes none.
  const Case cases[] = {
      {"exact", 3, ThreePairs, {u"一|いち", u"二|に", u"三|さん"}, L"3 / 3"},
      {"more pairs than lineCount", 2, ThreePairs, {u"一|いち", u"二|に"}, L"2 / 2"},
      {"fewer pairs than lineCount", 5, ThreePairs, {u"一|いち", u"二|に", u"三|さん"}, L"3 / 5"},
      {"unterminated last reading",
       2,
       std::u16string(u"一\0いち\0二\0に", 8),
       {u"一|いち", u"二|に"},
       L"1 / 2"},
      {"display text without reading",
       2,
       std::u16string(u"一\0いち\0二\0", 7),
       {u"一|いち"},
       L"1 / 2"},
      {"empty body", 1, u"", {}, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the empty body, which shows no counter, would be compared with the figures of
    // the row before.
    shown = Shown{};
    writeDocument(L"Case.bin", u"MRBO", c.lineCount, c.body);
    PrepareRequest request = prepareDocument(L"Case.bin");
    EXPECT_EQ(request.succeeded, 1);
    EXPECT_EQ(lineTexts(), c.lines);
    EXPECT_EQ(shown.counter, c.counter);
    EXPECT_EQ(shown.rangeTop, static_cast<int>(c.lineCount));
    EXPECT_EQ(context->state, Ready);
    EXPECT_STREQ(context->documentName, L"Case.bin");
    // Back to Title, so that Ready in the next row is that row's own doing.
    context->state = Title;
  }
}

TEST_F(PrepareDialogTest, EmptyDocumentEntersReadyWithoutLines) {
  // The head claims no lines, so the three pairs in the body must be ignored.
  writeDocument(L"Empty.bin", u"MRBO", 0, ThreePairs);
  EXPECT_EQ(prepareDocument(L"Empty.bin").succeeded, 1);
  EXPECT_EQ(context->run->lineCount(), 0);
  EXPECT_EQ(context->state, Ready);
}

TEST_F(PrepareDialogTest, MoreThan65535LinesUseTheFullRange) {
  // A 16-bit limit would turn 70000 into 4464. Three pairs are body enough, since the range
  // follows the head's count.
  writeDocument(L"Long.bin", u"MRBO", 70000, ThreePairs);
  prepareDocument(L"Long.bin");
  EXPECT_EQ(shown.rangeTop, 70000);
}

TEST_F(PrepareDialogTest, UnreadableDocumentsAreRefusedAndChangeNothingButTheRun) {
  writeDocument(L"Foreign.bin", u"XXXX", 3, ThreePairs);
  // One byte short of the 360-byte head.
  writeFile(documentPath(L"Short.bin"), std::string(359, 'M'));
  for (const wchar_t* name : {L"Foreign.bin", L"Short.bin", L"Missing.bin"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
    // Starts from a run that has a line, so that the empty run checked below is the refusal's
    // work. Unlike a cancelled new text, a refusal also leaves the document name as it was.
    context->run = std::make_unique<TypingRun>();
    context->run->addLine(u"前", u"まえ");
    EXPECT_EQ(prepareDocument(name).succeeded, 0);
    EXPECT_EQ(context->run->lineCount(), 0);
    EXPECT_EQ(context->state, Title);
    EXPECT_STREQ(context->documentName, L"Before.bin");
    EXPECT_TRUE(buttonsVisible());
  }
}

TEST_F(PrepareDialogTest, LockedDocumentIsRefused) {
  writeDocument(L"Locked.bin", u"MRBO", 3, ThreePairs);
  // Share mode 0 makes every other open fail while this handle lives. It is closed before the test
  // ends because TearDown could not delete the file otherwise.
  HANDLE lock = CreateFileW(documentPath(L"Locked.bin").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_EQ(prepareDocument(L"Locked.bin").succeeded, 0);
  CloseHandle(lock);
}

// Answers GetPhonetic from a table and notes how it was called and closed.
class FakeIme final : public IFELanguage {
public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  // Only counts: the object lives on the test's stack and must not delete itself at 0.
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Open() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Close() override {
    ++closes;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetJMorphResult(DWORD, DWORD, INT, const WCHAR*, DWORD*,
                                            void**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetConversionModeCaps(DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPhonetic(BSTR text, LONG start, LONG length,
                                        BSTR* phonetic) override {
    // Takes the length from the BSTR itself, so units passed along from beyond the sentence's end
    // would show up in the comparison.
    asked = std::wstring(text, SysStringLen(text));
    askedStart = start;
    askedLength = length;
    if (asked == L"雨") *phonetic = SysAllocString(L"あめ");
    // S_FALSE is a success code, so SUCCEEDED alone would not reveal that there is no reading; the
    // output pointer is left untouched in that case.
    return asked == L"雨" ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE GetConversion(BSTR, LONG, LONG, BSTR*) override { return E_NOTIMPL; }

  // Starts with the one reference that ImeReading takes over and gives back, hence the 0 expected
  // at the end.
  ULONG refs = 1;
  int closes = 0;
  std::wstring asked;
  LONG askedStart = 0, askedLength = 0;
};

TEST(ImeReading, AsksForTheWholeTextAndClosesTheImeWhenDone) {
  FakeIme ime;
  {
    // The inner scope ends this object's life before the closing and the reference count are
    // checked.
    ImeReading reading(&ime);
    std::u16string answer = u"stale";
    // The sentence is a view that is not terminated where it ends.
    EXPECT_TRUE(reading.readingOf(std::u16string_view(u"雨です", 1), answer));
    EXPECT_EQ(answer, u"あめ");
    EXPECT_EQ(ime.asked, L"雨");
    EXPECT_EQ(ime.askedStart, 1);
    EXPECT_EQ(ime.askedLength, -1);
    EXPECT_FALSE(reading.readingOf(u"晴", answer));
    // A failed reading must empty the string, or the "あめ" of the question before would pass for
    // the answer.
    EXPECT_EQ(answer, u"");
  }
  EXPECT_EQ(ime.closes, 1);
  EXPECT_EQ(ime.refs, 0u);
}

// The choice made when nothing is routed: the IME where "MSIME.Japan" exists, otherwise the
// built-in engine with the dictionary beside the program (copied beside this test).
TEST(ReadingChoice, WithoutTheImeTheBuiltInEngineAnswers) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  CLSID ime{};
  if (SUCCEEDED(CLSIDFromString(L"MSIME.Japan", &ime))) {
    // The skip returns from the test at once, so COM has to be released before it.
    CoUninitialize();
    GTEST_SKIP() << "the Japanese IME is installed here";
  }
  EXPECT_EQ(openImeReading(), nullptr);
  {
    // Scoped so that the readings are gone before CoUninitialize.
    PreparationReadings readings;
    ASSERT_NE(readings.service(), nullptr);
    std::u16string reading;
    EXPECT_TRUE(readings.service()->readingOf(u"今日は雨です。", reading));
    EXPECT_EQ(reading, u"きょうはあめです。");
  }
  CoUninitialize();
}

} // namespace
} // namespace mirabo
