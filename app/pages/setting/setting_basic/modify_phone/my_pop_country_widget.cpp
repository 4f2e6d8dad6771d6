/*
 * Fills the list with one row per country in the order given and turns a click on a row back into
 * its entry. The row number serves as the index into list_, so sorting the rows or inserting
 * others would report the wrong country. The caller sizes the window with heightFor().
 */
#include "pages/setting/setting_basic/modify_phone/my_pop_country_widget.h"

#include "common/color/td_color_config.h"
#include "widgets/td_fonts.h"

MyPopCountryPage::MyPopCountryPage(QList<LoadCountryType> list, std::function<void(const LoadCountryType&)> onSelect,
                                   QWidget* parent)
    : QListWidget(parent), list_(std::move(list)) {
  setObjectName(QStringLiteral("countryList"));
  const TdColorConfig colors;
  setFont(TdFonts::font(12));
  setUniformItemSizes(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The three-argument arg() fills %1 to %3, and each later call takes the lowest number left, so
  // the row height must come before the hover colour.
  setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; border: 1px solid %3; }"
                               "QListWidget::item { height: %4px; padding-left: 6px; }"
                               "QListWidget::item:hover { background: %5; }")
                    .arg(colors.COLOR_1E1F22_FFFFFF.name(), colors.COLOR_FFFFFF_2222222.name(),
                         colors.COLOR_393F48_E3EDF5.name())
                    .arg(kRowHeight)
                    .arg(colors.COLOR_2A2E34_F7F9FB.name()));
  // Reads the member, since `list` has been moved from.
  for (const LoadCountryType& country : list_) {
    auto* item = new QListWidgetItem(rowText(country), this);
    item->setSizeHint(QSize(kWidth, kRowHeight));
  }
  connect(this, &QListWidget::itemClicked, this, [this, onSelect = std::move(onSelect)](QListWidgetItem* item) {
    const int index = row(item);
    if (index >= 0 && index < list_.size() && onSelect) onSelect(list_[index]);
  });
}

int MyPopCountryPage::heightFor(qsizetype count) {
  // 15 entries give 300, the same as the cap that applies from 16 on; no entries give 0.
  return count >= kScrollFrom ? kMaxHeight : static_cast<int>(count) * kRowHeight;
}

QString MyPopCountryPage::rowText(const LoadCountryType& country) {
  return QStringLiteral("(+") + country.country_code + QLatin1Char(')') + country.name;
}
