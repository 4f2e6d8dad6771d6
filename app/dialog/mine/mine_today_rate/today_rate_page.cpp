/*
 * Lays out four label and rate pairs and refills the rates when the controller announces its row
 * update. The row number ties everything together: it indexes the pair names, the side names, the
 * labels, the rate widgets and the field list in redrawRows, so their orders must agree. Labels
 * change only with the language and rates only with the state. The close icon and the button both
 * end in the controller's getTodayRateCancel.
 */
#include "dialog/mine/mine_today_rate/today_rate_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "dialog/mine/mine_today_rate/today_rate_logic.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_pixmaps.h"

namespace {

// Row 2, for example, is "CNY/CNH" with the sell side and shows cnhSell.
constexpr const char* kPairs[4] = {"CNY/HKD", "CNY/HKD", "CNY/CNH", "CNY/CNH"};
// These are translation keys in UTF-8; the pair names above are plain Latin text and are not
// translated.
constexpr const char* kSides[4] = {"客户卖出汇率", "客户买入汇率", "客户卖出汇率", "客户买入汇率"};

}  // namespace

TodayRatePage::TodayRatePage(QWidget* parent)
    : DialogFrame(QStringLiteral("todayRateDialog"), parent),
      logic_(&platform::Get::putIfAbsent<TodayRateLogic>()) {
  const TdColorConfig colors;
  setFixedWidth(kWidth);
  DialogParts::logoHead(column(), QStringLiteral("todayRateHead"), translate(QStringLiteral("今日汇率")), [this] {
    if (logic_) logic_->getTodayRateCancel(this);
  }, this);

  auto* grid = new QGridLayout;
  grid->setContentsMargins(20, 20, 20, 0);
  grid->setHorizontalSpacing(20);
  grid->setVerticalSpacing(12);
  for (int row = 0; row < 4; ++row) {
    labels_[row] = DialogParts::label(QString(), 14, colors.HASH_COLOR_C5CDD8_555555, this);
    labels_[row]->setObjectName(QStringLiteral("rateLabel%1").arg(row));
    rates_[row] = DialogParts::label(QString(), 14, colors.COLOR_EEEEEE_222222, this,
                                     {.weight = QFont::Bold, .alignment = Qt::AlignRight | Qt::AlignVCenter});
    rates_[row]->setObjectName(QStringLiteral("rateValue%1").arg(row));
    grid->addWidget(labels_[row], row, 0);
    grid->addWidget(rates_[row], row, 1);
  }
  // The label column takes the spare width, which pushes the rates to the right edge.
  grid->setColumnStretch(0, 1);
  column()->addLayout(grid);
  column()->addSpacing(30);
  YouButtonPage* known = button("todayRateKnown", "我已知晓",
                                {.onPressed =
                                     [this] {
                                       if (logic_) logic_->getTodayRateCancel(this);
                                     },
                                 .background = TdFixedColors::accent(),
                                 .width = 95,
                                 .height = 30,
                                 .radius = 4,
                                 .textColor = TdFixedColors::textOnAccent()});
  column()->addWidget(known, 0, Qt::AlignHCenter);
  column()->addSpacing(20);

  // Registration has already started the fetch; should its reply come before this watch, the
  // redrawRows call below still picks the values up from the state.
  if (logic_) logic_->watch(this, {TodayRateLogic::kRows}, [this] { redrawRows(); });
  retranslate();
  redrawRows();
}

TodayRatePage::~TodayRatePage() {
  // A controller already removed by getTodayRateCancel and destroyed reads null here and is
  // skipped.
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

void TodayRatePage::redrawRows() {
  if (!logic_) return;
  const TodayRateState& s = logic_->state();
  // Sell comes before buy in each pair, as in kSides; changing this order alone would put rates
  // beside the wrong labels.
  const std::optional<QString>* fields[4] = {&s.hkdSell, &s.hkdBuy, &s.cnhSell, &s.cnhBuy};
  for (int row = 0; row < 4; ++row) rates_[row]->setText(fields[row]->value_or(QStringLiteral("--")));
}

void TodayRatePage::retranslate() {
  // The pair and the translated side are joined without a space.
  for (int row = 0; row < 4; ++row)
    labels_[row]->setText(QString::fromLatin1(kPairs[row]) + translate(QString::fromUtf8(kSides[row])));
  if (auto* head = findChild<MyAlertHeadPage*>()) head->setTitle(translate(QStringLiteral("今日汇率")));
}

// Receives presses on the dialog's bare area and those its children ignore; accepting ends their
// way up to the parent widget.
void TodayRatePage::mousePressEvent(QMouseEvent* event) {
  if (logic_) logic_->keyBoardDisappear();
  event->accept();
}
