/*
 * Shows a centred title, translating its stored key once at construction and again on each
 * language change.
 */
#include "widgets/placeholder_page.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/translations.h"

PlaceholderPage::PlaceholderPage(const QString& titleKey, QWidget* parent)
    : QWidget(parent), titleKey_(titleKey), title_(new QLabel(this)) {
  title_->setObjectName(QStringLiteral("placeholderTitle"));
  title_->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  retranslate();
}

void PlaceholderPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

// The key is kept rather than the text, as a translated title could not serve as the key for the
// next language.
void PlaceholderPage::retranslate() { title_->setText(translate(titleKey_)); }
