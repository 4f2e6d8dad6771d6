/*
 * Lays out the title bar in one row: a stretching drag area with the logo, the stock search, the
 * message button and the three window controls. Window actions go straight to
 * platform::WindowFrame, while the message button goes through the MainLogic object, which also
 * notifies the bar of message button updates. rebuildMessageButton() then takes the current state
 * over into the button and its dot.
 */
#include "pages/main/widget/window_buttons.h"

#include <QHBoxLayout>
#include <QPainter>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "pages/main/main_logic.h"
#include "pages/main/widget/stock_search_field.h"
#include "pages/main/widget/window_control_button.h"
#include "platform/window_frame.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "widgets/td_icon_button.h"
#include "widgets/td_pixmaps.h"
#include "widgets/window_drag_gesture.h"

namespace {

// The free width of the bar: shows the logo and moves the window.
class TitleDragArea : public QWidget {
 public:
  explicit TitleDragArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("titleDragArea"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    WindowDragGesture::install(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QPixmap logo =
        TdPixmaps::load(TdThemeImage::instance().configImage(QStringLiteral("title_logo")), devicePixelRatioF());
    // Without a logo the area paints nothing and still moves the window.
    if (logo.isNull()) return;
    QPainter painter(this);
    const QSize size = WindowButtons::kLogoSize;
    painter.drawPixmap(QRect(QPoint(WindowButtons::kLogoLeft, (height() - size.height()) / 2), size), logo);
  }
};

// The red mark of an unread message.
class UnreadDot : public QWidget {
 public:
  explicit UnreadDot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("unreadDot"));
    // Mouse events pass to the message button underneath, as if the dot were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Relative to the message button, its parent; the dot is in no layout, so it keeps this place.
    setGeometry(WindowButtons::kUnreadDot);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(TdFixedColors::of(TdFixedColors::kUnreadDot));
    painter.drawEllipse(QRectF(rect()));
  }
};

void closeWindow() {
  // The next start reads this to tell a closed run from one that ended
  // otherwise; the write must be under way before the window goes.
  SharedPrefs::set(PrefKeys::isRunning, false);
  platform::WindowFrame::instance().close();
}

}  // namespace

// dot_ takes message_ as its parent, so the class must declare message_ before dot_: members are
// initialised in the order of their declaration, not of this list.
WindowButtons::WindowButtons(MainLogic& logic, QWidget* parent)
    : QWidget(parent),
      logic_(&logic),
      dragArea_(new TitleDragArea(this)),
      search_(new StockSearchField(logic, this)),
      message_(new TdIconButton(logic.state().messageBtn, [this] {
        // Tested at each click, not once at construction; with a null logic_ the click does
        // nothing.
        if (logic_) logic_->messageBtnClick();
      }, this)),
      dot_(new UnreadDot(message_)),
      minimize_(new WindowControlButton(WindowControlButton::Kind::Minimize, kHeight,
                                        [] { platform::WindowFrame::instance().minimize(); }, this)),
      maximize_(new WindowControlButton(WindowControlButton::Kind::Maximize, kHeight,
                                        [] { platform::WindowFrame::instance().toggleMaximize(); }, this)),
      close_(new WindowControlButton(WindowControlButton::Kind::Close, kHeight, closeWindow, this)) {
  setObjectName(QStringLiteral("windowButtons"));
  setFixedHeight(kHeight);
  message_->setObjectName(QStringLiteral("messageButton"));
  message_->setFixedSize(kMessageButtonWidth, kHeight);
  minimize_->setObjectName(QStringLiteral("minimizeButton"));
  maximize_->setObjectName(QStringLiteral("maximizeButton"));
  close_->setObjectName(QStringLiteral("closeButton"));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The one entry with a stretch, so spare width goes to the drag area and the controls stay
  // together at the end of the row.
  row->addWidget(dragArea_, 1);
  row->addWidget(search_, 0, Qt::AlignVCenter);
  row->addSpacing(kSearchToMessageGap + kMessageSideSpace);
  row->addWidget(message_);
  row->addSpacing(kMessageSideSpace + kMessageToButtonsGap);
  row->addWidget(minimize_);
  row->addWidget(maximize_);
  row->addWidget(close_);

  // Fills in the button's first state; the watch then runs the same method for kMessageBtn
  // updates.
  rebuildMessageButton();
  logic.watch(this, {main_update::kMessageBtn}, [this] { rebuildMessageButton(); });
}

void WindowButtons::rebuildMessageButton() {
  if (!logic_) return;
  const MainState& state = logic_->state();
  message_->setInfo(state.messageBtn);
  dot_->setVisible(state.hasUnreadMessage);
  // Keeps the dot above any other child of the button.
  dot_->raise();
}

void WindowButtons::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), TdColorConfig().COLOR_1E1F22_F7F9FB);
}
