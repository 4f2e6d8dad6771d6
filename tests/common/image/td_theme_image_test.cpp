/*
 * Checks the chain from an image name to a loaded picture: a name becomes an asset path, the asset
 * path becomes a Qt resource path, and QPixmap loads that. The later tests compare whole sets: the
 * resources among themselves, for the double-density twins, and the source folder against the
 * resources. Both listings are first required to be non-empty, since a loop over nothing would
 * pass.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QPixmap>
#include <QSet>

#include "common/image/td_theme_image.h"

namespace {

TEST(ThemeImage, NameBecomesAssetPath) {
  const TdThemeImage& images = TdThemeImage::instance();
  // Both calls must give the same object, so references kept by callers refer to one shared
  // instance.
  EXPECT_EQ(&images, &TdThemeImage::instance());
  EXPECT_EQ(images.configImage("nav_icon_quotation"), "assets/images/nav_icon_quotation.png");
  EXPECT_EQ(images.configImage("nav_icon_news_selected"), "assets/images/nav_icon_news_selected.png");
  // An empty name is not refused: prefix and suffix are simply joined around it.
  EXPECT_EQ(images.configImage(""), "assets/images/.png");
}

TEST(ThemeImage, AssetPathBecomesResourcePath) {
  EXPECT_EQ(TdThemeImage::resourcePath("assets/images/my_logo.png"), ":/assets/images/my_logo.png");
  // A path that already starts with ":/" comes back unchanged, so converting twice does no harm.
  EXPECT_EQ(TdThemeImage::resourcePath(":/assets/images/my_logo.png"), ":/assets/images/my_logo.png");
}

// Goes through both conversions, as the tests above check them. A name without a resource gives a
// null pixmap, not an error.
QPixmap load(const QString& name) {
  return QPixmap(TdThemeImage::resourcePath(TdThemeImage::instance().configImage(name)));
}

TEST(ThemeImage, ImagesOfTheShellLoadInTheirSizes) {
  const struct {
    const char* name;
    int width, height;
  } cases[] = {
      {"nav_icon_quotation", 30, 30},         {"nav_icon_quotation_selected", 30, 30},
      {"nav_icon_optional", 30, 30},          {"nav_icon_optional_selected", 30, 30},
      {"nav_icon_individualstocks", 30, 30},  {"nav_icon_individualstocks_selected", 30, 30},
      {"nav_icon_transaction", 30, 30},       {"nav_icon_transaction_selected", 30, 30},
      {"nav_icon_my", 30, 30},                {"nav_icon_my_selected", 30, 30},
      {"nav_icon_setup", 36, 36},             {"nav_icon_news", 20, 20},
      {"nav_icon_news_selected", 20, 20},     {"nav_icon_news_hover", 20, 20},
      {"btn_icon_order", 16, 16},             {"btn_icon_network_connected", 16, 16},
      {"btn_icon_network_error", 16, 16},     {"title_logo", 115, 20},
      {"input_icon_search", 16, 16},          {"input_icon_close", 16, 16},
      {"icon_select", 16, 16},                {"icon_unselect", 16, 16},
      {"my_logo", 24, 24},                    {"dialog_icon_close", 16, 16},
      {"pager_icon_first", 24, 24},           {"pager_icon_previous", 24, 24},
      {"pager_icon_next", 24, 24},            {"pager_icon_last", 24, 24},
  };
  for (const auto& c : cases) {
    const QPixmap pixmap = load(QString::fromLatin1(c.name));
    // An ASSERT ends the whole test, so the cases after the first missing image are not looked at.
    ASSERT_FALSE(pixmap.isNull()) << c.name;
    EXPECT_EQ(pixmap.size(), QSize(c.width, c.height)) << c.name;
    // Something is drawn, and the background shows through around it.
    const QImage image = pixmap.toImage();
    EXPECT_TRUE(image.hasAlphaChannel()) << c.name;
    // The top left pixel must be fully transparent; an alpha channel alone could still be opaque
    // everywhere.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << c.name;
  }
  EXPECT_TRUE(load("no_such_image").isNull());
}

TEST(ThemeImage, EveryResourceImageLoadsAndHasItsDoubleDensityTwin) {
  QSet<QString> names;
  QDirIterator it(QStringLiteral(":/assets/images"));
  while (it.hasNext()) names.insert(QFileInfo(it.next()).fileName());
  ASSERT_FALSE(names.isEmpty());
  for (const QString& name : names) {
    const QPixmap pixmap(QStringLiteral(":/assets/images/") + name);
    EXPECT_FALSE(pixmap.isNull()) << name.toStdString();
    if (name.endsWith(QStringLiteral("@2x.png"))) continue;
    const QString twin = name.chopped(4) + QStringLiteral("@2x.png");
    ASSERT_TRUE(names.contains(twin)) << twin.toStdString();
    // size() counts device pixels, so an image of 24x24 needs a twin of exactly 48x48.
    EXPECT_EQ(QPixmap(QStringLiteral(":/assets/images/") + twin).size(), pixmap.size() * 2) << name.toStdString();
  }
}

// An image added to the folder but forgotten in assets.qrc would only show up
// as a blank icon at run time.
TEST(ThemeImage, EveryImageFileOfTheSourceFolderIsAResource) {
  // The macro must expand to a string literal, because QStringLiteral is applied to it directly.
  const QDir folder(QStringLiteral(HCWT_ASSET_IMAGES_DIR));
  const QStringList files = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& file : files)
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/assets/images/") + file)) << file.toStdString();
}

}  // namespace
