/*
 * Checks the dark palette, the lookups built on it and the fixed colours against values spelled
 * out by hand. One table of 49 keys drives both the process-wide palette holder, which also knows
 * a fiftieth key, and the colour set object, which must resolve the same 49 in the same order.
 * Both lookups answer an unknown key with opaque black instead of an error, so the tests compare
 * whole 32-bit ARGB values, and one of them rules out black for the known keys.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "common/color/dark_color.h"
#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/color/td_theme_color.h"

namespace {

// One expected lookup: the key exactly as spelled, with its # if it has one, and the ARGB result
// with the alpha in the top byte.
struct Entry {
  const char* key;
  QRgb colour;
};

// The colour set's keys in field order, written out independently of the
// application's own table.
const Entry kSet[] = {
    {"COLOR_1E1F22_FFFFFF", 0xFF1E1F22},  {"COLOR_FFFFFF_2222222", 0xFFFFFFFF}, {"COLOR_1E1F22_F7F9FB", 0xFF1E1F22},
    {"COLOR_111111_EAEEF0", 0xFF111111},  {"COLOR_2A2E34_EAEEF0", 0xFF2A2E34},  {"COLOR_67737D_ADB5BE", 0xFF67737D},
    {"COLOR_2A2E34_F7F9FB", 0xFF2A2E34},  {"COLOR_A0ABB5_7A8590", 0xFFA0ABB5},  {"COLOR_F4B019_DD8A06", 0xFFF4B019},
    {"COLOR_111111_EEF1F3", 0xFF111111},  {"COLOR_C5CDD8_888888", 0xFFC5CDD8},  {"COLOR_2A2E34_F1F6FB", 0xFF2A2E34},
    {"COLOR_111111_F1F3F4", 0xFF111111},  {"COLOR_283139_EFF6FC", 0xFF283139},  {"COLOR_3D5573_CFE3EB", 0xFF3D5573},
    {"COLOR_2A2E34_DDE1E6", 0xFF2A2E34},  {"COLOR_393F48_E3EDF5", 0xFF393F48},  {"COLOR_67737D_8D9CAC", 0xFF67737D},
    {"COLOR_3A3529_F9F0E5", 0xFF3A3529},  {"COLOR_FB5B51_E14137", 0xFFFB5B51},  {"COLOR_8D9CAC_666666", 0xFF8D9CAC},
    {"COLOR_D4E8FF_212326", 0xFFD4E8FF},  {"COLOR_EEEEEE_555555", 0xFFEEEEEE},  {"COLOR_FFB535_F4B019", 0xFFFFB535},
    {"COLOR_FFFFFF_67737D", 0xFFFFFFFF},  {"#COLOR_111111_F9F0E5", 0xFF111111}, {"#COLOR_292623_FDF8F2", 0xFF292623},
    {"COLOR_8D9CAC_555555", 0xFF8D9CAC},  {"#COLOR_5C5034_EDD5A1", 0xFF5C5034}, {"#COLOR_284B66_C9E0F6", 0xFF284B66},
    {"#COLOR_7C3C38_F7DBDA", 0xFF7C3C38}, {"#COLOR_C5CDD8_222222", 0xFFC5CDD8}, {"#COLOR_FFFFFF_222222", 0xFFFFFFFF},
    {"#COLOR_2A2E34_F9F0E5", 0xFF2A2E34}, {"COLOR_FFFFFF_555555", 0xFFFFFFFF},  {"COLOR_A1ADBA_818B95", 0xFFA1ADBA},
    {"#COLOR_C5CDD8_555555", 0xFFC5CDD8}, {"COLOR_292D32_EEF1F3", 0xFF292D32},  {"COLOR_EEEEEE_222222", 0xFFEEEEEE},
    {"COLOR_1E6FAF_2992E4", 0xFF1E6FAF},  {"COLOR_323436_B9B9B9", 0xFF323436},  {"#COLOR_F4B019_F2BE49", 0xFFF4B019},
    {"#COLOR_FCBD31_DD8A06", 0xFFFCBD31}, {"#COLOR_67737D_A5ADB5", 0xFF67737D}, {"#COLOR_4F535A_B9B9B9", 0xFF4F535A},
    {"#COLOR_323436_DCDCDC", 0xFF323436}, {"#COLOR_34393F_AAADB3", 0xFF34393F}, {"#COLOR_4F535A_EEF1F3", 0xFF4F535A},
    {"#COLOR_2A2E34_EEF1F3", 0xFF2A2E34},
};
// The two lookups differ for this key: TdThemeColor gives 0xFF393F48, TdColorConfig gives black.
const Entry kPaletteOnly = {"#COLOR_393F48_FFF6E2", 0xFF393F48};
// What a failed lookup returns. Its alpha is 255, so a mistyped key paints solid black rather than
// nothing.
constexpr QRgb kBlack = 0xFF000000;

// Asks the palette holder and reduces the QColor to a QRgb, so that comparisons cover the alpha
// too.
QRgb configColor(const char* key) { return TdThemeColor::instance().configColor(QString::fromLatin1(key)).rgba(); }

TEST(Palette, HoldsFiftyOpaqueEntriesEachTheColourOfItsDarkDigits) {
  ASSERT_EQ(std::size(kSet), 49u);
  // The 49 keys of the set and kPaletteOnly make up all 50, so a colour added to the palette fails
  // here until the expectations are extended.
  EXPECT_EQ(darkColor().size(), 50);
  for (const Entry& e : kSet) EXPECT_EQ(configColor(e.key), e.colour) << e.key;
  EXPECT_EQ(configColor(kPaletteOnly.key), kPaletteOnly.colour);
  // Walks the application's own table, so an entry unknown to kSet is still checked for opacity
  // and for agreement between its name and its value.
  for (auto it = darkColor().cbegin(); it != darkColor().cend(); ++it) {
    EXPECT_EQ(it.value().alpha(), 255) << it.key().toStdString();
    // The dark digits follow "COLOR_" (after an optional "#").
    const QString digits = it.key().mid(it.key().indexOf(QStringLiteral("COLOR_")) + 6, 6);
    // For "#COLOR_4F535A_B9B9B9" the marker is found at index 1, the digits start at 1 + 6 = 7 and
    // read 4F535A, and the added alpha byte makes 0xFF4F535A. The second group of digits is not
    // compared with a colour.
    EXPECT_EQ(it.value().rgba(), 0xFF000000u | digits.toUInt(nullptr, 16)) << it.key().toStdString();
  }
}

TEST(Palette, KeysAreMatchedExactlyAndMissingKeysGiveOpaqueBlack) {
  const struct {
    const char* key;
    QRgb expected;
  } cases[] = {
      // Seven digits in the light half is the real key; six is a different, missing one.
      {"COLOR_FFFFFF_2222222", 0xFFFFFFFF},
      {"COLOR_FFFFFF_222222", kBlack},
      // The "#" belongs to the key.
      {"#COLOR_C5CDD8_555555", 0xFFC5CDD8},
      {"COLOR_C5CDD8_888888", 0xFFC5CDD8},
      {"COLOR_C5CDD8_555555", kBlack},
      {"#COLOR_F4B019_F2BE49", 0xFFF4B019},
      {"COLOR_F4B019_F2BE49", kBlack},
      {"#COLOR_F4B019_DD8A06", kBlack},
      // No case folding, no trimming.
      {"color_f4b019_dd8a06", kBlack},
      {" COLOR_F4B019_DD8A06", kBlack},
      {"", kBlack},
  };
  for (const auto& c : cases) EXPECT_EQ(configColor(c.key), c.expected) << c.key;
  EXPECT_EQ(TdThemeColor::instance().configColor(QStringLiteral("nope")).alpha(), 255);
}

TEST(Palette, HolderIsOneProcessWideInstance) { EXPECT_EQ(&TdThemeColor::instance(), &TdThemeColor::instance()); }

TEST(ColorConfig, ResolvesFortyNineColoursInFieldOrder) {
  // The sizes are ASSERTs because the loop below indexes keys up to 48; a shorter list must stop
  // the test before keys[i] runs past its end.
  ASSERT_EQ(TdColorConfig::kCount, 49);
  const QStringList& keys = TdColorConfig::keys();
  ASSERT_EQ(keys.size(), 49);
  for (int i = 0; i < 49; ++i) EXPECT_EQ(keys[i], QString::fromLatin1(kSet[i].key)) << "field " << i + 1;
  // A repeated key would collapse in the QSet and leave fewer than 49.
  EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 49);

  const TdColorConfig colors;
  for (const Entry& e : kSet) {
    EXPECT_EQ(colors.color(QString::fromLatin1(e.key)).rgba(), e.colour) << e.key;
    // No colour of the set is itself black, so black from color() can only mean an unknown key.
    EXPECT_NE(colors.color(QString::fromLatin1(e.key)).rgba(), kBlack) << e.key;
  }
}

// A # cannot stand in a C++ identifier, so the fields of such keys begin with HASH_ instead. The
// last check ties a field to the lookup by key, so both ways of reading a colour must agree.
TEST(ColorConfig, NamedFieldsMatchTheirKeys) {
  const TdColorConfig colors;
  EXPECT_EQ(colors.COLOR_F4B019_DD8A06.rgba(), 0xFFF4B019u);
  EXPECT_EQ(colors.COLOR_FFFFFF_2222222.rgba(), 0xFFFFFFFFu);
  EXPECT_EQ(colors.COLOR_1E1F22_F7F9FB.rgba(), 0xFF1E1F22u);
  EXPECT_EQ(colors.HASH_COLOR_4F535A_B9B9B9.rgba(), 0xFF4F535Au);
  EXPECT_EQ(colors.HASH_COLOR_2A2E34_EEF1F3.rgba(), 0xFF2A2E34u);
  EXPECT_EQ(colors.HASH_COLOR_111111_F9F0E5, colors.color(QStringLiteral("#COLOR_111111_F9F0E5")));
}

TEST(ColorConfig, KeysOutsideTheSetGiveBlack) {
  const TdColorConfig colors;
  // In the palette but not in the set.
  EXPECT_EQ(colors.color(QString::fromLatin1(kPaletteOnly.key)).rgba(), kBlack);
  // The set has this key only with a leading #, and the lookup does not try the other spelling.
  EXPECT_EQ(colors.color(QStringLiteral("COLOR_F4B019_F2BE49")).rgba(), kBlack);
  EXPECT_EQ(colors.color(QString()).rgba(), kBlack);
}

// Accent and rise must stay equal to fields of the set, so changing just one side breaks this
// test. Fall has no counterpart there and is held to a literal.
TEST(FixedColors, AccentIsThePaletteGoldAndRiseIsThePaletteRed) {
  const TdColorConfig colors;
  EXPECT_EQ(TdFixedColors::accent(), colors.COLOR_F4B019_DD8A06);
  EXPECT_EQ(TdFixedColors::rise(), colors.COLOR_FB5B51_E14137);
  EXPECT_EQ(TdFixedColors::fall().rgba(), 0xFF27BB81u);
}

}  // namespace
