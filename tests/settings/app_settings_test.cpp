/*
 * Settings texts are parsed from literals, then checked through typed reads and through the text
 * compose gives back. An edit replaces or removes its own key's lines and leaves the others in
 * order, so both views must agree after it.
 */
#include "settings/app_settings.h"

#include <gtest/gtest.h>

namespace mirabo {
namespace {

TEST(AppSettings, KeepsUnknownLinesAndCommentsAndRewritesTheVersion) {
  AppSettings settings =
      AppSettings::parse("\xEF\xBB\xBF# mine\r\nversion=7\r\nfuture.key = x=y\r\n"
                         "zoom=150\r\nno equals here\r\n");
  EXPECT_EQ(settings.value("future.key"), "x=y");
  settings.set("zoom", "200");
  settings.set("input", "kana");
  // The byte order mark and carriage returns are gone, and version is set to 1 and put first. zoom
  // keeps its place, and the new key goes last.
  EXPECT_EQ(settings.compose(),
            "version=1\n# mine\nfuture.key = x=y\nzoom=200\nno equals here\ninput=kana\n");
}

TEST(AppSettings, SetDropsLaterDuplicatesAndTheLastLineWinsBeforeThat) {
  AppSettings settings = AppSettings::parse("a=1\nb=2\na=3\n");
  EXPECT_EQ(settings.value("a"), "3");
  // The first a line takes the new value in place; the later one goes.
  settings.set("a", "4");
  EXPECT_EQ(settings.compose(), "version=1\na=4\nb=2\n");
  settings.erase("b");
  EXPECT_EQ(settings.compose(), "version=1\na=4\n");
  EXPECT_FALSE(settings.value("b"));
}

TEST(AppSettings, BadValuesMeanTheDefault) {
  const AppSettings settings =
      AppSettings::parse("n=12x\nbig=99999999999\nok=125\nneg=-3\nf=maybe\nt=on\nc=rare\n#x=1\n");
  struct Case {
    const char* key;
    int expected;
  } cases[] = {{"n", 100}, {"big", 100}, {"ok", 125}, {"neg", 100}, {"missing", 100}, {"#x", 100}};
  // big does not fit 32 bits and neg lies below the minimum of 50: both give the default 100, not
  // the nearest limit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(settings.integer(c.key, 100, 50, 400), c.expected);
  }
  EXPECT_TRUE(settings.flag("f", true));
  EXPECT_FALSE(settings.flag("f", false));
  EXPECT_TRUE(settings.flag("t", false));
  EXPECT_EQ(settings.choice("c", {"romaji", "kana"}, "romaji"), "romaji");
  EXPECT_EQ(AppSettings::parse("c=kana").choice("c", {"romaji", "kana"}, "romaji"), "kana");
}

TEST(AppSettings, AnyBytesParseAndSurviveARoundTrip) {
  // The explicit length keeps the leading zero byte and stops before the last newline, so k's
  // value is ended by the end of the input.
  const std::string bytes("\0\xff=\xfe\n\n=\nk=\x80\x81\n", 12);
  const AppSettings settings = AppSettings::parse(bytes);
  EXPECT_EQ(AppSettings::parse(settings.compose()).compose(), settings.compose());
  EXPECT_EQ(settings.value("k"), "\x80\x81");
}

} // namespace
} // namespace mirabo
