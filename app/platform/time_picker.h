// The toolkit's time picker, the one of every form that asks for a time of
// day: hours and minutes in a small modal dialog of the overlay layer, each
// labelled ("小时", "分钟"), with its own texts (or the caller's) and the
// caller's accent colour, in 14 px text. Picking hands the time to the
// caller; cancelling or a click beside it changes nothing.
#pragma once

#include <QColor>
#include <QString>
#include <QTime>
#include <QWidget>
#include <functional>

#include "platform/translations.h"

class QLabel;
class QTimeEdit;

namespace platform {

// The picker's texts; each defaults to its own in the current language.
struct TimePickerTexts {
  QString title = translate(QStringLiteral("请选择时间"));
  QString cancel = translate(QStringLiteral("取消"));
  QString confirm = translate(QStringLiteral("确定"));
  // Shown when the typed time cannot be read.
  QString invalid = translate(QStringLiteral("输入时间不合法"));
  QString hour = translate(QStringLiteral("小时"));
  QString minute = translate(QStringLiteral("分钟"));
};

class TimePicker : public QWidget {
  Q_OBJECT
 public:
  TimePicker(const QTime& initial, const TimePickerTexts& texts, const QColor& accent,
             std::function<void(const QTime&)> onPicked, QWidget* parent = nullptr);

  // Opens the picker on the overlay; nullptr when there is none.
  static TimePicker* open(const QTime& initial, const TimePickerTexts& texts, const QColor& accent,
                          std::function<void(const QTime&)> onPicked);
  // The same with the picker's own texts.
  static TimePicker* open(const QTime& initial, const QColor& accent, std::function<void(const QTime&)> onPicked);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void confirm();

  std::function<void(const QTime&)> onPicked_;
  QTimeEdit* edit_;
  QLabel* error_;
};

}  // namespace platform
