// Drives an open withdrawal dialog as a client does: clicks on the tiles, the
// card selector and its pop-up rows, keys in the amount field, the buttons.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest/QTest>

#include "dialog/trade/trade_withdrop/my_trade_with_drop_card.h"
#include "dialog/trade/trade_withdrop/trade_with_drop_page.h"
#include "platform/overlay.h"
#include "platform/toaster.h"
#include "support/recording_toaster.h"
#include "support/test_helpers.h"
#include "widgets/choose_box_page.h"
#include "widgets/fx_penalty_confirm.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/outlined_box.h"
#include "widgets/pop_toast_manager.h"

namespace with_drop_testing {

using testing_support::waitUntil;

// Every toast asked for, in order (the overlay would merge equal ones).
using testing_support::RecordingToaster;

inline void chooseCurrency(TradeWithDropPage* dialog, int value) {
  ChooseBoxPage* tile = dialog->currencyTile(value);
  ASSERT_NE(tile, nullptr);
  QTest::mouseClick(tile, Qt::LeftButton, {}, tile->radioRect().center());
}

// Chooses a currency and waits for its withdrawable amount.
inline void chooseCurrencyAndWait(TradeWithDropPage* dialog, int value) {
  ASSERT_NO_FATAL_FAILURE(chooseCurrency(dialog, value));
  ASSERT_TRUE(waitUntil([&] { return dialog->withdrawable()->text() != QStringLiteral("0.00"); }, 10000))
      << "no withdrawable amount came";
}

// Empties the amount field with the keyboard.
inline void clearAmount(TradeWithDropPage* dialog) {
  QLineEdit* field = dialog->amountField();
  field->setFocus();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Backspace);
}

// Types `text` into the emptied amount field, key by key.
inline void typeAmount(TradeWithDropPage* dialog, const QString& text) {
  clearAmount(dialog);
  QTest::keyClicks(dialog->amountField(), text);
}

inline void pasteAmount(TradeWithDropPage* dialog, const QString& text) {
  clearAmount(dialog);
  QApplication::clipboard()->setText(text);
  QTest::keyClick(dialog->amountField(), Qt::Key_V, Qt::ControlModifier);
}

// Opens the card pop-up from the selector; nullptr when none showed.
inline MyTradeWithDropCard* openCardPopup(TradeWithDropPage* dialog) {
  MyAlertButtonPage* selector = dialog->cardSelector();
  if (!selector) return nullptr;
  QTest::mouseClick(selector->box(), Qt::LeftButton, {}, QPoint(20, selector->box()->height() / 2));
  QWidget* layer = PopToastManager::instance().layer();
  return layer ? layer->findChild<MyTradeWithDropCard*>() : nullptr;
}

// Picks card `row` in the pop-up and waits until the selector shows it.
inline void pickCard(TradeWithDropPage* dialog, int row) {
  MyTradeWithDropCard* list = openCardPopup(dialog);
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->count(), row);
  const QString wanted = list->item(row)->text();
  list->scrollToItem(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  ASSERT_TRUE(waitUntil([&] {
    return !PopToastManager::instance().isShown() && dialog->cardSelector() &&
           dialog->cardSelector()->valueLabel()->text() == wanted;
  }, 10000)) << "the card was not taken";
}

inline void press(QWidget* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

inline FxPenaltyConfirm* confirmation() {
  platform::Overlay* overlay = platform::Overlay::instance();
  return overlay ? qobject_cast<FxPenaltyConfirm*>(overlay->topDialog()) : nullptr;
}

}  // namespace with_drop_testing
