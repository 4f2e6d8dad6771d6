// The in-window overlay layer: modal dialogs over a dimming barrier, toasts
// and the loading indicator, drawn above the routes of the root window.
//
// Every dialog is shown behind a press guard (press_guard.h): it takes no
// press that began before it was shown, nor one in its first moments, so a
// double click on the button that opens it never lands on its own button.
//
// The loading indicator is counted: every showLoading() needs its
// hideLoading(), and a late hideLoading() never touches a dialog the user
// opened in the meantime.
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace platform {

class PressGuard;

struct DialogOptions {
  // A click on the barrier beside the dialog closes it.
  bool barrierDismissible = true;
  QColor barrierColor = QColor(0, 0, 0, 128);
  // Runs once when the dialog has closed, however it was closed.
  std::function<void()> onClosed;
  // The dialog slides up into its place over this many milliseconds,
  // slowing as it arrives; 0 shows it in place at once.
  int slideInMs = 0;
};

class Overlay : public QWidget {
  Q_OBJECT
 public:
  // Covers `host` entirely and follows its size.
  explicit Overlay(QWidget* host);
  ~Overlay() override;

  // The overlay of the root application (the last one constructed).
  static Overlay* instance();

  // Shows `content` centred over a barrier and takes ownership of it.
  void showDialog(QWidget* content, DialogOptions options = {});
  // Closes the topmost dialog; answers false when none is open.
  bool closeTop();
  // Closes the dialog that shows `content` (or contains it).
  bool closeDialog(QWidget* content);
  // Closes up to `count` dialogs from the top.
  void closeDialogs(int count);
  int dialogCount() const { return static_cast<int>(dialogs_.size()); }
  QWidget* topDialog() const;

  // How far below its place a sliding dialog starts.
  static constexpr int kSlideDistance = 40;

  static constexpr int kToastMs = 2000;
  // A coalesced toast shows at most this often.
  static constexpr int kToastHoldMs = 300;

  // Shows `text` for `durationMs`. Toasts of one `kind` (by default, of one
  // text) coalesce: while the toast on screen is of that kind and younger
  // than kToastHoldMs, a new one waits, replacing one that waits already,
  // and shows when the hold ends. A burst of thousands so shows a handful,
  // the latest last. A toast of another kind shows at once. What shows of
  // `text` is HouseText::toast(text): a few lines, none wider than the
  // window.
  void toast(const QString& text, int durationMs = kToastMs, const QString& kind = {});
  QString currentToast() const;

  void showLoading();
  void hideLoading();
  bool isLoadingShown() const { return loadingCount_ > 0; }

  // Dismisses once: the loading indicator when it shows (whatever its
  // count), else the topmost dialog.
  void dismiss();

 signals:
  void dialogsChanged(int count);
  // A toast appeared on screen with `text`.
  void toastShown(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Barrier;
  struct Dialog {
    Barrier* barrier;
    QPointer<QWidget> content;
    DialogOptions options;
  };
  struct WaitingToast {
    QString text;
    int durationMs;
  };
  void closeAt(int index);
  void relayout();
  void showToast(const QString& text, int durationMs, const QString& kind);

  QWidget* host_;
  PressGuard* pressGuard_;
  QList<Dialog> dialogs_;
  Barrier* loading_ = nullptr;
  int loadingCount_ = 0;
  QWidget* toastLayer_;
  QLabel* toastLabel_;
  QTimer* toastTimer_;
  QTimer* toastHold_;
  QString toastKind_;  // of the toast on screen
  std::optional<WaitingToast> waitingToast_;
};

}  // namespace platform
