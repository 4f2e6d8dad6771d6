/*
 * Builds two list pop-ups that differ only in their object name and in the event their click
 * callback fires. Each constructor hands its entries, the shared row metrics and a callback to
 * ConfigurationPopList. The callback logs the choice and fires it on the settings bus, so neither
 * class needs a pointer to whoever opened it.
 */
#include "pages/mine/finance_apply/widget/my_pop_period_page.h"

#include <QDebug>

#include "utils/eventbus/setting_eventbus.h"

namespace {
constexpr int kRowHeight = 30;
constexpr int kFontSize = 12;
}  // namespace

MyPopPeriodPage::MyPopPeriodPage(QList<ConfigurationItem> periods, QWidget* parent)
    : ConfigurationPopList(std::move(periods), kRowHeight, kFontSize,
                           [](int index, const ConfigurationItem& item) {
                             // noquote() prints the text without quotation marks: index 2 with
                             // Content "30" logs as 2: 30.
                             qDebug().noquote() << QStringLiteral("%1: %2").arg(index).arg(item.Content);
                             settingEventBus().fire(EventPopPeriodResult{item.Content, item.ID});
                           },
                           parent) {
  setObjectName(QStringLiteral("popPeriodList"));
}

MyPopRatioPage::MyPopRatioPage(QList<ConfigurationItem> ratios, QWidget* parent)
    : ConfigurationPopList(std::move(ratios), kRowHeight, kFontSize,
                           [](int index, const ConfigurationItem& item) {
                             qDebug().noquote() << QStringLiteral("%1: %2").arg(index).arg(item.Content);
                             settingEventBus().fire(EventPopRatioResult{item.Content, item.ID});
                           },
                           parent) {
  setObjectName(QStringLiteral("popRatioList"));
}
