#include "pages/main/widget/stock_search_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "pages/main/main_logic.h"
#include "pages/market/market_page.h"
#include "pages/splash/splash_state.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/stock_suggestion_model.h"
#include "widgets/stock_suggestion_popup.h"
#include "widgets/suggestion_anchor.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {

constexpr int kPaddingX = 10;
constexpr int kIconGap = 6;

QString image(const char* name) { return TdThemeImage::instance().configImage(QString::fromLatin1(name)); }

}  // namespace

StockSearchField::StockSearchField(MainLogic& logic, QWidget* parent)
    : QWidget(parent),
      logic_(&logic),
      edit_(new QLineEdit(this)),
      clear_(new QToolButton(this)),
      popup_(new StockSuggestionPopup),
      anchor_(new SuggestionAnchor(popup_, this, kPopupGap)) {
  setObjectName(QStringLiteral("stockSearchField"));
  setFixedSize(kWidth, kHeight);
  MainState& state = logic.state();
  const TdColorConfig colors;

  edit_->setObjectName(QStringLiteral("stockSearchEdit"));
  edit_->setFrame(false);
  // Taken by a click or by the shell's focus node only, never by the window
  // handing its focus to its first field when it opens.
  edit_->setFocusPolicy(Qt::ClickFocus);
  edit_->setFont(TdFonts::font(14));
  edit_->setPlaceholderText(translate(QStringLiteral("搜索")));
  edit_->setContextMenuPolicy(Qt::NoContextMenu);
  edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Base, Qt::transparent);
  palette.setColor(QPalette::Text, colors.COLOR_FFFFFF_2222222);
  palette.setColor(QPalette::PlaceholderText, colors.COLOR_67737D_ADB5BE);
  edit_->setPalette(palette);
  edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
  edit_->installEventFilter(this);

  clear_->setObjectName(QStringLiteral("stockSearchClear"));
  clear_->setAutoRaise(true);
  clear_->setCursor(Qt::PointingHandCursor);
  clear_->setFocusPolicy(Qt::NoFocus);
  clear_->setIconSize(QSize(kIconSize, kIconSize));
  clear_->setFixedSize(kIconSize, kIconSize);
  clear_->setIcon(QIcon(TdPixmaps::load(image("input_icon_close"), devicePixelRatioF())));
  clear_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
  connect(clear_, &QToolButton::clicked, edit_, &QLineEdit::clear);

  // The leading search icon is painted; its room is the left margin.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kPaddingX + kIconSize + kIconGap, 0, kPaddingX, 0);
  row->setSpacing(kIconGap);
  row->addWidget(edit_, 1);
  row->addWidget(clear_, 0, Qt::AlignVCenter);

  // The field shows the shell's search text and writes every edit back;
  // the suggestions follow once the controller has the new text.
  state.searchController->bind(edit_);
  connect(edit_, &QLineEdit::textChanged, this, [this] { refreshSuggestions(); });

  platform::FocusNode& node = state.searchFocusNode;
  connect(&node, &platform::FocusNode::focusRequested, this, [this] { edit_->setFocus(Qt::OtherFocusReason); });
  connect(&node, &platform::FocusNode::unfocusRequested, this, [this] { edit_->clearFocus(); });

  clear_->setVisible(state.searchHasText());
  state.searchHasText.listen(this, [this, &state] { clear_->setVisible(state.searchHasText()); });
  state.searchHasFocus.listen(this, [this] { update(); });

  connect(popup_, &StockSuggestionPopup::chosen, this, &StockSearchField::choose);
}

StockSearchField::~StockSearchField() { delete popup_.data(); }

StockSuggestionPopup* StockSearchField::popup() const { return popup_.data(); }

void StockSearchField::choose(const std::shared_ptr<StockInfo>& stock) {
  if (popup_) popup_->close();
  if (!stock) return;
  // The market list's controller lives as long as the main window's pages.
  if (auto* market = platform::Get::tryFind<MarketLogic>()) market->onStockDoubleClick(stock);
}

void StockSearchField::refreshSuggestions() {
  if (!popup_) return;
  const QString text = edit_->text();
  if (text.isEmpty()) {
    popup_->setStocks(StockMatches());
    popup_->close();
    return;
  }
  if (!logic_) return;
  // Up to date as the splash has filed the list; what was put into the map
  // another way is laid out here, once.
  SplashState& splash = logic_->splashState();
  splash.stockSearchIndex.cover(splash.stockListMaps);
  // Each key narrows the matches of the one before when it only adds to
  // the text.
  popup_->setStocks(splash.stockSearchIndex.suggestions(text, &popup_->model()->stocks()));
  if (edit_->hasFocus()) openPopup();
}

void StockSearchField::openPopup() {
  if (!popup_ || edit_->text().isEmpty()) return;
  anchor_->place();
  popup_->takePressMark();
  popup_->open();
}

bool StockSearchField::handleKey(int key) {
  if (!popup_) return false;
  switch (key) {
    case Qt::Key_Down:
      if (!popup_->isOpen()) {
        openPopup();
      } else {
        popup_->moveCurrent(1);
      }
      return true;
    case Qt::Key_Up:
      if (popup_->isOpen()) popup_->moveCurrent(-1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!popup_->isOpen()) return false;
      popup_->chooseCurrent();
      return true;
    case Qt::Key_Escape:
      if (!popup_->isOpen()) return false;
      popup_->close();
      return true;
    default:
      return false;
  }
}

bool StockSearchField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (handleKey(static_cast<QKeyEvent*>(event)->key())) return true;
        break;
      case QEvent::FocusIn:
        if (logic_) logic_->state().searchFocusNode.setHasFocus(true);
        if (!edit_->text().isEmpty()) openPopup();
        break;
      case QEvent::FocusOut:
        if (logic_) logic_->state().searchFocusNode.setHasFocus(false);
        // A click on the card takes the focus away before the card hears
        // the press: decide once the press has been delivered. A press on
        // the card gives the focus back, so the card stays usable and a
        // later click elsewhere still closes it.
        QTimer::singleShot(0, this, [this] {
          if (!popup_ || edit_->hasFocus() || !popup_->isOpen()) return;
          if (popup_->takePressMark()) {
            edit_->setFocus(Qt::OtherFocusReason);
          } else {
            popup_->close();
          }
        });
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void StockSearchField::hideEvent(QHideEvent* event) {
  if (popup_) popup_->close();
  QWidget::hideEvent(event);
}

void StockSearchField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) edit_->setPlaceholderText(translate(QStringLiteral("搜索")));
  QWidget::changeEvent(event);
}

void StockSearchField::paintEvent(QPaintEvent*) {
  const TdColorConfig colors;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath fill;
  fill.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  const bool focused = logic_ && logic_->state().searchHasFocus();
  painter.fillPath(fill, focused ? colors.COLOR_2A2E34_EAEEF0 : colors.COLOR_111111_EAEEF0);
  const QPixmap icon = TdPixmaps::load(image("input_icon_search"), devicePixelRatioF());
  if (!icon.isNull())
    painter.drawPixmap(QRect(kPaddingX, (height() - kIconSize) / 2, kIconSize, kIconSize), icon);
}
