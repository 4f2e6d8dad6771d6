// The head of the financing dialogs: the round logo "logo_tundra", the title
// and the close icon, 38 high, with the thin divider under it.
#pragma once

#include <QString>
#include <functional>

class QVBoxLayout;
class QWidget;
class MyAlertHeadPage;

namespace FinanceDialogHead {

// Adds the head (object name `objectName`) and its divider to `column`.
MyAlertHeadPage* add(QVBoxLayout* column, const QString& objectName, const QString& title,
                     std::function<void()> onClose, QWidget* parent);


}  // namespace FinanceDialogHead
