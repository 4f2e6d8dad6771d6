/*
 * Shows a list of names and turns a click into an event that carries the picked entry. Each picker
 * gives the base page two things made from the same entries: the row texts from rowsOf and a click
 * handler from firing. The row number is the sole link between the clicked line and the entry
 * sent, so both must keep the same order and length.
 */
#include "pages/mine/account/bankcard/dailog/pop_widget/my_pop_list_page.h"

#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "widgets/pop_pick_list.h"

namespace {

// Draws a row without calling the base paint, so a selected row looks like the others and only the
// row under the mouse gets a highlight.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The base class still measures the width; only the height is fixed.
    return {QStyledItemDelegate::sizeHint(option, index).width(), MyPopListPage::kRowHeight};
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (option.state & QStyle::State_MouseOver)
      painter->fillRect(option.rect, QColor::fromRgba(TdFixedColors::kPopupRowHighlight));
    // Leaves 10 free on the left and 6 on the right: a row 200 wide has 184 for its text, and a
    // longer name ends in an ellipsis.
    const QRect room = option.rect.adjusted(10, 0, -6, 0);
    painter->setFont(option.font);
    painter->setPen(colors_.COLOR_EEEEEE_222222);
    painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, room.width()));
  }

 private:
  TdColorConfig colors_;
};

template <class T, class Text>
QStringList rowsOf(const QList<std::shared_ptr<const T>>& entries, Text text) {
  QStringList rows;
  rows.reserve(entries.size());
  // A null entry still adds an empty row; leaving it out would shift each later row away from its
  // entry.
  for (const auto& entry : entries) rows.append(entry ? text(*entry) : QString());
  return rows;
}

// Fires `Event` with entry `row` of `entries`.
template <class Event, class T>
std::function<void(int)> firing(QList<std::shared_ptr<const T>> entries) {
  // The handler owns this list, so its shared pointers keep the entries alive as long as the
  // handler exists.
  return [entries = std::move(entries)](int row) {
    // A blank row made from a null entry fires nothing when clicked.
    if (row < 0 || row >= entries.size() || !entries[row]) return;
    eventPopBus().fire(Event{entries[row]});
  };
}

}  // namespace

MyPopListPage::MyPopListPage(const QString& objectName, const QStringList& rows, std::function<void(int)> onPick,
                             QWidget* parent)
    : QWidget(parent), list_(new QListView(this)) {
  setObjectName(objectName);
  const TdColorConfig colors;
  // A view does not take ownership of its model or its delegate, so both get the list as parent to
  // be freed with it.
  auto* model = new QStringListModel(rows, list_);
  list_->setObjectName(QStringLiteral("popPickList"));
  list_->setModel(model);
  list_->setItemDelegate(new RowDelegate(list_));
  setUpPopPickList(list_, colors.COLOR_2A2E34_F7F9FB);
  // The handler is called without an emptiness test, so a subclass must pass a callable one.
  connect(list_, &QListView::clicked, this, [onPick = std::move(onPick)](const QModelIndex& index) {
    if (index.isValid()) onPick(index.row());
  });
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(list_);
}

// The entries are copied into firing, not moved: the order in which arguments are evaluated is
// unspecified, and a move could empty the list before rowsOf reads it. The other pickers do the
// same.
MyPopCardListPage::MyPopCardListPage(QList<std::shared_ptr<const LoadBankType>> banks, QWidget* parent)
    : MyPopListPage(QStringLiteral("popBankList"), rowsOf(banks, [](const LoadBankType& b) { return b.name; }),
                    firing<EventPopBankResult>(banks), parent) {}

MyPopCardCountryPage::MyPopCardCountryPage(QList<std::shared_ptr<const LoadCountryType>> countries, QWidget* parent)
    : MyPopListPage(QStringLiteral("popCountryList"),
                    rowsOf(countries, [](const LoadCountryType& c) { return c.name; }),
                    firing<EventPopCountryResult>(countries), parent) {}

MyPopProvincePage::MyPopProvincePage(QList<std::shared_ptr<const ProvinceModel>> provinces, QWidget* parent)
    : MyPopListPage(QStringLiteral("popProvinceList"),
                    rowsOf(provinces, [](const ProvinceModel& p) { return p.label; }),
                    firing<EventPopProvinceResult>(provinces), parent) {}

MyPopCityPage::MyPopCityPage(QList<std::shared_ptr<const CityModel>> cities, QWidget* parent)
    : MyPopListPage(QStringLiteral("popCityList"), rowsOf(cities, [](const CityModel& c) { return c.label; }),
                    firing<EventPopCityResult>(cities), parent) {}
