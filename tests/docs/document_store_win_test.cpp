/*
 * Checks saving a document and entering a result in its best three against a real file in Docs.
 * The fixture builds a run of two lines with finished totals; a test sets the screen state and,
 * for a best update, the name of the loaded document, makes the call and reads the file back. Both
 * calls depend on the state, and the update also on the name. Failed calls must leave the old
 * bytes as they were, and the tests of replacement look for temporary files left behind.
 */
#include "docs/document_store_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/paths.h"
#include "tests/shell/temporary_files_win.h"
#include "docs/document.h"

namespace mirabo {
namespace {

// An empty result means an empty file or one that could not be opened, so a test that holds a file
// without sharing must close it before reading.
std::vector<unsigned char> fileBytes(const std::wstring& path) {
  std::vector<unsigned char> bytes;
  HANDLE h =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    return bytes;
  }
  bytes.resize(GetFileSize(h, nullptr));
  DWORD read = 0;
  if (!bytes.empty()) {
    ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  }
  CloseHandle(h);
  return bytes;
}

void writeFile(const std::wstring& path, const std::vector<unsigned char>& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
}

bool exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class DocumentFile : public ::testing::Test {
protected:
  void SetUp() override {
    CreateDirectoryW(pathBesideExecutable(L"Docs").c_str(), nullptr);
    // A file left by an aborted run could otherwise bring its old best three into the test.
    DeleteFileW(path.c_str());
    context.run = std::make_unique<TypingRun>(clock);
    addLine(u"今日は晴れ。", u"きょうははれ。");
    addLine(u"ABC", u"");
    context.run->totals.keystrokes = 50;
    context.run->totals.misses = 2;
    context.run->totals.elapsedMs = 12000;
    context.run->totals.speed = 250;
    // Keystrokes over keystrokes and misses, 50 of 52, or about 0.96.
    context.run->totals.accuracy = 50.0 / 52;
  }
  void TearDown() override { DeleteFileW(path.c_str()); }

  void addLine(std::u16string_view display, std::u16string_view reading) {
    auto line = std::make_unique<TypingLine>(clock);
    // build takes the reading first, the reverse of this helper's order.
    line->build(reading, display);
    context.run->lines.push_back(std::move(line));
  }
  // Without this call the context names no document, and updateDocumentBest refuses.
  void loadedFrom(const wchar_t* name) { wcscpy_s(context.documentName, MAX_PATH, name); }
  DocumentHeader headerOnDisk() {
    std::vector<unsigned char> bytes = fileBytes(path);
    DocumentHeader header;
    EXPECT_TRUE(readDocumentHeader(bytes.data(), bytes.size(), header));
    return header;
  }
  // The title lies in the 360 bytes cut off here, so any title serves to compose the expected
  // lines.
  std::vector<unsigned char> expectedBody() {
    std::vector<unsigned char> image =
        composeDocument(u"x", {{u"今日は晴れ。", u"きょうははれ。"}, {u"ABC", u""}}, nullptr);
    return std::vector<unsigned char>(image.begin() + 360, image.end());
  }

  // Declared before context, and so destroyed after it: the run and its lines are built on this
  // clock.
  FixedClock clock;
  ClientContext context;
  std::wstring path = documentPath(L"test_doc.bin");
};

TEST_F(DocumentFile, SavedOnlyInReadyAndResult) {
  struct Case {
    ScreenState state;
    bool saved;
    double firstBestSpeed;
  } cases[] = {{Title, false, 0}, {Typing, false, 0}, {Ready, true, 0}, {Result, true, 250}};
  // Deleting the file for each row makes its existence afterwards the work of that row's save
  // alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    DeleteFileW(path.c_str());
    context.state = c.state;
    EXPECT_EQ(saveDocument(context, L"題名", L"test_doc.bin"), c.saved);
    EXPECT_EQ(exists(path), c.saved);
    if (!c.saved) {
      continue;
    }
    std::vector<unsigned char> bytes = fileBytes(path);
    DocumentHeader header = headerOnDisk();
    EXPECT_EQ(std::u16string(header.title), u"題名");
    EXPECT_EQ(header.lineCount, 2u);
    EXPECT_EQ(header.best[0].speed, c.firstBestSpeed);
    // A year of 0 marks an empty place. Only a save in Result brings a result along, and it fills
    // the first place; the second stays empty.
    EXPECT_EQ(header.best[0].timestamp.wYear != 0, c.state == Result);
    EXPECT_EQ(header.best[1].timestamp.wYear, 0);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 360, bytes.end()), expectedBody());
  }
}

TEST_F(DocumentFile, SavingReplacesAnExistingDocumentWhole) {
  // Longer than the new document, so a save that wrote over the start without cutting the rest
  // would show in the size.
  writeFile(path, std::vector<unsigned char>(5000, 0x41));
  context.state = Ready;
  ASSERT_TRUE(saveDocument(context, L"t", L"test_doc.bin"));
  EXPECT_EQ(fileBytes(path).size(), 360 + expectedBody().size());
}

std::vector<std::wstring> temporaryFilesInDocs() {
  return filesMatching(documentPath(L"mrb*.tmp"));
}

// A document that another program holds open keeps its bytes, and the save says it failed.
TEST_F(DocumentFile, ADocumentHeldByAnotherProgramIsNotReplaced) {
  const std::vector<unsigned char> old(5000, 0x41);
  writeFile(path, old);
  // A share mode of 0 keeps others from opening, deleting or replacing the file until the handle
  // is closed.
  HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  context.state = Ready;
  EXPECT_FALSE(saveDocument(context, L"t", L"test_doc.bin"));
  // Comes before the comparison, as fileBytes could not open the file while it is held.
  CloseHandle(lock);
  EXPECT_EQ(fileBytes(path), old);
  EXPECT_TRUE(temporaryFilesInDocs().empty());
  EXPECT_TRUE(saveDocument(context, L"t", L"test_doc.bin"));
  EXPECT_TRUE(temporaryFilesInDocs().empty());
}

// Run on a small volume (the full-disk scenario mounts one at Docs): a document too large for
// the room left fails to save and leaves the old one, with its best three, exactly as it was.
TEST_F(DocumentFile, AFullDiskLeavesTheOldDocumentWhole) {
  ULARGE_INTEGER free{};
  ASSERT_TRUE(GetDiskFreeSpaceExW(pathBesideExecutable(L"Docs").c_str(), &free, nullptr, nullptr));
  // Above 8 MiB of free space the test is skipped, because the text below grows with the free
  // space and would be huge on an ordinary disk.
  if (free.QuadPart > (8u << 20)) GTEST_SKIP() << "needs a small volume at Docs";
  context.state = Result;
  ASSERT_TRUE(saveDocument(context, L"題名", L"test_doc.bin"));
  const std::vector<unsigned char> old = fileBytes(path);
  // More text than the volume can hold.
  std::u16string longLine(static_cast<size_t>(free.QuadPart), u'長');
  addLine(longLine, u"ながい");
  EXPECT_FALSE(saveDocument(context, L"題名", L"test_doc.bin"));
  EXPECT_EQ(fileBytes(path), old);
  EXPECT_TRUE(temporaryFilesInDocs().empty());
}

TEST_F(DocumentFile, SaveFailsWhenTheFileCannotBeCreated) {
  context.state = Ready;
  EXPECT_FALSE(saveDocument(context, L"t", L"no_such_folder\\x.bin"));
}

TEST_F(DocumentFile, ResultEntersTheBestThreeAndLeavesTheRestAlone) {
  context.state = Ready;
  ASSERT_TRUE(saveDocument(context, L"題名", L"test_doc.bin"));
  std::vector<unsigned char> before = fileBytes(path);
  context.state = Result;
  loadedFrom(L"test_doc.bin");
  // The places go 200; 300, 200; 300, 250, 200; then the second 250 pushes out the 200. The speed
  // 0 enters nowhere, yet the call still returns true, so true does not mean that a place was won.
  for (double speed : {200.0, 300.0, 250.0, 250.0, 0.0}) {
    context.run->totals.speed = speed;
    EXPECT_TRUE(updateDocumentBest(context)) << speed;
  }
  DocumentHeader header = headerOnDisk();
  EXPECT_EQ(header.best[0].speed, 300);
  EXPECT_EQ(header.best[1].speed, 250);
  EXPECT_EQ(header.best[2].speed, 250);
  EXPECT_EQ(header.best[0].keystrokes, 50) << "no minimum of keystrokes for documents";
  std::vector<unsigned char> after = fileBytes(path);
  ASSERT_EQ(after.size(), before.size());
  // Bytes 8 to 207 hold the title and 208 to 351 the best three, the only part allowed to change;
  // from 352 on everything must match.
  EXPECT_EQ(std::memcmp(after.data() + 8, before.data() + 8, 200), 0) << "title";
  EXPECT_EQ(std::memcmp(after.data() + 352, before.data() + 352, after.size() - 352), 0);
}

// The new best three go into a whole new copy that replaces the file (a power loss while it is
// written leaves the old one), never into the old file's head in place.
TEST_F(DocumentFile, ABestResultReplacesTheFileWhole) {
  context.state = Ready;
  ASSERT_TRUE(saveDocument(context, L"題名", L"test_doc.bin"));
  // The file index identifies a file on its volume, so a replaced file has another one under the
  // same name. Access 0 suffices to ask for it, and the handle is closed at once so that it cannot
  // stand in the way of the replacement.
  const auto fileIndex = [&] {
    HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    return uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
  };
  const uint64_t before = fileIndex();
  context.state = Result;
  loadedFrom(L"test_doc.bin");
  context.run->totals.speed = 321;
  ASSERT_TRUE(updateDocumentBest(context));
  EXPECT_NE(fileIndex(), before) << "written in place";
  EXPECT_EQ(headerOnDisk().best[0].speed, 321);
  EXPECT_TRUE(temporaryFilesInDocs().empty());
}

TEST_F(DocumentFile, BestUpdateRefusesWhatIsNotADocument) {
  std::vector<unsigned char> noMagic(400, 0x20);
  // With no lines the document is just its 360-byte head; cutting one byte gives the longest file
  // that is still too short, with its magic intact.
  std::vector<unsigned char> shortHead = composeDocument(u"t", {}, nullptr);
  shortHead.resize(359);
  struct Case {
    const char* name;
    std::vector<unsigned char> contents;
  } cases[] = {
      {"empty file", {}},
      {"359 bytes", shortHead},
      {"no magic", noMagic},
  };
  // State and name are right for every row, so the contents alone can be the reason for the
  // refusal.
  context.state = Result;
  loadedFrom(L"test_doc.bin");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(path, c.contents);
    EXPECT_FALSE(updateDocumentBest(context));
    EXPECT_EQ(fileBytes(path), c.contents);
  }
}

// Each refusal lacks one thing: first the name, then the file, then the Result state, and last the
// access to the file.
TEST_F(DocumentFile, BestUpdateNeedsALoadedDocumentThatCanBeOpened) {
  context.state = Ready;
  ASSERT_TRUE(saveDocument(context, L"t", L"test_doc.bin"));
  std::vector<unsigned char> saved = fileBytes(path);
  context.state = Result;
  EXPECT_FALSE(updateDocumentBest(context)) << "text that came from no document";
  loadedFrom(L"missing_doc.bin");
  EXPECT_FALSE(updateDocumentBest(context));
  loadedFrom(L"test_doc.bin");
  context.state = Typing;
  EXPECT_FALSE(updateDocumentBest(context));

  context.state = Result;
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(updateDocumentBest(context)) << "held without sharing by another program";
  CloseHandle(held);
  // One comparison at the end covers all the refusals, since none of them may have changed the
  // file.
  EXPECT_EQ(fileBytes(path), saved);
}

} // namespace
} // namespace mirabo
