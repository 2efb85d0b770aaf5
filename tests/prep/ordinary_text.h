#pragma once
// Ordinary Japanese prose of any length, for the preparation's memory and timing tools: six
// everyday sentences repeated, a line break after every fourth.
#include <cstddef>
#include <iterator>
#include <string>

namespace mirabo {

inline std::u16string ordinaryText(std::size_t units) {
  static const char16_t* const Sentences[] = {
      u"今日は朝から雨が降っていたので、傘を持って駅まで歩きました。",
      u"新しい図書館には子供向けの本がたくさん並んでいます。",
      u"彼女は毎晩寝る前に日記を書くことにしている。",
      u"会議の資料は明日の午前中までに準備しておいてください。",
      u"山の上から見た景色は、言葉では表せないほど美しかった。",
      u"「そろそろ出かけましょうか。」と母が言った。",
  };
  std::u16string text;
  for (std::size_t i = 0; text.size() < units; ++i) {
    text += Sentences[i % std::size(Sentences)];
    if (i % 4 == 3) text += u"\r\n";
  }
  text.resize(units);
  return text;
}

} // namespace mirabo
