/*
 * Lays out the question shown before an order is stopped: head, message and two buttons.
 * AlgorithmStopDialog does all the work, and a subclass only passes its object name, its texts and
 * the caller's action. The close icon and "关闭" lead straight to closeDialog, while "确认" runs the
 * action first.
 */
#include "dialog/trade/trade_algorithm/trade_algorithm_over.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/dialog_parts.h"
#include "widgets/td_fonts.h"

namespace {
constexpr int kTextSize = 14;
constexpr int kSide = 30;
constexpr int kRight = 35;
constexpr int kButtonWidth = 80;
constexpr int kButtonGap = 16;
constexpr int kButtonRadius = 2;
}  // namespace

AlgorithmStopDialog::AlgorithmStopDialog(const QString& objectName, const QString& title, const QString& message,
                                         std::function<void()> onConfirm, QWidget* parent)
    : DialogFrame(objectName, parent) {
  const TdColorConfig colors;
  setFixedWidth(kWidth);
  auto* head = new BaseDialogTitleBar(title, [this] { closeDialog(); }, this);
  // Taller lines than the label's own: 1.8 times the text size.
  message_ = DialogParts::message(QStringLiteral("<p style=\"line-height: 180%;\">%1</p>").arg(message.toHtmlEscaped()),
                                  kTextSize, colors.HASH_COLOR_FFFFFF_222222, Qt::AlignLeft | Qt::AlignVCenter, this);
  // The message is escaped before it goes into the paragraph, so a "<" in it shows as itself,
  // while rich text lets the line height take effect.
  message_->setTextFormat(Qt::RichText);
  YouButtonPage::Options closeLook =
      DialogParts::quietButton({.width = kButtonWidth, .radius = kButtonRadius}, [this] { closeDialog(); });
  closeLook.title = QStringLiteral("关闭");
  // The options are moved into the button, so closeLook must be complete, title included, before
  // this point and not be read after it.
  auto* close = new YouButtonPage(std::move(closeLook), this);
  close->setObjectName(QStringLiteral("dialogClose"));
  auto* confirm = new YouButtonPage({.onPressed =
                                         [this, onConfirm = std::move(onConfirm)] {
                                           // Runs while the dialog is still open; an empty action
                                           // is skipped and the button then merely closes.
                                           if (onConfirm) onConfirm();
                                           closeDialog();
                                         },
                                     .background = colors.HASH_COLOR_F4B019_F2BE49,
                                     .width = kButtonWidth,
                                     .radius = kButtonRadius,
                                     .title = QStringLiteral("确认"),
                                     .textColor = TdFixedColors::textOnAccent()},
                                    this);
  confirm->setObjectName(QStringLiteral("dialogConfirm"));

  column()->addWidget(head);
  // The side margins take 30 and 35 of the 350 px, which leaves at most 285 px for the message.
  column()->addLayout(DialogParts::messageBox(message_, QMargins(kSide, kSide, kRight, kSide)));
  column()->addLayout(DialogParts::centredRow(close, confirm, kButtonGap));
  column()->addSpacing(kSide);
}

TradeAlgorithmOver::TradeAlgorithmOver(std::function<void()> onConfirm, QWidget* parent)
    : AlgorithmStopDialog(QStringLiteral("tradeAlgorithmOver"), QStringLiteral("终止"),
                          QStringLiteral("终止后,将停止新订单的委托,但已委托订单不撤销，确定要终止吗?"),
                          std::move(onConfirm), parent) {}
