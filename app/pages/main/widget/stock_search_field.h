// The title bar's stock search: a one-line field 220 px wide over the main
// shell's search text and focus node, with a card of suggestions that opens
// under it while the field has the focus and holds text.
//
// - The field shows MainState::searchController's text and writes every edit
//   back to it; it reports its focus to searchFocusNode and obeys the node's
//   requests to take or give up the focus.
// - Its fill follows searchHasFocus; the clear icon shows while
//   searchHasText holds and empties the text.
// - Suggestions are recomputed at once on every change of the text, from the
//   start-up caches' StockSearchIndex over the stock map.
// - Keys: Down and Up move through the suggestions (Down opens a closed
//   card), Enter chooses the current one, Escape closes the card. A click on
//   a row chooses it too. Choosing closes the card, leaves the text as typed
//   and opens the stock through the market list's controller.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class MainLogic;
class QLineEdit;
class QToolButton;
class StockInfo;
class StockSuggestionPopup;
class SuggestionAnchor;

class StockSearchField : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 220;
  static constexpr int kHeight = 34;
  static constexpr int kRadius = 14;
  static constexpr int kIconSize = 16;
  // Room between the field's lower edge and the card.
  static constexpr int kPopupGap = 4;

  explicit StockSearchField(MainLogic& logic, QWidget* parent = nullptr);
  ~StockSearchField() override;

  QLineEdit* lineEdit() const { return edit_; }
  QToolButton* clearButton() const { return clear_; }
  // The card of suggestions (created with the field, shown on demand); it
  // lives in the field's window so it can hang below the title bar.
  StockSuggestionPopup* popup() const;

  // Opens the stock on the stock page (through the market list's
  // controller) and closes the card.
  void choose(const std::shared_ptr<StockInfo>& stock);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void refreshSuggestions();
  void openPopup();
  bool handleKey(int key);

  // Gone when the main shell closes before this field does (a logout).
  QPointer<MainLogic> logic_;
  QLineEdit* edit_;
  QToolButton* clear_;
  QPointer<StockSuggestionPopup> popup_;
  // Keeps the card under the field, in its window.
  SuggestionAnchor* anchor_;
};
