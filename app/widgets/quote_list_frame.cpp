#include "widgets/quote_list_frame.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "common/color/td_color_config.h"
#include "widgets/choose_market_btn.h"
#include "widgets/divider_line.h"

namespace QuoteListFrame {

void lay(QWidget* page, const QList<BtnInfo>& buttons, const std::function<void(int)>& onTap,
         const QString& namePrefix, QList<TdChooseMarketBtn*>& made, QWidget* table, const QColor& lowerLine) {
  const TdColorConfig colors;
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, colors.COLOR_1E1F22_FFFFFF);
  page->setPalette(palette);

  QHBoxLayout* bar = TdChooseMarketBtn::bar(buttons, onTap, namePrefix, page, made);

  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(bar);
  column->addWidget(DividerLine::horizontal(page));
  column->addWidget(DividerLine::horizontal(page, lowerLine));
  column->addWidget(table, 1);
}

}  // namespace QuoteListFrame
