// The watchlist, page 1 of the main window: the four market buttons, the 19
// quote columns of the shown rows (titles that sort when tapped), and the
// scroll strip under them; the empty state while the chosen market has no
// rows. Constructing it registers the OptionalLogic that it draws, which
// other screens then find.
#pragma once

#include <QList>
#include <QWidget>

#include "pages/optional/optional_logic.h"

class MarketTableView;
class OptionalEmptyState;
class TdChooseMarketBtn;

class OptionalPage : public QWidget {
  Q_OBJECT
 public:
  explicit OptionalPage(QWidget* parent = nullptr);

  OptionalLogic& logic() const { return logic_; }
  MarketTableView* table() const { return table_; }
  const QList<TdChooseMarketBtn*>& marketButtons() const { return buttons_; }
  OptionalEmptyState* emptyState() const { return empty_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuildButtons();
  void refresh();

  OptionalLogic& logic_;
  QList<TdChooseMarketBtn*> buttons_;
  MarketTableView* table_;
  OptionalEmptyState* empty_;
  bool focused_ = false;
};
