/*
 * Builds label and value rows into a column the caller supplies, and reads them back. No separate
 * record of the lines is kept: add() and addSection() tag their labels with object names, and
 * shown() rebuilds the lines from those names, so both sides must agree on them.
 */
#include "pages/trade/option/option_common/option_detail_lines.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "pages/trade/trade_new/manager/color_tool.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/text_fit.h"

namespace {

constexpr int kIndent = 40;
constexpr int kDot = 6;
// Between a label cut short and its value.
constexpr int kGap = 6;
// Room enough for any label's lines, and the space above and below them.
constexpr int kUnbounded = 1000;
constexpr int kWrapPadding = 6;

}  // namespace

namespace OptionDetailLines {

void add(QVBoxLayout* column, const OptionTexts::Line& line, int width, int height, int fontSize, QWidget* parent) {
  const TradeColorTool colors;
  auto* row = new QHBoxLayout;
  row->setContentsMargins(kIndent, 0, kGap, 0);
  row->setSpacing(kGap);
  const QString labelText = translate(line.labelKey);
  QLabel* label =
      DialogParts::label(labelText, fontSize, colors.leftTextColor(), parent, {.objectName = "detailLabel"});
  QLabel* value = DialogParts::label(line.value, fontSize, colors.titleColor(), parent, {.objectName = "detailValue"});
  // A label longer than its share of the line (in English) wraps onto more
  // lines, and the line grows to hold them; a single word too wide for the
  // share is drawn smaller.
  const int room = width - kIndent - 2 * kGap;
  // Two fifths of what the indent, the middle gap and the right margin leave: a width of 400 gives
  // a room of 348 and a label of 139.
  const int labelWidth = room * 2 / 5;
  label->setWordWrap(true);
  label->setFixedWidth(labelWidth);
  label->setFont(TextFit::fitted(label->font(), labelText, QSize(labelWidth, kUnbounded), TextFit::Wrap::Words));
  const QRect wrapped =
      QFontMetrics(label->font()).boundingRect(QRect(0, 0, labelWidth, kUnbounded), Qt::TextWordWrap, labelText);
  const int needed = wrapped.height();
  // With a height of 30, a label wrapped to 34 px makes the row 40 px high, while one of 17 px
  // leaves it at 30.
  const int lineHeight = qMax(height, needed + kWrapPadding);
  for (QLabel* part : {label, value}) {
    part->setFixedHeight(lineHeight);
    // Ignored keeps a long value's own text width from widening the row, so the 2 : 3 stretch
    // decides.
    part->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  }
  row->addWidget(label, 2);
  row->addWidget(value, 3);
  column->addLayout(row);
}

void addSection(QVBoxLayout* column, const QString& titleKey, int height, int fontSize, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(kIndent / 2, 0, 0, 0);
  row->setSpacing(kDot);
  auto* dot = new QWidget(parent);
  dot->setFixedSize(kDot, kDot);
  dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(TdFixedColors::accent().name()));
  QLabel* title = DialogParts::label(translate(titleKey), fontSize, TradeColorTool().titleColor(), parent,
                                     {.objectName = "detailSection"});
  title->setFixedHeight(height);
  row->addWidget(dot, 0, Qt::AlignVCenter);
  row->addWidget(title, 1);
  column->addLayout(row);
}

QList<OptionTexts::Line> shown(const QWidget* container) {
  QList<OptionTexts::Line> lines;
  // Children of one parent come in creation order, and add() makes the label before its value, so
  // a value belongs to the line begun last. A value met before any label is dropped.
  for (const QLabel* label : container->findChildren<QLabel*>()) {
    if (label->objectName() == QLatin1String("detailValue") && !lines.isEmpty())
      lines.last().value = label->text();
    else if (label->objectName() == QLatin1String("detailLabel") || label->objectName() == QLatin1String("detailSection"))
      lines.append({label->text(), QString()});
  }
  return lines;
}

}  // namespace OptionDetailLines
