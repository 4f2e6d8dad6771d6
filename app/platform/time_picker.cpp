/*
 * Builds a small dialog for choosing an hour and minute, shows it on the overlay and hands the
 * result to a callback. The static open() functions need an existing overlay; the constructor then
 * lays out the editor, a hidden error line and two buttons. Cancel only closes the dialog, while
 * confirm() checks the input first and either shows the error or closes and reports the time.
 */
#include "platform/time_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "platform/overlay.h"

namespace platform {

namespace {
constexpr int kWidth = 260;
constexpr int kMargin = 16;
constexpr int kTextPx = 14;
constexpr int kEditWidth = 120;
// Between the hour's label and the minute's, under the colon.
constexpr int kUnitGap = 12;

QPushButton* flatButton(const QString& text, const QColor& color, const char* objectName, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  // name() gives the colour as #rrggbb, so any alpha in the accent is dropped.
  button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 12px; }").arg(color.name()));
  return button;
}
}  // namespace

TimePicker::TimePicker(const QTime& initial, const TimePickerTexts& texts, const QColor& accent,
                       std::function<void(const QTime&)> onPicked, QWidget* parent)
    : QWidget(parent), onPicked_(std::move(onPicked)) {
  setObjectName(QStringLiteral("timePicker"));
  setFixedWidth(kWidth);
  QFont text = font();
  text.setPixelSize(kTextPx);
  setFont(text);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kMargin, kMargin, kMargin, kMargin / 2);
  column->setSpacing(10);

  auto* title = new QLabel(texts.title, this);
  title->setObjectName(QStringLiteral("timePickerTitle"));
  column->addWidget(title);

  // An invalid initial time, such as a default QTime, starts the editor at 00:00.
  edit_ = new QTimeEdit(initial.isValid() ? initial : QTime(0, 0), this);
  edit_->setObjectName(QStringLiteral("timePickerEdit"));
  edit_->setDisplayFormat(QStringLiteral("HH:mm"));
  // Stepping past an end goes round: hour 23 steps up to 00.
  edit_->setWrapping(true);
  edit_->setAlignment(Qt::AlignCenter);
  edit_->setFixedWidth(kEditWidth);
  column->addWidget(edit_, 0, Qt::AlignHCenter);
  // The hour's label under the hours, the minute's under the minutes.
  auto* hour = new QLabel(texts.hour, this);
  hour->setObjectName(QStringLiteral("timePickerHour"));
  hour->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* minute = new QLabel(texts.minute, this);
  minute->setObjectName(QStringLiteral("timePickerMinute"));
  minute->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  auto* units = new QHBoxLayout;
  units->setSpacing(kUnitGap);
  // Equal stretch keeps the gap centred under the editor: 260 less two margins of 16 leaves 228,
  // so each label gets 108 and the gap spans 124 to 136, around the middle at 130.
  units->addWidget(hour, 1);
  units->addWidget(minute, 1);
  column->addLayout(units);

  error_ = new QLabel(texts.invalid, this);
  error_->setObjectName(QStringLiteral("timePickerError"));
  error_->setStyleSheet(QStringLiteral("color: #E5484D;"));
  error_->hide();
  column->addWidget(error_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  QPushButton* cancel = flatButton(texts.cancel, accent, "timePickerCancel", this);
  QPushButton* ok = flatButton(texts.confirm, accent, "timePickerConfirm", this);
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  column->addLayout(buttons);

  connect(cancel, &QPushButton::clicked, this, [this] {
    if (auto* overlay = Overlay::instance()) overlay->closeDialog(this);
  });
  connect(ok, &QPushButton::clicked, this, &TimePicker::confirm);
  // Child widgets inherit the palette, so the editor's selected section takes the accent as well.
  QPalette colors = palette();
  colors.setColor(QPalette::Highlight, accent);
  setPalette(colors);
}

TimePicker* TimePicker::open(const QTime& initial, const TimePickerTexts& texts, const QColor& accent,
                             std::function<void(const QTime&)> onPicked) {
  Overlay* overlay = Overlay::instance();
  // Without an overlay no picker is made and the callback never runs.
  if (!overlay) return nullptr;
  auto* picker = new TimePicker(initial, texts, accent, std::move(onPicked));
  overlay->showDialog(picker);
  return picker;
}

TimePicker* TimePicker::open(const QTime& initial, const QColor& accent, std::function<void(const QTime&)> onPicked) {
  return open(initial, TimePickerTexts{}, accent, std::move(onPicked));
}

void TimePicker::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), palette().color(QPalette::Window)); }

void TimePicker::confirm() {
  // Unacceptable input keeps the dialog open and the callback uncalled, so the user can correct
  // it.
  if (!edit_->hasAcceptableInput()) {
    error_->show();
    return;
  }
  // Time and callback are copied to locals before closing, so nothing after closeDialog() reads a
  // member of a picker that may be going away. The callback runs last and can open another dialog
  // itself.
  const QTime picked = edit_->time();
  const auto onPicked = onPicked_;
  if (auto* overlay = Overlay::instance()) overlay->closeDialog(this);
  if (onPicked) onPicked(picked);
}

}  // namespace platform
