// The bank-card tab's operation bar, 46 high: on the left the hint that a
// single card cannot be removed (only with exactly one card), then the
// refresh icon and the outlined buttons "增加", "修改", "查看", "删除", each
// 60 x 26, 20 apart. A disabled button takes no press and is drawn dimmed.
//
// Enabled: add while organUserType is not 1; modify also needs a card; view
// needs a card; delete needs two cards and organUserType not 1.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class TdIconButton;
class YouButtonPage;

class MyCardOperatePage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 46;
  static constexpr int kButtonWidth = 60;
  static constexpr int kButtonHeight = 26;
  static constexpr int kGap = 20;

  MyCardOperatePage(int cardCount, int organUserType, std::function<void()> onAdd, std::function<void()> onModify,
                    std::function<void()> onDelete, std::function<void()> onRefresh, std::function<void()> onCheck,
                    QWidget* parent = nullptr);

  // A rebuild with other counts.
  void setCounts(int cardCount, int organUserType);

  QLabel* hint() const { return hint_; }
  TdIconButton* refreshButton() const { return refresh_; }
  YouButtonPage* addButton() const { return add_; }
  YouButtonPage* modifyButton() const { return modify_; }
  YouButtonPage* checkButton() const { return check_; }
  YouButtonPage* deleteButton() const { return delete_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  int cardCount_ = 0;
  int organUserType_ = 0;
  QLabel* hint_;
  TdIconButton* refresh_;
  YouButtonPage* add_;
  YouButtonPage* modify_;
  YouButtonPage* check_;
  YouButtonPage* delete_;
};
