/*
 * Paints a fixed-size list of entries and turns a left release on one of them into its index,
 * while a second, window-sized widget holds that list and treats a press elsewhere as dismissal.
 * Painting and hit testing both derive an entry's place from the same entry height, so they agree
 * on which row is where. The covering layer follows the window's resizes through an event filter
 * and deletes itself when closed, taking the list with it.
 */
#include "pages/market/widget/market_drop_down.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {
constexpr int kSidePadding = 10;
constexpr int kCheckWidth = 16;
}  // namespace

TdMarketDropDown::TdMarketDropDown(QList<BtnInfo> items, std::function<void(int)> onChoose, QWidget* parent)
    : QWidget(parent), items_(std::move(items)), onChoose_(std::move(onChoose)) {
  setFixedSize(kWidth, kEntryHeight * int(items_.size()));
  setCursor(Qt::PointingHandCursor);
  setFont(TdFonts::font(14));
}

int TdMarketDropDown::entryAt(int y) const {
  // Division maps y 0 to 29 to entry 0 and 30 to 59 to entry 1. A y of -5 also divides to 0, which
  // is why the sign is tested on y itself.
  const int entry = y / kEntryHeight;
  return y >= 0 && entry < items_.size() ? entry : -1;
}

void TdMarketDropDown::paintEvent(QPaintEvent*) {
  const TdColorConfig colors;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.fillRect(rect(), colors.COLOR_2A2E34_F7F9FB);
  const QPixmap check = TdPixmaps::load(
      TdThemeImage::instance().configImage(QStringLiteral("quotationlist_icon_choice@2x")), devicePixelRatioF());
  for (int i = 0; i < items_.size(); ++i) {
    const BtnInfo& item = items_[i];
    const QRect entry(0, i * kEntryHeight, kWidth, kEntryHeight);
    if (item.isSelected) painter.fillRect(entry, colors.COLOR_393F48_E3EDF5);
    QRect text = entry.adjusted(kSidePadding, 0, -kSidePadding, 0);
    if (item.isSelected && !check.isNull()) {
      const QSize size = TdPixmaps::logicalSize(check).scaled(kCheckWidth, kEntryHeight, Qt::KeepAspectRatio);
      // QRect::right() is the last pixel inside, hence the + 1: the text box spans 10 to 139, so a
      // check 16 wide starts at 124.
      painter.drawPixmap(QRect(QPoint(text.right() + 1 - size.width(), entry.top() + (kEntryHeight - size.height()) / 2),
                               size),
                         check);
      text.setRight(text.right() - kCheckWidth);
    }
    painter.setPen(colors.COLOR_FFFFFF_2222222);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(item.title, Qt::ElideRight, text.width()));
  }
}

void TdMarketDropDown::mouseReleaseEvent(QMouseEvent* event) {
  const int entry = entryAt(event->position().toPoint().y());
  // A pressed widget keeps receiving the mouse, so the release may come from outside it; entryAt()
  // looks at y alone and the rect test covers x.
  if (event->button() == Qt::LeftButton && entry >= 0 && rect().contains(event->position().toPoint()) && onChoose_)
    onChoose_(entry);
}

MarketDropDownLayer::MarketDropDownLayer(QWidget* window, TdMarketDropDown* list, QPoint at,
                                         std::function<void()> onDismiss)
    : QWidget(window), list_(list), onDismiss_(std::move(onDismiss)) {
  setObjectName(QStringLiteral("marketDropDownLayer"));
  setAttribute(Qt::WA_DeleteOnClose);
  // As a child the list is shown and deleted with the layer. Reparenting comes before the move, so
  // that the position counts from the layer's corner, which is also the window's.
  list_->setParent(this);
  list_->move(at);
  setGeometry(window->rect());
  window->installEventFilter(this);
  raise();
  show();
}

void MarketDropDownLayer::mousePressEvent(QMouseEvent* event) {
  if (list_->geometry().contains(event->position().toPoint())) return;
  if (onDismiss_) onDismiss_();
  close();
}

bool MarketDropDownLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}
