// The stock search field of the order forms and the option enquiry form: a
// 26 px row with a label and a type-ahead field 200 px wide. As the user
// types, the listed stocks (no indexes or sectors) of the start-up stock map
// are searched in three passes, code, name, then pinyin text, and the hits
// are handed to the form and shown in a card of suggestions under the field
// (a model painted by a delegate, so a list of every stock costs no more
// than the rows in sight). Choosing a row hands its stock to the form.
//
// The view keeps no state of its own: the text lives in the form's text
// controller, the focus in its focus node, and the picked stock's code is
// shown inside the field at the right end while the form says so.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class StockInfo;
class StockSuggestionPopup;
class SuggestionAnchor;

namespace platform {
class FocusNode;
class TextController;
}  // namespace platform

class SearchCodePopView : public QWidget {
  Q_OBJECT
 public:
  using Stocks = QList<std::shared_ptr<StockInfo>>;

  static constexpr int kHeight = 26;
  static constexpr int kFieldWidth = 200;
  static constexpr int kCodeWidth = 70;
  static constexpr int kCodeInset = 5;
  static constexpr int kPopupGap = 2;

  struct Options {
    // The label's translation key, looked up again at each language
    // switch; "名称/代码" when empty.
    QString leftKey;
    int leftWidth = 80;
    int leftMargin = 20;
  };

  struct Actions {
    std::function<void(const std::shared_ptr<StockInfo>&)> onSelected;
    std::function<void(const Stocks&)> onSearched;
    std::function<void()> onChanged;
  };

  SearchCodePopView(platform::TextController* controller, platform::FocusNode* focusNode, Actions actions,
                    Options options, QWidget* parent = nullptr);
  SearchCodePopView(platform::TextController* controller, platform::FocusNode* focusNode, Actions actions,
                    QWidget* parent = nullptr);
  ~SearchCodePopView() override;

  // The picked stock's code, shown at the field's right end while `showCode`.
  void setCode(const QString& codeText, bool showCode);

  // The hits for `text`, in pass order: codes (lower-cased) containing the
  // lower-cased text, then names, then pinyin texts as stored; a stock that
  // matches several passes is listed once per pass. None for an empty text.
  static Stocks search(const QString& text);

  QLineEdit* lineEdit() const { return edit_; }
  QLabel* codeLabel() const { return code_; }
  StockSuggestionPopup* popup() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void edited(const QString& text);
  void choose(const std::shared_ptr<StockInfo>& stock);
  void openPopup();
  void retranslate();

  Actions actions_;
  Options options_;
  QLabel* label_;
  QLineEdit* edit_;
  QLabel* code_;
  QPointer<StockSuggestionPopup> popup_;
  SuggestionAnchor* anchor_;
};
