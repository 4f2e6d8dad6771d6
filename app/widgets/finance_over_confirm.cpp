/*
 * Writes a letter into the dialog as a list of translated paragraphs, each becoming one wrapped
 * label in the body. Names, date and amounts are filled into the translations while the list is
 * built, so the labels hold finished text. The width is chosen first from the current locale, and
 * the height is left to the content.
 */
#include "widgets/finance_over_confirm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/tool/app_tool.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_fonts.h"

FinanceOverConfirm::FinanceOverConfirm(const QString& realName, const QString& stopDate, const QString& currentMoney,
                                       const QString& penaltyInterest, const QString& drawTotal, QWidget* parent)
    : DialogFrame(QStringLiteral("financeOverConfirm"), parent) {
  // Only the exact name "zh_CN" takes the narrower width; any other locale, another Chinese one
  // included, gets kWidthOther.
  const bool chinese = platform::Translations::instance().localeName() == QLatin1String("zh_CN");
  setFixedWidth(chinese ? kWidthChinese : kWidthOther);
  DialogParts::logoHead(column(), QStringLiteral("financeOverConfirmHead"),
                        translate(QStringLiteral("融资提前终止确认书")), [this] { closeDialog(); }, this);
  const auto& t = platform::Translations::instance();
  // Every paragraph after the salutation opens with four spaces.
  const QString indent = QStringLiteral("    ");
  // Arguments go in as lists, so their order matters: the penalty paragraph takes principal,
  // penalty and withdrawable amount, in that order.
  const QStringList texts = {
      t.translate(QStringLiteral("尊敬的%s客户"), {realName}),
      indent + translate(QStringLiteral("您好!")),
      indent + t.translate(QStringLiteral("融资终止时间说明"), {stopDate}),
      indent + t.translate(QStringLiteral("融资终止罚息说明"),
                           {AppTool::formatMoney(currentMoney), AppTool::formatMoney(penaltyInterest),
                            AppTool::formatMoney(drawTotal)}),
      indent + translate(QStringLiteral("请您确认以上信息, 谢谢")),
  };
  auto* body = new QVBoxLayout;
  body->setContentsMargins(20, 15, 20, 24);
  body->setSpacing(8);
  const QColor color = TdColorConfig().COLOR_EEEEEE_222222;
  for (const QString& shown : texts) {
    auto* label = new QLabel(shown, this);
    // Plain text keeps the four leading spaces, which rich text would collapse, and shows a
    // client's name as written even if it holds markup characters.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(TdFonts::font(14));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    paragraphs_.append(label);
    body->addWidget(label);
  }
  column()->addLayout(body);
}

QAbstractButton* FinanceOverConfirm::closeButton() const {
  // Looks for the name given to logoHead() in the constructor; null if no head bears it.
  auto* head = findChild<MyAlertHeadPage*>(QStringLiteral("financeOverConfirmHead"));
  return head ? head->closeButton() : nullptr;
}
