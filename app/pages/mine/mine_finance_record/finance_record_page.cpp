/*
 * Shows the head bar, the column header and the rows, and joins them to a FinanceRecordLogic found
 * or registered at the first show. A row click goes to the controller, which changes its state and
 * calls update(); the watches set in attach() then refresh the rows or rebuild the bar from that
 * state. The bar's buttons take their titles and enabled flags at each rebuild and do not change
 * in between. Until attach() has run, logic_ is null, the bar is empty and the model has no rows.
 */
#include "pages/mine/mine_finance_record/finance_record_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "pages/mine/mine_finance_record/widget/finance_record_table.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"
#include "widgets/td_icon_button.h"

namespace rules = finance_record_rules;

namespace {

// UTF-8 text that is also the translation key, so a change of wording here needs the same change
// in the translations.
constexpr const char* kNote = "*提前终止完成后，需经过资金清算，次日才可发起提现";

// A head-bar button: at least 65 x 34, corners of 4, 13 px text; blue
// outline and text while it takes presses, dim blue when it does not.
class BarButton : public QAbstractButton {
 public:
  BarButton(const QString& title, bool enabled, std::function<void()> onPress, QWidget* parent)
      : QAbstractButton(parent) {
    setText(title);
    setFont(TdFonts::font(13));
    setEnabled(enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [onPress = std::move(onPress)] {
      if (onPress) onPress();
    });
  }
  QSize sizeHint() const override {
    // Leaves 12 px on each side of the centred text, but no less than 65 in all: a text 30 wide
    // gives 54 and so 65, one 60 wide gives 84.
    return {std::max(65, fontMetrics().horizontalAdvance(text()) + 24), 34};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TdColorConfig colors;
    const QColor disabled = colors.HASH_COLOR_284B66_C9E0F6;
    const QColor color = isEnabled() ? colors.COLOR_1E6FAF_2992E4 : disabled;
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the 1 px outline on whole pixels and keeps it inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setPen(isEnabled() ? TdFixedColors::of(TdFixedColors::kStatusBlue) : disabled);
    painter.drawText(rect(), Qt::AlignCenter, text());
  }
};

}  // namespace

FinanceRecordPage::FinanceRecordPage(QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("financeRecordPage"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, TdColorConfig().COLOR_1E1F22_FFFFFF);
  setPalette(palette);

  bar_ = new QWidget(this);
  bar_->setObjectName(QStringLiteral("financeRecordBar"));
  bar_->setFixedHeight(kBarHeight);
  barRow_ = new QHBoxLayout(bar_);
  barRow_->setContentsMargins(10, 0, 10, 0);
  barRow_->setSpacing(10);

  model_ = new FinanceRecordModel(this);
  rows_ = new FinanceRecordRows(
      model_,
      [this](int row) {
        if (logic_) logic_->onClickModel(row);
      },
      this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar_);
  column->addWidget(new FinanceRecordHeader(this));
  column->addWidget(rows_, 1);
  // There is no controller yet, so this leaves the bar empty; attach() draws it.
  redrawBar();
}

void FinanceRecordPage::attach() {
  // Has to be asked before putIfAbsent(), after which a controller is registered in either case.
  ownsLogic_ = !platform::Get::isRegistered<FinanceRecordLogic>();
  logic_ = &platform::Get::putIfAbsent<FinanceRecordLogic>();
  model_->setRecords(&logic_->state().modelList);
  // The model reads the controller's rows in place: it lets go of them
  // when the controller goes, whichever view removed it.
  connect(logic_.data(), &QObject::destroyed, model_, [model = model_] { model->setRecords(nullptr); });
  logic_->watch(this, {FinanceRecordLogic::kList}, [this] {
    if (!logic_) return;
    // A selection or a new wording repaints in place (the scroll stays); a
    // load brings other rows.
    if (model_->rowCount() == logic_->state().modelList.size())
      model_->refresh();
    else
      model_->setRecords(&logic_->state().modelList);
  });
  logic_->watch(this, {FinanceRecordLogic::kBar}, [this] { redrawBar(); });
  // A controller that was already registered may hold a selection, and no update() will come for
  // it, so the bar is drawn once by hand.
  redrawBar();
}

FinanceRecordPage::~FinanceRecordPage() {
  // A controller found at attach() is left to its other users, and logic_ is null if it went
  // earlier. model_ is a child and still alive here, so it can let go of the rows when the
  // controller is destroyed.
  if (ownsLogic_ && logic_) platform::Get::removeIfSame(logic_.data());
}

rules::HeadBar FinanceRecordPage::getStatus() const {
  return logic_ ? rules::headBarOf(logic_->state().selectedStatus) : rules::HeadBar::Note;
}

QAbstractButton* FinanceRecordPage::barButton(int index) const {
  return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

void FinanceRecordPage::redrawBar() {
  // The bar is built again for each selection: its parts follow the status.
  while (QLayoutItem* item = barRow_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Hidden at once but deleted only from the event loop: the rebuild may have been set off by
      // a press on this very button, whose handler is still running.
      w->hide();
      w->deleteLater();
    }
    // takeAt() hands the item over to the caller, and deleting it does not delete the widget it
    // held.
    delete item;
  }
  buttons_.clear();
  note_ = nullptr;
  if (!logic_) return;
  barRow_->addStretch(1);
  // A copy, so the state keeps the untranslated key and the next rebuild can translate it into
  // another language.
  BtnInfo info = logic_->state().refreshBtn;
  info.title = translate(info.title);
  refresh_ = new TdIconButton(info, [this] {
    if (logic_) logic_->queryFinanceRecord(true);
  }, bar_);
  refresh_->setObjectName(QStringLiteral("financeRecordRefresh"));
  const rules::HeadBar kind = getStatus();
  if (kind == rules::HeadBar::Note) {
    note_ = new QLabel(translate(QString::fromUtf8(kNote)), bar_);
    note_->setObjectName(QStringLiteral("financeRecordNote"));
    note_->setFont(TdFonts::font(12));
    QPalette palette = note_->palette();
    palette.setColor(QPalette::WindowText, TdColorConfig().COLOR_8D9CAC_666666);
    note_->setPalette(palette);
    barRow_->addWidget(note_);
    barRow_->addWidget(refresh_);
    return;
  }
  barRow_->addWidget(refresh_);
  const auto add = [this](const QString& key, bool enabled, std::function<void()> onPress) {
    auto* button = new BarButton(translate(key), enabled, std::move(onPress), bar_);
    button->setObjectName(QStringLiteral("financeRecordButton%1").arg(buttons_.size()));
    buttons_.append(button);
    barRow_->addWidget(button);
  };
  if (kind == rules::HeadBar::Letter) {
    add(QStringLiteral("查看确认书"), true, [this] {
      if (logic_) logic_->viewConfirmation();
    });
    return;
  }
  // The title and the enabled flag are fixed here for the life of the button. When the last
  // trading date arrives, the controller updates kBar and the buttons are built anew with the new
  // answer.
  add(logic_->getFirstBtn(), logic_->getFirstBtnClick(), [this] {
    if (logic_) logic_->getFirstBtnAction(this);
  });
  add(QStringLiteral("融资比例变更"), logic_->getSecondBtnClick(), [this] {
    if (logic_) logic_->getSecondBtnAction();
  });
  add(QStringLiteral("到期方式"), logic_->getThirdBtnClick(), [this] {
    if (logic_) logic_->getThirdBtnAction();
  });
}

void FinanceRecordPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Runs at each show but attaches once. ownsLogic_ stays true after the page's own controller is
  // gone, so a later show does not register another.
  if (!logic_ && !ownsLogic_) attach();
}

void FinanceRecordPage::changeEvent(QEvent* event) {
  // The texts were translated when the bar was built, so a new language needs a rebuild.
  if (event->type() == QEvent::LanguageChange) redrawBar();
  QWidget::changeEvent(event);
}
