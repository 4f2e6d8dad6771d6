/*
 * Shows the two ways as radio tiles with wrapped notes. A tap is reported through the callback,
 * and the owner sets the selection of both tiles with setSelectType.
 */
#include "dialog/finance/finance_expire_way/expire_radio_button.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "platform/translations.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/td_fonts.h"

ExpireRadioButton::ExpireRadioButton(int selectType, std::function<void(int)> changeCallBack, QWidget* parent)
    : QWidget(parent) {
  const TdColorConfig colors;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  // Builds the tile and the note of one way and returns the tile, so that its selection can be set
  // later. The way also goes into the object name: 2 gives "expireWay2".
  const auto way = [&](int value, const char* titleKey, const char* noteKey) {
    auto* tile = new RadioListTileSuper<int>(value, selectType, changeCallBack, translate(QString::fromUtf8(titleKey)),
                                             {}, this);
    tile->setObjectName(QStringLiteral("expireWay%1").arg(value));
    tile->setFont(TdFonts::font(14, QFont::Bold));
    column->addWidget(tile);
    auto* note = new QLabel(translate(QString::fromUtf8(noteKey)), this);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setFont(TdFonts::font(13));
    note->setContentsMargins(32, 0, 0, 6);
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, colors.HASH_COLOR_C5CDD8_555555);
    note->setPalette(palette);
    column->addWidget(note);
    return tile;
  };
  renew_ = way(1, "到期后自动续期", "到期方式1");
  end_ = way(2, "到期后终止融资", "到期方式2");
}

// Both tiles must get the same value: with 2 the second is selected and the first is not, and a
// value other than 1 or 2 selects neither.
void ExpireRadioButton::setSelectType(int selectType) {
  renew_->setGroupValue(selectType);
  end_->setGroupValue(selectType);
}

RadioListTileSuper<int>* ExpireRadioButton::tile(int way) const {
  if (way == 1) return renew_;
  if (way == 2) return end_;
  return nullptr;
}
