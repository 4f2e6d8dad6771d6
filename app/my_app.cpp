#include "my_app.h"

#include <QLocale>
#include <QVBoxLayout>

#include "common/config/app_theme.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "platform/translations.h"
#include "platform/window_frame.h"
#include "router/td_router.h"
#include "utils/http/session_guard.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/messages.h"

MyApp::MyApp(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("myApp"));
  AppTheme::apply(this);
  Messages::install();
  // The system's locale rules the texts until the saved language is applied.
  platform::Translations::instance().setLocale(QLocale::system().name());

  // The business API's session guard ends a session with both sockets.
  SessionGuard::setSocketClosers([] { SocketManager::getInstance().closeSocket(); },
                                 [] { MQSocketManager::getInstance().disconnect(); });

  router_ = new platform::Router(TdRouter::getPages(), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(router_);
  overlay_ = new platform::Overlay(this);
  router_->toNamed(TdRouter::splash);
}

MyApp::~MyApp() = default;

void applyWindowReadySteps() {
  const auto& frame = platform::WindowFrame::instance();
  frame.setMinimumSize(620, 420);
  frame.setSize(620, 420);
  frame.center();
  frame.setTitle(QStringLiteral("HCWT"));
  frame.show();
}
