// The heads of the trade screen's boxes: a small gold marker, then a title
// (a translation key, retitled on a language switch), on a bar of the given
// height; the owner adds what stands at its right end.
#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

class TradeSectionHeader : public QWidget {
  Q_OBJECT
 public:
  TradeSectionHeader(const QString& titleKey, int height, QWidget* parent = nullptr);

  // The marker alone, for heads laid out by their owner.
  static QWidget* marker(QWidget* parent);

  QLabel* title() const { return title_; }
  // The bar's row, for what the owner puts after the title.
  QHBoxLayout* row() const { return row_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QString titleKey_;
  QLabel* title_;
  QHBoxLayout* row_;
};
