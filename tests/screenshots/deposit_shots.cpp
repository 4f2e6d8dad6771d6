/*
 * Puts made-up deposit data into the real dialogs over the main window and photographs each state.
 * For both pages the order is the same: open the page, wait until its toasts have gone, overwrite
 * the state held by its logic, call update() with the ids to redraw, save. The state is written
 * after the wait so that the page's own start-up cannot show through. Each page is closed and its
 * logic removed from platform::Get before the function goes on, and the first failed save ends the
 * run with -1.
 */
#include "screenshots/deposit_shots.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "dialog/trade/trade_company_account/my_start_golden_company_account.h"
#include "dialog/trade/trade_golden/td_trade_golden_page.h"
#include "dialog/trade/trade_startgolden/td_trade_start_golden_page.h"
#include "my_app.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "screenshots/shot_support.h"
#include "utils/common/reply_worker.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {

using shots::save;
using shots::settle;

// Lets the failed queries' toasts go by (no server answers here).
void settleLong() { shots::waitOutToasts(100, 3000); }

// In the list picture status 1 stands for a credited notice and 2 for one being credited.
CurrencyMoneyInfo entry(qint64 id, double price, const char* currency, qint64 status) {
  CurrencyMoneyInfo info;
  info.id = id;
  info.price = price;
  info.currency = QString::fromLatin1(currency);
  info.status = status;
  return info;
}

// The number goes in before fillCardNoTail(), which takes no argument and so can only work from
// what the model already holds.
std::shared_ptr<const BankCardListModel> card(int id, const char* bank, const char* number) {
  BankCardListModel model;
  model.id = id;
  model.bankName = QString::fromUtf8(bank);
  model.cardNoEdit = QString::fromLatin1(number);
  model.fillCardNoTail();
  return std::make_shared<const BankCardListModel>(model);
}

// A remittance slip as a client would photograph it.
QString voucher(const QTemporaryDir& dir) {
  // Six ruled lines, at y = 40, 64 and so on to 160, with a blue bar as heading. The file lives
  // only as long as `dir`.
  QImage image(320, 200, QImage::Format_RGB32);
  image.fill(QColor(0xF4, 0xF1, 0xE8));
  QPainter painter(&image);
  painter.setPen(QColor(0x33, 0x44, 0x66));
  for (int y = 40; y < 180; y += 24) painter.drawLine(24, y, 296, y);
  painter.fillRect(QRect(24, 12, 120, 18), QColor(0x2A, 0x6F, 0xB0));
  painter.end();
  const QString path = dir.filePath(QStringLiteral("voucher.png"));
  image.save(path, "PNG");
  return path;
}

}  // namespace

int renderDepositShots(MyApp& root, const QString& out, const QString& language) {
  platform::Overlay* overlay = root.overlay();
  int written = 0;
  root.resize(shots::mainSize());
  settle();

  // The list with a notice credited and two being credited, then empty.
  auto* list = new TdTradeGoldenPage;
  TdDialogLayer::open(list, false);
  settleLong();
  list->logic()->state().goldenList = {entry(3, 25000, "USD", 2), entry(2, 1234.5, "HKD", 2),
                                       entry(1, 100000, "HKD", 1)};
  list->logic()->update({TdTradeGoldenLogic::kList});
  if (!save(&root, out, QStringLiteral("deposit_list"), language)) return -1;
  ++written;
  list->logic()->state().goldenList.clear();
  list->logic()->update({TdTradeGoldenLogic::kList});
  if (!save(&root, out, QStringLiteral("deposit_list_empty"), language)) return -1;
  ++written;
  // One dialog is open here. Its logic is then removed by type, so the made-up list does not stay
  // registered.
  overlay->closeDialogs(1);
  platform::Get::remove<TdTradeGoldenLogic>();
  settle();

  // The notice filled in, one proof uploaded.
  QTemporaryDir dir;
  // `dir` is declared at function level so that the picture file still exists when the worker
  // reads it.
  auto* notice = new TdTradeStartGoldenPage;
  TdDialogLayer::open(notice, false);
  settleLong();
  TradeStartGoldenState& s = notice->logic()->state();
  s.cardList = {card(7, "澜汀银行", "6217000011112222"), card(8, "翊峰商业银行", "6222020200112233"),
                card(9, "珂岭银行", "6013820000998877")};
  // The chosen card is taken from the list itself, so the field and the pop-up opened later agree.
  s.selectedCard = s.cardList.first();
  s.goldenCurrency = TradeStartGoldenState::kGoldenUsd;
  s.accountCurrency = TradeStartGoldenState::kAccountHkd;
  s.controller.setText(QStringLiteral("25,000"));
  s.img = voucher(dir);
  s.imgId = QStringLiteral("shot");
  notice->logic()->update({TradeStartGoldenLogic::kForm});
  // The proof's picture is read on the worker, behind whatever it holds
  // (a trim of the heap, say): its answer is in once the worker is done.
  ReplyWorker::instance().waitForDone(-1);
  settle();
  if (!save(&root, out, QStringLiteral("deposit_notice"), language)) return -1;
  ++written;

  // The card list is shown through the toast manager, not as a dialog, hence dissmiss() below and
  // no closeDialogs().
  notice->logic()->showGoldenCard(notice);
  settle();
  if (!save(&root, out, QStringLiteral("deposit_notice_cards"), language)) return -1;
  ++written;
  PopToastManager::instance().dissmiss();
  settle();

  notice->showCompanyAccount();
  settle();
  if (!save(&root, out, QStringLiteral("deposit_company_account"), language)) return -1;
  ++written;
  // Two dialogs are stacked by now: the notice and the company account over it.
  overlay->closeDialogs(2);
  platform::Get::remove<TradeStartGoldenLogic>();
  settle();
  return written;
}
