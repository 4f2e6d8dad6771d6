// The option form tests' window: the overlay (dialogs, toasts, the loading
// indicator), the start-up caches with a stock list and a rate table, a
// quote and a position to open the dialogs with, and helpers that drive the
// forms by clicks and keys.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <memory>

#include "common/tool/rate_util.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/algo/view/select_pop.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "platform/time_picker.h"
#include "services/bean/enquiry_list.h"
#include "services/bean/trade_option_model.h"
#include "support/test_helpers.h"
#include "utils/translation/installed_messages.h"
#include "widgets/widget_test_support.h"

namespace option_testing {

// Supplies the data and the driven window that option form tests share. Builder functions fill
// stocks, rate tables, quotes and positions with fixed values, and free helpers find widgets by
// object name and send them mouse and key events. OptionFormTest ties these together: SetUp
// registers the splash logic, then creates the overlay and a ToastLog on it before the window
// shows. A test can add stocks to the splash state and then work a form through pick and pickTime,
// which pass the fixture's window and overlay to the free functions of the same name.
inline std::shared_ptr<StockInfo> stock(qint64 id, const char* code, const QString& name, int type,
                                        const char* marketNo) {
  auto made = std::make_shared<StockInfo>();
  made->id = id;
  made->code = QString::fromLatin1(code);
  made->name = name;
  made->innerCode = made->code + QStringLiteral("_") + QString::fromLatin1(marketNo);
  made->marketNo = QString::fromLatin1(marketNo);
  made->type = type;
  made->kind = 1;
  made->searchPinyin = QString();
  return made;
}

inline RateMap rates(std::initializer_list<std::pair<const char*, const char*>> entries) {
  RateMap map;
  // Each name goes in twice, as the map key and inside the RateInfo.
  for (const auto& [name, value] : entries)
    map.putIfAbsent(QString::fromLatin1(name), RateInfo{QString::fromLatin1(name), QString::fromLatin1(value)});
  return map;
}

// A quote of the desk for 港湾银行 600001 at 5.8%: `principal` in 万, in `cny`.
inline EnquiryList quote(const char* principal, const char* cny) {
  EnquiryList q;
  q.uids = 60010;
  // A stock built with id 11, code "600001" and market number "101" gets this same id and inner
  // code.
  q.stockId = 11;
  q.stockName = QStringLiteral("港湾银行");
  q.stockCode = QStringLiteral("600001");
  q.innerCode = QStringLiteral("600001_101");
  q.principal = QString::fromLatin1(principal);
  q.structs = QStringLiteral("100%");
  q.timeLimit = QStringLiteral("3M");
  q.exerciseDate = QStringLiteral("5");
  q.createDate = QStringLiteral("2026-12-15 09:30:00");
  q.optionStyleStr = QStringLiteral("欧式");
  q.optionCateStr = QStringLiteral("看涨");
  q.optionRate = QStringLiteral("5.8%");
  q.cny = QString::fromLatin1(cny);
  return q;
}

// A position in force in 云帆控股 00700, HKD, 1,250,000 exercisable.
inline TradeOptionModel contract(const char* structure) {
  TradeOptionModel c;
  c.id = 3002;
  c.commodity = QStringLiteral("云帆控股");
  c.code = QStringLiteral("00700");
  c.innerCode = QStringLiteral("00700_103");
  c.optionStyleStr = QStringLiteral("欧式");
  c.mType = 2;
  c.timeLimit = QStringLiteral("6M");
  c.structStr = QString::fromLatin1(structure);
  c.accountCurrency = QStringLiteral("HKD");
  c.cny = QStringLiteral("HKD");
  c.canNominalPrincipal = QStringLiteral("1250000");
  c.canNominalPrice = QStringLiteral("8");
  c.openPrice = 10;
  c.price = 12;
  return c;
}

// Searches the whole subtree and takes the first match. A miss is recorded as a failure but null
// is still returned, because gtest's fatal assertions need a void function.
template <class T = QWidget>
T* child(QWidget* parent, const QString& name) {
  T* found = parent->findChild<T*>(name);
  EXPECT_NE(found, nullptr) << name.toStdString();
  return found;
}

inline void click(QWidget* parent, const QString& name) {
  if (QWidget* target = child(parent, name)) QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

// A missing label gives an empty string, so a check for empty text would match; the failure
// recorded by child() still fails the test.
inline QString text(QWidget* parent, const QString& name) {
  QLabel* label = child<QLabel>(parent, name);
  return label ? label->text() : QString();
}

// Replaces the field's text by typing: select all, then the keys.
inline void type(QLineEdit* field, const QString& keys) {
  QTest::mouseClick(field, Qt::LeftButton);
  field->selectAll();
  // Backspace removes the selection even when `keys` is empty, so typing nothing leaves an empty
  // field instead of the old text.
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, keys);
}

// Picks row `row` of the pick list that a click opened in `window`.
inline void pick(QWidget* window, int row) {
  // A closed list can still be a child of the window, so only a visible one counts; if several are
  // visible, the last found is used.
  AlgoSelectPop* pop = nullptr;
  for (AlgoSelectPop* open : window->findChildren<AlgoSelectPop*>(QStringLiteral("optionPickList")))
    if (open->isVisible()) pop = open;
  ASSERT_NE(pop, nullptr);
  // Item views take mouse events on their viewport, and visualRect() answers in viewport
  // coordinates.
  QTest::mouseClick(pop->viewport(), Qt::LeftButton, {}, pop->visualRect(pop->model()->index(row, 0)).center());
  testing_support::spin(5);
}

// The sign of `by` picks the key: -3 sends Down three times, and 0 sends nothing.
inline void step(QTimeEdit* edit, int by) {
  for (int i = 0; i < std::abs(by); ++i) QTest::keyClick(edit, by > 0 ? Qt::Key_Up : Qt::Key_Down);
}

// Sets the open time picker to `time` with the arrow keys and confirms.
inline void pickTime(platform::Overlay* overlay, const QTime& time) {
  auto* picker = dynamic_cast<platform::TimePicker*>(overlay->topDialog());
  ASSERT_NE(picker, nullptr);
  auto* edit = child<QTimeEdit>(picker, QStringLiteral("timePickerEdit"));
  edit->setFocus();
  edit->setCurrentSection(QDateTimeEdit::HourSection);
  // From 09:30 to 14:05 this sends five Up keys, then 25 Down keys in the minute section. The
  // minute difference is read after the hour steps, so it starts from what the edit then holds.
  step(edit, time.hour() - edit->time().hour());
  edit->setCurrentSection(QDateTimeEdit::MinuteSection);
  step(edit, time.minute() - edit->time().minute());
  // Compares hours and minutes only, leaving seconds out. If the edit stopped short, for example
  // at a limit of its range, the helper returns here and the wrong time is not confirmed.
  ASSERT_EQ(edit->time().toString(QStringLiteral("HH:mm")), time.toString(QStringLiteral("HH:mm")));
  click(picker, QStringLiteral("timePickerConfirm"));
}

// Every toast the overlay shows, in order.
class ToastLog {
 public:
  // The connection lasts as long as the overlay and the lambda keeps a pointer to this log, so the
  // log must be alive whenever the overlay can show a toast.
  explicit ToastLog(platform::Overlay* overlay) {
    QObject::connect(overlay, &platform::Overlay::toastShown, overlay, [this](const QString& text) { toasts_ << text; });
  }
  void clear() { toasts_.clear(); }
  bool isEmpty() const { return toasts_.isEmpty(); }
  // On an empty log the index is -1, for which value() returns an empty string.
  QString last() const { return toasts_.value(toasts_.size() - 1); }
  // Waits until `text` is the latest toast.
  bool waitFor(const QString& text) {
    // True at once if the text is already the latest toast, so call clear() first when the same
    // message must appear again.
    return testing_support::waitUntil([&] { return last() == text; }, 10000);
  }

 private:
  QStringList toasts_;
};

class OptionFormTest : public InstalledMessages {
 protected:
  void SetUp() override {
    InstalledMessages::SetUp();
    useLocale(QStringLiteral("zh_CN"));
    // Points into the logic registered with platform::Get, so it must not be used after the reset
    // in TearDown.
    splash_ = &platform::Get::put<SplashLogic>().state();
    overlay_ = new platform::Overlay(&window_);
    toasts_ = std::make_unique<ToastLog>(overlay_);
    window_.showSized({1000, 700});
  }
  void TearDown() override {
    // Dialogs close and the event loop runs before platform::Get is reset, so their cleanup
    // happens while the registered objects are still there.
    overlay_->closeDialogs(overlay_->dialogCount());
    testing_support::spin(20);
    platform::Get::reset();
    roots_.install();
    InstalledMessages::TearDown();
  }

  void addStock(const std::shared_ptr<StockInfo>& made) { splash_->stockListMaps.putIfAbsent(made); }
  // The qualified name is needed because this member hides the free function inside the class.
  void pick(int row) { option_testing::pick(&window_, row); }
  void pickTime(const QTime& time) { option_testing::pickTime(overlay_, time); }
  QString lastToast() const { return toasts_->last(); }

  testing_support::TempRoots roots_;
  widget_test::ThemedWindow window_;
  platform::Overlay* overlay_ = nullptr;
  SplashState* splash_ = nullptr;
  std::unique_ptr<ToastLog> toasts_;
};

}  // namespace option_testing
