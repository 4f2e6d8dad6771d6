#include "platform/date_range_picker.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "platform/overlay.h"
#include "platform/translations.h"

namespace platform {

namespace {

// The frame's own colours: the dark dialog ground, its text, the grey of
// days that cannot be picked, the quiet button and the text on the accent.
// They are the dark palette's values, spelled here because platform/ lies
// below common/ and cannot take the palette.
constexpr QRgb kGround = 0xFF1E1F22;
constexpr QRgb kText = 0xFFEEEEEE;
constexpr QRgb kMuted = 0xFF67737D;
constexpr QRgb kQuiet = 0xFF34393F;
constexpr QRgb kOnAccent = 0xFF111111;

QString hex(QRgb rgb) { return QColor::fromRgba(rgb).name(); }

QString buttonStyle(QRgb ground, QRgb text) {
  return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 3px; }")
      .arg(hex(ground), hex(text));
}

}  // namespace

QDate firstPickableDate(const QDate& today) { return QDate(today.year() - 1, today.month(), 1); }

DateRangePickerOptions pastYearOptions(const DateRange& initial) {
  const QDate today = QDate::currentDate();
  return {.firstDate = firstPickableDate(today),
          .lastDate = today,
          .initial = initial,
          .locale = QLocale(Translations::instance().localeName())};
}

DateRangePicker::DateRangePicker(DateRangePickerOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setObjectName(QStringLiteral("dateRangePicker"));
  setFixedSize(kWidth, kHeight);
  // Every text of the picker (title, calendar, buttons) at 14 px.
  QFont textFont = font();
  textFont.setPixelSize(kTextPx);
  setFont(textFont);
  start_ = options_.initial.start;
  end_ = options_.initial.end;

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);

  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("dateRangeTitle"));
  title_->setAlignment(Qt::AlignCenter);
  column->addWidget(title_);

  calendar_ = new QCalendarWidget(this);
  calendar_->setLocale(options_.locale);
  calendar_->setMinimumDate(options_.firstDate);
  calendar_->setMaximumDate(options_.lastDate);
  calendar_->setGridVisible(false);
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar_->setFirstDayOfWeek(Qt::Sunday);
  QTextCharFormat plain;
  plain.setForeground(QColor::fromRgba(kText));
  for (int day = Qt::Monday; day <= Qt::Sunday; ++day) calendar_->setWeekdayTextFormat(Qt::DayOfWeek(day), plain);
  QTextCharFormat header;
  header.setForeground(QColor::fromRgba(kMuted));
  header.setBackground(QColor::fromRgba(kGround));
  calendar_->setHeaderTextFormat(header);
  // The month bar and the picked days in the accent colour, the days on the
  // frame's ground.
  QPalette palette = calendar_->palette();
  palette.setColor(QPalette::Highlight, QColor::fromRgba(kAccent));
  palette.setColor(QPalette::HighlightedText, QColor::fromRgba(kOnAccent));
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::AlternateBase, QPalette::Window})
    palette.setColor(role, QColor::fromRgba(kGround));
  // The calendar draws the neighbouring months' days in the disabled text
  // colour whatever their own format says: grey them like the days that
  // cannot be picked rather than leave them as bright as this month's.
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor::fromRgba(kMuted));
  calendar_->setPalette(palette);
  // The calendar's own selection (the last day clicked) starts on the range's end.
  if (start_.isValid()) calendar_->setSelectedDate(range().end);
  connect(calendar_, &QCalendarWidget::clicked, this, &DateRangePicker::pick);
  connect(calendar_, &QCalendarWidget::currentPageChanged, this, [this] { showRange(); });
  column->addWidget(calendar_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(16);
  buttons->addStretch();
  cancel_ = new QPushButton(this);
  cancel_->setObjectName(QStringLiteral("dateRangeCancel"));
  cancel_->setFixedSize(80, 30);
  cancel_->setStyleSheet(buttonStyle(kQuiet, kText));
  connect(cancel_, &QPushButton::clicked, this, &DateRangePicker::cancelled);
  confirm_ = new QPushButton(this);
  confirm_->setObjectName(QStringLiteral("dateRangeConfirm"));
  confirm_->setFixedSize(80, 30);
  confirm_->setStyleSheet(buttonStyle(kAccent, kOnAccent));
  connect(confirm_, &QPushButton::clicked, this, [this] { emit confirmed(range()); });
  buttons->addWidget(cancel_);
  buttons->addWidget(confirm_);
  buttons->addStretch();
  column->addLayout(buttons);

  retranslate();
  showRange();
}

DateRangePicker* DateRangePicker::open(DateRangePickerOptions options, std::function<void(const DateRange&)> onPicked) {
  Overlay* overlay = Overlay::instance();
  if (!overlay) return nullptr;
  auto* picker = new DateRangePicker(std::move(options));
  connect(picker, &DateRangePicker::cancelled, overlay, [overlay, picker] { overlay->closeDialog(picker); });
  connect(picker, &DateRangePicker::confirmed, overlay,
          [overlay, picker, onPicked = std::move(onPicked)](const DateRange& range) {
            overlay->closeDialog(picker);
            if (onPicked) onPicked(range);
          });
  overlay->showDialog(picker);
  return picker;
}

DateRange DateRangePicker::range() const { return {start_, end_.isValid() ? end_ : start_}; }

void DateRangePicker::pick(const QDate& date) {
  // A click after a whole range starts a new one, as does a click before the
  // start; otherwise it ends the range begun.
  if (!start_.isValid() || end_.isValid() || date < start_) {
    start_ = date;
    end_ = QDate();
  } else {
    end_ = date;
  }
  showRange();
}

void DateRangePicker::showRange() {
  const DateRange shown = range();
  const QString format = QStringLiteral("yyyy-MM-dd");
  title_->setText(shown.start.isValid()
                      ? shown.start.toString(format) + QStringLiteral(" ~ ") + shown.end.toString(format)
                      : QString());
  calendar_->setDateTextFormat(QDate(), QTextCharFormat());
  // Days of the shown page (and its neighbours' days on it) that cannot be
  // picked are greyed.
  QTextCharFormat unpickable;
  unpickable.setForeground(QColor::fromRgba(kMuted));
  const QDate page(calendar_->yearShown(), calendar_->monthShown(), 1);
  for (QDate day = page.addDays(-7); day <= page.addMonths(1).addDays(14); day = day.addDays(1))
    if (day < options_.firstDate || day > options_.lastDate) calendar_->setDateTextFormat(day, unpickable);
  QTextCharFormat inRange;
  inRange.setBackground(QColor::fromRgba(kAccent));
  inRange.setForeground(QColor::fromRgba(kOnAccent));
  if (!shown.start.isValid()) return;
  for (QDate day = shown.start; day <= shown.end; day = day.addDays(1)) calendar_->setDateTextFormat(day, inRange);
}

void DateRangePicker::retranslate() {
  cancel_->setText(translate(QStringLiteral("取消")));
  confirm_->setText(translate(QStringLiteral("确定")));
}

void DateRangePicker::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void DateRangePicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(kGround));
  painter.drawRoundedRect(rect(), 4, 4);
}

}  // namespace platform
