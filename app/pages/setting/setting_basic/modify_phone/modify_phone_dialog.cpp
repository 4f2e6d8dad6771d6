/*
 * Builds the phone form and the drop-down for its area code. The typed code and number live in the
 * shared SettingFields, whereas areaCode_ and countryName_ belong to the page and start over with
 * each new one. A click on the box opens a pop-up list; picking a row there runs choose(), which
 * updates both members and the box's text. The confirm button hands the current areaCode_ to the
 * logic.
 */
#include "pages/setting/setting_basic/modify_phone/modify_phone_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/tool/filtering_text_input_formatter.h"
#include "widgets/password_form.h"
#include "pages/setting/setting_basic/contact_change.h"
#include "pages/setting/setting_basic/contact_record.h"
#include "pages/setting/setting_basic/modify_phone/modify_phone_logic.h"
#include "pages/setting/setting_basic/modify_phone/my_pop_country_widget.h"
#include "pages/setting/setting_fields.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "utils/eventbus/setting_eventbus.h"
#include "widgets/form_rows.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kLabelWidth = 80;
constexpr QSize kFieldSize{230, 26};
// 140 + 80 for the code button = 220, which is 10 less than the 230 of a full field.
constexpr QSize kCodeFieldSize{140, 26};

// The area-code box: drawn as a drop-down field without items of its own; a
// click anywhere on it opens the country list.
class AreaCodeBox : public QAbstractButton {
 public:
  explicit AreaCodeBox(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("areaCodeBox"));
    setFixedSize(kFieldSize);
    setFont(TdFonts::font(14));
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const TdColorConfig colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colors.COLOR_393F48_E3EDF5);
    // The half-pixel inset puts the one-pixel line on pixel centres; without it antialiasing would
    // spread the line over two pixels and blur it.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.setPen(colors.COLOR_FFFFFF_2222222);
    painter.drawText(rect().adjusted(7, 0, -24, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    // The down arrow.
    const QPointF tip(width() - 12, height() / 2.0 + 3);
    // At 230 x 26 the tip lies at (218, 16) and the arrow spans x 213 to 223 and y 10 to 16; the
    // text area ends at x 206, clear of it.
    painter.setBrush(colors.COLOR_67737D_8D9CAC);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygonF({tip + QPointF(-5, -6), tip + QPointF(5, -6), tip}));
  }
};

void clearFields() {
  SettingFields::instance().phone.clear();
  SettingFields::instance().phoneCaptcha.clear();
}

}  // namespace

void ModifyPhone::modifyPhoneDialog() {
  ContactChangeDialog::open(new ContactChangeDialog(QStringLiteral("modifyPhoneDialog"),
                                                    translate(QStringLiteral("修改手机号")), new ModifyPhonePage,
                                                    [] { settingEventBus().fire(RefreshModifyPhone{}); }));
}

ModifyPhonePage::ModifyPhonePage(QWidget* parent)
    : QWidget(parent),
      logic_(new ModifyPhoneLogic(this)),
      areaCode_(QStringLiteral("86")),
      countryName_(translate(QStringLiteral("中国"))) {
  setObjectName(QStringLiteral("modifyPhonePage"));
  setFixedHeight(kHeight);
  SettingFields& fields = SettingFields::instance();
  const auto label = [this](const char* key) {
    return FormRows::label(translate(QString::fromUtf8(key)), kLabelWidth, this);
  };
  const std::optional<DBUser> user = ContactRecord::user();
  email_ = FormRows::box(user ? user->mailNo.value_or(QString()) : QString(), kFieldSize, this);
  captcha_ = FormRows::field(&fields.phoneCaptcha, translate(QStringLiteral("请输入验证码")), kCodeFieldSize, false, this);
  captchaButton_ = new ModifyCaptchaButton(this);
  connect(captchaButton_, &QAbstractButton::clicked, this, [this] { logic_->getCaptcha(captchaButton_); });
  auto* areaBox = new AreaCodeBox(this);
  areaBox_ = areaBox;
  areaBox->setText(areaText());
  connect(areaBox, &QAbstractButton::clicked, this, &ModifyPhonePage::showCountryList);
  phone_ = FormRows::field(&fields.phone, translate(QStringLiteral("请输入新手机号")), kFieldSize, false, this,
                           {FilteringTextInputFormatter::allow(QStringLiteral("[0-9]"))});
  // areaCode_ is read through the page at the press, so a country chosen after construction is the
  // one sent.
  confirm_ = PasswordForm::confirmButton(this, [this] { logic_->modify(this, areaCode_); }, {80, 34});

  PasswordForm::addRows(new QVBoxLayout(this),
                        {FormRows::row(label("邮箱"), {email_}), FormRows::row(label("验证码"), {captcha_, captchaButton_}),
                         FormRows::row(label("区号"), {areaBox_}), FormRows::row(label("新手机"), {phone_})},
                        confirm_);

  streamClear_ = settingEventBus().on<RefreshModifyPhone>(this, [](const RefreshModifyPhone&) { clearFields(); });
}

// "86" and "中国" give "(+86) 中国"; unlike the rows of the list, this text has a space after the
// bracket.
QString ModifyPhonePage::areaText() const { return QStringLiteral("(+") + areaCode_ + QStringLiteral(") ") + countryName_; }

void ModifyPhonePage::showCountryList() {
  const auto* splash = platform::Get::tryFind<SplashLogic>();
  // Without a splash controller or a loaded configuration the list is simply empty.
  const QList<LoadCountryType> countries =
      splash && splash->state().loadInitConfig ? splash->state().loadInitConfig->countrytype : QList<LoadCountryType>{};
  // Removes a list left from an earlier click, which may be closed but still waiting for its
  // deletion. Once it is gone the QPointer is null, and deleting null does nothing.
  delete countryList_.data();
  // A pop-up window: a click beside it closes it.
  countryList_ = new MyPopCountryPage(countries, [this](const LoadCountryType& country) { choose(country); }, this);
  countryList_->setWindowFlags(Qt::Popup);
  countryList_->setAttribute(Qt::WA_DeleteOnClose);
  // As a pop-up the list is a window of its own despite its parent, so its position must be given
  // in screen coordinates.
  countryList_->setGeometry(QRect(areaBox_->mapToGlobal(QPoint(0, areaBox_->height())),
                                  QSize(MyPopCountryPage::kWidth, MyPopCountryPage::heightFor(countries.size()))));
  countryList_->show();
}

void ModifyPhonePage::choose(const LoadCountryType& country) {
  // With WA_DeleteOnClose, close() only schedules the deletion. That matters here: the call comes
  // from the list's own click handler, and `country` refers to an entry inside that list.
  if (countryList_) countryList_->close();
  areaCode_ = country.country_code;
  countryName_ = country.name;
  static_cast<QAbstractButton*>(areaBox_)->setText(areaText());
}
