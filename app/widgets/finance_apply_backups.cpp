/*
 * Assembles the dialog top to bottom in the frame's column: head, two wrapped paragraphs, then a
 * centred button. The button runs the callback it was given and nothing here closes the dialog
 * after it, while the head's icon calls closeDialog().
 */
#include "widgets/finance_apply_backups.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_fonts.h"

namespace {

// The text is escaped before it enters the markup, so a "<" or "&" in a translation shows as
// written. Both places are filled by one arg() call, so a "%1" inside the text is not replaced in
// turn.
QLabel* paragraph(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setFont(TdFonts::font(14));
  // Line height 1.8: rich text is the one way a QLabel spaces its lines.
  label->setText(QStringLiteral("<p style=\"line-height:180%; color:%1;\">%2</p>")
                     .arg(TdColorConfig().COLOR_EEEEEE_222222.name(), text.toHtmlEscaped()));
  return label;
}

}  // namespace

FinanceApplyBackups::FinanceApplyBackups(std::function<void()> confirm, QWidget* parent)
    : DialogFrame(QStringLiteral("financeApplyBackups"), parent) {
  setFixedWidth(kWidth);
  DialogParts::logoHead(column(), QStringLiteral("financeApplyBackupsHead"),
                        translate(QStringLiteral("融资变更确认")), [this] { closeDialog(); }, this);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(20, 15, 20, 20);
  body->setSpacing(5);
  body->addWidget(paragraph(translate(QStringLiteral("融资变更文本提示")), this));
  body->addWidget(paragraph(translate(QStringLiteral("是否确认申请变更?")), this));
  column()->addLayout(body);
  DialogParts::ButtonShape shape{.width = 80, .height = 30, .radius = 2, .fontSize = 14};
  confirm_ = button("financeApplyBackupsConfirm", "确定", DialogParts::accentButton(shape, std::move(confirm)));
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(confirm_);
  row->addStretch(1);
  column()->addLayout(row);
  column()->addSpacing(20);
}

QAbstractButton* FinanceApplyBackups::closeButton() const {
  // Found by the object name the constructor passes to logoHead(); the two strings must stay
  // equal, or this answers null.
  auto* head = findChild<MyAlertHeadPage*>(QStringLiteral("financeApplyBackupsHead"));
  return head ? head->closeButton() : nullptr;
}
