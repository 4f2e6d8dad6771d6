/*
 * Draws the basic-info tab from the main window's user record and stock account. The constructor
 * fills the card once: name, gender icon and the two numbers stay as they were when the page was
 * built. The phone and mail boxes start empty and are filled by refreshContacts(), first directly
 * and then whenever the controller updates. Presses go to BasicInfoLogic, which the page reaches
 * through a guarded pointer.
 */
#include "pages/setting/setting_basic/basic_info/basic_info_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "pages/main/main_state.h"
#include "pages/setting/setting_widgets.h"
#include "platform/get.h"
#include "platform/plain_text.h"
#include "platform/translations.h"
#include "widgets/form_rows.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {
constexpr int kCardHeight = 56;
constexpr int kLogoWidth = 42;
constexpr int kGenderSize = 16;
constexpr QSize kBoxSize{250, 26};
constexpr int kLabelWidth = 60;

// A missing value becomes an empty text, so labels never have to deal with an absent optional.
QString text(const std::optional<QString>& value) { return value.value_or(QString()); }

// Takes the themed picture by name and loads it for the widget's pixel ratio, to keep it sharp on
// scaled screens.
QPixmap image(const QString& name, const QWidget* widget) {
  return TdPixmaps::load(TdThemeImage::instance().configImage(name), widget->devicePixelRatioF());
}

}  // namespace

// The controller comes from the registry: an existing BasicInfoLogic is reused, otherwise one is
// made. The page does not own it.
BasicInfoPage::BasicInfoPage(QWidget* parent)
    : QWidget(parent), logic_(&platform::Get::putIfAbsent<BasicInfoLogic>()) {
  setObjectName(QStringLiteral("basicInfoPage"));
  setFixedHeight(kHeight);
  const TdColorConfig colors;
  const MainState* main = logic_->state().mainState;
  // Copies of the two records, empty when there is no main window; the card below is built from
  // them.
  const std::optional<DBUser> user = main ? main->dbUser : std::nullopt;
  const std::optional<DBUserTradeAccount> account = main ? main->stockTradeAccount : std::nullopt;

  // The account card.
  auto* card = new QWidget(this);
  card->setObjectName(QStringLiteral("accountCard"));
  card->setFixedHeight(kCardHeight);
  // The selector names the card, so the border is not inherited by the labels inside it.
  card->setStyleSheet(QStringLiteral("#accountCard { border: 1px solid %1; border-radius: 4px; }")
                          .arg(colors.COLOR_393F48_E3EDF5.name()));
  auto* logo = new QLabel(card);
  logo->setFixedWidth(kLogoWidth);
  logo->setAlignment(Qt::AlignCenter);
  logo->setPixmap(image(QStringLiteral("my_logo"), this));
  name_ = new platform::PlainLabel(text(user ? user->realName : std::nullopt), card);
  name_->setFont(TdFonts::font(16, QFont::Bold));
  name_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.COLOR_FFFFFF_2222222.name()));
  // Without a user the man icon is shown; with one, "1" gives the man icon and any other value the
  // woman icon.
  genderImage_ = !user || user->male == QLatin1String("1") ? QStringLiteral("my_icon_man")
                                                            : QStringLiteral("my_icon_woman");
  gender_ = new QLabel(card);
  gender_->setFixedSize(kGenderSize, kGenderSize);
  gender_->setScaledContents(true);
  gender_->setPixmap(image(genderImage_, this));
  const QString highlight = TdFixedColors::accent().name();
  const QString userId = user && user->userId ? QString::number(*user->userId) : QString();
  id_ = new QLabel(card);
  id_->setTextFormat(Qt::RichText);
  id_->setFont(TdFonts::font(12));
  id_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.COLOR_67737D_8D9CAC.name()));
  // The label is rich text, so every inserted text is escaped first: a number such as "a<b" goes
  // in as "a&lt;b" and is not read as a tag. %2 is the highlight colour and serves both numbers.
  // The arguments are passed in one arg() call, which replaces all places at once; chained calls
  // could replace a "%" sequence inside a value already inserted.
  id_->setText(QStringLiteral("%1<span style=\"color:%2\">%3</span>&nbsp;&nbsp;&nbsp;%4<span style=\"color:%2\">%5</span>")
                   .arg(translate(QStringLiteral("账号2")).toHtmlEscaped(), highlight, userId.toHtmlEscaped(),
                        translate(QStringLiteral("证券账号")).toHtmlEscaped(),
                        text(account ? account->accountNo : std::nullopt).toHtmlEscaped()));
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(4);
  nameRow->addWidget(name_);
  nameRow->addWidget(gender_);
  // Takes the spare width, so the gender icon stays right beside the name however short that is.
  nameRow->addStretch(1);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(2);
  lines->addLayout(nameRow);
  lines->addWidget(id_);
  auto* cardRow = new QHBoxLayout(card);
  cardRow->setContentsMargins(6, 6, 10, 6);
  cardRow->addWidget(logo);
  cardRow->addLayout(lines, 1);

  phone_ = FormRows::box(QString(), kBoxSize, this);
  phone_->setObjectName(QStringLiteral("phoneBox"));
  email_ = FormRows::box(QString(), kBoxSize, this);
  email_->setObjectName(QStringLiteral("emailBox"));
  // logic_ is a QPointer and turns null when the controller is destroyed, so a late press does
  // nothing.
  phoneButton_ = SettingWidgets::modifyButton(this, [this] {
    if (logic_) logic_->changePhone();
  });
  emailButton_ = SettingWidgets::modifyButton(this, [this] {
    if (logic_) logic_->changeEmail();
  });
  logout_ = FormRows::outlinedButton(translate(QStringLiteral("退出登录")), {150, 26}, this, [this] {
    if (logic_) logic_->loginOut();
  });
  logout_->setObjectName(QStringLiteral("logoutButton"));

  auto* column = SettingWidgets::tabColumn(this);
  column->addWidget(FormRows::sectionTitle(translate(QStringLiteral("基本信息")), this));
  column->addWidget(card);
  column->addLayout(FormRows::row(FormRows::label(translate(QStringLiteral("手机")), kLabelWidth, this),
                                  {phone_, phoneButton_}));
  column->addLayout(FormRows::row(FormRows::label(translate(QStringLiteral("邮箱")), kLabelWidth, this),
                                  {email_, emailButton_}));
  // Pushes the logout button to the bottom, 20 above the edge.
  column->addStretch(1);
  column->addWidget(logout_, 0, Qt::AlignHCenter);
  column->addSpacing(20);

  // Filled once by hand, as the watcher below only runs on later updates.
  refreshContacts();
  logic_->watch(this, {}, [this] { refreshContacts(); });
}

// Reads the record afresh through the controller's pointer and sets both boxes as the record holds
// them; no masking is applied here. Without a controller, a main window, a user or a value the box
// is emptied, so no old contact stays on show.
void BasicInfoPage::refreshContacts() {
  const MainState* main = logic_ ? logic_->state().mainState : nullptr;
  const std::optional<DBUser>& user = main ? main->dbUser : std::nullopt;
  phone_->setText(user ? text(user->mobileNo) : QString());
  email_->setText(user ? text(user->mailNo) : QString());
}

// The colour is looked up at each paint, unlike the card's colours, which are fixed in its style
// sheets when the page is built.
void BasicInfoPage::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), TdColorConfig().COLOR_1E1F22_FFFFFF); }
