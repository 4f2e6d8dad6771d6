/*
 * Builds the confirm button and lays rows with a button under them inside a caller's column.
 */
#include "widgets/password_form.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/translations.h"
#include "widgets/form_rows.h"

namespace {
constexpr int kSide = 20;
constexpr int kRowGap = 14;
}  // namespace

namespace PasswordForm {

QAbstractButton* confirmButton(QWidget* parent, std::function<void()> onPressed, QSize size) {
  QAbstractButton* button = FormRows::goldButton(translate(QStringLiteral("确认修改")), size, parent, std::move(onPressed));
  button->setObjectName(QStringLiteral("confirmModify"));
  return button;
}

void addRows(QVBoxLayout* column, std::initializer_list<QHBoxLayout*> rows, QAbstractButton* button) {
  auto* body = new QVBoxLayout;
  body->setContentsMargins(kSide, kRowGap, kSide, kRowGap);
  body->setSpacing(kRowGap);
  for (QHBoxLayout* row : rows) body->addLayout(row);
  // Takes the spare height, so the rows stay together at the top and the button sits at the
  // bottom.
  body->addStretch(1);
  body->addWidget(button, 0, Qt::AlignHCenter);
  // Stretch 1 gives the body the column's spare height, which the stretch above the button then
  // uses.
  column->addLayout(body, 1);
}

}  // namespace PasswordForm
