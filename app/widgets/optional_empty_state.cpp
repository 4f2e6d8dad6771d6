/*
 * Covers a list's viewport, as its child, while a watched count is 0. A resize seen by the event
 * filter copies the viewport's rectangle, and a change of the count shows or hides the cover; the
 * constructor applies both once itself so that the first state is right.
 */
#include "widgets/optional_empty_state.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

OptionalEmptyState::OptionalEmptyState(QAbstractScrollArea* list, platform::Rx<int>& count)
    : QWidget(list->viewport()), text_(new QLabel(this)) {
  setObjectName(QStringLiteral("optionalEmptyState"));
  const TdColorConfig colors;
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colors.COLOR_1E1F22_FFFFFF);
  setPalette(palette);
  auto* picture = new QLabel(this);
  picture->setFixedSize(100, 100);
  picture->setScaledContents(true);
  picture->setPixmap(TdPixmaps::load(TdThemeImage::instance().configImage(QStringLiteral("defaultpage_optional@2x")),
                                     devicePixelRatioF()));
  text_->setFont(TdFonts::font(14));
  text_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.COLOR_FFFFFF_2222222.name()));
  retranslate();
  auto* column = new QVBoxLayout(this);
  column->setSpacing(12);
  column->addStretch(1);
  column->addWidget(picture, 0, Qt::AlignHCenter);
  column->addWidget(text_, 0, Qt::AlignHCenter);
  column->addStretch(1);

  list->viewport()->installEventFilter(this);
  setGeometry(list->viewport()->rect());
  setVisible(count() == 0);
  // The lambda refers to the caller's count, which must live as long as this listener.
  count.listen(this, [this, &count] { setVisible(count() == 0); });
}

void OptionalEmptyState::retranslate() { text_->setText(translate(QStringLiteral("暂无自选记录"))); }

bool OptionalEmptyState::eventFilter(QObject* watched, QEvent* event) {
  // The cast holds because the constructor installs this filter on the viewport alone, and a
  // viewport is a QWidget.
  if (event->type() == QEvent::Resize) setGeometry(static_cast<QWidget*>(watched)->rect());
  return QWidget::eventFilter(watched, event);
}
