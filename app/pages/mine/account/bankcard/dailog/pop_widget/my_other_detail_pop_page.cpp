/*
 * Lays out a fixed help panel once, in its constructor. An outer column holds the head bar and the
 * divider over the full width, and an inner column with side margins holds the text. The caller's
 * close handler goes to the head bar, and paintEvent fills the background.
 */
#include "pages/mine/account/bankcard/dailog/pop_widget/my_other_detail_pop_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "widgets/dialog_parts.h"
#include "widgets/divider_line.h"
#include "widgets/my_alert_head_page.h"

namespace {

constexpr int kMargin = 20;
// The panel is 360 wide with a margin of 20 on each side, so a row has 320: 200 for the English
// label and 120 for the Chinese one.
constexpr int kEnglishColumn = 200;

}  // namespace

MyOtherDetailPopPage::MyOtherDetailPopPage(std::function<void()> onClose, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("otherDetailPop"));
  setFixedSize(kWidth, kHeight);
  const TdColorConfig colors;
  auto* column = new QVBoxLayout(this);
  // Only the foot gets a margin here, so that the head bar and divider reach the side edges; the
  // body sets its own side margins.
  column->setContentsMargins(0, 0, 0, kMargin);
  column->setSpacing(0);
  column->addWidget(new MyAlertHeadPage(QStringLiteral("其他银行详细信息"), std::move(onClose), this));
  column->addWidget(DividerLine::horizontal(this));
  column->addSpacing(16);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(kMargin, 0, kMargin, 0);
  body->setSpacing(16);
  body->addWidget(DialogParts::message(QStringLiteral("请用英文填写以下信息:"), 14, colors.COLOR_EEEEEE_222222,
                                       Qt::AlignLeft | Qt::AlignVCenter, this));
  // The loop decodes these narrow strings with QString::fromUtf8, so the Chinese ones must be
  // compiled as UTF-8.
  const std::pair<const char*, const char*> rows[] = {{"Beneficiary's Name", "账户名"},
                                                      {"Beneficiary's Bank", "银行名称"},
                                                      {"Swift Code", "Swift代码"},
                                                      {"Bank Address", "银行地址"},
                                                      {"Bank Code", "银行代码"}};
  for (const auto& [english, chinese] : rows) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    QLabel* left = DialogParts::message(QString::fromUtf8(english), 14, colors.COLOR_EEEEEE_222222,
                                        Qt::AlignLeft | Qt::AlignVCenter, this);
    // Each row is a layout of its own, so a fixed width is what lines up the second column.
    left->setFixedWidth(kEnglishColumn);
    row->addWidget(left);
    row->addWidget(DialogParts::message(QString::fromUtf8(chinese), 14, colors.HASH_COLOR_C5CDD8_555555,
                                        Qt::AlignLeft | Qt::AlignVCenter, this),
                   1);
    body->addLayout(row);
  }
  // Takes up the spare height, which keeps the note at the foot.
  body->addStretch(1);
  QLabel* note = DialogParts::message(QStringLiteral("信息之间请使用\",\"分隔；如有不清楚的信息，请与银行客服联系。"),
                                      12, colors.COLOR_67737D_8D9CAC, Qt::AlignLeft | Qt::AlignVCenter, this);
  note->setObjectName(QStringLiteral("otherDetailNote"));
  body->addWidget(note);
  column->addLayout(body, 1);
}

void MyOtherDetailPopPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), TdColorConfig().COLOR_1E1F22_FFFFFF);
}
