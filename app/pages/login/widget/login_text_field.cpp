/*
 * Wraps a QLineEdit and a small icon button in a fixed-size row and paints the underline itself.
 * Typed text travels through the bound controller, while focus travels through the options'
 * FocusNode: requests come in as a signal, and the edit's focus events go back out through
 * eventFilter. refreshIcon works out the icon's kind from focus and password state, and the click
 * handler acts on the kind it last stored. Whatever changes one of those inputs therefore has to
 * call refreshIcon again.
 */
#include "pages/login/widget/login_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "common/color/fixed_colors.h"
#include "common/image/td_theme_image.h"
#include "common/tool/field_money_format.h"
#include "common/tool/text_input_formatting.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {
constexpr int kIconSize = 10;

QString image(const char* name) { return TdThemeImage::instance().configImage(QString::fromLatin1(name)); }
}  // namespace

TdLoginTextField::TdLoginTextField(TextController* controller, const QString& hint, bool password, Options options,
                                   QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      password_(password),
      options_(std::move(options)),
      edit_(new QLineEdit(this)),
      icon_(new QToolButton(this)) {
  setFixedSize(kWidth, kHeight);
  edit_->setObjectName(QStringLiteral("loginField"));
  edit_->setFrame(false);
  edit_->setFont(TdFonts::font(14));
  edit_->setPlaceholderText(hint);
  edit_->setReadOnly(!options_.enable);
  // A field that can't be edited takes no focus, nor shows the focus underline
  // when the window comes back to the front.
  if (!options_.enable) edit_->setFocusPolicy(Qt::NoFocus);
  edit_->setContextMenuPolicy(Qt::NoContextMenu);
  edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Text, TdLoginColors::of(TdLoginColors::kText));
  palette.setColor(QPalette::PlaceholderText, TdLoginColors::of(TdLoginColors::kHint));
  edit_->setPalette(palette);
  edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                           .arg(TdLoginColors::of(TdLoginColors::kText).name()));
  if (password_) edit_->setEchoMode(options_.isPasswordSee ? QLineEdit::Password : QLineEdit::Normal);
  if (password_) edit_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
  TextInputFormatting::install(edit_, {std::make_shared<RegexFormatter>()});
  edit_->installEventFilter(this);

  icon_->setAutoRaise(true);
  icon_->setCursor(Qt::PointingHandCursor);
  // Tab must not land on the icon: if it took the focus, the edit's focus-out would turn "clear"
  // into another kind before the icon could act.
  icon_->setFocusPolicy(Qt::NoFocus);
  icon_->setIconSize(QSize(kIconSize, kIconSize));
  icon_->setFixedSize(16, 16);
  icon_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));

  auto* row = new QHBoxLayout(this);
  // The 2 px at the bottom keep the row's controls above the 1.5 px underline.
  row->setContentsMargins(0, 0, 0, 2);
  row->setSpacing(4);
  // The edit takes all the width left over. With the 16 px icon and the 4 px gap it gets 220 - 16
  // - 4 = 200; a hidden icon leaves the layout, so the edit then gets the full 220.
  row->addWidget(edit_, 1);
  row->addWidget(icon_, 0, Qt::AlignVCenter);
  if (options_.trailing) {
    options_.trailing->setParent(this);
    row->addWidget(options_.trailing, 0, Qt::AlignVCenter);
  }

  // Field and controller follow each other (text and selection).
  if (controller_) controller_->bind(edit_);
  connect(edit_, &QLineEdit::textChanged, this, [this] { refreshIcon(); });
  connect(edit_, &QLineEdit::returnPressed, this, [this] {
    if (options_.onSubmit) options_.onSubmit();
  });
  // The click is judged by the stored kind, so it does what the icon on show promises. An eye
  // without an onPasswordSee callback does nothing.
  connect(icon_, &QToolButton::clicked, this, [this] {
    if (iconKind_ == QLatin1String("clear")) {
      edit_->clear();
    } else if (iconKind_ == QLatin1String("eye") && options_.onPasswordSee) {
      options_.onPasswordSee();
    }
  });
  if (options_.focusNode) {
    // With edit_ as the context object, the connection ends with the edit or the node, whichever
    // goes first.
    connect(options_.focusNode, &FocusNode::focusRequested, edit_, [this] { edit_->setFocus(Qt::OtherFocusReason); });
  }
  refreshIcon();
}

// Repaints only on a real change, so callers may repeat the same value freely.
void TdLoginTextField::setError(bool error) {
  if (options_.isError == error) return;
  options_.isError = error;
  update();
}

void TdLoginTextField::setObscured(bool obscured) {
  options_.isPasswordSee = obscured;
  if (password_) edit_->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
  refreshIcon();
}

QString TdLoginTextField::iconKind() const { return iconKind_; }

// The clear icon outranks the eye: a password field with needDeleteIcon shows "clear" while
// focused and "eye" otherwise. Without a focusNode there is no clear icon, whatever needDeleteIcon
// says.
void TdLoginTextField::refreshIcon() {
  const bool focused = options_.focusNode ? options_.focusNode->hasFocus() : edit_->hasFocus();
  const QColor tint = TdLoginColors::of(TdLoginColors::kFieldIcon);
  QString kind;
  QString asset;
  if (options_.needDeleteIcon && options_.focusNode && focused) {
    kind = QStringLiteral("clear");
    asset = image("input_icon_close");
  } else if (password_) {
    kind = QStringLiteral("eye");
    asset = options_.isPasswordSee ? image("input_icon_notshow@2x") : image("input_icon_show@2x");
  }
  iconKind_ = kind;
  icon_->setVisible(!kind.isEmpty());
  if (!kind.isEmpty()) icon_->setIcon(QIcon(TdPixmaps::tinted(asset, tint, devicePixelRatioF())));
  // The underline's colour depends on the focus too, so the field itself is repainted along with
  // the icon.
  update();
}

bool TdLoginTextField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    const bool focused = event->type() == QEvent::FocusIn;
    // The node is told first, because refreshIcon reads the focus from it when there is one.
    if (options_.focusNode) options_.focusNode->setHasFocus(focused);
    refreshIcon();
  }
  return QWidget::eventFilter(watched, event);
}

void TdLoginTextField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QRgb colour = TdLoginColors::kUnderline;
  // Focus wins over error: a field in error turns red only once the focus has left it.
  if (edit_->hasFocus()) colour = TdLoginColors::kUnderlineFocused;
  else if (options_.isError) colour = TdLoginColors::kUnderlineError;
  // The underline's top corners are rounded, radius 4 over its 1 px height.
  QPainterPath line;
  line.addRoundedRect(QRectF(0, height() - 1.5, width(), 1.5), 0.75, 0.75);
  painter.fillPath(line, TdLoginColors::of(colour));
}
