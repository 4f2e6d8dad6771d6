/*
 * Builds the form in which a client reports a bank remittance, and redraws it from the
 * controller's state. A click or an edit calls the controller, which changes its state and
 * announces kForm or kSubmit; the redraw bound to that key then copies the state into the widgets.
 * retranslate() fills the texts that depend on the language, then fits the label column and the
 * field widths to them, so it has to run once before the form is complete. The proof boxes decode
 * their pictures on a worker, independently of the upload.
 */
#include "dialog/trade/trade_startgolden/td_trade_start_golden_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <algorithm>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "common/color/td_colors.h"
#include "common/image/td_theme_image.h"
#include "common/tool/input_format.h"
#include "common/tool/length_limiting_text_input_formatter.h"
#include "dialog/trade/trade_company_account/my_start_golden_company_account.h"
#include "dialog/trade/trade_startgolden/my_trade_start_golden_card.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "utils/common/reply_worker.h"
#include "widgets/choose_box_page.h"
#include "widgets/dialog_parts.h"
#include "widgets/form_rows.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/outlined_box.h"
#include "widgets/td_dialog_layer.h"
#include "widgets/td_pixmaps.h"

namespace {

constexpr int kMargin = 15;
// The starting width of the label column; placeLabels() works out the width the current language
// needs.
constexpr int kLabelWidth = 90;
constexpr int kLabelGap = 6;
// 360 - 2 * 15 - 90 = 240, the widest a field gets: placeLabels() narrows the fields when the
// labels take more than 90, and does not widen them beyond this when they take less.
constexpr int kFieldWidth = TdTradeStartGoldenPage::kWidth - 2 * kMargin - kLabelWidth;
// The controller places the card pop-up below the card field by its own constant,
// kCardFieldHeight; a change of this height has to be matched there.
constexpr int kFieldHeight = 26;
// As in the exchange and the transfer: an amount of at most 20 characters.
constexpr int kMaxAmountLength = 20;
// With fields 240 wide the two boxes share what the gap leaves: (240 - 20) / 2 = 110 each.
constexpr int kBoxGap = 20;
constexpr int kBoxHeight = 66;
constexpr const char* kTitle = "发起入金";
// A mark, not an address: retranslate() writes it as the link's href and the linkActivated handler
// compares against it, so both have to use this constant.
constexpr const char* kLink = "companyAccount";

// The keys are Chinese source texts in UTF-8, so they are decoded as such before the lookup.
QString tr8(const char* key) { return translate(QString::fromUtf8(key)); }

// Takes HTML, not plain text: the caller escapes its texts first. The percent sign of 150% is
// followed by a quote, not a digit, so arg() leaves it alone and fills %1.
QString lineHeight(const QString& html) {
  return QStringLiteral("<div style=\"line-height:150%\">%1</div>").arg(html);
}

// A proof box: the picked picture fitted in the box, or the upload icon while
// it is empty; a click on the box picks a picture, the remove icon at its top
// right corner (shown only with a picture) empties it.
class PictureBox : public QWidget {
 public:
  // Either callback may be empty; a click then does nothing. The remove icon is a child button
  // that takes its own clicks, so removing a picture does not also open the picker.
  PictureBox(std::function<void()> onPick, std::function<void()> onRemove, QWidget* parent)
      : QWidget(parent), onPick_(std::move(onPick)) {
    setFixedHeight(kBoxHeight);
    setCursor(Qt::PointingHandCursor);
    remove_ = new RemoveButton(this);
    remove_->hide();
    connect(remove_, &QAbstractButton::clicked, this, [onRemove = std::move(onRemove)] {
      if (onRemove) onRemove();
    });
  }

  QAbstractButton* removeButton() const { return remove_; }

  // Shows the picture at `path`, or the upload icon for an empty path. The path changes at once,
  // the pixels follow when the worker is done, so picture() may name a file that is not drawn yet.
  void setPicture(const QString& path) {
    // redrawForm() passes the path at every change of the form, such as a click on a currency;
    // without this return each of them would decode the picture again.
    if (path == path_) return;
    path_ = path;
    // The old picture goes before the new one is in, so the box does not show the former proof
    // under the new path.
    picture_ = QPixmap();
    remove_->setVisible(!path.isEmpty());
    update();
    if (path.isEmpty()) return;
    // A camera's picture takes about a second to decode: it is read on the
    // worker, once and at most as large as the box needs, and shown when it
    // is in, unless another has been picked (or the box emptied) meanwhile.
    const QSize wanted = (QSizeF(size()) * devicePixelRatioF() * 2).toSize();
    // Example: a picture of 4000 x 3000 for a box of 110 x 66 at pixel ratio 1 gives `wanted` =
    // 220 x 132, and the picture is read at 176 x 132. The first lambda runs on the worker and so
    // works on copies of the path and the size, not on the widget.
    ReplyWorker::instance().run<QImage>(
        this,
        [path, wanted] {
          QImageReader reader(path);
          reader.setAutoTransform(true);
          const QSize full = reader.size();
          // boundedTo keeps a picture smaller than the box from being enlarged here; when the
          // reader cannot tell the size beforehand, the picture is read at full size.
          if (full.isValid()) reader.setScaledSize(full.scaled(wanted, Qt::KeepAspectRatio).boundedTo(full));
          return reader.read();
        },
        [this, path](QImage& image) {
          // With A picked and then B, A's image may come in after path_ has become B; it is
          // dropped here.
          if (path != path_) return;
          picture_ = QPixmap::fromImage(std::move(image));
          update();
        });
  }
  QString picture() const { return path_; }

 protected:
  // Keeps the icon 2 px from the top and right edges: in a box 110 wide it sits at x = 110 - 16 -
  // 2 = 92. The box gets its width from the layout, so the place has to be worked out at each
  // resize.
  void resizeEvent(QResizeEvent*) override { remove_->move(width() - remove_->width() - 2, 2); }
  void mousePressEvent(QMouseEvent* event) override {
    // Accepted whichever button was pressed, so the press does not go on to the dialog, whose
    // mousePressEvent() would take the focus from the field being typed in.
    event->accept();
    if (event->button() == Qt::LeftButton && onPick_) onPick_();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(TdColorConfig().COLOR_393F48_E3EDF5);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Three cases: a decoded picture is drawn; an empty path shows the upload icon; a path without
    // a picture (still decoding, or not decodable) shows the frame alone.
    if (!picture_.isNull()) {
      // Fitted with 2 px free on each side: in a box of 110 x 66 an image of 176 x 132 goes into
      // 106 x 62 as 82 x 62, drawn from (14, 2).
      const QSize shown = picture_.size().scaled(size() - QSize(4, 4), Qt::KeepAspectRatio);
      painter.drawPixmap(QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown),
                         picture_);
    } else if (path_.isEmpty()) {
      const QPixmap icon = TdPixmaps::load(
          TdThemeImage::instance().configImage(QStringLiteral("trade_golden_upload_picture")), devicePixelRatioF());
      painter.drawPixmap(QRect((width() - 24) / 2, (height() - 24) / 2, 24, 24), icon);
    }
  }

 private:
  class RemoveButton : public QAbstractButton {
   public:
    explicit RemoveButton(QWidget* parent) : QAbstractButton(parent) {
      setFixedSize(16, 16);
      setCursor(Qt::PointingHandCursor);
      // Without a focus policy a click on the icon leaves the keyboard focus where it is.
      setFocusPolicy(Qt::NoFocus);
    }

   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter(this).drawPixmap(
          rect(), TdPixmaps::load(TdThemeImage::instance().configImage(QStringLiteral("btn_close")), devicePixelRatioF()));
    }
  };

  std::function<void()> onPick_;
  QAbstractButton* remove_;
  QString path_;
  QPixmap picture_;
};

}  // namespace

// The order matters: widgets first, then the watches, then the first redraw, because the redraws
// use the widgets without checking them. The handlers test logic_ at each call, since it is a
// QPointer that turns null when the controller is deleted before the dialog.
TdTradeStartGoldenPage::TdTradeStartGoldenPage(QWidget* parent)
    : DialogFrame(QStringLiteral("tradeStartGoldenDialog"), parent),
      logic_(&platform::Get::putIfAbsent<TradeStartGoldenLogic>()) {
  const TdColorConfig colors;
  setFixedWidth(kWidth);

  DialogParts::logoHead(column(), QStringLiteral("startGoldenHead"), tr8(kTitle), [this] {
    if (logic_) logic_->showStartGoldenCancel(this);
  }, this);

  const QColor labelColour = colors.HASH_COLOR_C5CDD8_555555;
  const DialogParts::LabelLook marked{.wordWrap = true, .format = Qt::RichText};
  instructions_ = DialogParts::label(QString(), 14, labelColour, this, marked);
  instructions_->setObjectName(QStringLiteral("startGoldenInstructions"));
  // Makes the link clickable while the paragraph stays unselectable. QLabel reports the click
  // through linkActivated instead of opening the href, as external links are not enabled.
  instructions_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  connect(instructions_, &QLabel::linkActivated, this, [this](const QString& link) {
    if (link == QLatin1String(kLink)) showCompanyAccount();
  });
  second_ = DialogParts::label(QString(), 14, labelColour, this, marked);
  second_->setObjectName(QStringLiteral("startGoldenInstructionsTwo"));
  auto* instructions = new QVBoxLayout;
  instructions->setContentsMargins(kMargin, 12, kMargin, 0);
  instructions->setSpacing(15);
  instructions->addWidget(instructions_);
  instructions->addWidget(second_);
  column()->addLayout(instructions);
  column()->addSpacing(14);

  auto* form = new QVBoxLayout;
  form->setContentsMargins(kMargin, 0, kMargin, 0);
  form->setSpacing(12);

  cardField_ = new OutlinedBox(QSize(kFieldWidth, kFieldHeight), colors.COLOR_393F48_E3EDF5, 2, this);
  // The name is more than a label for tests: showGoldenCard() finds the field by it to place the
  // pop-up. With another name the pop-up would silently stay closed.
  cardField_->setObjectName(TradeStartGoldenLogic::kCardKey);
  cardField_->setCursor(Qt::PointingHandCursor);
  auto* cardRow = new QHBoxLayout(cardField_);
  cardRow->setContentsMargins(8, 0, 6, 0);
  cardRow->setSpacing(4);
  cardText_ = DialogParts::label(QString(), 14, colors.COLOR_67737D_8D9CAC, cardField_,
                                 {.objectName = "startGoldenCardText"});
  // The text, like the arrow below, lets the mouse through, so a press on it reaches the field and
  // opens the pop-up.
  cardText_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* arrow = new QLabel(cardField_);
  arrow->setFixedSize(16, 16);
  arrow->setPixmap(TdPixmaps::load(TdThemeImage::instance().configImage(QStringLiteral("btn_down")), devicePixelRatioF()));
  arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
  cardRow->addWidget(cardText_, 1);
  cardRow->addWidget(arrow);
  connect(cardField_, &OutlinedBox::pressed, this, [this] {
    if (logic_) logic_->showGoldenCard(this);
  });
  form->addLayout(formRow("入金银行卡", cardField_));

  // Each tile gets a copy of this handler and calls it with its own value. The choice is kept in
  // the controller and comes back to the tiles through setGroupValue() in redrawForm().
  const auto golden = [this](int value) {
    if (logic_) logic_->getRadioButton(value);
  };
  auto* goldenTiles = new QWidget(this);
  auto* goldenRow = new QHBoxLayout(goldenTiles);
  goldenRow->setContentsMargins(0, 0, 0, 0);
  goldenRow->setSpacing(0);
  const struct {
    const char* code;
    int value;
  } remitted[] = {{"HKD", TradeStartGoldenState::kGoldenHkd},
                  {"USD", TradeStartGoldenState::kGoldenUsd},
                  {"CNH", TradeStartGoldenState::kGoldenCnh}};
  for (const auto& c : remitted) {
    auto* tile = new ChooseBoxPage(QString::fromLatin1(c.code), c.value, TradeStartGoldenState::kNone, golden,
                                   goldenTiles);
    tile->setObjectName(QStringLiteral("startGoldenCurrency%1").arg(QLatin1String(c.code)));
    goldenRow->addWidget(tile);
    goldenTiles_.append(tile);
  }
  goldenRow->addStretch(1);
  form->addLayout(formRow("入金币种", goldenTiles));

  // The field works on the text controller kept in the logic's state, where tradeStartGolden()
  // reads the amount; this is why redrawForm() does not touch the amount.
  amount_ = FormRows::field(logic_ ? &logic_->state().controller : nullptr, tr8("请输入入金金额"),
                            QSize(kFieldWidth, kFieldHeight), false, this,
                            {std::make_shared<LengthLimitingTextInputFormatter>(kMaxAmountLength),
                             InputFormat::create(2)});
  amount_->setObjectName(QStringLiteral("startGoldenAmount"));
  amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // The shared borders of the funds dialogs' amount fields, on the dialog's
  // own background.
  amount_->setStyleSheet(TdColors::lineEditStyleSheet() +
                         QStringLiteral("\nQLineEdit { background: transparent; color: %1; padding: 0 6px; }")
                             .arg(TdColors::fieldColor().name()));
  // After the formatter (installed with the field): the text the client now
  // sees is regrouped.
  connect(amount_, &QLineEdit::textEdited, this, [this] {
    if (logic_) logic_->moneyChanged(amount_->text());
  });
  form->addLayout(formRow("入金金额", amount_));

  // Works like the handler of the currency remitted, but on a choice of its own: the two
  // currencies are set independently.
  const auto account = [this](int value) {
    if (logic_) logic_->getAccountButton(value);
  };
  auto* accountTiles = new QWidget(this);
  auto* accountRow = new QHBoxLayout(accountTiles);
  accountRow->setContentsMargins(0, 0, 0, 0);
  accountRow->setSpacing(0);
  const struct {
    const char* code;
    int value;
  } credited[] = {{"HKD", TradeStartGoldenState::kAccountHkd}, {"CNH", TradeStartGoldenState::kAccountCnh}};
  for (const auto& c : credited) {
    auto* tile = new ChooseBoxPage(QString::fromLatin1(c.code), c.value, TradeStartGoldenState::kNone, account,
                                   accountTiles);
    tile->setObjectName(QStringLiteral("startGoldenAccount%1").arg(QLatin1String(c.code)));
    accountRow->addWidget(tile);
    accountTiles_.append(tile);
  }
  accountRow->addStretch(1);
  form->addLayout(formRow("到账币种", accountTiles));

  proofNote_ = DialogParts::label(QString(), 12, colors.COLOR_8D9CAC_666666, this,
                                  {.objectName = "startGoldenProofNote", .wordWrap = true});
  // A starting width; placeLabels() sets the final one and retranslate() then derives the note's
  // height from it.
  proofNote_->setFixedWidth(kFieldWidth);
  proofNote_->setMinimumHeight(kFieldHeight);
  // The note may wrap: the label stays level with its first line.
  form->addLayout(formRow("上传凭证", proofNote_, Qt::AlignTop));

  auto* boxes = new QWidget(this);
  auto* boxRow = new QHBoxLayout(boxes);
  boxRow->setContentsMargins(0, 0, 0, 0);
  boxRow->setSpacing(kBoxGap);
  auto* one = new PictureBox([this] { if (logic_) logic_->showUploadPictureOne(); },
                             [this] { if (logic_) logic_->showCancelPictureOne(); }, boxes);
  auto* two = new PictureBox([this] { if (logic_) logic_->showUploadPictureTwo(); },
                             [this] { if (logic_) logic_->showCancelPictureTwo(); }, boxes);
  one->setObjectName(QStringLiteral("startGoldenPictureOne"));
  two->setObjectName(QStringLiteral("startGoldenPictureTwo"));
  one->removeButton()->setObjectName(QStringLiteral("startGoldenRemoveOne"));
  two->removeButton()->setObjectName(QStringLiteral("startGoldenRemoveTwo"));
  // Held as plain QWidgets because the header does not know PictureBox, which is local to this
  // source; the methods below cast them back.
  boxOne_ = one;
  boxTwo_ = two;
  boxRow->addWidget(one, 1);
  boxRow->addWidget(two, 1);
  boxes->setFixedWidth(kFieldWidth);
  boxes_ = boxes;
  // This row has no label: its left margin stands in for the label column and puts the boxes under
  // the fields. It is kept as a member because placeLabels() has to move it with the column.
  boxLine_ = new QHBoxLayout;
  boxLine_->setContentsMargins(kLabelWidth, 0, 0, 0);
  boxLine_->addWidget(boxes);
  boxLine_->addStretch(1);
  form->addLayout(boxLine_);

  explanation_ = DialogParts::label(QString(), 12, colors.COLOR_8D9CAC_666666, this,
                                    {.objectName = "startGoldenExplanation", .wordWrap = true});
  form->addWidget(explanation_);
  column()->addLayout(form);
  column()->addSpacing(18);

  const DialogParts::ButtonShape shape{.width = 80, .height = 30, .radius = 2, .fontSize = 14};
  submit_ = button("startGoldenSubmit", "提交", DialogParts::accentButton(shape, [this] {
                     if (logic_) logic_->tradeStartGolden(this);
                   }));
  column()->addWidget(submit_, 0, Qt::AlignHCenter);
  column()->addSpacing(20);

  if (logic_) {
    // Two keys keep the redraws apart: sending a notice touches the button alone, and filling in
    // the form leaves the button as it is.
    logic_->watch(this, {TradeStartGoldenLogic::kForm}, [this] { redrawForm(); });
    logic_->watch(this, {TradeStartGoldenLogic::kSubmit}, [this] { redrawSubmit(); });
  }
  // Fills the labels that were made with empty texts, sizes the fields and ends with redrawForm().
  // The button's state is not part of it and needs the call after it.
  retranslate();
  redrawSubmit();
}

// After showStartGoldenCancel() the controller has been taken out already; this covers a dialog
// closed another way. Comparing with the registered one leaves a different controller, registered
// since, in place.
TdTradeStartGoldenPage::~TdTradeStartGoldenPage() {
  if (logic_) platform::Get::removeIfSame(logic_.data());
}

void TdTradeStartGoldenPage::showCompanyAccount() { TdDialogLayer::open(new MyStartGoldenCompanyAccount, false); }

// Null when no tile has the value. The two sets of codes overlap (2 occurs in both), so a value
// has to be looked up in the list it belongs to.
ChooseBoxPage* TdTradeStartGoldenPage::goldenTile(int value) const {
  for (ChooseBoxPage* tile : goldenTiles_)
    if (tile->value() == value) return tile;
  return nullptr;
}

ChooseBoxPage* TdTradeStartGoldenPage::accountTile(int value) const {
  for (ChooseBoxPage* tile : accountTiles_)
    if (tile->value() == value) return tile;
  return nullptr;
}

QAbstractButton* TdTradeStartGoldenPage::removeButton(bool second) const {
  // A static_cast because PictureBox has no Q_OBJECT, so qobject_cast cannot be used; it holds as
  // long as the constructor puts nothing else in boxOne_ and boxTwo_.
  return static_cast<PictureBox*>(pictureBox(second))->removeButton();
}

// Makes the label without a text and notes it with its key; retranslate() writes the text, now and
// at each change of language. The row is returned without a parent, for the caller to add to the
// form.
QHBoxLayout* TdTradeStartGoldenPage::formRow(const char* labelKey, QWidget* content, Qt::Alignment labelAlignment) {
  QLabel* label = DialogParts::columnLabel(QString(), TdColorConfig().HASH_COLOR_C5CDD8_555555, kLabelWidth, this,
                                           kLabelGap, kFieldHeight);
  // The pointer is stored, not the text, so `labelKey` has to outlive the dialog: pass a string
  // literal.
  rowLabels_.append({label, labelKey});
  QHBoxLayout* row = DialogParts::labelRow(label, 0, labelAlignment);
  row->addWidget(content, 0, Qt::AlignVCenter);
  row->addStretch(1);
  return row;
}

// Copies the whole form state into the widgets, whatever part of it changed. It may run at any
// time after construction, so each step has to be harmless when repeated with the same state.
void TdTradeStartGoldenPage::redrawForm() {
  if (!logic_) return;
  const TradeStartGoldenState& s = logic_->state();
  const TdColorConfig colors;
  // Without a card (none loaded yet, or an empty list) the field shows the prompt in the paler
  // colour of a placeholder; both branches set text and colour, so the field can change either
  // way.
  if (s.selectedCard) {
    cardText_->setText(MyTradeStartGoldenCard::rowText(*s.selectedCard));
    DialogParts::paintText(cardText_, colors.COLOR_EEEEEE_222222);
  } else {
    cardText_->setText(tr8("请选择"));
    DialogParts::paintText(cardText_, colors.COLOR_67737D_8D9CAC);
  }
  for (ChooseBoxPage* tile : goldenTiles_) tile->setGroupValue(s.goldenCurrency);
  for (ChooseBoxPage* tile : accountTiles_) tile->setGroupValue(s.accountCurrency);
  // An empty path brings the upload icon back, so a removed or refused picture needs no call of
  // its own.
  static_cast<PictureBox*>(boxOne_)->setPicture(s.img);
  static_cast<PictureBox*>(boxTwo_)->setPicture(s.imgTwo);
}

// Disabled both while the notice is being sent and after it was taken; a refused one returns to
// Idle and enables the button again. Without a controller the button stays enabled, but its
// handler does nothing.
void TdTradeStartGoldenPage::redrawSubmit() {
  submit_->setEnabled(!logic_ || logic_->state().submit == TradeStartGoldenState::Submit::Idle);
}

void TdTradeStartGoldenPage::retranslate() {
  if (auto* head = findChild<MyAlertHeadPage*>(QStringLiteral("startGoldenHead"))) head->setTitle(tr8(kTitle));
  const QColor link = TdColorConfig().HASH_COLOR_FCBD31_DD8A06;
  // The translated parts are escaped because the label reads rich text: a "<" or "&" in a
  // translation would otherwise be taken as markup. The three values go in with one arg() call, so
  // a "%1" inside one of them is not replaced by the next.
  instructions_->setText(lineHeight(
      tr8("1.将资金汇款至").toHtmlEscaped() +
      QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:underline;\">%3</a>")
          .arg(QLatin1String(kLink), link.name(), tr8("Harbor Crest公司银行账户").toHtmlEscaped()) +
      tr8("请使用您在本软件中绑定的银行卡操作").toHtmlEscaped()));
  second_->setText(lineHeight(tr8("如您已汇款，请填写以下入金信息，通知Harbor Crest查收入账").toHtmlEscaped()));
  amount_->setPlaceholderText(tr8("请输入入金金额"));
  proofNote_->setText(tr8("请上传汇款凭证照片等相关资料"));
  explanation_->setText(tr8("说明：预估到账时间为1~4个工作日，实时进度及实际到账 情况请至[我的资金流水]中查看"));
  for (const auto& [label, key] : rowLabels_) label->setText(tr8(key));
  // After the label texts, whose widths it measures, and before the heights below, which need
  // fieldWidth_.
  placeLabels();
  // The notes keep the height their text needs at their width, whichever
  // way the rows are laid.
  proofNote_->setFixedHeight(std::max(kFieldHeight, proofNote_->heightForWidth(fieldWidth_)));
  // The explanation runs across label column and field, 360 - 2 * 15 = 330 wide, so the label
  // width does not affect it.
  explanation_->setMinimumHeight(explanation_->heightForWidth(kWidth - 2 * kMargin));
  redrawForm();
}

void TdTradeStartGoldenPage::mousePressEvent(QMouseEvent* event) {
  // A tap beside the fields ends the typing.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  // Handled here, so the press goes no further up to a parent.
  event->accept();
}

// Divides the 330 px between the margins into label column and fields for the current language.
// Needs the label texts in place, and the golden tiles built, since it divides by their number.
void TdTradeStartGoldenPage::placeLabels() {
  QList<QLabel*> labels;
  for (const auto& [label, key] : rowLabels_) labels.append(label);
  const int labelWidth = FormRows::fitLabelColumn(labels, kLabelWidth, kLabelGap);
  // Example: a label column of 90 leaves the full 240; one of 120 leaves 330 - 120 = 210, and the
  // three currency tiles then get at most 210 / 3 = 70 each.
  fieldWidth_ = std::min(kFieldWidth, kWidth - 2 * kMargin - labelWidth);
  for (QWidget* field : {static_cast<QWidget*>(cardField_), static_cast<QWidget*>(amount_),
                         static_cast<QWidget*>(proofNote_), boxes_})
    field->setFixedWidth(fieldWidth_);
  // Three currencies share a narrowed row equally.
  for (ChooseBoxPage* tile : goldenTiles_)
    tile->setFixedWidth(std::min(ChooseBoxPage::kWidth, fieldWidth_ / int(goldenTiles_.size())));
  // Moves the proof boxes along with the column, so that their left edge stays level with the
  // fields above.
  if (boxLine_) boxLine_->setContentsMargins(labelWidth, 0, 0, 0);
}
