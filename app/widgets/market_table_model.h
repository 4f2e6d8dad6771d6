// A quote list's rows as a table model: one row per stock of the source (the
// market shown, the watchlist), the 19 columns of the quote lists.
//
// Quote changes arrive one row at a time (QuoteTableSource::rowChanged). The model
// compares the row's cells with what they showed last, stamps the cells whose
// text changed with the start of their flash, and marks the cells whose text,
// colour or ground changed dirty; one frame timer then sends a single
// dataChanged for the rows of the dirty cells (dirtyColumns() names the cells
// of each while it is sent), and keeps repainting the cells whose flash shows
// (in the up or down colour) while it runs, and once more after it ended. So
// a burst of pushes costs one repaint per frame, of the changed cells only,
// and a push allocates nothing.
//
// Flash state is kept for the rows of the quoted window only, and starts
// afresh when the window moves: a row that comes into the window shows its
// values without a flash.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <functional>
#include <string>
#include <vector>

// The flash cell keeps its place with the market list; every quote table flashes through it.
#include "widgets/market_change_animation.h"
#include "platform/frame.h"
#include "services/bean/stock_info.h"
#include "widgets/quote_table_source.h"

class MarketTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // Repaints are at most this often.
  static constexpr int kFrameMs = platform::kFrameMs;

  explicit MarketTableModel(QuoteTableSource& source, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // Display role: the cell's text; foreground: its colour; alignment: its
  // column's. The header: the column titles and their alignment.
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // What a cell shows.
  struct Cell {
    QString text;
    QColor color;
    // The flash sweep's front (0 when none runs).
    double flash = 0;
  };
  Cell cell(int row, int column) const;
  // The record of `row`.
  const StockInfo& stock(int row) const;
  const QuoteTableSource& source() const { return source_; }

  // Milliseconds on the model's clock (tests give their own clock).
  qint64 now() const { return clock_ ? clock_() : elapsed_.elapsed(); }
  void setClock(std::function<qint64()> clock) { clock_ = std::move(clock); }

  // Repaints sent so far (each a single dataChanged).
  int repaintCount() const { return repaints_; }
  // While a repaint is sent: the columns of `row` to paint again, one bit per
  // column (1 << column); 0 for a row that did not change.
  quint32 dirtyColumns(int row) const;
  static constexpr quint32 kAllColumns = (1u << QuoteTable::kColumnCount) - 1;
  // Sends the pending repaint now instead of at the next frame.
  void flush();

  // Columns whose text may flash (drawn in the up or down colour).
  static constexpr std::array<int, 11> kFlashColumns = {
      QuoteTable::kLastPrice, QuoteTable::kRiseNum, QuoteTable::kRisePercent, QuoteTable::kBidPrice,
      QuoteTable::kAskPrice,  QuoteTable::kPreClose, QuoteTable::kOpen,       QuoteTable::kHigh,
      QuoteTable::kLow,       QuoteTable::kLimitUp,  QuoteTable::kLimitDown};
  // The text of a price column (any of kFlashColumns) into `out`, as shown;
  // `dashMissingLimits` as QuoteTableSource::dashesMissingLimits says.
  static void priceText(const StockInfo& stock, int column, int decimals, std::string& out,
                        bool dashMissingLimits = false);

 private:
  // What the cells of a row other than the price cells were drawn from;
  // their colours never change.
  struct Shown {
    QString code, name, marketNo, updateTime;
    qint64 bidQty = 0, askQty = 0;
    double totalQty = 0;
    int tradeState = 0;
    bool hasPosition = false;
    bool selected = false;
  };
  struct RowFlash {
    int decimals = 2;
    std::array<TextChangeAnimation::FlashCell, kFlashColumns.size()> cells;
    // The price cells' colours as last drawn, and whether their sweep showed.
    std::array<QRgb, kFlashColumns.size()> colors{};
    quint16 sweepShown = 0;  // one bit per price cell
    Shown shown;
    quint32 dirty = 0;  // columns to paint again at the next frame
  };
  void onRowChanged(int row);
  void onWindowChanged(int from, int to);
  void resetRows();
  void markDirty(int row, quint32 columns);
  void onFrame();
  // Takes the row's texts and colours; answers the columns whose look changed.
  quint32 takeRow(int row, RowFlash& flash, qint64 now);
  const RowFlash* flashOf(int row) const;

  const QuoteTableSource& source_;
  bool sourceGone_ = false;
  QElapsedTimer elapsed_;
  std::function<qint64()> clock_;
  QTimer frame_;
  // Rows to repaint at the next frame: [dirtyFirst_, dirtyLast_]; their
  // columns in the window's RowFlash::dirty, or every column for a row
  // outside the window (wholeRows_).
  int dirtyFirst_ = -1;
  int dirtyLast_ = -1;
  std::vector<int> wholeRows_;
  // The rows and columns of the repaint being sent.
  int sentFrom_ = 0;
  std::vector<quint32> sent_;
  int repaints_ = 0;
  // Flash state of the quoted window's rows, from windowFrom_ on.
  int windowFrom_ = 0;
  std::vector<RowFlash> flashes_;
  std::string text_;  // reused for every text compared
};
