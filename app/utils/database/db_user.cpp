#include "utils/database/db_user.h"

// The login record lives with the other server records in services/bean/;
// the database stores it as it is, so it reaches up a layer for it.
#include "services/bean/mobile_login_info.h"

DBUser DBUser::fromMobileLoginInfo(const MobileLoginInfo& info) {
  DBUser user;
  user.userId = info.userId;
  user.realName = info.realName;
  user.mobile = info.mobile;
  user.mobileNo = info.mobileNo;
  user.mail = info.mail;
  user.examineStatus = info.examineStatus;
  user.male = info.male;
  user.riskAuthState = info.riskAuthState;
  user.mobileType = info.mobileType;
  user.mailNo = info.mailNo;
  user.grantLoginState = info.grantLoginState;
  user.organUserType = info.organUserType;
  user.rqstate = info.rqstate;
  user.annualState = info.annualState;
  user.annualMark = info.annualMark;
  user.state = info.state;
  user.algorithmState = info.algorithmState;
  return user;
}
