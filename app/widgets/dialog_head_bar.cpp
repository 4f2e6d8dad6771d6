/*
 * Lays out the dialogs' head bar as one row and paints its background. The logo and title are
 * labels that can be changed later, while the close button is a small painted class of its own
 * whose click is passed to the owner's callback. The bar closes nothing itself; what a click does
 * is up to that callback.
 */
#include "widgets/dialog_head_bar.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {

constexpr int kLeftGap = 10;
constexpr int kLogoBox = 24;
constexpr int kLogoGap = 8;
constexpr int kTitleSize = 16;
constexpr int kCloseGlyph = 16;

// The close glyph centred in a square as high as the bar.
class CloseButton : public QAbstractButton {
 public:
  CloseButton(QColor color, QWidget* parent) : QAbstractButton(parent), color_(color) {
    setObjectName(QStringLiteral("dialogCloseButton"));
    // The click area is the full 38 x 38 square, larger than the visible 16 px glyph, which sits
    // at (38 - 16) / 2 = 11 px from each edge.
    setFixedSize(DialogHeadBar::kHeight, DialogHeadBar::kHeight);
    setCursor(Qt::PointingHandCursor);
    // Without a focus policy a click or the Tab key does not move the keyboard focus here, so an
    // input field in the dialog keeps it.
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The glyph is tinted at paint time for the current pixel ratio, so it follows a move to a
    // screen with another scale.
    const QPixmap glyph = TdPixmaps::tinted(TdThemeImage::instance().configImage(QStringLiteral("dialog_icon_close")),
                                            color_, devicePixelRatioF());
    painter.drawPixmap(QRect((width() - kCloseGlyph) / 2, (height() - kCloseGlyph) / 2, kCloseGlyph, kCloseGlyph),
                       glyph);
  }

 private:
  QColor color_;
};

}  // namespace

DialogHeadBar::DialogHeadBar(const QString& title, const QColor& titleColor, std::function<void()> onClose,
                             QWidget* parent)
    : QWidget(parent), title_(new QLabel(title, this)), onClose_(std::move(onClose)) {
  const TdColorConfig colors;
  setFixedHeight(kHeight);
  // Fixed vertically, the bar takes no extra height from a dialog's column; its width may still
  // grow with the dialog.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  auto* logo = logo_ = new QLabel(this);
  logo->setObjectName(QStringLiteral("dialogLogo"));
  logo->setFixedSize(kLogoBox, kLogoBox);
  logo->setAlignment(Qt::AlignCenter);
  logo->setPixmap(
      TdPixmaps::load(TdThemeImage::instance().configImage(QStringLiteral("my_logo")), devicePixelRatioF()));

  title_->setObjectName(QStringLiteral("dialogTitle"));
  title_->setFont(TdFonts::font(kTitleSize, QFont::Bold));
  // The palette is copied, changed in one role and set back, which leaves the label's other
  // colours alone. WindowText is the role a QLabel draws its text with.
  QPalette titlePalette = title_->palette();
  titlePalette.setColor(QPalette::WindowText, titleColor);
  title_->setPalette(titlePalette);

  close_ = new CloseButton(colors.COLOR_A1ADBA_818B95, this);
  connect(close_, &QAbstractButton::clicked, this, [this] {
    // An empty callback is allowed and makes the button do nothing.
    if (onClose_) onClose_();
  });

  auto* row = new QHBoxLayout(this);
  // Only the left side has a margin: the close button reaches the right edge, its glyph already
  // having space around it.
  row->setContentsMargins(kLeftGap, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(logo);
  row->addSpacing(kLogoGap);
  row->addWidget(title_);
  // The stretch pushes the close button to the right end however short the title is.
  row->addStretch(1);
  row->addWidget(close_);
}

void DialogHeadBar::setTitle(const QString& title) { title_->setText(title); }

QString DialogHeadBar::title() const { return title_->text(); }

void DialogHeadBar::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), TdColorConfig().COLOR_2A2E34_F7F9FB); }

// Replaces only the pixmap; the 24 x 24 box and its centring stay, so the title does not shift.
void DialogHeadBar::useHouseLogo() {
  logo_->setPixmap(
      TdPixmaps::load(TdThemeImage::instance().configImage(QStringLiteral("logo_tundra")), devicePixelRatioF()));
}
