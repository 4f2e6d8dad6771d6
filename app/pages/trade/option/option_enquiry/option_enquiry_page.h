// The option enquiry form, the trade screen's left panel in options mode:
// the underlying from the stock search, up to three structures and periods,
// the notional in units of 10,000, the exercisable date and a remark, with
// "提交" and "重置". The page registers an OptionEnquiryLogic unless one is
// registered already, so the entries survive rebuilds and mode switches.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "pages/trade/option/option_enquiry/option_enquiry_logic.h"

class ChooseButtonPage;
class OptionDropButton;
class QLabel;
class QLineEdit;
class SearchCodePopView;

class OptionEnquiryPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 590;
  static constexpr int kHeight = 453;

  explicit OptionEnquiryPage(QWidget* parent = nullptr);
  ~OptionEnquiryPage() override;

 protected:
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Translated {
    QWidget* widget;
    const char* key;
  };
  QLabel* label(const char* key, int width = 0);
  // Shows `text` in a label; one given a column width keeps it, or takes
  // the width of its widest word where that is wider.
  static void fitLabel(QLabel* label, const QString& text);
  // A fixed term: the translation of `key` in the fields' colour.
  QLabel* fixedValue(const char* objectName, const char* key);
  // The label with its hint, the choices two per row, and the custom tick
  // with its field.
  QWidget* choiceGroup(OptionEnquiryState::Kind kind);
  void refresh();
  void retranslate();
  bool holdsFocus(QWidget* focused) const;

  OptionEnquiryLogic& logic_;
  SearchCodePopView* search_;
  QList<ChooseButtonPage*> structChoices_;
  QList<ChooseButtonPage*> periodChoices_;
  ChooseButtonPage* customStruct_ = nullptr;
  ChooseButtonPage* customPeriod_ = nullptr;
  QLabel* principalUnit_;
  OptionDropButton* exerciseDate_;
  QList<Translated> translated_;
  // The application-wide focus watch; dropped before the fields die.
  QMetaObject::Connection focusWatch_;
  // The controller may go before this page (it outlives rebuilds, not a
  // sign-out).
  QPointer<platform::FocusNode> formFocus_;
};
