// The enquiry form's values, and the rules over them that need no view: the
// at-most-three rule of the structure and period ticks, the texts they send,
// the repeat test and the checks of a submission in their order.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/focus_node.h"
#include "platform/text_controller.h"
#include "services/bean/stock_info.h"

struct OptionEnquiryState {
  // The choice kinds of the at-most-three rule.
  enum Kind { kStructure = 0, kPeriod = 1 };
  static constexpr int kMostTicks = 3;

  QList<std::shared_ptr<StockInfo>> searchResults;
  bool showCode = false;
  platform::FocusNode stockFocusNode;
  platform::FocusNode formFocusNode;
  QString stockCode;
  platform::TextController stockController;
  platform::TextController principalController;
  platform::TextController customStructController;
  platform::TextController customPeriodController;
  platform::TextController remarkController;
  // The stock picked from the search (or handed in by the trade screen); none
  // once the underlying's text is edited, so no stale pick is ever sent.
  std::shared_ptr<StockInfo> stockInfo;
  const QStringList structList{QStringLiteral("8080"), QStringLiteral("9090"), QStringLiteral("90%"),
                               QStringLiteral("95%"),  QStringLiteral("100%"), QStringLiteral("103%"),
                               QStringLiteral("105%"), QStringLiteral("110%")};
  QList<bool> structSelected = QList<bool>(8, false);
  const QStringList periodList{QStringLiteral("0.5M"), QStringLiteral("1M"), QStringLiteral("2M"),
                               QStringLiteral("3M"),   QStringLiteral("6M"), QStringLiteral("12M")};
  QList<bool> periodSelected = QList<bool>(6, false);
  bool customStructSelected = false;
  bool customPeriodSelected = false;
  const QStringList exerciseDateList{QStringLiteral("T+5"), QStringLiteral("T+1")};
  int exerciseDateIndex = 0;
  QString principalUnit;

  // The at-most-three rule: below three ticks of `kind` (its custom tick
  // counting, filled or not) the tapped item toggles; at three it can only
  // be unticked.
  void toggle(Kind kind, int index, bool isCustom);
  // The ticked choices of `kind` in list order joined by "/", then the
  // custom field's text with "%" (structures) or "M" (periods) when its tick
  // is set and it holds text.
  QString selectedText(Kind kind) const;
  // Whether the text of `kind` names one entry twice.
  bool hasRepeat(Kind kind) const;
  // The translation key of the first failed check of a submission after the
  // frozen-account guard; nothing when the form may be sent.
  std::optional<QString> firstError() const;
  // Every tick off and every field empty, "万 CNY" and "T+5"; the picked
  // stock, its code and the search hits stay.
  void reset();
};
