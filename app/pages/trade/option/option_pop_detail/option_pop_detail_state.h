// The contract detail's state: the agreement PDF uploaded in this dialog, if
// any (a new pick replaces it).
#pragma once

#include <optional>

#include "services/bean/resp_upload_picture.h"

struct OptionPopDetailState {
  std::optional<RespUploadPicture> uploadedFile;
};
