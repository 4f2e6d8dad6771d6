/*
 * Works out what the form's ticks and fields amount to. selectedText() builds the text of one
 * kind, and both hasRepeat() and firstError() judge that same text. Structures and periods share
 * each rule, with `kind` choosing the lists and the custom field.
 */
#include "pages/trade/option/option_enquiry/option_enquiry_state.h"

#include <QSet>

#include "pages/trade/option/option_order/option_figures.h"

void OptionEnquiryState::toggle(Kind kind, int index, bool isCustom) {
  QList<bool>& ticks = kind == kStructure ? structSelected : periodSelected;
  bool& customTick = kind == kStructure ? customStructSelected : customPeriodSelected;
  const int ticked = int(ticks.count(true)) + (customTick ? 1 : 0);
  bool& tapped = isCustom ? customTick : ticks[index];
  // With three ticked, a fourth tap changes nothing, while a tap on one of the three unticks it.
  // `index` is not read for the custom tick.
  if (ticked < kMostTicks || tapped) tapped = !tapped;
}

QString OptionEnquiryState::selectedText(Kind kind) const {
  const QStringList& list = kind == kStructure ? structList : periodList;
  const QList<bool>& ticks = kind == kStructure ? structSelected : periodSelected;
  QStringList parts;
  for (int i = 0; i < list.size(); ++i)
    if (ticks[i]) parts << list[i];
  const bool customTick = kind == kStructure ? customStructSelected : customPeriodSelected;
  const QString custom = (kind == kStructure ? customStructController : customPeriodController).text();
  // "90%" and "100%" ticked with a custom 85 give "90%/100%/85%".
  if (customTick && !custom.isEmpty()) parts << custom + (kind == kStructure ? u'%' : u'M');
  return parts.join(u'/');
}

bool OptionEnquiryState::hasRepeat(Kind kind) const {
  const QStringList parts = selectedText(kind).split(u'/');
  // "100%" ticked along with a custom 100 gives two parts but a set of one, a repeat. An empty
  // text splits into one empty part and is no repeat.
  return QSet<QString>(parts.begin(), parts.end()).size() != parts.size();
}

std::optional<QString> OptionEnquiryState::firstError() const {
  // Both are tested because reset() empties the text but leaves the picked stock.
  if (stockController.text().isEmpty() || !stockInfo) return QStringLiteral("请选择股票");
  if (!OptionFigures::enquiryPrincipalAllowed(principalController.text()))
    return QStringLiteral("请输入大于100万且为10万倍数的数值");
  // A lone custom tick without text stops here; the empty-field message below needs another choice
  // ticked.
  if (selectedText(kStructure).isEmpty()) return QStringLiteral("请选择结构");
  if (customStructSelected) {
    if (customStructController.text().isEmpty()) return QStringLiteral("输入的结构不能为空");
    const double custom = OptionFigures::wholeOf(customStructController.text());
    // Both ends are allowed: 80 and 120 pass, 79 and 121 do not.
    if (custom > 120 || custom < 80) return QStringLiteral("结构范围在80%-120%之间");
  }
  if (selectedText(kPeriod).isEmpty()) return QStringLiteral("请选择期限");
  if (customPeriodSelected) {
    if (customPeriodController.text().isEmpty()) return QStringLiteral("输入的期限不能为空");
    const double custom = OptionFigures::wholeOf(customPeriodController.text());
    if (custom > 24 || custom < 1) return QStringLiteral("仅能填写1-24的整数！");
  }
  if (hasRepeat(kStructure)) return QStringLiteral("输入的结构重复!");
  if (hasRepeat(kPeriod)) return QStringLiteral("输入的期限重复!");
  return std::nullopt;
}

void OptionEnquiryState::reset() {
  structSelected.fill(false);
  periodSelected.fill(false);
  customStructSelected = false;
  customPeriodSelected = false;
  stockController.clear();
  principalController.clear();
  customStructController.clear();
  customPeriodController.clear();
  remarkController.clear();
  showCode = false;
  principalUnit = QStringLiteral("万 CNY");
  exerciseDateIndex = 0;
}
