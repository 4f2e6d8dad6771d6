// The message centre's action bar, 46 high: the select-all tick with "全选",
// the outlined "标记为已读" (amber) and "删除" (red), free space, and at the
// right end the filter box (100 x 26) showing the current filter with an
// arrow that points up while the filter pop-up is open.
#pragma once

#include <QAbstractButton>
#include <QString>
#include <functional>

class YouButtonPage;

class MessageButtonPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 46;

  struct Callbacks {
    std::function<void()> onRead;
    std::function<void()> onDelete;
    // Gets the box, where the pop-up anchors.
    std::function<void(QWidget*)> onFilter;
    // Called with the new value: false when every notice is ticked, else
    // true.
    std::function<void(bool)> onSelectAll;
  };

  MessageButtonPage(bool isAll, bool dropDown, QString filterLabel, Callbacks callbacks, QWidget* parent = nullptr);

  // The values shown, after a rebuild of the controller.
  void setValues(bool isAll, bool dropDown, const QString& filterLabel);
  // Retitles the buttons after a language switch.
  void retranslate();

  QAbstractButton* selectAll() const { return selectAll_; }
  QAbstractButton* readButton() const;
  QAbstractButton* deleteButton() const;
  QAbstractButton* filterBox() const { return filter_; }
  bool isAll() const { return isAll_; }
  bool dropDown() const { return dropDown_; }
  QString filterLabel() const { return filterLabel_; }

 private:
  bool isAll_;
  bool dropDown_;
  QString filterLabel_;
  Callbacks callbacks_;
  QAbstractButton* selectAll_;
  YouButtonPage* read_;
  YouButtonPage* delete_;
  QAbstractButton* filter_;
};
