/*
 * Turns a picked PDF into an attachment of a contract in two separate steps. choosePdf() passes
 * the pick to uploadPdf(), which keeps the server's reply in state_.uploadedFile and notifies the
 * watchers. uploadOption() then sends the name and object id from that reply, not the file itself,
 * together with the contract id.
 */
#include "pages/trade/option/option_pop_detail/option_pop_detail_logic.h"

#include "common/tool/app_tool.h"
#include "pages/trade/option/option_order/option_order_events.h"
#include "platform/file_picker.h"
#include "services/api/trade_option_api.h"
#include "widgets/td_dialog_layer.h"

void OptionPopDetailLogic::choosePdf() {
  AppTool::runUnlessFrozen(this, [this] {
    platform::FilePicker::pick(this, QStringLiteral("pdf"), [this](const std::optional<platform::PickedFile>& file) {
      // A pick that ends without a file changes nothing, so an earlier upload stays attached to
      // the state.
      if (file) uploadPdf(file->path, file->fileName);
    });
  });
}

void OptionPopDetailLogic::uploadPdf(const QString& path, const QString& fileName) {
  TradeOptionApi::uploadPDF(
      this, path, fileName,
      [this](const RespUploadPicture& uploaded) {
        state_.uploadedFile = uploaded;
        update();
      },
      [](const BaseResponse& reply) { TdDialogLayer::toast(reply.msg); });
}

void OptionPopDetailLogic::uploadOption(qint64 id) {
  AppTool::runUnlessFrozen(this, [this, id] {
    if (!state_.uploadedFile) {
      // No translation: shown as written in every language.
      TdDialogLayer::toast(QStringLiteral("请先上传pdf文件"));
      return;
    }
    AddOptionFile request;
    request.file = {AddOptionFileReq{state_.uploadedFile->fileName, state_.uploadedFile->object_id}};
    request.id = id;
    TradeOptionApi::optionUpload(this, request, [this](const api::JsonValue&) {
      closeDialog();
      OptionOrderEvents::fireAgreementAttached();
    });
  });
}

// dialog_ is a QPointer and turns null once the dialog is destroyed, so a late reply closes
// nothing.
void OptionPopDetailLogic::closeDialog() {
  // The dialog goes in a later turn and takes this controller with it.
  if (dialog_) TdDialogLayer::close(dialog_);
}
