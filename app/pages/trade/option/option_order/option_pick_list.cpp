/*
 * Builds the list as a child of the anchor's window and pairs it with an event filter on the whole
 * application, since a press beside the list goes to some other widget. A pick and a press outside
 * both hide the list at once and delete it later; the filter is the list's child and goes with it.
 */
#include "pages/trade/option/option_order/option_pick_list.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include "pages/trade/algo/view/select_pop.h"

namespace OptionPickList {

namespace {

// Closes the list on a press anywhere outside it.
class CloseBeside : public QObject {
 public:
  explicit CloseBeside(AlgoSelectPop* pop) : QObject(pop), pop_(pop) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && pop_) {
      const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      if (!pop_->rect().contains(pop_->mapFromGlobal(global))) {
        pop_->hide();
        pop_->deleteLater();
      }
    }
    // The press is not swallowed, so the widget under the cursor still receives it.
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<AlgoSelectPop> pop_;
};

}  // namespace

AlgoSelectPop* open(QWidget* anchor, const QStringList& keys, int width, std::function<void(int)> onPick,
                    QPoint offset) {
  QWidget* host = anchor->window();
  auto* pop = new AlgoSelectPop(keys, {}, host);
  pop->setObjectName(QStringLiteral("optionPickList"));
  QObject::connect(pop, &QAbstractItemView::clicked, pop, [pop, onPick = std::move(onPick)](const QModelIndex& index) {
    pop->hide();
    pop->deleteLater();
    // The row equals the index into `keys`, as the list has a row per key.
    if (onPick) onPick(index.row());
  });
  new CloseBeside(pop);
  pop->setGeometry(QRect(anchor->mapTo(host, QPoint(0, anchor->height())) + offset,
                         QSize(width, int(keys.size()) * AlgoSelectPop::kRowHeight)));
  pop->show();
  pop->raise();
  return pop;
}

}  // namespace OptionPickList
