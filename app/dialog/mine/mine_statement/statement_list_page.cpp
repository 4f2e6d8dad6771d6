/*
 * Turns a list of statements into row widgets and reports a pressed row by its number.
 * setStatements rebuilds the rows only when their count changes and otherwise refills the existing
 * ones. buttons_ serves as the index of the rows: its size is the row count, and a row's date
 * label is reached through the button's parent. A stretch stays last in the column and keeps a
 * short list at the top.
 */
#include "dialog/mine/mine_statement/statement_list_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "platform/plain_text.h"
#include "platform/press_guard.h"
#include "platform/translations.h"
#include "widgets/divider_line.h"
#include "widgets/td_fonts.h"

namespace {

// A row bordered like a table cell.
class Row : public QWidget {
 public:
  explicit Row(QWidget* parent) : QWidget(parent) { setFixedHeight(StatementListPage::kRowHeight); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(TdColorConfig().COLOR_111111_EEF1F3);
    // A one-pixel outline covers one pixel more than the rectangle's size, so it is shrunk by one:
    // in a 32-high row the lines fall on 0 and 31.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

}  // namespace

StatementListPage::StatementListPage(std::function<void(int)> onSend, QWidget* parent)
    : QWidget(parent),
      onSend_(std::move(onSend)),
      separator_(DividerLine::horizontal(this)),
      scroll_(new QScrollArea(this)),
      rows_(new QWidget),
      rowColumn_(new QVBoxLayout(rows_)) {
  setObjectName(QStringLiteral("statementList"));
  separator_->setObjectName(QStringLiteral("statementSeparator"));
  separator_->setFixedHeight(1);
  rowColumn_->setContentsMargins(0, 0, 0, 0);
  rowColumn_->setSpacing(0);
  // This stretch is the permanent last item; the rebuild below counts on it.
  rowColumn_->addStretch(1);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setFixedHeight(kListHeight);
  // rows_ was created without a parent; the scroll area takes ownership of it here.
  scroll_->setWidget(rows_);
  scroll_->viewport()->setAutoFillBackground(false);
  // Must come after setWidget, which switches the automatic background of its widget on.
  rows_->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(separator_);
  column->addWidget(scroll_);
  separator_->hide();
}

void StatementListPage::setStatements(const QList<RespStatement>& statements, bool sending) {
  const TdColorConfig colors;
  // An unchanged count keeps the widgets. This matters when a press raises the sending flag and
  // the list is set again: the pressed button is not deleted inside its own signal.
  if (buttons_.size() != statements.size()) {
    // Stops at the stretch: four rows make five items, so four are taken. takeAt hands over the
    // layout item without deleting the widget, hence the two deletes; the button goes with its
    // row.
    while (rowColumn_->count() > 1) {
      QLayoutItem* item = rowColumn_->takeAt(0);
      delete item->widget();
      delete item;
    }
    buttons_.clear();
    for (int i = 0; i < statements.size(); ++i) {
      auto* row = new Row(rows_);
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(10, 0, 10, 0);
      auto* date = new platform::PlainLabel(row);
      date->setObjectName(QStringLiteral("statementDate"));
      date->setFont(TdFonts::font(14));
      QPalette palette = date->palette();
      palette.setColor(QPalette::WindowText, colors.COLOR_EEEEEE_222222);
      date->setPalette(palette);
      auto* send = new QPushButton(row);
      send->setObjectName(QStringLiteral("statementSend%1").arg(i));
      send->setFont(TdFonts::font(14));
      send->setCursor(Qt::PointingHandCursor);
      // A double press is one press: the statement is mailed once.
      platform::DoublePressFilter::install(send);
      send->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; color: %1; }"
                                         "QPushButton:disabled { color: %2; }")
                              .arg(colors.COLOR_F4B019_DD8A06.name(), colors.HASH_COLOR_4F535A_B9B9B9.name()));
      // The number is captured by value and stays right because rows are only created and removed
      // all together.
      connect(send, &QPushButton::clicked, this, [this, i] {
        if (onSend_) onSend_(i);
      });
      line->addWidget(date, 1);
      line->addWidget(send);
      // The stretch is at position i at this moment, so the row lands just before it.
      rowColumn_->insertWidget(i, row);
      buttons_.append(send);
    }
  }
  for (int i = 0; i < statements.size(); ++i) {
    // The label's object name is the same in each row, so the search starts from this button's own
    // row.
    auto* date = buttons_[i]->parentWidget()->findChild<QLabel*>(QStringLiteral("statementDate"));
    date->setText(statements[i].date.value_or(QString()));
    buttons_[i]->setText(translate(QStringLiteral("发送")));
    // While one statement is being mailed, the buttons of all rows are disabled.
    buttons_[i]->setEnabled(!sending);
  }
  separator_->setVisible(!statements.isEmpty());
}

// Dates are data and stay; only the button texts depend on the language.
void StatementListPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange)
    for (QPushButton* send : buttons_) send->setText(translate(QStringLiteral("发送")));
  QWidget::changeEvent(event);
}
