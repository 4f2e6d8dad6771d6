// The overview's asset table: HKD on the left, CNH on the right, a 1-wide
// line with a 40 gap between them, inner margins 40 at the sides and 20 on
// top. Each half: its heading (16, bold), a 20 gap, then four rows of three
// cells spread over the height, a 20 gap; a cell is its title (14, with its
// explanation as tooltip), a 10 gap and its value (16). Where the height is
// short, those gaps give way before the rows do, and rows stay apart. Texts
// and tones come from account_figures.
//
// The table is built once; setAssets() only puts new texts into the value
// labels whose text or tone changed, so following a moving price is cheap.
#pragma once

#include <QHash>
#include <QWidget>
#include <array>

#include "pages/mine/account/my_account/account_figures.h"

class QLabel;

class MyTitleShowPage : public QWidget {
  Q_OBJECT
 public:
  // The value cells of a half, in row order (the empty twelfth cell left out).
  static constexpr int kCells = 11;
  // Object names of the value labels: "<currency>_<field>", e.g. "HKD_holdyk".
  static const std::array<const char*, kCells>& fieldNames();

  MyTitleShowPage(const UnitAssetInfo* hkd, const UnitAssetInfo* cnh, QWidget* parent = nullptr);

  void setAssets(const UnitAssetInfo* hkd, const UnitAssetInfo* cnh);

  // The value label of `field` ("currentCash", ...) in `currency`'s half.
  QLabel* value(const QString& currency, const QString& field) const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct Half {
    QLabel* heading = nullptr;
    std::array<QLabel*, kCells> values{};
    std::array<account_figures::Figure, kCells> shown{};
  };
  QWidget* buildHalf(const QString& currency, Half& half);
  void fill(Half& half, const UnitAssetInfo* asset);
  void retranslate();

  Half hkd_;
  Half cnh_;
  QList<QLabel*> titles_;
};
