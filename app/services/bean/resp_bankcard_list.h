// One bank card or institutional bank account of the signed-in user, as
// "FinanceAppAPI/user/queryUsersBank" lists them. A missing key reads as its
// default; a present value of another kind fails the card.
#pragma once

#include <QDebug>
#include <QList>
#include <QString>
#include <memory>

#include "utils/json/json_record.h"

struct BankCardListModel {
  // The number as the list shows it (masked by the server).
  QString cardNo;
  // The full number, put into the form when the card is changed.
  QString cardNoEdit;
  QString bankName;
  QString cardType;
  QString logo;
  QString backImg;
  int id = 0;
  // "QTYH" for a bank that is not in the option list.
  QString bankCode;
  QString province;
  QString country;
  QString city;
  // The opening branch, or the bank details typed in for an unlisted bank.
  QString branchName;
  // Institutional accounts only.
  QString bankUser;
  QString bankAccount;
  QString swiftCode;
  QString pathCode;
  QString bankAddress;

  // Not in JSON: the last four digits of `cardNoEdit`, shown after the bank
  // name by the card pickers; "" until fillCardNoTail() sets it.
  QString cardNoTail;

  // Sets `cardNoTail` when `cardNoEdit` is longer than four characters;
  // leaves it as it is otherwise.
  void fillCardNoTail() {
    if (cardNoEdit.size() > 4) cardNoTail = cardNoEdit.right(4);
  }

  template <class V>
  void fields(V& v) {
    v.text("cardNo", cardNo, "");
    v.text("cardNoEdit", cardNoEdit, "");
    v.text("bankName", bankName, "");
    v.text("cardType", cardType, "");
    v.text("logo", logo, "");
    v.text("backImg", backImg, "");
    v.integer("id", id, 0);
    v.text("bankCode", bankCode, "");
    v.text("province", province, "");
    v.text("country", country, "");
    v.text("city", city, "");
    v.text("branchName", branchName, "");
    v.text("bankUser", bankUser, "");
    v.text("bankAccount", bankAccount, "");
    v.text("swiftCode", swiftCode, "");
    v.text("pathCode", pathCode, "");
    v.text("bankAddress", bankAddress, "");
  }
  JSON_RECORD(BankCardListModel)

  // The cards of a card-list reply's `data`, in reply order, each with its
  // tail filled; a card that does not read is left out (and logged). Not a
  // list reads as no cards.
  static QList<std::shared_ptr<const BankCardListModel>> listOf(const ::Json::ordered_json& data) {
    QList<std::shared_ptr<const BankCardListModel>> cards;
    if (!data.is_array()) return cards;
    for (const ::Json::ordered_json& item : data) {
      ::Json::Result<BankCardListModel> card = fromJson(item);
      if (!card) {
        qWarning().noquote() << "bank card not read:" << card.error().toString();
        continue;
      }
      card->fillCardNoTail();
      cards.append(std::make_shared<const BankCardListModel>(std::move(card.value())));
    }
    return cards;
  }
};
