/*
 * Builds the prompt once in the constructor, top to bottom in one column, and from then on changes
 * it only through redraw(). A press goes to the controller, which changes its state and notifies;
 * the watch set at the end of the constructor then calls redraw(), which maps the two state flags
 * to what is visible and enabled. The controller is held by a guarded pointer, tested before each
 * use, because closing removes it before the dialog itself is gone.
 */
#include "dialog/update/update_front/update_front_page.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "platform/get.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/dialog_parts.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {

constexpr int kLogo = 24;
constexpr int kPicture = 100;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 30;
constexpr int kButtonGap = 16;

// The house logo clipped to a circle.
QPixmap roundLogo(qreal ratio) {
  const QPixmap logo = TdPixmaps::load(TdThemeImage::instance().configImage(QStringLiteral("logo_tundra")), ratio);
  // Sized in device pixels and then given the ratio, so the painter below works in logical units:
  // at ratio 1.5 the pixmap is 36 x 36 pixels but is painted as 24 x 24.
  QPixmap round(QSize(kLogo, kLogo) * ratio);
  round.setDevicePixelRatio(ratio);
  // A new pixmap's content is undefined; without this the corners outside the circle would show
  // it.
  round.fill(Qt::transparent);
  QPainter painter(&round);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath circle;
  circle.addEllipse(QRectF(0, 0, kLogo, kLogo));
  painter.setClipPath(circle);
  painter.drawPixmap(QRect(0, 0, kLogo, kLogo), logo);
  return round;
}

}  // namespace

UpdateFrontPage::UpdateFrontPage(bool force, QString versionName, QString url, QWidget* parent)
    : DialogFrame(QStringLiteral("updateFrontDialog"), parent),
      force_(force),
      versionName_(std::move(versionName)),
      url_(std::move(url)),
      logic_(&platform::Get::put<UpdateFrontLogic>()) {
  const TdColorConfig colors;
  setFixedSize(kWidth, kHeight);

  auto* head = new BaseDialogTitleBar(QStringLiteral("发现新版本"), [this] {
    if (logic_) logic_->getCancelUpdate(this);
  }, this);
  head->setObjectName(QStringLiteral("updateFrontHead"));
  // The logo and title are found by object name, and a head without one of them is left as it is.
  if (auto* logo = head->findChild<QLabel*>(QStringLiteral("dialogLogo"))) logo->setPixmap(roundLogo(devicePixelRatioF()));
  if (auto* title = head->findChild<QLabel*>(QStringLiteral("dialogTitle"))) {
    title->setFont(TdFonts::font(16, QFont::ExtraBold));
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, TdFixedColors::textOnDark());
    title->setPalette(palette);
  }
  // Hidden rather than left out, so closeButton() still returns it in a forced prompt and redraw()
  // needs no special case.
  head->closeButton()->setVisible(!force_);
  column()->addWidget(head);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("updateFrontPicture"));
  picture->setFixedSize(kPicture, kPicture);
  picture->setAlignment(Qt::AlignCenter);
  picture->setPixmap(
      TdPixmaps::load(TdThemeImage::instance().configImage(QStringLiteral("update_back")), devicePixelRatioF()));
  column()->addSpacing(30);
  column()->addWidget(picture, 0, Qt::AlignHCenter);
  column()->addSpacing(24);

  // Reads the member, since the parameter has been moved from by now. The version stands between
  // the two halves without a space: "2.1.0" gives "…最新版本2.1.0使用".
  message_ =
      DialogParts::message(QStringLiteral("发现版本可更新，推荐下载最新版本") + versionName_ + QStringLiteral("使用"),
                           14, colors.COLOR_EEEEEE_222222, Qt::AlignCenter, this);
  message_->setObjectName(QStringLiteral("updateFrontMessage"));
  message_->setContentsMargins(16, 0, 16, 0);
  column()->addWidget(message_);

  failure_ = DialogParts::message(QStringLiteral("更新程序无法启动，请稍后重试"), 12, TdFixedColors::rise(),
                                  Qt::AlignCenter, this);
  failure_->setObjectName(QStringLiteral("updateFrontFailure"));
  column()->addSpacing(6);
  column()->addWidget(failure_);
  // Takes up the free height. A hidden failure line has no place in the layout, so when it appears
  // this stretch shrinks by its height and the buttons below stay put.
  column()->addStretch(1);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // Together with the stretch at the other end this centres the buttons, whether the row is 80 +
  // 16 + 80 = 176 wide or, when forced, a single 80.
  row->addStretch(1);
  if (!force_) {
    // Built directly: this dialog's texts are shown as written, not
    // retitled on a language switch.
    later_ = new YouButtonPage({.onPressed =
                                    [this] {
                                      if (logic_) logic_->getCancelUpdate(this);
                                    },
                                .background = colors.HASH_COLOR_34393F_AAADB3,
                                .width = kButtonWidth,
                                .height = kButtonHeight,
                                .radius = 2,
                                .title = QStringLiteral("不再提醒"),
                                .textColor = TdFixedColors::textOnDark()},
                               this);
    later_->setObjectName(QStringLiteral("updateFrontLater"));
    row->addWidget(later_);
    row->addSpacing(kButtonGap);
  }
  update_ = new YouButtonPage({.onPressed =
                                   [this] {
                                     if (logic_) logic_->goToUpdate();
                                   },
                               .background = TdFixedColors::accent(),
                               .width = kButtonWidth,
                               .height = kButtonHeight,
                               .radius = 2,
                               .title = QStringLiteral("立即更新"),
                               .textColor = TdFixedColors::textOnAccent()},
                              this);
  update_->setObjectName(QStringLiteral("updateFrontUpdate"));
  row->addWidget(update_);
  row->addStretch(1);
  column()->addLayout(row);
  column()->addSpacing(30);

  if (logic_) logic_->watch(this, {}, [this] { redraw(); });
  // Brings the widgets in line with the state at once, without waiting for a first notification;
  // the failure line is hidden here.
  redraw();
}

UpdateFrontPage::~UpdateFrontPage() {
  // Covers a dialog taken down by other means than getCancelUpdate, which removes the controller
  // itself.
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

QAbstractButton* UpdateFrontPage::closeButton() const {
  // The name must match the one given to the head in the constructor; otherwise the result is
  // null, which redraw() tolerates.
  auto* head = findChild<BaseDialogTitleBar*>(QStringLiteral("updateFrontHead"));
  return head ? head->closeButton() : nullptr;
}

void UpdateFrontPage::redraw() {
  // Without a controller the default state applies: no failure line, buttons enabled. After a
  // failed start the line shows and the buttons stay enabled; after a successful one the line is
  // hidden and they are disabled.
  const UpdateFrontState state = logic_ ? logic_->state() : UpdateFrontState{};
  failure_->setVisible(state.startFailed);
  // One press starts the updater; the ending application offers nothing
  // more.
  update_->setEnabled(!state.started);
  if (later_) later_->setEnabled(!state.started);
  if (QAbstractButton* close = closeButton()) close->setEnabled(!state.started);
}
