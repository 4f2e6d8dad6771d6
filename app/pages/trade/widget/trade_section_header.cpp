/*
 * Builds a fixed-height bar of marker, title and trailing stretch, and translates the title again
 * from its stored key when the language changes.
 */
#include "pages/trade/widget/trade_section_header.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"

namespace {
constexpr int kMarkerWidth = 3;
constexpr int kMarkerHeight = 14;
constexpr int kTitleSize = 14;
}  // namespace

TradeSectionHeader::TradeSectionHeader(const QString& titleKey, int height, QWidget* parent)
    : QWidget(parent), titleKey_(titleKey) {
  setFixedHeight(height);
  title_ = new QLabel(translate(titleKey_), this);
  title_->setObjectName(QStringLiteral("tradeSectionTitle"));
  title_->setFont(TdFonts::font(kTitleSize, QFont::Bold));
  title_->setStyleSheet(QStringLiteral("color: %1;").arg(TdFixedColors::css(TdColorConfig().COLOR_FFFFFF_2222222)));
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(0, 0, 10, 0);
  row_->setSpacing(8);
  row_->addWidget(marker(this));
  row_->addWidget(title_);
  // Takes up the free width, so what the owner later appends to row() lands at the right end.
  row_->addStretch(1);
}

// The parent owns the new widget. Its colour is the palette's Window role, which a plain child
// widget paints only with autoFillBackground on.
QWidget* TradeSectionHeader::marker(QWidget* parent) {
  auto* mark = new QWidget(parent);
  mark->setFixedSize(kMarkerWidth, kMarkerHeight);
  mark->setAutoFillBackground(true);
  QPalette palette = mark->palette();
  palette.setColor(QPalette::Window, TdFixedColors::accent());
  mark->setPalette(palette);
  return mark;
}

void TradeSectionHeader::changeEvent(QEvent* event) {
  // The label holds text already translated, so the lookup has to start from the key.
  if (event->type() == QEvent::LanguageChange) title_->setText(translate(titleKey_));
  QWidget::changeEvent(event);
}
