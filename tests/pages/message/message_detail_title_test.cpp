// The notice title of the detail dialog in English: on at most two lines,
// broken between words, each line within the title's width, the second cut
// with an ellipsis when the title runs longer.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include "pages/message/widget/message_detail_page.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "utils/translation/messages.h"

namespace {

// Runs each test in English and puts the previous locale back afterwards, so the switch to en_US
// does not leak into tests that expect other text.
class MessageDetailTitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before setLocale replaces it, because TearDown restores this value.
    saved_ = platform::Translations::instance().localeName();
    Messages::install();
    platform::Translations::instance().setLocale(QStringLiteral("en_US"));
  }
  void TearDown() override {
    platform::Translations::instance().setLocale(saved_);
    platform::Get::reset();
  }
  QString saved_;
};

TEST_F(MessageDetailTitleTest, ALongEnglishTitleBreaksBetweenWords) {
  const QString title = QStringLiteral(
      "Scheduled maintenance of the securities trading platform, the statement service and the "
      "electronic fund transfer gateway during the coming weekend");
  MessageInfo info;
  info.noticeName = title;
  MessageDetailPage page(info);
  page.show();
  QLabel* label = page.title();
  const QFontMetrics metrics(label->font());
  // The title may use the dialog's width less 60 pixels on either side.
  const int width = MessageDetailPage::kWidth - 2 * 60;
  // The page stores its line breaks in the label's text as newlines, so splitting there gives the
  // lines as laid out.
  const QStringList lines = label->text().split(QLatin1Char('\n'));
  // Fatal on a mismatch, since lines[1] is indexed below.
  ASSERT_EQ(lines.size(), 2) << label->text().toStdString();
  for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
  // The first line ends where a word ends; the second starts a word.
  const QString& first = lines[0];
  ASSERT_TRUE(title.startsWith(first));
  EXPECT_EQ(title.at(first.size()), QLatin1Char(' ')) << first.toStdString();
  // The ellipsis is a single QChar, so chopping one character leaves only title text. That must
  // continue the title at first.size() + 1, past the space given up at the break.
  const QString second = lines[1].endsWith(QChar(0x2026)) ? lines[1].chopped(1) : lines[1];
  EXPECT_TRUE(title.mid(first.size() + 1).startsWith(second)) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
  EXPECT_EQ(label->toolTip(), title);
}

// Ninety W's offer no space to break at, so the break has to fall inside the word.
TEST_F(MessageDetailTitleTest, ShortTitlesStayWholeAndAnOverlongWordIsStillKeptWithinTheWidth) {
  const int width = MessageDetailPage::kWidth - 2 * 60;
  const struct {
    QString title;
    int lines;
  } cases[] = {
      {QStringLiteral("Holiday trading hours"), 1},
      {QString(90, QLatin1Char('W')), 2},
      {QStringLiteral("关于系统升级维护期间暂停证券交易、资金划转、银行卡变更及电子结单发送等各项业务的重要通知"), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title.toStdString());
    MessageInfo info;
    info.noticeName = c.title;
    MessageDetailPage page(info);
    const QFontMetrics metrics(page.title()->font());
    const QStringList lines = page.title()->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), c.lines);
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), width);
    // Splitting even an empty text yields one element, so lines[0] exists although the count check
    // above is not fatal.
    if (c.lines == 1) {
      EXPECT_EQ(lines[0], c.title);
    }
  }
}

}  // namespace
