// The language choice: a row 30 high of a 60 px gap, "简体中文" and
// "English" as radio tiles (written so in both languages) and a 120 px gap.
// Choosing the entry not selected calls back with its index.
#pragma once

#include <QWidget>
#include <functional>

template <class T>
class RadioListTileSuper;

class SelectLanguagePage : public QWidget {
  Q_OBJECT
 public:
  SelectLanguagePage(int index, std::function<void(int)> onChoose, QWidget* parent = nullptr);

  RadioListTileSuper<int>* chineseTile() const { return chinese_; }
  RadioListTileSuper<int>* englishTile() const { return english_; }

 private:
  RadioListTileSuper<int>* chinese_;
  RadioListTileSuper<int>* english_;
};
