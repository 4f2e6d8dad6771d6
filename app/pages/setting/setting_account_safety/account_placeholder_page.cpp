/*
 * Builds a centred prompt of picture, line and button, in two ready-made variants. The static
 * functions choose the picture, texts and press action and hand them to the one private
 * constructor; callers vary only the height, button size and button style, through Look.
 */
#include "pages/setting/setting_account_safety/account_placeholder_page.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/tool/app_tool.h"
#include "pages/login/login_logic.h"
#include "widgets/form_rows.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

// The default Look stands for a 346 px page with a filled 120 x 30 button.
AccountPlaceholderPage* AccountPlaceholderPage::unLoginAccountPage(QWidget* parent) {
  return unLoginAccountPage(parent, Look{});
}

AccountPlaceholderPage* AccountPlaceholderPage::unopenAccountPage(QWidget* parent) {
  return unopenAccountPage(parent, Look{});
}

AccountPlaceholderPage* AccountPlaceholderPage::unLoginAccountPage(QWidget* parent, const Look& look) {
  // A Qt parent deletes the page; with a null parent the caller owns it.
  return new AccountPlaceholderPage(QStringLiteral("assets/images/defaultpage_signin@2x.png"),
                                    QStringLiteral("登录交易账户后查看详情"), QStringLiteral("登录交易账户"),
                                    [] { qInfo().noquote() << "登录交易账户"; }, look, parent);
}

AccountPlaceholderPage* AccountPlaceholderPage::unopenAccountPage(QWidget* parent, const Look& look) {
  // A browser that cannot be opened is not reported here.
  return new AccountPlaceholderPage(QStringLiteral("assets/images/defaultpage_land@2x.png"),
                                    QStringLiteral("你当前未开通交易账户"), QStringLiteral("前往开户"),
                                    [] { (void)AppTool::launchInWebViewOrVC(LoginLogic::openAccountUrl()); }, look,
                                    parent);
}

AccountPlaceholderPage::AccountPlaceholderPage(const QString& image, const QString& message,
                                               const QString& buttonTitle, std::function<void()> onPressed,
                                               const Look& look, QWidget* parent)
    : QWidget(parent), message_(message) {
  setObjectName(QStringLiteral("accountPlaceholder"));
  setFixedHeight(look.height);
  auto* picture = new QLabel(this);
  picture->setFixedSize(100, 100);
  // The label scales the picture to its fixed size, whatever the file's pixel size.
  picture->setScaledContents(true);
  picture->setPixmap(TdPixmaps::load(image, devicePixelRatioF()));
  auto* text = new QLabel(message, this);
  text->setFont(TdFonts::font(14));
  text->setStyleSheet(QStringLiteral("color: %1;").arg(TdColorConfig().COLOR_67737D_8D9CAC.name()));
  // Only the chosen branch runs, so onPressed is moved once.
  button_ = look.outlined ? FormRows::outlinedButton(buttonTitle, look.buttonSize, this, std::move(onPressed))
                          : FormRows::goldButton(buttonTitle, look.buttonSize, this, std::move(onPressed));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  // This stretch and the equal one at the end share the spare height, which centres the block. In
  // the default look, picture, two gaps and button need 100 + 28 + 30 = 158 px, and the line's
  // height comes on top.
  column->addStretch(1);
  column->addWidget(picture, 0, Qt::AlignHCenter);
  column->addWidget(text, 0, Qt::AlignHCenter);
  column->addWidget(button_, 0, Qt::AlignHCenter);
  column->addStretch(1);
}
