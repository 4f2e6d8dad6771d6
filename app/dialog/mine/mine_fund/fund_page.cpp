/*
 * Shows a fixed glossary of fund fields as a grid of name, colon and definition. The constructor
 * creates the labels without text and keeps them in two lists; retranslate then fills them from
 * the table, so it can be called again to renew the texts in place.
 */
#include "dialog/mine/mine_fund/fund_page.h"

#include <QGridLayout>
#include <QLabel>
#include <iterator>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_pixmaps.h"

namespace {

constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;

// One glossary row. The name and the definition are translation keys, while the suffix is not
// translated.
struct Line {
  const char* name;
  const char* suffix;  // shown as written after the name
  const char* definition;
};

// The position in this table is the grid row, the number in the object names and the index into
// both label lists. Adding or moving an entry therefore renumbers the labels after it.
constexpr Line kLines[] = {
    {"当前本金", "", "等同净资产"},
    {"维持保证金", "", "所有股票的维持保证金之和，一只股票的维持保证金=该股票市值 * 该股票保证金比例"},
    {"可用本金", "", "当前本金-维持保证金"},
    {"净转入", "", "机构内转净转入+换汇净换入"},
    {"净入金", "", "总入金－总出金"},
    {"持仓市值", "", "所有持仓股票的港币市值之和"},
    {"科/创业板市值", "", "创业板与科创板的港币市值之和"},
    {"融资风险率", "", "维持保证金/当前本金"},
    {"总盈亏", "", "当前本金-净入金+提现冻结"},
    {"持仓盈亏", "(HKD)", "最新价*持仓股数*当日客户卖出汇率-持仓成本*持仓股数*开仓日客户买入汇率"},
    {"今日盈亏", "", "指以当前股价和当日参考汇率计算的今日港币盈亏"},
};

}  // namespace

FundPage::FundPage(QWidget* parent) : DialogFrame(QStringLiteral("fundDialog"), parent) {
  const TdColorConfig colors;
  setFixedWidth(kWidth);
  DialogParts::logoHead(column(), QStringLiteral("fundHead"), translate(QStringLiteral("资金字段说明")),
                        [this] { closeDialog(); }, this);

  auto* grid = new QGridLayout;
  grid->setContentsMargins(20, 16, 20, 20);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(10);
  for (int row = 0; row < int(std::size(kLines)); ++row) {
    // Names have a fixed width and definitions take the remaining space, so both may wrap; top
    // alignment keeps the first lines of a row level.
    const DialogParts::LabelLook wrappedTop{.alignment = kTopLeft, .wordWrap = true};
    QLabel* name = DialogParts::label(QString(), 14, colors.HASH_COLOR_FCBD31_DD8A06, this, wrappedTop);
    name->setObjectName(QStringLiteral("fundName%1").arg(row));
    name->setFixedWidth(kNameWidth);
    // The colon has a column of its own, so the colons line up however long the names are. It is
    // the same in each language and is not kept for retranslate.
    QLabel* colon =
        DialogParts::label(QStringLiteral("："), 14, colors.HASH_COLOR_FCBD31_DD8A06, this, {.alignment = kTopLeft});
    QLabel* definition = DialogParts::label(QString(), 14, colors.COLOR_EEEEEE_222222, this, wrappedTop);
    definition->setObjectName(QStringLiteral("fundDefinition%1").arg(row));
    grid->addWidget(name, row, 0, Qt::AlignTop);
    grid->addWidget(colon, row, 1, Qt::AlignTop);
    grid->addWidget(definition, row, 2);
    names_.append(name);
    definitions_.append(definition);
  }
  grid->setColumnStretch(2, 1);
  column()->addLayout(grid);
  // Must follow the loop, since it writes only to the labels already in the lists.
  retranslate();
}

// Entry i of both lists belongs to kLines[i], because the constructor appends one label to each
// per row.
void FundPage::retranslate() {
  for (int i = 0; i < names_.size(); ++i) {
    // The suffix is added after the translation, so the key looked up is "持仓盈亏" and the label
    // reads its translation followed by "(HKD)".
    names_[i]->setText(translate(QString::fromUtf8(kLines[i].name)) + QString::fromUtf8(kLines[i].suffix));
    definitions_[i]->setText(translate(QString::fromUtf8(kLines[i].definition)));
  }
  if (auto* head = findChild<MyAlertHeadPage*>()) head->setTitle(translate(QStringLiteral("资金字段说明")));
}
