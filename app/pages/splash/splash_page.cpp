/*
 * Paints the splash picture, the failure line and the progress bar from the controller's state,
 * and lays out the two buttons by hand. An update announced by the controller sets the buttons'
 * visibility and asks for a repaint. Painting reads the progress and the failed steps afresh, so
 * the page keeps no copy of them that could go stale. The failure line is placed from the retry
 * button's geometry, which resizeEvent sets.
 */
#include "pages/splash/splash_page.h"

#include <QEvent>
#include <algorithm>
#include <QPainter>

#include "common/color/fixed_colors.h"
#include "common/image/td_theme_image.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "platform/window_frame.h"
#include "widgets/td_fonts.h"
#include "widgets/you_button_page.h"

namespace {

// The failure line and the two buttons sit above the bar, centred.
constexpr int kButtonWidth = 80;
constexpr int kButtonGap = 16;
constexpr int kButtonsBottomGap = 24;
constexpr int kMessageGap = 10;
constexpr int kMessageSize = 13;
constexpr int kMessageLines = 2;
constexpr int kMessageSide = 20;

// The literals are translation keys in UTF-8, so they go through fromUtf8 and translate; a step
// without a case gives an empty sentence.
const char* failureKey(StartupStep step) {
  switch (step) {
    case StartupStep::ServicesConfig: return "服务器配置加载失败。";
    case StartupStep::StockList: return "股票列表加载失败。";
    case StartupStep::Markets: return "股票市场加载失败。";
    case StartupStep::Rates: return "汇率加载失败。";
    case StartupStep::AccountOptions: return "开户选项加载失败。";
  }
  return "";
}

}  // namespace

SplashPage::SplashPage() : logic_(platform::Get::put<SplashLogic>()) {
  setObjectName(QStringLiteral("splashPage"));
  background_.load(TdThemeImage::resourcePath(TdThemeImage::instance().configImage(QStringLiteral("splash_bg"))));
  retry_ = new YouButtonPage({.onPressed = [this] { logic_.retry(); },
                              .background = TdFixedColors::buttonGold(),
                              .width = kButtonWidth,
                              .textColor = TdFixedColors::textOnButtonGold()},
                             this);
  retry_->setObjectName(QStringLiteral("splashRetry"));
  quit_ = new YouButtonPage({.onPressed = [] { platform::WindowFrame::instance().close(); },
                             .background = TdFixedColors::of(TdFixedColors::kNone),
                             .width = kButtonWidth,
                             .textColor = TdFixedColors::textOnDark(),
                             .border = true},
                            this);
  quit_->setObjectName(QStringLiteral("splashQuit"));
  // Titles the buttons and hides them while nothing has failed; without this they would show,
  // untitled, until the first update.
  showFailure();
  // Redraws whenever the controller announces an update (the bar moved, a
  // request failed or is asked again).
  logic_.watch(this, {}, [this] {
    showFailure();
    update();
  });
}

QString SplashPage::failureText() const {
  // Sorting a copy leaves the state's order of failure alone: Rates failing before StockList still
  // names the stock list first.
  QList<StartupStep> failed = logic_.state().failedSteps;
  std::sort(failed.begin(), failed.end());
  QStringList sentences;
  for (StartupStep step : failed) sentences << translate(QString::fromUtf8(failureKey(step)));
  return sentences.join(QLatin1Char(' '));
}

void SplashPage::showFailure() {
  // The titles are set again on each call because changeEvent relies on this method to bring them
  // into a new language.
  retry_->setTitle(translate(QStringLiteral("重试")));
  quit_->setTitle(translate(QStringLiteral("退出")));
  const bool failed = !logic_.state().failedSteps.isEmpty();
  retry_->setVisible(failed);
  quit_->setVisible(failed);
}

QRect SplashPage::failureRect() const {
  const int lineHeight = QFontMetrics(TdFonts::font(kMessageSize)).height();
  const int bottom = retry_->geometry().top() - kMessageGap;
  return QRect(kMessageSide, bottom - kMessageLines * lineHeight, width() - 2 * kMessageSide,
               kMessageLines * lineHeight);
}

void SplashPage::resizeEvent(QResizeEvent*) {
  const QSize button = retry_->sizeHint();
  const int top = height() - kBarHeight - kButtonsBottomGap - button.height();
  // Centres the pair with its gap: a 620 px page and 80 px buttons give left = (620 - 160 - 16) /
  // 2 = 222, and the quit button starts at 318.
  const int left = (width() - 2 * button.width() - kButtonGap) / 2;
  retry_->setGeometry(QRect(QPoint(left, top), button));
  quit_->setGeometry(QRect(QPoint(left + button.width() + kButtonGap, top), button));
}

void SplashPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) showFailure();
  QWidget::changeEvent(event);
}

void SplashPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!background_.isNull()) {
    // Scaled to cover the page, centred, the overflow cut off.
    const QSize size = background_.size().scaled(this->size(), Qt::KeepAspectRatioByExpanding);
    // The offsets turn negative where the picture overflows: 800 x 600 on a 620 x 400 page scales
    // to 620 x 465 and starts at y = -32.
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, background_);
  }
  const QString failure = failureText();
  if (!failure.isEmpty()) {
    p.setFont(TdFonts::font(kMessageSize));
    p.setPen(TdFixedColors::textOnDark());
    p.drawText(failureRect(), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, failure);
  }
  const QRect track(0, height() - kBarHeight, width(), kBarHeight);
  p.fillRect(track, TdFixedColors::of(TdFixedColors::kSplashTrack));
  // Multiplied before the integer division, which would otherwise give 0 below 100 per cent: 55
  // gives 341 px. The fill is painted after the track, which would cover it.
  const int fill = logic_.state().progress * kBarFullWidth / 100;
  p.fillRect(QRect(0, track.top(), fill, kBarHeight), TdFixedColors::of(TdFixedColors::kSplashBar));
}
