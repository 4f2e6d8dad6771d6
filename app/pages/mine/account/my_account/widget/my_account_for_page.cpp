/*
 * Builds the account card in one pass from the login type and the main state, after which a single
 * label can still change. The constructor chooses between two layouts: a box with a tappable line
 * for a user without a trading account, or a card with a name line above a line of account
 * details. The state is read while building and not kept, so a new user or login type needs a new
 * card. Later updates come through setPrincipal(), which uses the label pointer the second layout
 * leaves behind.
 */
#include "pages/mine/account/my_account/widget/my_account_for_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/color/account_colors.h"
#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "pages/main/main_state.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/outlined_box.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {

// The pixmap is looked up once, here, and stretched to the fixed size whatever its own dimensions.
// The "image" property keeps the name that was asked for, which the pixmap itself can't tell.
QLabel* image(const QString& name, QSize size, QWidget* parent, const char* objectName) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setFixedSize(size);
  label->setScaledContents(true);
  label->setProperty("image", name);
  label->setPixmap(TdPixmaps::load(TdThemeImage::instance().configImage(name), 2));
  return label;
}

// A label that runs its callback when pressed.
class Link : public QLabel {
 public:
  Link(const QString& shown, std::function<void()> onTap, QWidget* parent)
      : QLabel(shown, parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
    // Calling an empty std::function throws, so a link built without a callback ignores the press.
    if (onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

MyAccountForPage::MyAccountForPage(int loginType, std::function<void()> onOpenAccount, const MainState& main,
                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("myAccountForPage"));
  const TdColorConfig colors;
  const QColor outline = colors.COLOR_393F48_E3EDF5;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 0, 0, 0);
  row->setSpacing(0);

  // This branch returns before principal_ is set, and the null pointer is what later turns
  // setPrincipal() into a no-op. The two parts stacked in the box, 82 and 34 high, take 116 of its
  // 118.
  if (loginType == MainState::kNoStockAccount) {
    auto* box = new OutlinedBox(QSize(402, 118), outline, 0, this);
    box->setObjectName(QStringLiteral("noAccountCard"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QWidget(box);
    top->setFixedHeight(82);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(20, 0, 20, 0);
    topRow->setSpacing(12);
    topRow->addWidget(image(QStringLiteral("my_logo"), QSize(46, 46), top, "accountLogo"));
    topRow->addWidget(DialogParts::label(QStringLiteral("您当前未开通交易账户"), 14, colors.COLOR_EEEEEE_222222, top,
                                         {.objectName = "noAccountText"}));
    topRow->addStretch(1);
    column->addWidget(top);
    // The callback moves into the link and the card keeps no copy; in the other layout it is
    // dropped unused.
    auto* open = new Link(QStringLiteral("立即开户"), std::move(onOpenAccount), box);
    open->setObjectName(QStringLiteral("openAccountLink"));
    open->setFont(TdFonts::font(16));
    QPalette palette = open->palette();
    palette.setColor(QPalette::WindowText, TdFixedColors::accent());
    open->setPalette(palette);
    open->setFixedHeight(34);
    column->addWidget(open, 0, Qt::AlignHCenter);
    row->addWidget(box, 0, Qt::AlignLeft);
    row->addStretch(1);
    return;
  }

  auto* card = new OutlinedBox(QSize(0, 70), outline, 5, this);
  card->setObjectName(QStringLiteral("accountCard"));
  // The box is given width 0, so both width limits are opened again here to let the layout size it
  // by its content. Together with the left alignment in the outer row, a longer name or number
  // widens the card, while the height stays 70.
  card->setMinimumWidth(0);
  card->setMaximumWidth(QWIDGETSIZE_MAX);
  auto* cardRow = new QHBoxLayout(card);
  cardRow->setContentsMargins(14, 0, 20, 0);
  cardRow->setSpacing(12);
  cardRow->addWidget(image(QStringLiteral("my_logo"), QSize(42, 42), card, "accountLogo"));
  auto* lines = new QVBoxLayout;
  lines->setSpacing(6);
  lines->setContentsMargins(0, 0, 0, 0);

  const std::optional<DBUser>& user = main.dbUser;
  auto* first = new QHBoxLayout;
  first->setSpacing(6);
  // A missing user row or name gives an empty label, not a missing one, so the line is built the
  // same way for every user.
  first->addWidget(DialogParts::label(user && user->realName ? *user->realName : QString(), 16,
                                      colors.COLOR_EEEEEE_222222, card,
                                      {.weight = QFont::Bold, .objectName = "accountName"}));
  // The two missing cases differ: no user row gives the man icon, but a row without a `male`
  // value, or with one other than "1", gives the woman icon.
  const bool man = !user || (user->male && *user->male == QStringLiteral("1"));
  first->addWidget(image(man ? QStringLiteral("my_icon_man") : QStringLiteral("my_icon_woman"), QSize(18, 18), card,
                         "genderIcon"));
  first->addStretch(1);
  lines->addLayout(first);

  const QColor labelColor = colors.HASH_COLOR_C5CDD8_555555;
  const QColor valueColor = colors.HASH_COLOR_FCBD31_DD8A06;
  auto* second = new QHBoxLayout;
  second->setSpacing(0);
  second->addWidget(DialogParts::label(translate(QStringLiteral("账号2")), 14, labelColor, card,
                                       {.objectName = "userIdLabel"}));
  second->addWidget(DialogParts::label(user && user->userId ? QString::number(*user->userId) : QString(), 14,
                                       valueColor, card, {.objectName = "userIdValue"}));
  second->addSpacing(50);
  second->addWidget(DialogParts::label(translate(QStringLiteral("证券账号")), 14, labelColor, card,
                                       {.objectName = "accountNoLabel"}));
  const std::optional<DBUserTradeAccount>& account = main.stockTradeAccount;
  second->addWidget(DialogParts::label(account && account->accountNo ? *account->accountNo : QString(), 14,
                                       valueColor, card, {.objectName = "accountNoValue"}));
  if (loginType == MainState::kStockAccountOpened)
    second->addWidget(DialogParts::label(QStringLiteral(" (未登录)"), 14,
                                         TdAccountColors::of(TdAccountColors::kMutedText), card,
                                         {.objectName = "notLoggedInMark"}));
  second->addSpacing(50);
  second->addWidget(DialogParts::label(translate(QStringLiteral("账户当前本金")) + QStringLiteral("："), 14, labelColor,
                                       card, {.objectName = "principalLabel"}));
  // Starts empty and stays so until setPrincipal() is called, so whoever builds a new card must
  // pass the current figure again.
  principal_ = DialogParts::label(QString(), 14, valueColor, card, {.objectName = "principalValue"});
  second->addWidget(principal_);
  second->addStretch(1);
  lines->addLayout(second);
  cardRow->addLayout(lines);
  row->addWidget(card, 0, Qt::AlignLeft);
  row->addStretch(1);
}

void MyAccountForPage::setPrincipal(const QString& shown) {
  // An unchanged text is skipped, which keeps repeated calls with the same figure down to a
  // comparison.
  if (principal_ && principal_->text() != shown) principal_->setText(shown);
}
