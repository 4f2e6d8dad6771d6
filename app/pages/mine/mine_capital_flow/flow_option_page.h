// The drop-down of capital-flow kinds: one 30-high row per label (shown in
// the current language), the current one on the highlight ground with a
// tick at its right, in a 200 x 135 box that scrolls. A tap on a row fires
// ProfitLossRecord (the row's label key and position) on the settings bus;
// the controller that hears it closes the drop-down.
#pragma once

#include <QScrollArea>
#include <QStringList>

class FlowOptionPage : public QScrollArea {
  Q_OBJECT
 public:
  static constexpr int kWidth = 200;
  static constexpr int kPopupHeight = 135;
  static constexpr int kRowHeight = 30;

  FlowOptionPage(QStringList labels, QString current, QWidget* parent = nullptr);

  const QStringList& labels() const { return labels_; }
  // The row's rectangle in the list's own coordinates (the scrolled widget).
  QRect rowRect(int index) const;
  QWidget* rows() const { return widget(); }

 private:
  QStringList labels_;
  QString current_;
};
