// The country list of the phone change: a scrollable list in the dialog
// colour, one row 20 px high per country, "(+" code ")" name at 12 px. A tap
// on a row calls back with its entry.
#pragma once

#include <QListWidget>
#include <functional>

#include "services/bean/load_init_config.h"

class MyPopCountryPage : public QListWidget {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 20;
  static constexpr int kWidth = 225;
  static constexpr int kMaxHeight = 300;
  // From this many entries on the list is kMaxHeight high and scrolls.
  static constexpr int kScrollFrom = 16;

  MyPopCountryPage(QList<LoadCountryType> list, std::function<void(const LoadCountryType&)> onSelect,
                   QWidget* parent = nullptr);

  // The pop-up's height for `count` entries.
  static int heightFor(qsizetype count);
  // The row text of `country`.
  static QString rowText(const LoadCountryType& country);

 private:
  QList<LoadCountryType> list_;
};
