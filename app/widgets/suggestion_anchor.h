// Keeps a card of stock suggestions hanging under a field: the card lives in
// the field's window (so it can reach below the field's own parents), sits
// `gap` px under the field's lower left corner, as wide as the field, and
// follows the field and the window as they move or resize.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class StockSuggestionPopup;

class SuggestionAnchor : public QObject {
  Q_OBJECT
 public:
  // A child of `field`; the card stays the caller's.
  SuggestionAnchor(StockSuggestionPopup* popup, QWidget* field, int gap);
  ~SuggestionAnchor() override;

  // Moves the card into the field's window (when the field sits in another
  // one now) and under the field.
  void place();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void adoptWindow();

  QPointer<StockSuggestionPopup> popup_;
  QWidget* field_;
  int gap_;
  QPointer<QWidget> window_;
};
