// The toolkit's time picker, the one of every form that asks for a time of
// day: hours and minutes in a small modal dialog of the overlay layer, each
// labelled ("小时", "分钟"), with the caller's texts and accent colour, in
// 14 px text. Picking hands the time to the caller; cancelling or a click
// beside it changes nothing.
#pragma once

#include <QColor>
#include <QString>
#include <QTime>
#include <QWidget>
#include <functional>

class QLabel;
class QTimeEdit;

namespace platform {

struct TimePickerTexts {
  QString title;
  QString cancel;
  QString confirm;
  // Shown when the typed time cannot be read.
  QString invalid;
  QString hour;
  QString minute;
};

class TimePicker : public QWidget {
  Q_OBJECT
 public:
  TimePicker(const QTime& initial, const TimePickerTexts& texts, const QColor& accent,
             std::function<void(const QTime&)> onPicked, QWidget* parent = nullptr);

  // Opens the picker on the overlay; nullptr when there is none.
  static TimePicker* open(const QTime& initial, const TimePickerTexts& texts, const QColor& accent,
                          std::function<void(const QTime&)> onPicked);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void confirm();

  std::function<void(const QTime&)> onPicked_;
  QTimeEdit* edit_;
  QLabel* error_;
};

}  // namespace platform
