/*
 * Lays out a question between a head bar and two buttons in a panel of fixed size. The head bar
 * and the cancel button call closeDialog(), while the confirm button gets the caller's function as
 * it is, with no closing added around it. open() passes the finished dialog to TdDialogLayer and
 * returns it only if the layer accepts it.
 */
#include "widgets/trade_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "widgets/dialog_parts.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_dialog_layer.h"

namespace {
constexpr int kContentHeight = 36;
constexpr int kContentAbove = 30;
constexpr int kContentBelow = 20;
constexpr int kContentSize = 14;
constexpr int kCancelWidth = 80;
constexpr int kConfirmWidth = 85;
constexpr int kButtonGap = 16;
constexpr int kButtonRadius = 4;
}  // namespace

TradeDialog::TradeDialog(const QString& title, const QString& content, std::function<void()> onConfirm, QWidget* parent)
    : DialogFrame(QStringLiteral("tradeDialog"), parent) {
  const TdColorConfig colors;
  setFixedSize(kWidth, kHeight);

  head_ = new MyAlertHeadPage(title, [this] { closeDialog(); }, this);
  content_ = DialogParts::message(content, kContentSize, colors.COLOR_FFFFFF_2222222, Qt::AlignCenter, this);
  // The fixed height keeps the buttons in place whatever the length of the question; the stretch
  // at the end of the column takes the height left over.
  content_->setFixedHeight(kContentHeight);
  cancel_ = button("tradeDialogCancel", "取消",
                   DialogParts::quietButton({.width = kCancelWidth, .radius = kButtonRadius}, [this] { closeDialog(); }));
  confirm_ = button("tradeDialogConfirm", "确定",
                    DialogParts::accentButton({.width = kConfirmWidth, .radius = kButtonRadius}, std::move(onConfirm)));

  column()->addWidget(head_);
  column()->addSpacing(kContentAbove);
  column()->addWidget(content_);
  column()->addSpacing(kContentBelow);
  column()->addLayout(DialogParts::centredRow(cancel_, confirm_, kButtonGap));
  column()->addStretch(1);
}

TradeDialog* TradeDialog::open(const QString& title, const QString& content, std::function<void()> onConfirm) {
  auto* dialog = new TradeDialog(title, content, std::move(onConfirm));
  return TdDialogLayer::open(dialog, /*barrierDismissible=*/false, TdDialogLayer::Entrance::Slide) ? dialog : nullptr;
}
