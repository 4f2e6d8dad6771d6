// The table of the option lists: one QTableView over a model that says, per
// cell, a text, the links (underlined gold words, 10 px apart, centred) or an
// expand arrow; a delegate paints every cell and a click on a link or an
// arrow is reported with its row, column and link. Columns have a fixed
// width or a share of what the fixed ones leave; a table of fixed columns
// only scrolls sideways, its title row with it.
//
// A model may turn a row into a sub row that spans the whole width (the
// enquiry list's quotes): a lead space, then cells of equal width.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTableView>
#include <optional>
#include <utility>

struct OptionColumn {
  // A translation key.
  QString titleKey;
  // Pixels; 0 takes `flex` shares of what the fixed columns leave.
  int width = 0;
  int flex = 0;
  Qt::Alignment alignment = Qt::AlignCenter;
  // The title and the links are 12 px instead of 14 outside Chinese.
  bool smallAbroad = false;
  // A text too wide for the cell is drawn smaller (down to 10 px) before
  // it is cut.
  bool shrinkToFit = false;
};

struct OptionCell {
  enum class Arrow { None, Up, Down };

  QString text{};
  // Translation keys of the links, left to right.
  QStringList linkKeys{};
  // The whole text when the cell cuts it.
  QString toolTip{};
  Arrow arrow = Arrow::None;
  // A title cell (the texts are translation keys, drawn as titles).
  bool title = false;
};

struct OptionSubRow {
  int leadWidth = 0;
  QList<OptionCell> cells;
};

class OptionTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit OptionTableModel(QList<OptionColumn> columns, QObject* parent = nullptr);

  const QList<OptionColumn>& columns() const { return columns_; }
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  virtual OptionCell cell(int row, int column) const = 0;
  // A row spanning every column; none for a plain row.
  virtual std::optional<OptionSubRow> subRow(int row) const {
    Q_UNUSED(row);
    return std::nullopt;
  }

  // The rows changed: the view rebuilds them all.
  void reload();
  // Replaces the rows by running `change` inside the reset, so that no view
  // reads the new rows by the old layout (nor the old ones once replaced).
  template <class Change>
  void replaceRows(Change&& change) {
    beginResetModel();
    std::forward<Change>(change)();
    endResetModel();
  }

 private:
  QList<OptionColumn> columns_;
};

class QVBoxLayout;

// Lays an option tab out: `bar` over `table` (which takes the height left),
// on the tabs' background; answers the column for rows below the table.
QVBoxLayout* layOutOptionTab(QWidget* tab, QWidget* bar, QWidget* table);

class OptionTableView : public QTableView {
  Q_OBJECT
 public:
  static constexpr int kLinkGap = 10;

  OptionTableView(OptionTableModel* model, int rowHeight, int titleHeight, QWidget* parent = nullptr);

  OptionTableModel& optionModel() const { return *model_; }
  // Where link `link` (or the arrow, link 0) of a cell is drawn, in viewport
  // coordinates; empty when there is none. For a sub row `column` counts
  // its cells.
  QRect linkRect(int row, int column, int link) const;
  // The text a cell shows (a sub row's cells counted as columns).
  QString cellText(int row, int column) const;
  // The text of a plain row's cell as drawn, with an ellipsis where it is
  // cut.
  QString shownText(int row, int column) const;
  // Where a title is drawn in the title row, and in which font: it wraps at
  // word boundaries within that rectangle.
  QRect titleRect(int column) const;
  QFont titleFont(int column) const;

 signals:
  void linkActivated(int row, int column, int link);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Sets the spans of the sub rows and the widths of the columns.
  void relayout();
  void applyWidths();

  OptionTableModel* model_;
};
