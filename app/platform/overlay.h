// The in-window overlay layer: modal dialogs over a dimming barrier, toasts
// and the loading indicator, drawn above the routes of the root window.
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

class QLabel;

namespace platform {

struct DialogOptions {
  // A click on the barrier beside the dialog closes it.
  bool barrierDismissible = true;
  QColor barrierColor = QColor(0, 0, 0, 128);
  // Runs once when the dialog has closed, however it was closed.
  std::function<void()> onClosed;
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

  void toast(const QString& text, int durationMs = 2000);
  QString currentToast() const;

  void showLoading();
  void hideLoading();
  bool isLoadingShown() const { return loadingCount_ > 0; }

  // Dismisses once: the loading indicator when it shows (whatever its
  // count), else the topmost dialog.
  void dismiss();

 signals:
  void dialogsChanged(int count);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Barrier;
  struct Dialog {
    Barrier* barrier;
    QPointer<QWidget> content;
    DialogOptions options;
  };
  void closeAt(int index);
  void relayout();

  QWidget* host_;
  QList<Dialog> dialogs_;
  Barrier* loading_ = nullptr;
  int loadingCount_ = 0;
  QWidget* toastLayer_;
  QLabel* toastLabel_;
  QTimer* toastTimer_;
};

}  // namespace platform
