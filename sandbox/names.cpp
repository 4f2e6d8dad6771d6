/*
 * Builds names by drawing parts from fixed tables and retrying until the result is new. The two
 * name makers share one set of used names, while tickers have their own. Every try, including a
 * rejected one, advances the caller's generator, so the order of calls and the order and size of
 * the tables all shape what comes out. Sector names involve no drawing and are looked up by
 * position.
 */
#include "names.h"

#include <QStringList>

namespace sandbox {

namespace {

// Characters chosen for their sound in given names, not from any listed company.
const QStringList& chineseSyllables() {
  // Split once, on first use. The space ending each literal matters: adjacent literals are joined,
  // and without it the last syllable of one row would merge with the first of the next.
  static const QStringList table = QString::fromUtf8(
      "澜 岚 汀 珂 翊 琮 瑾 澈 霁 璟 芮 熠 昶 珩 翎 溯 渟 湄 泠 琇 禾 栎 槿 棠 芷 蘅 蔚 鹭 鸥 隼 "
      "岫 峤 嵘 岑 垚 淼 沅 浔 漪 沐 泓 晗 暄 曜 旻 昀 晔 珈 瑜 琦 珏 璞 甄 筠 篁 笙 箐 荻 萩 "
      "苒 茗 菁 蓁 薇 朔 弈 骁 骐 骊 麟 鹄 鸾 桉 樾 楸 榕 枫 杉 檀")
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
  return table;
}

const QStringList& chineseSuffixes() {
  static const QStringList table = QString::fromUtf8(
      "科技 控股 实业 股份 能源 医药 生物 电子 材料 智能 信息 环境 食品 传媒 物流 置业 "
      "精工 新材 数据 装备 农业 纺织 化工 电气 光学 网络 文旅 航运 矿业 健康")
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
  return table;
}

// 40 heads, 12 middles and 20 tails make 9,600 words, and 18 kinds bring that to 172,800 names
// before any word needs lengthening.
const char* const kLatinHeads[] = {"Vel", "Qua", "Zor", "Tral", "Mir", "Oxa", "Lum", "Dex", "Nyl", "Kor",
                                   "Brav", "Cel", "Fen", "Glim", "Hald", "Iso", "Jun", "Kest", "Lyr", "Morv",
                                   "Nex", "Orv", "Pell", "Quil", "Rhen", "Sol", "Tamb", "Ulv", "Vorn", "Wyl",
                                   "Xan", "Yst", "Zeph", "Arv", "Bel", "Cor", "Dru", "Evo", "Fyr", "Gal"};
const char* const kLatinMiddles[] = {"a", "e", "i", "o", "u", "ar", "en", "is", "or", "yn", "el", "an"};
const char* const kLatinTails[] = {"tix", "mora", "lon", "dane", "vex", "sio", "ria", "quin", "thos", "nova",
                                   "dyne", "lith", "vara", "mont", "rix", "sent", "tera", "vale", "wick", "zen"};
const char* const kLatinKinds[] = {"Holdings", "Systems", "Labs", "Group", "Industries", "Networks",
                                   "Therapeutics", "Energy", "Foods", "Logistics", "Materials", "Robotics",
                                   "Devices", "Software", "Motors", "Capital", "Biosciences", "Semiconductor"};

const char* const kSectors[] = {"新能源", "半导体", "创新药", "消费电子", "云计算", "储能", "光伏", "军工",
                                "白酒", "航运", "券商", "保险", "有色金属", "煤炭", "钢铁", "建材",
                                "旅游酒店", "教育", "游戏", "传媒", "农业种植", "养殖", "医疗器械", "中药",
                                "汽车零部件", "机器人", "人工智能", "数据中心", "通信设备", "物业管理"};

// The size is deduced from the array, so a table can grow without a count to update.
template <std::size_t N>
const char* pick(Rng& rng, const char* const (&table)[N]) {
  return table[rng.next() % N];
}

}  // namespace

QString NameGenerator::chineseName() {
  const QStringList& syllables = chineseSyllables();
  const QStringList& suffixes = chineseSuffixes();
  for (int attempt = 0;; ++attempt) {
    QString name = syllables[int(rng_.next() % syllables.size())] + syllables[int(rng_.next() % syllables.size())];
    // After 51 taken names a third syllable widens the choice, so a crowded set does not stall the
    // loop.
    if (attempt > 50) name += syllables[int(rng_.next() % syllables.size())];
    name += suffixes[int(rng_.next() % suffixes.size())];
    if (!names_.contains(name)) {
      names_.insert(name);
      return name;
    }
  }
}

QString NameGenerator::latinName() {
  for (int attempt = 0;; ++attempt) {
    QString word = QString::fromLatin1(pick(rng_, kLatinHeads)) + QString::fromLatin1(pick(rng_, kLatinMiddles)) +
                   QString::fromLatin1(pick(rng_, kLatinTails));
    // The same widening as for Chinese names, here with a second middle after the tail.
    if (attempt > 50) word += QString::fromLatin1(pick(rng_, kLatinMiddles));
    const QString name = word + QLatin1Char(' ') + QString::fromLatin1(pick(rng_, kLatinKinds));
    if (!names_.contains(name)) {
      names_.insert(name);
      return name;
    }
  }
}

// The name must contain at least one letter, since the first becomes the ticker's first and the
// others are drawn by a remainder of the letter count.
QString NameGenerator::ticker(const QString& latinName) {
  QString letters;
  // Drops the space between the words: "Velarmora Systems" becomes VELARMORASYSTEMS, which can
  // give VLS.
  for (QChar c : latinName)
    if (c.isLetter()) letters += c.toUpper();
  for (int attempt = 0;; ++attempt) {
    // A remainder of 0 to 2 gives 2 to 4 letters, drawn anew on each try. From the 21st try on,
    // every letter after the first is random.
    const int length = 2 + int(rng_.next() % 3);
    QString ticker = letters.left(1);
    while (ticker.size() < length) {
      // Mostly letters of the name, sometimes any letter, so short names still find a free ticker.
      if (attempt < 20 && rng_.uniform() < 0.8)
        ticker += letters.at(int(rng_.next() % letters.size()));
      else
        ticker += QChar(u'A' + int(rng_.next() % 26));
    }
    if (!tickers_.contains(ticker)) {
      tickers_.insert(ticker);
      return ticker;
    }
  }
}

// Positions past the end wrap around: with 30 sectors, 32 gives the same name as 2. The index must
// not be negative.
QString sectorName(int index) { return QString::fromUtf8(kSectors[index % sectorCount()]); }

int sectorCount() { return int(sizeof(kSectors) / sizeof(kSectors[0])); }

}  // namespace sandbox
