/*
 * Shows the receiving bank account as a grid of eight caption and value rows. The constructor
 * reads the values once from the deployment settings, creates the captions empty, and lets
 * retranslate fill them in, as it does again on a language change. The arrays kLabels, kTranslated
 * and values are matched by row number alone, so adding or moving a row means changing all three
 * and the loop bound together.
 */
#include "dialog/trade/trade_company_account/my_start_golden_company_account.h"

#include <QGridLayout>
#include <QLabel>

#include "common/color/td_color_config.h"
#include "common/config/deployment_settings.h"
#include "common/image/td_theme_image.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/td_pixmaps.h"

namespace {

constexpr const char* kTitle = "Harbor Crest公司银行账户";
// The labels; those of the bank's own codes read the same in every language.
constexpr const char* kLabels[] = {"户名: ",     "账户号码: ", "SWIFT BIC: ", "Bank Code: ",
                                   "SOL ID: ",   "银行名称: ", "银行地址: ",  "收款币种: "};
// In the order of kLabels: rows 2 to 4 (SWIFT BIC, Bank Code, SOL ID) are shown as written, the
// others go through translation.
constexpr bool kTranslated[] = {true, true, false, false, false, true, true, true};

QString tr8(const char* key) { return translate(QString::fromUtf8(key)); }

// The rows' text: 14 px with a line height of 1.5.
QString spaced(const QString& plain) {
  // The labels are rich text, so the plain text is escaped first; a bank name with "&" or "<" then
  // shows unchanged.
  return QStringLiteral("<div style=\"line-height:150%\">%1</div>").arg(plain.toHtmlEscaped());
}

}  // namespace

MyStartGoldenCompanyAccount::MyStartGoldenCompanyAccount(QWidget* parent)
    : DialogFrame(QStringLiteral("companyAccountDialog"), parent) {
  const TdColorConfig colors;
  setFixedWidth(kWidth);
  DialogParts::logoHead(column(), QStringLiteral("companyAccountHead"), tr8(kTitle),
                        [this] { TdDialogLayer::close(this); }, this, DialogParts::Divider::kNone);

  const DeploymentSettings::ReceivingAccount& account = DeploymentSettings::current().receivingAccount;
  // Follows kLabels entry by entry: row 3, for example, pairs "Bank Code: " with bankCode. A swap
  // here would show a value under the wrong caption.
  const QString values[] = {account.holder,   account.accountNo, account.swiftBic,    account.bankCode,
                            account.solId,    account.bankName,  account.bankAddress, account.currencies};
  auto* grid = new QGridLayout;
  grid->setContentsMargins(20, 16, 20, 24);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(6);
  for (int row = 0; row < 8; ++row) {
    QLabel* label = DialogParts::label(spaced(QString()), 14, colors.HASH_COLOR_C5CDD8_555555, this,
                                       {.weight = QFont::Bold, .wordWrap = true, .format = Qt::RichText});
    label->setObjectName(QStringLiteral("companyAccountLabel%1").arg(row));
    label->setFixedWidth(kLabelWidth);
    QLabel* value = DialogParts::label(spaced(values[row]), 14, colors.COLOR_EEEEEE_222222, this,
                                       {.wordWrap = true, .format = Qt::RichText});
    value->setObjectName(QStringLiteral("companyAccountValue%1").arg(row));
    // Selectable, with the platform's copy menu: the client copies the
    // account into the bank's remittance form.
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    value->setCursor(Qt::IBeamCursor);
    grid->addWidget(label, row, 0, Qt::AlignTop);
    grid->addWidget(value, row, 1, Qt::AlignTop);
    labels_.append(label);
    values_.append(value);
  }
  // Only the value column grows: 460 less the two margins of 20 and the 120 px caption leaves up
  // to 300 px before a value wraps.
  grid->setColumnStretch(1, 1);
  column()->addLayout(grid);
  // Comes last because it walks labels_, which is empty until the loop has run. Called from the
  // constructor, it runs this class's own version.
  retranslate();
}

// The head is looked up by the object name given in the constructor; the two must match, or the
// title silently keeps its old language.
void MyStartGoldenCompanyAccount::retranslate() {
  if (auto* head = findChild<MyAlertHeadPage*>(QStringLiteral("companyAccountHead"))) head->setTitle(tr8(kTitle));
  for (int row = 0; row < labels_.size(); ++row) {
    const QString shown = kTranslated[row] ? tr8(kLabels[row]) : QString::fromUtf8(kLabels[row]);
    labels_[row]->setText(spaced(shown));
  }
}
