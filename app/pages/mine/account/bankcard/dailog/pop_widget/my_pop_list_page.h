// The pickers of the personal bank-card dialog, shown in the anchored
// pop-up: a scrolling list of entries, one 30-high row each, on the panel
// background. A click on a row fires the picker's event on the pop-up bus
// with that very entry; the card dialog's controller hears it and closes the
// pop-up.
//   MyPopCardListPage     banks (by name)      EventPopBankResult
//   MyPopCardCountryPage  countries (by name)  EventPopCountryResult
//   MyPopProvincePage     provinces (by label) EventPopProvinceResult
//   MyPopCityPage         cities (by label)    EventPopCityResult
// (The phone change keeps a country list of its own, MyPopCountryPage.)
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "services/bean/load_init_config.h"
#include "services/bean/province_model.h"

class QListView;

class MyPopListPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 30;

  QListView* list() const { return list_; }

 protected:
  MyPopListPage(const QString& objectName, const QStringList& rows, std::function<void(int)> onPick,
                QWidget* parent);

 private:
  QListView* list_;
};

class MyPopCardListPage : public MyPopListPage {
  Q_OBJECT
 public:
  explicit MyPopCardListPage(QList<std::shared_ptr<const LoadBankType>> banks, QWidget* parent = nullptr);
};

class MyPopCardCountryPage : public MyPopListPage {
  Q_OBJECT
 public:
  explicit MyPopCardCountryPage(QList<std::shared_ptr<const LoadCountryType>> countries, QWidget* parent = nullptr);
};

class MyPopProvincePage : public MyPopListPage {
  Q_OBJECT
 public:
  explicit MyPopProvincePage(QList<std::shared_ptr<const ProvinceModel>> provinces, QWidget* parent = nullptr);
};

class MyPopCityPage : public MyPopListPage {
  Q_OBJECT
 public:
  explicit MyPopCityPage(QList<std::shared_ptr<const CityModel>> cities, QWidget* parent = nullptr);
};
