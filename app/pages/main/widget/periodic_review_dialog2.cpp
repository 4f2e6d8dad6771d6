/*
 * Supplies the shared review frame with the rejection message and two buttons, one to close and
 * one to close and open the review page.
 */
#include "pages/main/widget/periodic_review_dialog2.h"

#include "pages/main/main_logic.h"
#include "platform/translations.h"
#include "widgets/you_button_page.h"

PeriodicReviewDialog2::PeriodicReviewDialog2(const QString& reason, QWidget* parent)
    : ReviewDialogFrame(QStringLiteral("periodicReviewDialog2"), parent), reason_(reason) {
  // reason_ must be set by now, because build() reads the message through messageText().
  buttons_ = build({{"稍后处理", "reviewLater", [this] { closeDialog(); }},
                    {"重新更新", "reviewRenew",
                     [this] {
                       closeDialog();
                       MainLogic::openAnnualReviewPage();
                     },
                     true}},
                   {.gap = 16, .minButtonWidth = 100, .titlePadding = std::nullopt});
}

// An empty reason leaves just the translated lead-in.
QString PeriodicReviewDialog2::messageText(const QString& reason) {
  return translate(QStringLiteral("您更新的资料未通过审核，原因：")) + reason;
}

// Positions in the list passed to build() above.
QAbstractButton* PeriodicReviewDialog2::laterButton() const { return buttons_[0]; }
QAbstractButton* PeriodicReviewDialog2::renewButton() const { return buttons_[1]; }
