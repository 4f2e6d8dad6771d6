#include "pages/mine/account/my_account/widget/my_title_show_page.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "common/color/account_colors.h"
#include "common/color/td_color_config.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"

namespace {

using account_figures::Figure;
using account_figures::Tone;

struct CellText {
  const char* title;     // translation key
  const char* tooltip;   // translation key, or a text shown as written
  bool translateTooltip;
};

// Row by row; the twelfth cell is empty.
constexpr std::array<CellText, MyTitleShowPage::kCells> kCellTexts{{
    {"当前本金", "等同净资产", true},
    {"可用本金", "当前本金-维持保证金", true},
    {"融资风险率", "维持保证金/当前本金", true},
    {"持仓市值", "所有持仓股票的港币市值之和", true},
    {"科/创业板市值", "创业板与科创板的港币市值之和", true},
    {"维持保证金", "所有股票的维持保证金之和，一只股票的维持保证金=该股票市值 * 该股票保证金比例", true},
    {"总盈亏", "当前本金-净入金+提现冻结", true},
    {"持仓盈亏", "最新价*持仓股数*当日客户卖出汇率-持仓成本*持仓股数*开仓日客户买入汇率", true},
    {"今日盈亏", "指以当前股价和当日参考汇率计算的今日港币盈亏", true},
    {"净入金", "总入金-总出金", false},
    {"净转入", "机构内转净转入+换汇净换入", true},
}};

// The gaps of a half: above and below its heading and under the rows, and
// between a title and its value. At the smallest window (1366 x 720) the
// band of the overview is too short for all of them beside four rows of
// titles and values, so they give way (the rows first keep their texts
// whole) down to the least gaps.
constexpr int kOuterGap = 20;
constexpr int kTitleGap = 10;
constexpr int kLeastTitleGap = 2;
constexpr int kLeastRowGap = 6;

// A gap of `height` that shrinks, down to nothing, where the half is short.
QSpacerItem* yieldingGap(int height) { return new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Maximum); }

QColor toneColor(Tone tone) {
  switch (tone) {
    case Tone::Gold: return TdColorConfig().HASH_COLOR_FCBD31_DD8A06;
    case Tone::Profit: return TdAccountColors::of(TdAccountColors::kProfit);
    case Tone::Loss: return TdAccountColors::of(TdAccountColors::kLoss);
    case Tone::Normal: break;
  }
  return TdColorConfig().COLOR_EEEEEE_222222;
}

void paintText(QLabel* label, const QColor& color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

}  // namespace

const std::array<const char*, MyTitleShowPage::kCells>& MyTitleShowPage::fieldNames() {
  static const std::array<const char*, kCells> names{"currentCash", "fycash",  "riskRate",  "totalValue",
                                                     "totalValuecy", "maintainMargin", "totalyk", "holdyk",
                                                     "todayyk",      "netIncome", "totalTransfercash"};
  return names;
}

MyTitleShowPage::MyTitleShowPage(const UnitAssetInfo* hkd, const UnitAssetInfo* cnh, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("myTitleShowPage"));
  auto* row = new QHBoxLayout(this);
  // The 20 on top is a gap of each half, which gives way on a short window.
  row->setContentsMargins(40, 0, 40, 0);
  row->setSpacing(0);
  row->addWidget(buildHalf(QStringLiteral("HKD"), hkd_), 1);
  auto* line = new QWidget(this);
  line->setObjectName(QStringLiteral("assetHalvesLine"));
  line->setFixedWidth(1);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, TdColorConfig().COLOR_111111_EEF1F3);
  line->setPalette(palette);
  row->addWidget(line);
  row->addSpacing(40);
  row->addWidget(buildHalf(QStringLiteral("CNH"), cnh_), 1);
  retranslate();
  setAssets(hkd, cnh);
}

QWidget* MyTitleShowPage::buildHalf(const QString& currency, Half& half) {
  const TdColorConfig colors;
  auto* box = new QWidget(this);
  box->setObjectName(currency + QStringLiteral("_half"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addSpacerItem(yieldingGap(kOuterGap));
  half.heading = new QLabel(box);
  half.heading->setObjectName(currency + QStringLiteral("_heading"));
  half.heading->setProperty("key", currency + QStringLiteral("币种"));
  half.heading->setFont(TdFonts::font(16, QFont::Bold));
  paintText(half.heading, colors.COLOR_EEEEEE_222222);
  column->addWidget(half.heading);
  column->addSpacerItem(yieldingGap(kOuterGap));
  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(10);
  // A value never touches the title of the row below, however short the
  // window: the rows keep this much between them when the gaps give way.
  grid->setVerticalSpacing(kLeastRowGap);
  for (int i = 0; i < kCells + 1; ++i) {
    auto* cell = new QWidget(box);
    auto* cellColumn = new QVBoxLayout(cell);
    cellColumn->setContentsMargins(0, 0, 0, 0);
    cellColumn->setSpacing(0);
    if (i < kCells) {
      auto* title = new QLabel(cell);
      title->setObjectName(currency + u'_' + QLatin1String(fieldNames()[i]) + QStringLiteral("_title"));
      title->setFont(TdFonts::font(14));
      paintText(title, colors.HASH_COLOR_C5CDD8_555555);
      title->setProperty("key", QString::fromUtf8(kCellTexts[i].title));
      title->setProperty("tooltipKey", QString::fromUtf8(kCellTexts[i].tooltip));
      title->setProperty("translateTooltip", kCellTexts[i].translateTooltip);
      titles_.append(title);
      auto* value = new QLabel(cell);
      value->setObjectName(currency + u'_' + QLatin1String(fieldNames()[i]));
      value->setFont(TdFonts::font(16));
      half.values[i] = value;
      cellColumn->addWidget(title);
      cellColumn->addSpacing(kLeastTitleGap);
      cellColumn->addSpacerItem(yieldingGap(kTitleGap - kLeastTitleGap));
      cellColumn->addWidget(value);
    }
    cellColumn->addStretch(1);
    grid->addWidget(cell, i / 3, i % 3);
  }
  for (int r = 0; r < 4; ++r) grid->setRowStretch(r, 1);
  for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
  column->addLayout(grid, 1);
  column->addSpacerItem(yieldingGap(kOuterGap));
  return box;
}

void MyTitleShowPage::setAssets(const UnitAssetInfo* hkd, const UnitAssetInfo* cnh) {
  fill(hkd_, hkd);
  fill(cnh_, cnh);
}

void MyTitleShowPage::fill(Half& half, const UnitAssetInfo* asset) {
  const account_figures::AssetCells cells = account_figures::cellsOf(asset);
  const std::array<const Figure*, kCells> figures{
      &cells.currentCash, &cells.fycash,  &cells.riskRate, &cells.totalValue, &cells.totalValuecy,
      &cells.maintainMargin, &cells.totalyk, &cells.holdyk, &cells.todayyk, &cells.netIncome,
      &cells.totalTransfercash};
  for (int i = 0; i < kCells; ++i) {
    const Figure& figure = *figures[i];
    QLabel* label = half.values[i];
    if (half.shown[i] == figure && !label->text().isEmpty()) continue;
    if (half.shown[i].tone != figure.tone || label->text().isEmpty()) paintText(label, toneColor(figure.tone));
    label->setText(figure.text);
    half.shown[i] = figure;
  }
}

QLabel* MyTitleShowPage::value(const QString& currency, const QString& field) const {
  return findChild<QLabel*>(currency + u'_' + field);
}

void MyTitleShowPage::retranslate() {
  for (QLabel* heading : {hkd_.heading, cnh_.heading}) heading->setText(translate(heading->property("key").toString()));
  for (QLabel* title : titles_) {
    title->setText(translate(title->property("key").toString()));
    const QString tip = title->property("tooltipKey").toString();
    title->setToolTip(title->property("translateTooltip").toBool() ? translate(tip) : tip);
  }
}

void MyTitleShowPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}
