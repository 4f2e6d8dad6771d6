/*
 * Builds the action row once from the login type and the organisation user type, handing each
 * callback to the widget that triggers it. Unless the account is logged in, the page collapses to
 * zero height and has no children. Otherwise a custom-painted link goes to the left, and an image
 * button and the buttons made by outlined() go to the right. Texts, widths, colours and enabled
 * states are fixed during construction, so a change in what they depend on needs a new row.
 */
#include "pages/mine/account/my_account/widget/my_operation_page.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "common/color/account_colors.h"
#include "common/color/td_color_config.h"
#include "pages/main/main_state.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"
#include "widgets/td_icon_button.h"

namespace {

// The link: an info mark and the underlined text, both in link blue.
class DescLink : public QWidget {
 public:
  DescLink(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("assetDescLink"));
    setCursor(Qt::PointingHandCursor);
    auto* label = new QLabel(translate(QStringLiteral("资金字段说明")), this);
    label->setObjectName(QStringLiteral("assetDescText"));
    QFont font = TdFonts::font(12);
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, TdAccountColors::of(TdAccountColors::kLinkBlue));
    label->setPalette(palette);
    // Lets presses on the text reach the link itself, so text and painted mark share one handler.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(this);
    // Keeps 15 free for the mark that paintEvent() draws, plus a gap of 4 before the text.
    row->setContentsMargins(15 + 4, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(label);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue = TdAccountColors::of(TdAccountColors::kLinkBlue);
    // Centres the mark vertically; the half pixels keep its 14-wide ring inside the 15 reserved.
    // At height 65 the top is (65 - 15) / 2 + 0.5 = 25.5 and the centre 32.5.
    const QRectF mark(0.5, (height() - 15) / 2.0 + 0.5, 14, 14);
    p.setPen(QPen(blue, 1.2));
    p.drawEllipse(mark);
    p.drawLine(QPointF(mark.center().x(), mark.top() + 3.5), QPointF(mark.center().x(), mark.top() + 8.5));
    // The brush is set after the ring is drawn, so the ring stays hollow and just the dot is
    // filled.
    p.setBrush(blue);
    p.drawEllipse(QPointF(mark.center().x(), mark.top() + 10.8), 0.7, 0.7);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

QPushButton* outlined(const QString& key, const char* name, int width, int textSize, bool enabled,
                      std::function<void()> onTap, QWidget* parent) {
  const TdColorConfig colors;
  auto* button = new QPushButton(translate(key), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(TdFonts::font(textSize));
  // The row has room to spare: a translation longer than the box widens it
  // rather than being cut ("Currency Exchange" in 80 px).
  const int textWidth = QFontMetrics(button->font()).horizontalAdvance(button->text()) + 12;
  // `width` is a minimum: with 80, a 50-wide text needs 62 and leaves the box at 80, while a
  // 100-wide one makes it 112.
  button->setFixedSize(std::max(width, textWidth), 26);
  button->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  button->setFocusPolicy(Qt::NoFocus);
  // The first colour serves both text and border, the second replaces both while disabled. They
  // are written into the style as names, so they don't follow a later theme change.
  button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1;"
                                       " border-radius: 2px; padding: 0; }"
                                       "QPushButton:disabled { color: %2; border-color: %2; }")
                            .arg(colors.HASH_COLOR_FCBD31_DD8A06.name(), colors.HASH_COLOR_5C5034_EDD5A1.name()));
  button->setEnabled(enabled);
  // The lambda owns the callback and lives as long as the button. A disabled button sends no
  // click, so the callbacks need no check of the user type for that.
  QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
  return button;
}

}  // namespace

MyOperationPage::MyOperationPage(int loginType, int organUserType, Actions actions, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("myOperationPage"));
  if (loginType != MainState::kStockAccountLoggedIn) {
    // No child exists after this return: todayRateButton(), assetDescLink() and button() give
    // nullptr, which callers have to expect.
    setFixedHeight(0);
    return;
  }
  setFixedHeight(kHeight);
  const bool chinese = platform::Translations::instance().localeName() == QStringLiteral("zh_CN");
  // Used for exchange and transfer alone; the other buttons keep 14 in every language.
  const int smallSize = chinese ? 14 : 12;

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 0, 10, 0);
  row->setSpacing(0);
  assetDesc_ = new DescLink(std::move(actions.assetDesc), this);
  row->addWidget(assetDesc_);
  row->addStretch(1);

  BtnInfo rate;
  rate.title = translate(QStringLiteral("今日汇率"));
  rate.image = QStringLiteral("assets/images/mine_today_rate.png");
  rate.hoverImage = QStringLiteral("assets/images/mine_today_rate_hover.png");
  rate.size = QSize(20, 20);
  todayRate_ = new TdIconButton(rate, std::move(actions.todayRate), this);
  todayRate_->setObjectName(QStringLiteral("todayRateButton"));
  row->addWidget(todayRate_);

  row->addSpacing(10);
  // The user type decides three buttons. Type -1 enables all five, type 1 leaves exchange and
  // statement, and another value such as 0 disables just the transfer.
  row->addWidget(outlined(QStringLiteral("入金"), "depositButton", 60, 14, organUserType != 1,
                          std::move(actions.deposit), this));
  row->addSpacing(15);
  row->addWidget(outlined(QStringLiteral("提现"), "withdrawButton", 80, 14, organUserType != 1,
                          std::move(actions.cash), this));
  row->addSpacing(15);
  row->addWidget(outlined(QStringLiteral("换汇"), "exchangeButton", 80, smallSize, true, std::move(actions.hh), this));
  row->addSpacing(15);
  row->addWidget(outlined(QStringLiteral("机构内转"), "transferButton", 80, smallSize, organUserType == -1,
                          std::move(actions.transfer), this));
  row->addSpacing(10);
  row->addWidget(outlined(QStringLiteral("结单"), "statementButton", 80, 14, true, std::move(actions.statement), this));
  // Adds to the right margin of 10, so the last button ends 20 from the edge.
  row->addSpacing(10);
}

QAbstractButton* MyOperationPage::button(const char* name) const {
  // Matches the names passed to outlined() above; an unknown name gives nullptr.
  return findChild<QAbstractButton*>(QString::fromLatin1(name));
}
