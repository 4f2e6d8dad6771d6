/*
 * Lays out the action bar from two buttons painted here and two outlined ones, and passes their
 * clicks on through the callbacks. A click changes nothing on the bar itself: the tick, the arrow
 * and the filter's text move only when the owner answers with setValues(). The constructor builds
 * the widgets first, then fills them through retranslate() and setValues(), the same two calls
 * that later update them.
 */
#include "pages/message/widget/message_button_page.h"

#include <QHBoxLayout>
#include <QPainter>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"
#include "widgets/you_button_page.h"

namespace {

constexpr int kCheck = 15;
constexpr int kArrow = 16;

// The tick and "全选".
class SelectAll : public QAbstractButton {
 public:
  explicit SelectAll(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("messageSelectAll"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFont(TdFonts::font(14));
  }
  void setTicked(bool ticked) {
    ticked_ = ticked;
    update();
  }
  bool ticked() const { return ticked_; }
  // The tick, a gap of 6, the text and 2 to spare: a text 28 wide gives 15 + 6 + 28 + 2 = 51. The
  // 6 has to match the text offset in paintEvent(), or the text loses its end.
  QSize sizeHint() const override {
    return QSize(kCheck + 6 + fontMetrics().horizontalAdvance(text()) + 2, MessageButtonPage::kHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QString icon = ticked_ ? QStringLiteral("message_select") : QStringLiteral("message_normal");
    // Centred by whole-number division: at a height of 46 the tick starts at (46 - 15) / 2 = 15.
    painter.drawPixmap(QRect(0, (height() - kCheck) / 2, kCheck, kCheck),
                       TdPixmaps::load(TdThemeImage::instance().configImage(icon), devicePixelRatioF()));
    painter.setPen(TdColorConfig().COLOR_EEEEEE_222222);
    painter.drawText(rect().adjusted(kCheck + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
  }

 private:
  bool ticked_ = false;
};

// The filter box: the filter's text and the arrow.
class FilterBox : public QAbstractButton {
 public:
  explicit FilterBox(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("messageFilterBox"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(100, 26);
    setFont(TdFonts::font(14));
  }
  void setOpen(bool open) {
    open_ = open;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TdColorConfig colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.COLOR_67737D_8D9CAC, 1));
    painter.setBrush(Qt::NoBrush);
    // A pen 1 wide is centred on its path, so the half-pixel inset puts the border on whole pixels
    // and keeps it inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.setPen(colors.COLOR_EEEEEE_222222);
    // The text keeps clear of the arrow: in a box 100 wide it gets 100 - 10 - 24 = 66, ending 2
    // before the arrow starts at 100 - 16 - 6 = 78.
    painter.drawText(rect().adjusted(10, 0, -(kArrow + 8), 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    const QString arrow =
        open_ ? QStringLiteral("quotationlist_icon_retract@2x") : QStringLiteral("quotationlist_icon_dropdown@2x");
    const QPixmap pixmap(TdThemeImage::resourcePath(TdThemeImage::instance().configImage(arrow)));
    const QSize size = TdPixmaps::logicalSize(pixmap);
    // The height follows the picture's proportions at a width of 16: a 32 x 20 picture gives 20 *
    // 16 / 32 = 10. A picture without a width takes 16, which also avoids dividing by zero.
    const int arrowHeight = size.width() > 0 ? size.height() * kArrow / size.width() : kArrow;
    painter.drawPixmap(QRect(width() - kArrow - 6, (height() - arrowHeight) / 2, kArrow, arrowHeight), pixmap);
  }

 private:
  bool open_ = false;
};

// Text and border share `color`. The button belongs to `parent`, so the caller does not delete it.
YouButtonPage* outlined(const char* name, int width, QColor color, std::function<void()> onPressed, QWidget* parent) {
  auto* button = new YouButtonPage({.onPressed = std::move(onPressed),
                                    .background = Qt::transparent,
                                    .width = width,
                                    .height = 26,
                                    .radius = 2,
                                    .fontSize = 14,
                                    .textColor = color,
                                    .border = true,
                                    .borderColor = color},
                                   parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

MessageButtonPage::MessageButtonPage(bool isAll, bool dropDown, QString filterLabel, Callbacks callbacks,
                                     QWidget* parent)
    : QWidget(parent),
      isAll_(isAll),
      dropDown_(dropDown),
      filterLabel_(std::move(filterLabel)),
      callbacks_(std::move(callbacks)) {
  setObjectName(QStringLiteral("messageButtonPage"));
  setFixedHeight(kHeight);
  selectAll_ = new SelectAll(this);
  // The callback is looked up when the button is pressed, and one left empty makes the press do
  // nothing.
  read_ = outlined("messageReadButton", 100, TdColorConfig().HASH_COLOR_FCBD31_DD8A06, [this] {
    if (callbacks_.onRead) callbacks_.onRead();
  }, this);
  delete_ = outlined("messageDeleteButton", 80, TdFixedColors::rise(), [this] {
    if (callbacks_.onDelete) callbacks_.onDelete();
  }, this);
  filter_ = new FilterBox(this);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 0, 20, 0);
  row->setSpacing(0);
  row->addWidget(selectAll_);
  row->addSpacing(20);
  row->addWidget(read_);
  row->addSpacing(12);
  row->addWidget(delete_);
  // Takes all the free width, which keeps the filter box at the right end.
  row->addStretch(1);
  row->addWidget(filter_);

  // The new value is derived from isAll_, as the button keeps no checked state of its own. isAll_
  // changes only in setValues(), so two clicks without a call of it in between send the same value
  // twice.
  connect(selectAll_, &QAbstractButton::clicked, this, [this] {
    if (callbacks_.onSelectAll) callbacks_.onSelectAll(!isAll_);
  });
  connect(filter_, &QAbstractButton::clicked, this, [this] {
    if (callbacks_.onFilter) callbacks_.onFilter(filter_);
  });
  retranslate();
  // The parameter was moved into filterLabel_ above and no longer holds the text, so the member is
  // passed. setValues() then assigns it to itself, which QString allows.
  setValues(isAll, dropDown, filterLabel_);
}

// Defined here because the header only declares YouButtonPage by name, and the conversion to its
// base needs the full type.
QAbstractButton* MessageButtonPage::readButton() const { return read_; }
QAbstractButton* MessageButtonPage::deleteButton() const { return delete_; }

void MessageButtonPage::setValues(bool isAll, bool dropDown, const QString& filterLabel) {
  isAll_ = isAll;
  dropDown_ = dropDown;
  filterLabel_ = filterLabel;
  // The members have the base type because both classes are local to this source file. The casts
  // hold only as long as the constructor creates exactly these classes.
  static_cast<SelectAll*>(selectAll_)->setTicked(isAll);
  static_cast<FilterBox*>(filter_)->setOpen(dropDown);
  filter_->setText(filterLabel);
}

// The filter's text is not renewed here: it is shown as handed in, so a new wording has to come
// through setValues().
void MessageButtonPage::retranslate() {
  selectAll_->setText(translate(QStringLiteral("全选")));
  // sizeHint() depends on the text's width, so the row has to measure the button again.
  selectAll_->updateGeometry();
  read_->setTitle(translate(QStringLiteral("标记为已读")));
  delete_->setTitle(translate(QStringLiteral("删除")));
}
