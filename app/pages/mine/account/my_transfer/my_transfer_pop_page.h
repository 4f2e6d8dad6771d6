// The account list of the internal transfer's two pickers: one 30-high row
// per account of the institution ("organCode   name"), on the panel
// background, scrolling when the pop-up is lower than the list. A tap on a
// row fires EventPopTransferResult with that very entry on eventPopBus; the
// transfer dialog's controller hears it and closes the pop-up.
#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "services/bean/resp_account_transfer.h"

class QListView;

class MyTransferPopPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 30;

  explicit MyTransferPopPage(QList<std::shared_ptr<const MyTransferListModel>> accounts, QWidget* parent = nullptr);

  QListView* list() const { return list_; }
  // How account `account` reads in its row.
  static QString rowText(const MyTransferListModel& account);

 private:
  QList<std::shared_ptr<const MyTransferListModel>> accounts_;
  QListView* list_;
};
