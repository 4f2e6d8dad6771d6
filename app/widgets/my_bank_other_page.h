// The details of a bank that is not in the bank list, in the personal
// bank-card dialog: a 20 gap, the label "详细信息" with an info mark (76 x 30,
// taking taps), then a 220 x 150 outlined box (radius 5) with a borderless
// multi-line input of at most 300 characters that scrolls beyond 8 lines.
// The outline is gold while `highlighted`, else the palette's
// "#COLOR_4F535A_B9B9B9".
#pragma once

#include <QWidget>
#include <functional>

class OutlinedBox;
class QPlainTextEdit;

namespace platform {
class TextController;
}

class MyBankOtherPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMaxLength = 300;

  MyBankOtherPage(platform::TextController* controller, bool highlighted, std::function<void()> onDetailTap,
                  std::function<void()> onFieldTap, std::function<void(const QString&)> onChanged,
                  QWidget* parent = nullptr);

  QWidget* detailLabel() const { return detail_; }
  QPlainTextEdit* input() const { return input_; }
  OutlinedBox* box() const { return box_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* detail_;
  OutlinedBox* box_;
  QPlainTextEdit* input_;
  std::function<void()> onDetailTap_;
  std::function<void()> onFieldTap_;
  QString accepted_;
};
