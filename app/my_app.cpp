#include "my_app.h"

#include <QLocale>
#include <QVBoxLayout>

#include "common/config/app_theme.h"
#include "platform/overlay.h"
#include "platform/router.h"
#include "platform/translations.h"
#include "platform/window_frame.h"
#include "router/td_router.h"
#include "default_services.h"
#include "platform/get.h"
#include "utils/translation/messages.h"
#include "widgets/raster_pixels.h"

MyApp::MyApp(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("myApp"));
  AppTheme::apply(this);
  // Whether the fast paint path is on for this run, and why, decided once
  // the application's fonts are in place.
  qInfo().noquote() << RasterPixels::decision().line();
  Messages::install();
  // The system's locale rules the texts until the saved language is applied.
  platform::Translations::instance().setLocale(QLocale::system().name());

  registerDefaultServices();

  router_ = new platform::Router(TdRouter::getPages(), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(router_);
  overlay_ = new platform::Overlay(this);

  // However a session ends, the shell alone closes dialogs and routes.
  connect(&platform::Get::find<Session>(), &Session::ended, this,
          [this](Session::EndReason reason) { leaveSession(router_, overlay_, reason); });
  router_->toNamed(TdRouter::splash);
}

// The session goes with the application that owns it.
MyApp::~MyApp() { platform::Get::remove<Session>(); }

void MyApp::leaveSession(platform::Router* router, platform::Overlay* overlay, Session::EndReason reason) {
  if (overlay) {
    if (reason == Session::EndReason::ServerExpired) overlay->dismiss();
    if (reason != Session::EndReason::SignOut) overlay->closeDialogs(2);
  }
  if (router) router->offNamed(TdRouter::login);
}

void applyWindowReadySteps() {
  const auto& frame = platform::WindowFrame::instance();
  frame.setMinimumSize(620, 420);
  frame.setSize(620, 420);
  frame.center();
  frame.setTitle(QStringLiteral("HCWT"));
  frame.show();
}
