// The watchlist's empty state, laid over a list's rows while it has none:
// the empty-watchlist picture and "暂无自选记录", centred. It covers the
// list's viewport and follows its size; the titles above stay.
#pragma once

#include <QWidget>

#include "platform/rx.h"

class QAbstractScrollArea;
class QLabel;

class OptionalEmptyState : public QWidget {
  Q_OBJECT
 public:
  // Shown over `list`'s viewport while `count` is 0.
  OptionalEmptyState(QAbstractScrollArea* list, platform::Rx<int>& count);

  // The text in the current language.
  void retranslate();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* text_;
};
