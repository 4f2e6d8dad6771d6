/*
 * Appends a head and then its divider to the caller's column, both children of `parent`, and
 * returns the head so that the caller can go on setting it up; the close action is moved into it.
 */
#include "widgets/finance_dialog_head.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/image/td_theme_image.h"
#include "widgets/divider_line.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/td_pixmaps.h"

namespace FinanceDialogHead {

MyAlertHeadPage* add(QVBoxLayout* column, const QString& objectName, const QString& title,
                     std::function<void()> onClose, QWidget* parent) {
  auto* head = new MyAlertHeadPage(title, std::move(onClose), parent);
  head->setObjectName(objectName);
  head->useHouseLogo();
  column->addWidget(head);
  column->addWidget(DividerLine::horizontal(parent));
  return head;
}

}  // namespace FinanceDialogHead
