// The small pick list that the order forms and option pages open under a
// field: one 30 px row per translation key, shown in the current language,
// on the pick-list background. A click on a row hands its index to the
// caller, which closes the list and applies the choice.
#pragma once

#include <QListView>
#include <QStringList>
#include <functional>

class AlgoSelectPop : public QListView {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 30;

  AlgoSelectPop(const QStringList& itemKeys, std::function<void(int)> onSelect, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;
};
