// The view that the four option order dialogs share: 600 px wide on the
// dialog background, a head bar with the title, rows of two labelled halves,
// the notional and price fields, the way button with its pick list, the
// average-price window with its time picker, the rows that only one way
// shows, and "取消" and "确定" at the foot.
//
// The widgets are built once; every update of the controller refreshes
// their texts and which rows show, so a field keeps its focus while the
// figures around it change.
#pragma once

#include <QList>
#include <QPointer>
#include <functional>
#include <initializer_list>

#include "pages/trade/option/option_order/option_controls.h"
#include "pages/trade/option/option_order/option_order_logic.h"
#include "widgets/dialog_frame.h"

class MyAlertHeadPage;
class QLabel;
class QLineEdit;
class QVBoxLayout;

class OptionOrderDialog : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 600;

 protected:
  OptionOrderDialog(const QString& objectName, const char* titleKey, OptionOrderLogic& logic, QWidget* parent);

  OptionOrderLogic& orderLogic() const { return logic_; }

  // A value in the normal colour, or in the highlight colour.
  QLabel* value(const char* objectName, bool highlighted = false);
  // A value that shows `text` as it comes.
  QLabel* value(const char* objectName, const QString& text);
  // A value that is the translation of `key`, now and after every switch.
  QLabel* translatedValue(const char* objectName, const char* key);
  // An information or help mark whose tooltip is the translation of
  // `tooltipKey` (or the text itself where the key has none).
  QLabel* tipMark(const char* objectName, const char* tooltipKey);
  // Half a row: the translated label, then `widgets` side by side.
  QWidget* half(const char* labelKey, std::initializer_list<QWidget*> widgets);
  // A row of two halves (or one) added to the form.
  QWidget* addRow(QWidget* left, QWidget* right = nullptr);

  // The notional field, bound to the state's notional: digits only (what it
  // groups by thousands is taken out again as it is typed), 20 digits at
  // most. `onEdited` gets the digits of every edit.
  QLineEdit* notionalField(const char* objectName, const char* hintKey, std::function<void(const QString&)> onEdited);
  // The price field, bound to the state's price: digits and a point with at
  // most 2 decimals, 20 characters at most. `onEdited` runs after each edit.
  QLineEdit* priceField(std::function<void()> onEdited = {});
  // The drop-down button of the ways.
  OptionDropButton* wayButton();
  // The average-price window: start, a dash and end; each opens the time
  // picker for its end of the window.
  QWidget* windowBox();
  // A drop-down button of `width` (text and an open-list arrow).
  OptionDropButton* dropButton(const char* objectName, int width, std::function<void()> onPressed);

  // The rows each way shows (nullptr: none).
  void setWayRows(QWidget* limit, QWidget* average, QWidget* market);
  // Adds the buttons, then refreshes whenever the controller updates.
  void finish(std::function<void()> onConfirm);

  // Brings every text and row up to the state; runs only while the
  // controller lives (a dialog closed but not yet deleted may outlive it).
  virtual void refresh();
  void retranslate() override;

 private:
  struct Label {
    QLabel* label;
    const char* key;
  };
  struct Tip {
    QLabel* mark;
    const char* key;
  };
  void showTimePicker(OptionOrderLogic::WindowEnd which);
  void refreshWhileAlive();

  OptionOrderLogic& logic_;
  QPointer<OptionOrderLogic> alive_;
  const char* titleKey_;
  MyAlertHeadPage* head_;
  QVBoxLayout* body_;
  QList<Label> labels_;
  QList<Tip> tips_;
  OptionDropButton* wayButton_ = nullptr;
  OptionDropButton* windowButtons_[2] = {nullptr, nullptr};
  QWidget* wayRows_[3] = {nullptr, nullptr, nullptr};
};
