// The market quote list, page 0 of the main window: the market buttons, the
// column titles, one row per stock of the chosen market with its latest
// quote, and the scroll strip under the rows. Constructing it registers the
// MarketLogic that it draws.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "pages/market/market_logic.h"
#include "pages/market/widget/market_drop_down.h"

class MarketTableView;
class TdChooseMarketBtn;

class MarketPage : public QWidget {
  Q_OBJECT
 public:
  explicit MarketPage(QWidget* parent = nullptr);
  ~MarketPage() override;

  MarketLogic& logic() const { return logic_; }
  MarketTableView* table() const { return table_; }
  const QList<TdChooseMarketBtn*>& marketButtons() const { return buttons_; }
  // The open sub-market list, or nullptr.
  MarketDropDownLayer* dropDown() const { return dropDown_.data(); }

 protected:
  void showEvent(QShowEvent* event) override;
  // An open sub-market list goes with the page.
  void hideEvent(QHideEvent* event) override;

 private:
  void rebuildButtons();
  void showDropDown(int index);
  void closeDropDown();

  MarketLogic& logic_;
  QList<TdChooseMarketBtn*> buttons_;
  MarketTableView* table_;
  QPointer<MarketDropDownLayer> dropDown_;
  int dropDownButton_ = 0;
  bool focused_ = false;
};
