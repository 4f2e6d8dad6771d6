/*
 * Draws the card table from a list model, a row delegate and two header labels. setCards()
 * replaces the model's cards and selected index in one reset; the view then has the delegate paint
 * the visible rows, and the delegate reads the card values it draws through the model's roles. A
 * click only reports its row to onSelect: the highlight moves when the owner answers with another
 * setCards(). Logos come from the shared LogoImages, whose loaded signal repaints the viewport.
 */
#include "pages/mine/account/bankcard/widget/my_card_list_page.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "platform/translations.h"
#include "utils/http/logo_images.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kTextInset = 15;
constexpr int kLogoGap = 8;
constexpr int kRadius = 4;

// Roles start above Qt::UserRole so that they cannot collide with the roles Qt itself asks data()
// for.
enum Role { NumberRole = Qt::UserRole + 1, BankRole, LogoRole, SelectedRole };

QString tr8(const char* key) { return translate(QString::fromUtf8(key)); }

// The label is left empty here; retranslate() fills it, so a language change takes the same path.
QLabel* headText(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(TdFonts::font(14));
  label->setTextFormat(Qt::PlainText);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, TdColorConfig().HASH_COLOR_C5CDD8_555555);
  label->setPalette(palette);
  return label;
}

// A row: its divider on top, the number in its column, the logo and the bank.
class CardRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), MyCardListPage::kRowHeight};
  }

  // Paints back to front: the background, the divider over it, then number, logo and bank. The
  // selected colour wins over the hover colour, so pointing at the selected row changes nothing.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    if (index.data(SelectedRole).toBool()) painter->fillRect(r, colors_.COLOR_2A2E34_F1F6FB);
    else if (option.state & QStyle::State_MouseOver) painter->fillRect(r, colors_.COLOR_2A2E34_F7F9FB);
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), colors_.COLOR_111111_EEF1F3);
    painter->setFont(option.font);
    painter->setPen(colors_.COLOR_EEEEEE_222222);
    // With a row at left 0 the number's box runs from 15 to 500, which is 485 wide; the text is
    // elided to 477, so that a long number keeps a gap of 8 before the logo.
    const QRect number(r.left() + kTextInset, r.top(), MyCardListPage::kNumberColumn - kTextInset, r.height());
    painter->drawText(number, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(index.data(NumberRole).toString(), Qt::ElideRight,
                                                    number.width() - kLogoGap));
    const int side = MyCardListPage::kLogoSide;
    const QRect logo(r.left() + MyCardListPage::kNumberColumn, r.top() + (r.height() - side) / 2, side, side);
    const QImage image = LogoImages::instance().image(index.data(LogoRole).toString());
    // The placeholder changes the pen; restore() brings the text colour back for the bank's name.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!image.isNull()) {
      painter->drawImage(logo, image);
    } else {
      // The placeholder: an empty round mark in the divider's colour.
      painter->setPen(QPen(colors_.COLOR_67737D_8D9CAC, 1));
      painter->setBrush(Qt::NoBrush);
      painter->drawEllipse(QRectF(logo).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter->restore();
    // QRect::right() is the last pixel inside, hence the + 1. In a row 800 wide at left 0 the logo
    // ends at 515, the name starts at 524 and is 799 - 515 - 8 - 15 = 261 wide, which leaves the
    // inset of 15 free at the right.
    const QRect bank(logo.right() + 1 + kLogoGap, r.top(), r.right() - logo.right() - kLogoGap - kTextInset,
                     r.height());
    painter->drawText(bank, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(index.data(BankRole).toString(), Qt::ElideRight, bank.width()));
  }

 private:
  TdColorConfig colors_;
};

}  // namespace

// Holds the cards and the selected index together, so that one reset changes both and the view
// does not pair new cards with an old selection.
class MyCardListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  void reset(int selectIndex, QList<MyCardListPage::Card> cards) {
    beginResetModel();
    selectIndex_ = selectIndex;
    cards_ = std::move(cards);
    endResetModel();
  }
  int selectIndex() const { return selectIndex_; }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(cards_.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    // A null card answers every role with nothing: its row stays, blank and without a highlight
    // even at selectIndex_.
    if (!index.isValid() || index.row() >= cards_.size() || !cards_[index.row()]) return {};
    const BankCardListModel& card = *cards_[index.row()];
    switch (role) {
      case Qt::DisplayRole:
      case NumberRole: return card.cardNo;
      case BankRole: return card.bankName;
      case LogoRole: return card.logo;
      case SelectedRole: return index.row() == selectIndex_;
      default: return {};
    }
  }

 private:
  int selectIndex_ = 0;
  QList<MyCardListPage::Card> cards_;
};

MyCardListPage::MyCardListPage(std::function<void(int)> onSelect, int selectIndex, QList<Card> cardList,
                               QWidget* parent)
    : QWidget(parent),
      model_(new MyCardListModel(this)),
      numberHead_(headText(this, "cardHeadNumber")),
      bankHead_(headText(this, "cardHeadBank")),
      list_(new QListView(this)) {
  setObjectName(QStringLiteral("cardListPage"));
  auto* head = new QWidget(this);
  head->setFixedHeight(kRowHeight);
  // The label gives up the left margin's 15, so the bank header starts at 500, where the rows draw
  // their logos.
  numberHead_->setFixedWidth(kNumberColumn - kTextInset);
  auto* headRow = new QHBoxLayout(head);
  headRow->setContentsMargins(kTextInset, 0, kTextInset, 0);
  headRow->setSpacing(0);
  headRow->addWidget(numberHead_);
  headRow->addWidget(bankHead_, 1);

  list_->setObjectName(QStringLiteral("cardList"));
  list_->setModel(model_);
  list_->setItemDelegate(new CardRowDelegate(list_));
  list_->setUniformItemSizes(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setMouseTracking(true);
  list_->setFont(TdFonts::font(14));
  list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  connect(list_, &QListView::clicked, this, [onSelect = std::move(onSelect)](const QModelIndex& index) {
    if (index.isValid() && onSelect) onSelect(index.row());
  });
  // A logo that arrives shows at once in the rows that name it.
  connect(&LogoImages::instance(), &LogoImages::loaded, list_->viewport(), [this] { list_->viewport()->update(); });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  column->addWidget(head);
  column->addWidget(list_, 1);
  setCards(selectIndex, std::move(cardList));
  retranslate();
}

void MyCardListPage::setCards(int selectIndex, QList<Card> cardList) { model_->reset(selectIndex, std::move(cardList)); }

int MyCardListPage::selectIndex() const { return model_->selectIndex(); }

QRect MyCardListPage::rowRect(int index) const { return list_->visualRect(model_->index(index)); }

void MyCardListPage::retranslate() {
  numberHead_->setText(tr8("卡号/账号"));
  bankHead_->setText(tr8("所属银行"));
}

void MyCardListPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

void MyCardListPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A 1-wide pen is centred on its path, so the half-pixel inset below puts the outline exactly on
  // the widget's edge pixels. The layout's margins of 1 keep the children off it.
  painter.setPen(QPen(TdColorConfig().COLOR_111111_EEF1F3, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}
