// A view that keeps a key and looks it up again on a language switch shows
// the new language without being reopened.
#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "installed_messages.h"
#include "support/test_helpers.h"

namespace {

class KeyLabel : public QLabel {
 public:
  // The key is stored before the body runs, so retranslate() already has it and the label shows a
  // text from the start.
  explicit KeyLabel(QString key, QWidget* parent = nullptr) : QLabel(parent), key_(std::move(key)) { retranslate(); }

 protected:
  void changeEvent(QEvent* event) override {
    // The event carries no text, so the label looks its kept key up again. The base class still
    // gets the event afterwards for its own handling.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QLabel::changeEvent(event);
  }

 private:
  void retranslate() { setText(translate(key_)); }
  QString key_;
};

using Retranslation = InstalledMessages;

TEST_F(Retranslation, OpenLabelsFollowALanguageSwitch) {
  useLocale("zh_CN");
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  // The labels start without a parent; addWidget gives them to the window, which deletes them when
  // it leaves scope.
  auto* watchlist = new KeyLabel("自选");
  auto* limitUp = new KeyLabel("涨停");
  auto* unheld = new KeyLabel("请输入价格");
  layout->addWidget(watchlist);
  layout->addWidget(limitUp);
  layout->addWidget(unheld);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(watchlist->text(), "自选");

  useLocale("en_US");
  // The wait lets the event loop run, so the switch may reach the label at once or a little later.
  EXPECT_TRUE(testing_support::waitUntil([&] { return watchlist->text() == "Watch\nList"; }));
  // This key has no English entry, so a repeated lookup still yields the Chinese word.
  EXPECT_EQ(limitUp->text(), "涨停");
  EXPECT_EQ(unheld->text(), "请输入价格");

  useLocale("zh_CN");
  EXPECT_TRUE(testing_support::waitUntil([&] { return watchlist->text() == "自选"; }));
}

}  // namespace
