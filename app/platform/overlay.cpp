#include "platform/overlay.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "platform/house_text.h"
#include "platform/plain_text.h"
#include "platform/press_guard.h"

namespace platform {
namespace {
QPointer<Overlay>& current() {
  static QPointer<Overlay> overlay;
  return overlay;
}
}  // namespace

// A full-size layer that dims what lies below, swallows input, and calls
// back when a click lands beside its content.
class Overlay::Barrier : public QWidget {
 public:
  Barrier(QWidget* parent, QColor color) : QWidget(parent), color_(color) {}
  std::function<void()> onClickBeside;
  QWidget* content = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }
  void mousePressEvent(QMouseEvent* event) override {
    pressedBeside_ = !content || !content->geometry().contains(event->position().toPoint());
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    const bool beside = !content || !content->geometry().contains(event->position().toPoint());
    if (pressedBeside_ && beside && onClickBeside) onClickBeside();
    pressedBeside_ = false;
  }
  void resizeEvent(QResizeEvent*) override { centre(); }

 public:
  // Slides the content up from below its place into it.
  void slideIn(int durationMs) {
    if (!content) return;
    const QPoint place = content->pos();
    slide_ = new QPropertyAnimation(content, "pos", content);
    slide_->setDuration(durationMs);
    slide_->setEasingCurve(QEasingCurve::OutQuad);
    slide_->setStartValue(place + QPoint(0, kSlideDistance));
    slide_->setEndValue(place);
    content->move(place + QPoint(0, kSlideDistance));
    slide_->start(QAbstractAnimation::DeleteWhenStopped);
  }

  void centre() {
    if (!content) return;
    // A window resized while the dialog slides puts it in its new place.
    if (slide_) slide_->stop();
    QSize size = content->sizeHint().expandedTo(content->minimumSize());
    if (content->maximumSize().isValid()) size = size.boundedTo(content->maximumSize());
    size = size.boundedTo(this->size());
    content->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
  }

 private:
  QColor color_;
  bool pressedBeside_ = false;
  QPointer<QPropertyAnimation> slide_;
};

Overlay::Overlay(QWidget* host)
    : QWidget(host), host_(host), pressGuard_(new PressGuard(this)), toastLayer_(new QWidget(host)), toastLabel_(new PlainLabel(toastLayer_)),
      toastTimer_(new QTimer(this)), toastHold_(new QTimer(this)) {
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
  host_->installEventFilter(this);

  toastLayer_->setAttribute(Qt::WA_TransparentForMouseEvents);
  toastLayer_->hide();
  // Most toasts are the house's own messages: a plain label shows them as
  // written.
  toastLabel_->setObjectName(QStringLiteral("overlayToast"));
  toastLabel_->setAlignment(Qt::AlignCenter);
  toastLabel_->setWordWrap(true);
  toastLabel_->setStyleSheet(QStringLiteral(
      "QLabel#overlayToast { background: rgba(0,0,0,200); color: #FFFFFF; border-radius: 6px; padding: 8px 16px; }"));
  toastTimer_->setSingleShot(true);
  connect(toastTimer_, &QTimer::timeout, toastLayer_, &QWidget::hide);
  toastHold_->setSingleShot(true);
  connect(toastHold_, &QTimer::timeout, this, [this] {
    if (!waitingToast_) return;
    const WaitingToast waiting = *std::exchange(waitingToast_, std::nullopt);
    showToast(waiting.text, waiting.durationMs, toastKind_);
  });

  relayout();
  current() = this;
}

Overlay::~Overlay() = default;

Overlay* Overlay::instance() { return current().data(); }

bool Overlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_ && event->type() == QEvent::Resize) relayout();
  return QWidget::eventFilter(watched, event);
}

void Overlay::relayout() {
  setGeometry(host_->rect());
  for (auto& dialog : dialogs_) dialog.barrier->setGeometry(rect());
  if (loading_) loading_->setGeometry(rect());
  toastLayer_->setGeometry(host_->rect());
  // As wide as the text on one line, up to the window's width less its
  // margins; only a longer text wraps. (A wrapping label left to size itself
  // would break even a short text into a narrow column.)
  const int maxWidth = qMax(120, host_->width() - 80);
  toastLabel_->setWordWrap(false);
  const int width = qMin(toastLabel_->sizeHint().width(), maxWidth);
  toastLabel_->setWordWrap(true);
  toastLabel_->resize(width, toastLabel_->heightForWidth(width));
  toastLabel_->move((host_->width() - toastLabel_->width()) / 2, (host_->height() - toastLabel_->height()) / 2);
}

void Overlay::showDialog(QWidget* content, DialogOptions options) {
  auto* barrier = new Barrier(this, options.barrierColor);
  // From the moment it is shown: the press that opened it, and its double,
  // must not act inside it.
  pressGuard_->guard(barrier);
  barrier->setGeometry(rect());
  content->setParent(barrier);
  barrier->content = content;
  barrier->onClickBeside = [this, barrier] {
    for (int i = 0; i < dialogs_.size(); ++i) {
      if (dialogs_[i].barrier == barrier && dialogs_[i].options.barrierDismissible) {
        closeAt(i);
        return;
      }
    }
  };
  const int slideInMs = options.slideInMs;
  dialogs_.append(Dialog{barrier, content, std::move(options)});
  barrier->centre();
  content->show();
  barrier->show();
  barrier->raise();
  if (loading_) loading_->raise();
  show();
  raise();
  toastLayer_->raise();
  // Once shown: the resize that showing delivers centres the dialog again.
  if (slideInMs > 0) barrier->slideIn(slideInMs);
  content->setFocus();
  emit dialogsChanged(dialogCount());
}

void Overlay::closeAt(int index) {
  Dialog dialog = dialogs_.takeAt(index);
  dialog.barrier->hide();
  // The dialog beneath now faces the pointer: the press that closed this one,
  // the second press of its double click and a key held on it must not act
  // there, as they would not in a dialog just shown.
  if (index == dialogs_.size() && !dialogs_.isEmpty()) pressGuard_->reveal(dialogs_.last().barrier);
  // The dialog's own button may be the caller: delete it in a later turn.
  dialog.barrier->deleteLater();
  if (dialogs_.isEmpty() && !loading_) hide();
  emit dialogsChanged(dialogCount());
  if (dialog.options.onClosed) dialog.options.onClosed();
}

bool Overlay::closeTop() {
  if (dialogs_.isEmpty()) return false;
  closeAt(dialogs_.size() - 1);
  return true;
}

bool Overlay::closeDialog(QWidget* content) {
  for (int i = dialogs_.size() - 1; i >= 0; --i) {
    QWidget* shown = dialogs_[i].content;
    if (shown && (shown == content || shown->isAncestorOf(content))) {
      closeAt(i);
      return true;
    }
  }
  return false;
}

void Overlay::closeDialogs(int count) {
  for (int i = 0; i < count && closeTop(); ++i) {
  }
}

QWidget* Overlay::topDialog() const { return dialogs_.isEmpty() ? nullptr : dialogs_.last().content.data(); }

void Overlay::toast(const QString& text, int durationMs, const QString& kind) {
  // Most toasts show the house's message: only what a toast can show of it
  // is kept, laid out, compared and repainted.
  const QString shown = HouseText::toast(text);
  const QString& key = kind.isEmpty() ? shown : kind;
  if (toastHold_->isActive() && key == toastKind_) {
    waitingToast_ = WaitingToast{shown, durationMs};
    return;
  }
  showToast(shown, durationMs, key);
}

void Overlay::showToast(const QString& text, int durationMs, const QString& kind) {
  waitingToast_.reset();
  toastKind_ = kind;
  toastLabel_->setText(text);
  relayout();
  toastLayer_->show();
  toastLayer_->raise();
  toastTimer_->start(durationMs);
  toastHold_->start(kToastHoldMs);
  emit toastShown(text);
}

QString Overlay::currentToast() const { return toastLayer_->isVisible() ? toastLabel_->text() : QString(); }

void Overlay::showLoading() {
  if (loadingCount_++ > 0) return;
  loading_ = new Barrier(this, QColor(0, 0, 0, 60));
  loading_->setObjectName(QStringLiteral("overlayLoading"));
  auto* spinner = new QLabel(QStringLiteral("…"), loading_);
  spinner->setObjectName(QStringLiteral("overlayLoadingSpinner"));
  spinner->setAlignment(Qt::AlignCenter);
  spinner->setFixedSize(64, 64);
  spinner->setStyleSheet(QStringLiteral(
      "QLabel { background: rgba(0,0,0,190); color: #F4B019; border-radius: 8px; font-size: 28px; }"));
  loading_->content = spinner;
  loading_->setGeometry(rect());
  loading_->centre();
  loading_->show();
  loading_->raise();
  show();
  raise();
  toastLayer_->raise();
}

void Overlay::hideLoading() {
  if (loadingCount_ == 0) return;
  if (--loadingCount_ > 0) return;
  loading_->hide();
  loading_->deleteLater();
  loading_ = nullptr;
  if (dialogs_.isEmpty()) hide();
}

void Overlay::dismiss() {
  if (isLoadingShown()) {
    loadingCount_ = 1;
    hideLoading();
    return;
  }
  closeTop();
}

}  // namespace platform
