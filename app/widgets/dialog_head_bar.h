// The head bar of the application's dialogs: 38 px high on the panel colour,
// holding from the left a 10 px gap, the logo in a 24 x 24 box, an 8 px gap,
// the title (16 px, bold), free space and a close button (a 16 px close
// glyph) whose press runs the close callback.
//
// BaseDialogTitleBar and MyAlertHeadPage are its two title colours.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;

class DialogHeadBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 38;

  // For the owner's retranslation.
  void setTitle(const QString& title);
  QString title() const;

  QAbstractButton* closeButton() const { return close_; }

  // Shows the house's logo in place of the application's (the fund and
  // account dialogs).
  void useHouseLogo();

 protected:
  DialogHeadBar(const QString& title, const QColor& titleColor, std::function<void()> onClose, QWidget* parent);
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* logo_;
  QLabel* title_;
  QAbstractButton* close_;
  std::function<void()> onClose_;
};
