// The table of the trade screen's lists (orders, positions, history, lending
// pool) and of the capital flow: one QTableView over a model that asks its
// TradeListSource for each cell as it is painted, so a list of any length
// costs only its visible rows. Rows are 32 px high; the title row shows each
// title in the current language with the sort mark of a sortable column after
// it (or an image, the orders' select-all box). Columns are fixed-width, or
// share what the fixed ones leave by relative weights.
//
// The view tells its user, through signals, which row a click landed on,
// which title was clicked and which arrow key went down; the user changes
// its rows and calls reload() (rows added, removed or reordered) or
// repaintRows() (cells changed in place).
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QTableView>

class QPropertyAnimation;
class QStyledItemDelegate;

struct TradeListColumn {
  QString titleKey = {};  // translation key; empty for a gap
  int width = 0;          // fixed width in px; 0 shares the rest by `weight`
  int weight = 0;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool sortable = false;
  // The text's font shrinks (to 10 px at least) to stay on one line.
  bool shrinkToFit = false;
};

struct TradeListCell {
  QString text = {};
  QColor color = {};   // invalid: the list's text colour
  QString image = {};  // asset path of an image shown instead of text
};

// What a trade list shows: its rows, cells, highlighted row and title marks.
class TradeListSource {
 public:
  virtual ~TradeListSource() = default;
  virtual int rowCount() const = 0;
  virtual TradeListCell cell(int row, int column) const = 0;
  virtual bool isRowHighlighted(int row) const {
    Q_UNUSED(row);
    return false;
  }
  // The sort mark of a sortable column: 0 none, 1 the first of its pair
  // ("trade_icon_sort_down"), 2 the second ("trade_icon_sort_up").
  virtual int sortMark(int column) const {
    Q_UNUSED(column);
    return 0;
  }
  // An image that a title shows instead of its text; empty for none.
  virtual QString titleImage(int column) const {
    Q_UNUSED(column);
    return {};
  }
};

namespace trade_list {
constexpr int kRowHeight = 32;
constexpr int kTitleHeight = 32;
// Other languages than Chinese give some tables a taller title row.
constexpr int kTallTitleHeight = 40;
constexpr int kTextPx = 14;
constexpr int kSortMarkWidth = 12;
// How a column title is drawn in `area`: on its own lines (a "\n" breaks
// it) at the largest size from 14 px down to 10 px at which it fits; else
// wrapped between words at the largest size that fits; else at 10 px with
// its too-wide words elided (TextFit::fitWrapping), never broken inside one.
struct TitleFit {
  int pixelSize;
  int flags;     // the alignment and Qt::TextFlag values to draw with
  QString text;  // the title as drawn
};
TitleFit fitTitle(const QFont& base, const QString& title, const QRect& area, Qt::Alignment alignment);
// The image of a sort mark.
QString sortMarkImage(int mark);
// The sort state after a click on a column whose pair is (odd, odd + 1):
// the first click gives the odd state, the second the even one, the third
// none (0).
int nextSortType(int current, int odd);
// The mark a column of pair (odd, odd + 1) shows in `sortType`.
inline int markOf(int sortType, int odd) { return sortType == odd ? 1 : sortType == odd + 1 ? 2 : 0; }
// Whether the current language is Chinese (zh_CN), which the tables size by.
bool isChinese();
}  // namespace trade_list

class TradeListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  TradeListModel(const TradeListSource& source, QList<TradeListColumn> columns, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  const TradeListSource& source() const { return source_; }
  const QList<TradeListColumn>& columns() const { return columns_; }
  void setColumns(QList<TradeListColumn> columns);
  void reload();

 private:
  const TradeListSource& source_;
  QList<TradeListColumn> columns_;
};

class TradeListView : public QTableView {
  Q_OBJECT
 public:
  TradeListView(const TradeListSource& source, QList<TradeListColumn> columns, QWidget* parent = nullptr);

  TradeListModel& listModel() const { return *model_; }
  // The rows were replaced, added, removed or reordered.
  void reload();
  // Cells changed in place (figures, tick boxes, the highlighted row).
  void repaintRows();
  // The title row changed (language, sort marks, the select-all box).
  void repaintTitles();
  void setTitleHeight(int height);
  // Columns sized for another language.
  void setColumns(QList<TradeListColumn> columns);
  // Scrolls so that `y` px of the rows lie above the top, over 200 ms.
  void scrollToOffset(int y);
  // The centre of a row's cell, for tests and the pictures.
  QRect cellRect(int row, int column) const;
  // A cell's text as it is drawn: at its column's size, cut with an
  // ellipsis where it does not fit.
  QString shownText(int row, int column) const;
  // The pixel size a cell's text is drawn at: the list's, or smaller where
  // its column shrinks a text too wide for it.
  int shownPixelSize(int row, int column) const;
  QRect titleRect(int column) const;

 signals:
  void rowClicked(int row);
  void titleClicked(int column);
  // Key-down of the up (-1) or down (+1) arrow.
  void arrowPressed(int step);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void spreadWidths();

  TradeListModel* model_;
  QStyledItemDelegate* delegate_;
  QPropertyAnimation* scroll_;
};
