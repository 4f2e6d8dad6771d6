/*
 * Lays out the header bar once, with marker and title at the left and, depending on the login
 * type, a refresh button pushed to the far right by the stretch. The login type isn't stored, so a
 * login or logout needs a new header.
 */
#include "pages/mine/account/my_account/widget/my_refresh_page.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/color/account_colors.h"
#include "common/color/td_color_config.h"
#include "pages/main/main_state.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"
#include "widgets/td_icon_button.h"

MyRefreshPage::MyRefreshPage(int loginType, std::function<void()> onRefresh, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("myRefreshPage"));
  setFixedHeight(kHeight);
  auto* marker = new QWidget(this);
  marker->setFixedSize(4, 14);
  // A plain QWidget doesn't paint its palette's window colour by itself; without this the marker
  // would be invisible.
  marker->setAutoFillBackground(true);
  QPalette markerPalette = marker->palette();
  markerPalette.setColor(QPalette::Window, TdAccountColors::of(TdAccountColors::kSectionMarker));
  marker->setPalette(markerPalette);
  auto* title = new QLabel(translate(QStringLiteral("账户详情")), this);
  title->setObjectName(QStringLiteral("accountDetailsTitle"));
  title->setFont(TdFonts::font(14));
  QPalette titlePalette = title->palette();
  titlePalette.setColor(QPalette::WindowText, TdColorConfig().COLOR_EEEEEE_222222);
  title->setPalette(titlePalette);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 10, 0);
  row->setSpacing(8);
  row->addWidget(marker);
  row->addWidget(title);
  row->addStretch(1);
  // Otherwise refresh_ keeps its nullptr and `onRefresh` is dropped unused.
  if (loginType == MainState::kStockAccountLoggedIn) {
    BtnInfo info;
    info.title = translate(QStringLiteral("刷新"));
    info.image = QStringLiteral("assets/images/list_icon_refresh.png");
    info.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
    info.size = QSize(22, 22);
    // The button takes over the callback; the page keeps just a pointer, and as the parent it
    // deletes the button.
    refresh_ = new TdIconButton(info, std::move(onRefresh), this);
    refresh_->setObjectName(QStringLiteral("refreshButton"));
    row->addWidget(refresh_);
  }
}
