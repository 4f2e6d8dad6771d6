/*
 * Paints the kinds as one tall widget inside a fixed-size scroll area and reports the row pressed.
 * Rows turns the press position into an index and fires label and index as a ProfitLossRecord on
 * the settings bus; it neither closes the pop-up nor changes its own mark. The scroll bars are
 * hidden, so a list taller than the pop-up is scrolled by the wheel.
 */
#include "pages/mine/mine_capital_flow/flow_option_page.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "platform/translations.h"
#include "utils/eventbus/setting_eventbus.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kPadding = 10;
constexpr int kTick = 16;

class Rows : public QWidget {
 public:
  Rows(const QStringList& labels, const QString& current, QWidget* parent)
      : QWidget(parent), labels_(labels), current_(current) {
    setObjectName(QStringLiteral("flowOptionRows"));
    setFixedSize(FlowOptionPage::kWidth, FlowOptionPage::kRowHeight * int(labels.size()));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), colors_.COLOR_1E1F22_FFFFFF);
    painter.setFont(TdFonts::font(14));
    const QPixmap tick(TdThemeImage::resourcePath(TdThemeImage::instance().configImage(QStringLiteral("list_icon_choice"))));
    for (int i = 0; i < labels_.size(); ++i) {
      const QRect row(0, i * FlowOptionPage::kRowHeight, width(), FlowOptionPage::kRowHeight);
      // Compares untranslated keys, so the mark does not depend on the language; translation
      // happens only when drawing.
      const bool chosen = labels_[i] == current_;
      if (chosen) {
        painter.fillRect(row, colors_.COLOR_2A2E34_F1F6FB);
        // QRect::right() is one less than the width, hence the + 1: at a width of 200 the tick
        // starts at 199 - 10 - 16 + 1 = 174 and leaves 10 pixels free.
        painter.drawPixmap(QRect(row.right() - kPadding - kTick + 1, row.center().y() - kTick / 2, kTick, kTick),
                           tick);
      }
      painter.setPen(colors_.COLOR_EEEEEE_222222);
      painter.drawText(row.adjusted(kPadding, 0, -kPadding - kTick, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       translate(labels_[i]));
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    // The position is relative to the whole list, so scrolling needs no correction. With rows 30
    // high, y 65 would give index 2.
    const int index = int(event->position().y()) / FlowOptionPage::kRowHeight;
    if (index < 0 || index >= labels_.size()) return QWidget::mousePressEvent(event);
    event->accept();
    // Kept as the last statement: a handler of this event may dismiss the pop-up, so no member is
    // used after it.
    settingEventBus().fire(ProfitLossRecord{labels_[index], index});
  }

 private:
  QStringList labels_;
  QString current_;
  const TdColorConfig colors_;
};

}  // namespace

FlowOptionPage::FlowOptionPage(QStringList labels, QString current, QWidget* parent)
    : QScrollArea(parent), labels_(std::move(labels)), current_(std::move(current)) {
  setObjectName(QStringLiteral("flowOptionPage"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidget(new Rows(labels_, current_, this));
  setFixedSize(kWidth, kPopupHeight);
}

// Measured from the top of the whole list, not of the scrolled view; the index is not checked.
QRect FlowOptionPage::rowRect(int index) const { return QRect(0, index * kRowHeight, kWidth, kRowHeight); }
