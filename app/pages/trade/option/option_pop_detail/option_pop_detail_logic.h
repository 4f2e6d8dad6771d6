// The contract detail's controller: picks and uploads the signed agreement
// of a contract waiting for it, attaches the upload to the contract (the
// option positions then reload) and closes the dialog. Registered by the
// dialog unless one is, and removed when the dialog goes, so the next dialog
// starts without an upload.
#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/trade/option/option_pop_detail/option_pop_detail_state.h"
#include "platform/controller.h"

class OptionPopDetailLogic : public platform::Controller {
  Q_OBJECT
 public:
  OptionPopDetailState& state() { return state_; }

  // The dialog this controller closes.
  void setDialog(QWidget* dialog) { dialog_ = dialog; }

  void choosePdf();
  void uploadPdf(const QString& path, const QString& fileName);
  void uploadOption(qint64 id);
  void closeDialog();

 private:
  OptionPopDetailState state_;
  QPointer<QWidget> dialog_;
};
