/*
 * Builds the bar and decides which of its actions are open. The callbacks go straight into the
 * buttons at construction; afterwards the owner calls setCounts(), which stores both values, sets
 * the buttons' enabled states and refreshes the texts. The stored card count lets a language
 * change rebuild the hint without asking the owner again.
 */
#include "pages/mine/account/bankcard/widget/my_card_operate_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "common/color/account_colors.h"
#include "common/color/td_color_config.h"
#include "platform/translations.h"
#include "services/bean/btn_info.h"
#include "widgets/td_fonts.h"
#include "widgets/td_icon_button.h"
#include "widgets/you_button_page.h"

namespace {

constexpr int kRefreshSide = 18;
// The institution users that may only look at their accounts.
constexpr int kViewOnlyOrgan = 1;
constexpr QRgb kAddBlue = TdAccountColors::kLinkBlue;

QString tr8(const char* key) { return translate(QString::fromUtf8(key)); }

// One colour serves the text and the border, and the background is transparent, so the buttons
// made here differ by colour, title and callback alone.
YouButtonPage* outlined(const char* name, const QColor& color, std::function<void()> onPressed, QWidget* parent) {
  YouButtonPage::Options options;
  options.onPressed = std::move(onPressed);
  options.background = QColor(Qt::transparent);
  options.width = MyCardOperatePage::kButtonWidth;
  options.height = MyCardOperatePage::kButtonHeight;
  options.radius = 3;
  options.fontSize = 13;
  options.textColor = color;
  options.border = true;
  options.borderColor = color;
  auto* button = new YouButtonPage(options, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

MyCardOperatePage::MyCardOperatePage(int cardCount, int organUserType, std::function<void()> onAdd,
                                     std::function<void()> onModify, std::function<void()> onDelete,
                                     std::function<void()> onRefresh, std::function<void()> onCheck,
                                     QWidget* parent)
    : QWidget(parent), hint_(new QLabel(this)) {
  setObjectName(QStringLiteral("cardOperateBar"));
  setFixedHeight(kHeight);
  const TdColorConfig colors;
  hint_->setObjectName(QStringLiteral("cardOperateHint"));
  hint_->setFont(TdFonts::font(13));
  hint_->setTextFormat(Qt::PlainText);
  // Right-aligned in the stretching first cell, so the hint sits next to the refresh icon and the
  // buttons stay at the right end.
  hint_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette palette = hint_->palette();
  palette.setColor(QPalette::WindowText, colors.COLOR_67737D_8D9CAC);
  hint_->setPalette(palette);

  BtnInfo info;
  info.title = tr8("刷新");
  info.image = QStringLiteral("assets/images/list_icon_refresh.png");
  info.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
  info.size = QSize(kRefreshSide, kRefreshSide);
  refresh_ = new TdIconButton(info, std::move(onRefresh), this);
  refresh_->setObjectName(QStringLiteral("cardRefresh"));

  add_ = outlined("cardAdd", QColor::fromRgba(kAddBlue), std::move(onAdd), this);
  modify_ = outlined("cardModify", colors.COLOR_EEEEEE_222222, std::move(onModify), this);
  check_ = outlined("cardCheck", colors.COLOR_EEEEEE_222222, std::move(onCheck), this);
  delete_ = outlined("cardDelete", TdFixedColors::rise(), std::move(onDelete), this);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, kGap, 0);
  // With the layout's own spacing at 0, the explicit kGap steps are the whole distance between
  // neighbours.
  row->setSpacing(0);
  row->addWidget(hint_, 1);
  row->addSpacing(kGap);
  row->addWidget(refresh_);
  for (YouButtonPage* button : {add_, modify_, check_, delete_}) {
    row->addSpacing(kGap);
    row->addWidget(button);
  }
  // Needs the hint and the buttons to exist already, since it writes to them.
  setCounts(cardCount, organUserType);
  retranslate();
}

void MyCardOperatePage::setCounts(int cardCount, int organUserType) {
  cardCount_ = cardCount;
  organUserType_ = organUserType;
  // With 1 card and type 0, add, modify and view are open and delete is not; with 3 cards and type
  // 1, only view is.
  const bool mayChange = organUserType != kViewOnlyOrgan;
  add_->setEnabled(mayChange);
  modify_->setEnabled(mayChange && cardCount >= 1);
  check_->setEnabled(cardCount >= 1);
  delete_->setEnabled(mayChange && cardCount >= 2);
  // The hint depends on the count, so the texts follow each change.
  retranslate();
}

void MyCardOperatePage::retranslate() {
  // The hint is emptied, not hidden, so it keeps its stretch and the buttons do not move.
  hint_->setText(cardCount_ == 1 ? tr8("*仅有一张银行卡时,不可删除") : QString());
  add_->setTitle(tr8("增加"));
  modify_->setTitle(tr8("修改"));
  check_->setTitle(tr8("查看"));
  delete_->setTitle(tr8("删除"));
  refresh_->setToolTip(tr8("刷新"));
}

void MyCardOperatePage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}
