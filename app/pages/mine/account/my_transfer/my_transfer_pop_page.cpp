/*
 * Shows the accounts as plain strings and turns a tap back into the account behind it. The rows
 * are filled once, in the constructor, in the order of accounts_, so a row number is also the
 * index of its entry; sorting or filtering the model would break that link. RowDelegate does all
 * the drawing of a row.
 */
#include "pages/mine/account/my_transfer/my_transfer_pop_page.h"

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

// Every row as high as the pickers' rows, whatever the font; the text
// starts where the drop-down box's own value starts.
class RowDelegate : public QStyledItemDelegate {
 public:
  RowDelegate(QColor text, QColor hover, QObject* parent)
      : QStyledItemDelegate(parent), text_(std::move(text)), hover_(std::move(hover)) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), MyTransferPopPage::kRowHeight};
  }
  // The base class's paint is not called, so selection and focus leave no mark; hover is the one
  // state that shows. Its fill comes first, or it would cover the text.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (option.state & QStyle::State_MouseOver) painter->fillRect(option.rect, hover_);
    // In a row 220 wide the text gets 204; a longer one ends in an ellipsis.
    const QRect room = option.rect.adjusted(10, 0, -6, 0);
    painter->setFont(option.font);
    painter->setPen(text_);
    painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, room.width()));
  }

 private:
  QColor text_;
  QColor hover_;
};

}  // namespace

QString MyTransferPopPage::rowText(const MyTransferListModel& account) {
  // Three blanks here, two in the form's displayText(): the texts for one account differ and
  // cannot be compared.
  return account.organCode + QStringLiteral("   ") + account.name;
}

MyTransferPopPage::MyTransferPopPage(QList<std::shared_ptr<const MyTransferListModel>> accounts, QWidget* parent)
    : QWidget(parent), accounts_(std::move(accounts)), list_(new QListView(this)) {
  setObjectName(QStringLiteral("transferPopPage"));
  const TdColorConfig colors;
  QStringList rows;
  rows.reserve(accounts_.size());
  // A null entry still gets an empty row, which keeps the later rows in step with accounts_; a tap
  // on it is ignored below.
  for (const auto& account : accounts_) rows.append(account ? rowText(*account) : QString());
  auto* model = new QStringListModel(rows, list_);
  list_->setObjectName(QStringLiteral("transferPopList"));
  list_->setModel(model);
  list_->setItemDelegate(
      new RowDelegate(colors.COLOR_EEEEEE_222222, QColor::fromRgba(TdFixedColors::kPopupRowHighlight), list_));
  setUpPopPickList(list_, colors.COLOR_2A2E34_F7F9FB);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (!index.isValid() || index.row() >= accounts_.size() || !accounts_[index.row()]) return;
    eventPopBus().fire(EventPopTransferResult{accounts_[index.row()]});
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(list_);
}
