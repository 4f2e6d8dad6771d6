// The two expiry ways of the expiry-way dialog, each a radio tile with its
// bold title and its explanation under it: 1 "到期后自动续期", 2 "到期后终止
// 融资". The tile of `selectType` is selected; a tap on the other calls
// `changeCallBack` with its way.
#pragma once

#include <QWidget>
#include <functional>

template <class T>
class RadioListTileSuper;
class QLabel;

class ExpireRadioButton : public QWidget {
  Q_OBJECT
 public:
  ExpireRadioButton(int selectType, std::function<void(int)> changeCallBack, QWidget* parent = nullptr);

  void setSelectType(int selectType);
  RadioListTileSuper<int>* tile(int way) const;

 private:
  RadioListTileSuper<int>* renew_ = nullptr;
  RadioListTileSuper<int>* end_ = nullptr;
};
