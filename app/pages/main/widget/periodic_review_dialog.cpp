/*
 * Supplies the shared review frame with the regulatory notice and three buttons with their
 * actions. The frame does the layout and the language switch; this class keeps the update callback
 * and the buttons that build() returned.
 */
#include "pages/main/widget/periodic_review_dialog.h"

#include "pages/main/main_logic.h"
#include "platform/translations.h"
#include "widgets/you_button_page.h"

// build() calls the virtual messageText(), so it has to run in this constructor, where the
// override is already in place.
PeriodicReviewDialog::PeriodicReviewDialog(std::function<void()> onOneClickUpdate, QWidget* parent)
    : ReviewDialogFrame(QStringLiteral("periodicReviewDialog"), parent),
      onOneClickUpdate_(std::move(onOneClickUpdate)) {
  // Three buttons share the panel's width: in English their titles are long,
  // so they get less room beside their titles than the shared text buttons.
  buttons_ = build({{"稍后处理", "reviewLater", [this] { closeDialog(); }},
                    {"查看更新", "reviewView",
                     [this] {
                       // Opening the page is a static call, so it needs nothing from the dialog
                       // just closed.
                       closeDialog();
                       MainLogic::openAnnualReviewPage();
                     }},
                    {"一键更新", "reviewUpdate",
                     [this] {
                       // An empty callback makes this button do nothing.
                       if (onOneClickUpdate_) onOneClickUpdate_();
                     },
                     true}},
                   {.gap = 8, .minButtonWidth = 64, .titlePadding = 12});
}

QString PeriodicReviewDialog::messageText() const {
  return translate(QStringLiteral("根据监管规定，您的资料已到达更新时间，请在30天内完成信息确认!"));
}

// The indexes follow the order of the list given to build(); a button moved there must be moved
// here too.
QAbstractButton* PeriodicReviewDialog::laterButton() const { return buttons_[0]; }
QAbstractButton* PeriodicReviewDialog::viewButton() const { return buttons_[1]; }
QAbstractButton* PeriodicReviewDialog::updateButton() const { return buttons_[2]; }
