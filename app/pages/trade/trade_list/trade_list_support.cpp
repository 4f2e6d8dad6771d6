/*
 * Small stateless helpers for the trade lists: a button descriptor, the text and colour of a
 * profit or loss, a notice label and a page layout. The widgets made here belong to the parent or
 * page the caller passes in.
 */
#include "pages/trade/trade_list/trade_list_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/image/td_theme_image.h"
#include "common/tool/app_tool.h"
#include "platform/translations.h"
#include "widgets/divider_line.h"

namespace trade_list {

BtnInfo refreshButtonInfo() {
  const TdThemeImage& images = TdThemeImage::instance();
  BtnInfo info;
  // Translated at the moment of the call, so a descriptor kept through a language change still has
  // the old title.
  info.title = translate(QStringLiteral("刷新"));
  info.image = images.configImage(QStringLiteral("list_icon_refresh"));
  info.hoverImage = images.configImage(QStringLiteral("list_icon_refresh_hover"));
  info.size = QSize(18, 18);
  return info;
}

QString signedMoney(double value) {
  const QString text = AppTool::formatMoney(value, 2);
  // Only a value above zero gets a sign added: 1234.5 becomes "+1,234.50", while zero keeps the
  // formatted text.
  return value > 0 ? QStringLiteral("+") + text : text;
}

QColor signedColor(double value) {
  if (value > 0) return TdFixedColors::rise();
  if (value < 0) return TdFixedColors::fall();
  return {};
}

// Callers may rely on the result being a QLabel, as the history page does when it casts it to
// change the text.
QWidget* noticeBar(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QStringLiteral("listNotice"));
  label->setWordWrap(true);
  label->setStyleSheet(
      QStringLiteral("color: %1; font-size: %2px;").arg(QColor::fromRgba(kNoticeColor).name()).arg(kNoticePx));
  return label;
}

void layOutListPage(QWidget* page, QWidget* filterBar, QWidget* table) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(5, 0, 5, 10);
  column->setSpacing(0);
  column->addWidget(filterBar);
  column->addWidget(DividerLine::horizontal(page));
  // The only item with a stretch factor, so extra height goes to the table.
  column->addWidget(table, 1);
}

}  // namespace trade_list
