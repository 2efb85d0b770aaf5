#include "reading/context_rules.h"

#include <bitset>

namespace mirabo::context_rules {
namespace {

using Words = std::span<const std::u16string_view>;

enum class Joined : unsigned char { kAny, kAlone, kInCompound };

// A rule holds when every condition it names holds; a condition holds when one of its words fits.
struct Rule {
  std::u16string_view surface;
  std::u16string_view dictionaryReading;
  std::u16string_view reading;
  Words previous; // the text right before the word ends with one of these
  Words next;     // the text right after it starts with one of these
  Words near;     // one of the kNearWords words before it is one of these
  Words ahead;    // one of the kAheadWords words after it is one of these
  Joined joined;  // whether the word may, must not or must end a compound noun
  Words notNext;  // and the text right after it starts with none of these
};

// Food and tastes: 辛い there is hot (からい), elsewhere hard to bear (つらい).
constexpr std::u16string_view kFoods[] = {u"料理",     u"カレー", u"味",     u"ラーメン", u"スープ",
                                          u"キムチ",   u"わさび", u"唐辛子", u"辛子",     u"味付け",
                                          u"麻婆豆腐", u"ソース", u"タレ",   u"たれ",     u"食べ物",
                                          u"お菓子",   u"鍋",     u"口"};
// Places that can be empty of people: 人気のない道 is ひとけ, 人気のない商品 is にんき.
constexpr std::u16string_view kEmptyPlaces[] = {
    u"公園",   u"路地", u"通り", u"夜道", u"道",   u"森",     u"海",     u"浜辺",
    u"海岸",   u"駅",   u"街",   u"町",   u"村",   u"校舎",   u"廊下",   u"部屋",
    u"屋敷",   u"建物", u"山道", u"場所", u"境内", u"ホーム", u"裏通り", u"辺り",
    u"あたり", u"周り", u"周囲", u"島",   u"林",   u"通路",   u"館内"};
constexpr std::u16string_view kNoOne[] = {u"のない",   u"のなかっ", u"のなく", u"がない",
                                          u"がなかっ", u"がなく",   u"もない", u"もなく",
                                          u"もなかっ", u"が無",     u"の無"};
// What is sold at a market place (いちば); 株式市場 and 市場調査 stay しじょう.
constexpr std::u16string_view kMarketGoods[] = {
    u"魚",     u"野菜",   u"果物", u"新鮮", u"鮮魚",   u"食材", u"買い物", u"海産物", u"干物",
    u"マグロ", u"まぐろ", u"競り", u"漬物", u"お土産", u"土産", u"屋台",   u"肉",     u"花"};
// あの方 is a person, and so is the 方 of an age (20代の方); この方 and その方 are as often a
// direction (この方がいい), and so is 時代の方.
constexpr std::u16string_view kPersonBefore[] = {u"あの",  u"0代の",  u"1代の", u"2代の", u"3代の",
                                                 u"4代の", u"5代の",  u"6代の", u"7代の", u"8代の",
                                                 u"9代の", u"０代の", u"十代の"};
// The sumo district of Tokyo, not both countries.
constexpr std::u16string_view kSumo[] = {u"相撲", u"大相撲", u"横綱", u"力士"};
constexpr std::u16string_view kSumoAhead[] = {u"相撲", u"大相撲", u"国技館", u"花火",
                                              u"駅",   u"横綱",   u"力士",   u"場所"};
// The suffix やく took 薬 after a counter (一日三回薬を飲む).
constexpr std::u16string_view kDoses[] = {u"回", u"度", u"錠", u"包"};

// 家 after a stretch of time is a home (一日中家にいた), not the suffix か of 専門家.
constexpr std::u16string_view kTimesBeforeHome[] = {
    u"中",   u"毎日", u"昨日", u"一日",   u"休日", u"平日", u"日曜日", u"土曜日",
    u"祝日", u"今日", u"週末", u"夜",     u"朝",   u"夕方", u"午後",   u"午前",
    u"今夜", u"今朝", u"休み", u"ずっと", u"昼間", u"夜中"};
constexpr std::u16string_view kPlaceParticles[] = {u"に", u"で", u"を", u"から", u"へ", u"まで"};
// 今日では is nowadays (こんにち) unless it goes on as today (今日では遅い, 今日ではなく).
constexpr std::u16string_view kNowadays[] = {u"では", u"でも", u"に至る", u"に至って"};
constexpr std::u16string_view kToday[] = {u"ではな", u"では遅",     u"では無", u"では間に",
                                          u"でもい", u"でも大丈夫", u"でもよ"};
// 生物 that is eaten is raw food (なまもの), not a living thing (せいぶつ).
constexpr std::u16string_view kEaten[] = {u"食べ",   u"お召し上がり", u"召し上がり",
                                          u"冷蔵庫", u"冷蔵",         u"傷み",
                                          u"腐り",   u"持ち帰り",     u"持ち込み"};

// 明朝 before a departure or a time is tomorrow morning (みょうちょう), not the Ming (みんちょう).
constexpr std::u16string_view kMorningNext[] = {
    u"、",   u"から", u"まで", u"出",   u"発",   u"早",   u"伺",   u"届",     u"到着",   u"の便",
    u"連絡", u"一番", u"に伺", u"にお", u"に出", u"に届", u"に発", u"に到着", u"に連絡", u"にご"};
// A 色紙 that is signed or written on is a card (しきし), not coloured paper (いろがみ).
constexpr std::u16string_view kSignedCard[] = {u"寄せ書き", u"サイン", u"書い",
                                               u"書く",     u"書き",   u"揮毫"};

// Lights twinkle (またたく); eyes blink (まばたく).
constexpr std::u16string_view kLights[] = {u"星",   u"星々",   u"光",     u"灯",  u"街灯",
                                           u"灯り", u"明かり", u"ネオン", u"灯火"};
// お腹空いた without a particle: 空く's すい, as after お腹が.
constexpr std::u16string_view kBelly[] = {u"お腹", u"腹", u"おなか"};

// In sumo, 上手 and 下手 are the grips (うわて, したて): 上手を取る, 下手投げ.
constexpr std::u16string_view kGrips[] = {u"を取", u"をと", u"を引",   u"をひ", u"投げ",
                                          u"出し", u"捻り", u"ひねり", u"廻し", u"まわし"};
// 金星 among the planets is きんせい; a win over a yokozuna is きんぼし.
constexpr std::u16string_view kSky[] = {u"惑星", u"太陽",   u"地球", u"火星", u"水星",
                                        u"木星", u"土星",   u"探査", u"観測", u"望遠鏡",
                                        u"夜空", u"明るい", u"輝く", u"光る"};

const Rule kRules[] = {
    {u"辛い", u"ツライ", u"からい", {}, {}, kFoods, {}, Joined::kAny},
    {u"辛い", u"ツライ", u"からい", {}, kFoods, {}, {}, Joined::kAny},
    {u"辛く", u"ツラク", u"からく", {}, {}, kFoods, {}, Joined::kAny},
    {u"辛かっ", u"ツラカッ", u"からかっ", {}, {}, kFoods, {}, Joined::kAny},
    {u"辛", u"ツラ", u"から", {}, {}, kFoods, {}, Joined::kAny},
    {u"方", u"ホウ", u"かた", kPersonBefore, {}, {}, {}, Joined::kAny},
    {u"人気", u"ニンキ", u"ひとけ", {}, kNoOne, kEmptyPlaces, {}, Joined::kAny},
    {u"人気", u"ニンキ", u"ひとけ", {}, kNoOne, {}, kEmptyPlaces, Joined::kAny},
    {u"市場", u"シジョウ", u"いちば", {}, {}, {}, kMarketGoods, Joined::kAlone},
    {u"市場", u"シジョウ", u"いちば", {}, {}, kMarketGoods, {}, Joined::kAlone},
    {u"両国", u"リョウコク", u"りょうごく", {}, {}, {}, kSumoAhead, Joined::kAny},
    {u"両国", u"リョウコク", u"りょうごく", {}, {}, kSumo, {}, Joined::kAny},
    {u"薬", u"ヤク", u"くすり", kDoses, {}, {}, {}, Joined::kAny},
    {u"家", u"カ", u"いえ", kTimesBeforeHome, kPlaceParticles, {}, {}, Joined::kAny},
    {u"今日", u"キョウ", u"こんにち", {}, kNowadays, {}, {}, Joined::kAny, kToday},
    {u"生物", u"セイブツ", u"なまもの", {}, {}, {}, kEaten, Joined::kAlone},
    {u"明朝", u"ミンチョウ", u"みょうちょう", {}, kMorningNext, {}, {}, Joined::kAny},
    {u"色紙", u"イロガミ", u"しきし", {}, {}, {}, kSignedCard, Joined::kAny},
    {u"色紙", u"イロガミ", u"しきし", {}, {}, kSignedCard, {}, Joined::kAny},
    {u"瞬い", u"マバタイ", u"またたい", {}, {}, kLights, {}, Joined::kAny},
    {u"瞬く", u"マバタク", u"またたく", {}, {}, kLights, {}, Joined::kAny},
    {u"瞬き", u"マバタキ", u"またたき", {}, {}, kLights, {}, Joined::kAny},
    {u"空い", u"アイ", u"すい", kBelly, {}, {}, {}, Joined::kAny},
    {u"空き", u"アキ", u"すき", kBelly, {}, {}, {}, Joined::kAny},
    {u"上手", u"ジョウズ", u"うわて", {}, kGrips, {}, {}, Joined::kAny},
    {u"下手", u"ヘタ", u"したて", {}, kGrips, {}, {}, Joined::kAny},
    {u"金星", u"キンボシ", u"きんせい", {}, {}, kSky, {}, Joined::kAny},
    {u"金星", u"キンボシ", u"きんせい", {}, {}, {}, kSky, Joined::kAny},
    // A temple's name voices 寺 or reads it じ; a compound never keeps てら (天龍寺 てんりゅうじ).
    {u"寺", u"テラ", u"じ", {}, {}, {}, {}, Joined::kInCompound},
    // A castle named after its place is じょう (岡崎城, 上田城); しろ stands alone (白い城).
    {u"城", u"シロ", u"じょう", {}, {}, {}, {}, Joined::kInCompound},
};

bool endsWithAny(std::u16string_view text, Words words) {
  for (std::u16string_view w : words)
    if (text.ends_with(w)) return true;
  return false;
}

bool startsWithAny(std::u16string_view text, Words words) {
  for (std::u16string_view w : words)
    if (text.starts_with(w)) return true;
  return false;
}

bool anyOf(std::span<const std::u16string_view> surfaces, std::size_t limit, Words words) {
  for (std::size_t i = 0; i < surfaces.size() && i < limit; ++i)
    for (std::u16string_view w : words)
      if (surfaces[i] == w) return true;
  return false;
}

bool holds(const Rule& r, const Surroundings& a) {
  if (r.joined == Joined::kAlone && a.afterNoun) return false;
  if (r.joined == Joined::kInCompound && !a.afterNoun) return false;
  if (r.previous.size() != 0 && !endsWithAny(a.before, r.previous)) return false;
  if (r.next.size() != 0 && !startsWithAny(a.after, r.next)) return false;
  if (startsWithAny(a.after, r.notNext)) return false;
  if (r.near.size() != 0 && !anyOf(a.earlier, kNearWords, r.near)) return false;
  return r.ahead.size() == 0 || anyOf(a.later, kAheadWords, r.ahead);
}

// The units the rules' surfaces start with: most words start with none of them, and the composer
// asks about every word.
std::bitset<0x10000> firstUnits() {
  std::bitset<0x10000> units;
  for (const Rule& r : kRules) units.set(r.surface.front());
  return units;
}
const std::bitset<0x10000> kFirstUnits = firstUnits();

} // namespace

bool hasRulesFor(std::u16string_view surface) {
  if (surface.empty() || !kFirstUnits.test(surface.front())) return false;
  for (const Rule& r : kRules)
    if (r.surface == surface) return true;
  return false;
}

std::u16string_view readingInContext(std::u16string_view surface,
                                     std::u16string_view dictionaryReading,
                                     const Surroundings& around) {
  for (const Rule& r : kRules)
    if (r.surface == surface && r.dictionaryReading == dictionaryReading && holds(r, around))
      return r.reading;
  return {};
}

} // namespace mirabo::context_rules
