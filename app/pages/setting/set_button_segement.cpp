/*
 * Draws a row of fixed-width tabs by hand and reports taps by index. Painting and hit testing both
 * take their geometry from itemRect(), so they cannot drift apart. A tap only calls onTap_; the
 * highlight moves when the owner passes the new index to setItems().
 */
#include "pages/setting/set_button_segement.h"

#include <QMouseEvent>
#include <QPainter>

#include "common/color/td_color_config.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

// Both lists are indexed by tab position, so they must keep the same order as each other and as
// the titles.
const QStringList imageList = {"setup_icon_information.png", "setup_icon_accountsecurity.png",
                               "setup_icon_display.png", "setup_icon_edition.png"};
const QStringList selectImgList = {"setup_icon_information_select.png", "setup_icon_accountsecurity_select.png",
                                   "setup_icon_display_select.png", "setup_icon_edition_select.png"};

namespace {
constexpr int kIconSize = 16;
constexpr int kIconGap = 3;
constexpr int kFontSize = 14;
}  // namespace

ButtonSegmentPage::ButtonSegmentPage(QStringList titles, std::function<void(int)> onTap, int selectedIndex,
                                     QWidget* parent)
    : QWidget(parent), titles_(std::move(titles)), onTap_(std::move(onTap)), selected_(selectedIndex) {
  setObjectName(QStringLiteral("settingTabBar"));
  setCursor(Qt::PointingHandCursor);
}

void ButtonSegmentPage::setItems(QStringList titles, int selectedIndex) {
  titles_ = std::move(titles);
  selected_ = selectedIndex;
  // The size hint depends on the number of titles, so the layout has to ask for it again; update()
  // alone only repaints.
  updateGeometry();
  update();
}

QRect ButtonSegmentPage::itemRect(int index) const { return {index * kItemWidth, 0, kItemWidth, kItemHeight}; }

QSize ButtonSegmentPage::sizeHint() const { return {static_cast<int>(titles_.size()) * kItemWidth, kItemHeight}; }

void ButtonSegmentPage::paintEvent(QPaintEvent*) {
  const TdColorConfig colors;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.fillRect(rect(), colors.COLOR_1E1F22_FFFFFF);
  for (int i = 0; i < titles_.size(); ++i) {
    const bool selected = i == selected_;
    const QRect item = itemRect(i);
    if (selected) painter.fillRect(item, colors.COLOR_2A2E34_F7F9FB);
    QFont font = TdFonts::font(kFontSize, selected ? QFont::Bold : QFont::Normal);
    painter.setFont(font);
    const int textWidth = QFontMetrics(font).horizontalAdvance(titles_[i]);
    // Icon, gap and title are centred as one block: a 56 px title gives (132 - 16 - 3 - 56) / 2 =
    // 28, so the first tab's icon starts at 28 and its text at 47.
    const int left = item.left() + (item.width() - kIconSize - kIconGap - textWidth) / 2;
    const QString icon = (selected ? selectImgList : imageList).value(i);
    const QPixmap pixmap = TdPixmaps::load(QStringLiteral("assets/images/") + icon, devicePixelRatioF());
    painter.drawPixmap(QRect(left, item.top() + (item.height() - kIconSize) / 2, kIconSize, kIconSize), pixmap);
    painter.setPen(selected ? QColor::fromRgba(kHighlight) : colors.COLOR_FFFFFF_2222222);
    painter.drawText(QRect(left + kIconSize + kIconGap, item.top(), textWidth + 1, item.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, titles_[i]);
  }
}

void ButtonSegmentPage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The division truncates towards zero, so x = -5 also gives index 0; the contains() test below
  // rejects that, as it does a release above or below the tabs. The range test covers a widget
  // wider than its tabs.
  const int index = static_cast<int>(event->position().x()) / kItemWidth;
  if (index >= 0 && index < titles_.size() && itemRect(index).contains(event->position().toPoint()) && onTap_)
    onTap_(index);
}
