#include "pages/splash/splash_page.h"

#include <QPainter>

#include "common/color/fixed_colors.h"
#include "common/image/td_theme_image.h"
#include "platform/get.h"

SplashPage::SplashPage() : logic_(platform::Get::put<SplashLogic>()) {
  setObjectName(QStringLiteral("splashPage"));
  background_.load(TdThemeImage::resourcePath(TdThemeImage::instance().configImage(QStringLiteral("splash_bg"))));
  // Redraws whenever the controller announces an update (the bar moved).
  logic_.watch(this, {}, [this] { update(); });
}

void SplashPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!background_.isNull()) {
    // Scaled to cover the page, centred, the overflow cut off.
    const QSize size = background_.size().scaled(this->size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, background_);
  }
  const QRect track(0, height() - kBarHeight, width(), kBarHeight);
  p.fillRect(track, TdFixedColors::of(TdFixedColors::kSplashTrack));
  const int fill = logic_.state().progress * kBarFullWidth / 100;
  p.fillRect(QRect(0, track.top(), fill, kBarHeight), TdFixedColors::of(TdFixedColors::kSplashBar));
}
