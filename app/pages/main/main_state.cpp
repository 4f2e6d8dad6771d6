/*
 * Builds the button descriptors that the shell's views draw, with each title translated at the
 * moment of the call. A descriptor is a plain value, so a language change reaches it only when its
 * builder runs again and the result is assigned. The constructor starts the network button on its
 * connected form.
 */
#include "pages/main/main_state.h"

#include "common/color/td_color_config.h"
#include "common/image/td_theme_image.h"
#include "platform/translations.h"

namespace {

// The selected image is found by name alone: "nav_icon_my" also asks for "nav_icon_my_selected",
// so a new item needs both names.
BtnInfo navigationItem(const char* titleKey, const char* image) {
  const TdThemeImage& images = TdThemeImage::instance();
  BtnInfo item;
  item.title = translate(QString::fromUtf8(titleKey));
  item.image = images.configImage(QString::fromLatin1(image));
  item.selectedImage = images.configImage(QString::fromLatin1(image) + QStringLiteral("_selected"));
  item.size = QSize(30, 30);
  return item;
}

BtnInfo statusButton(const char* titleKey, const QColor& color, const char* value, const char* image) {
  BtnInfo button;
  button.title = translate(QString::fromUtf8(titleKey));
  button.color = color;
  button.value = QString::fromLatin1(value);
  button.image = QString::fromLatin1(image);
  button.size = QSize(16, 16);
  return button;
}

}  // namespace

// Items stand in page order, so item 3 is the trade item and kTradePage is 3; the message page,
// index 5, has no item here.
QList<BtnInfo> MainState::buildItemList() {
  return {navigationItem("行情", "nav_icon_quotation"), navigationItem("自选", "nav_icon_optional"),
          navigationItem("个股", "nav_icon_individualstocks"), navigationItem("交易", "nav_icon_transaction"),
          navigationItem("我的", "nav_icon_my")};
}

BtnInfo MainState::buildOrderBtn() {
  return statusButton("下单", TdColorConfig().COLOR_F4B019_DD8A06, "order", "assets/images/btn_icon_order.png");
}

BtnInfo MainState::buildNetworkConnectedBtn() {
  return statusButton("已连接", TdColorConfig().COLOR_C5CDD8_888888, "networkConnected",
                      "assets/images/btn_icon_network_connected.png");
}

BtnInfo MainState::buildNetworkErrorBtn() {
  return statusButton("网络异常", TdColorConfig().COLOR_C5CDD8_888888, "networkError",
                      "assets/images/btn_icon_network_error.png");
}

BtnInfo MainState::buildMessageBtn() {
  const TdThemeImage& images = TdThemeImage::instance();
  BtnInfo button;
  button.title = translate(QStringLiteral("消息"));
  button.image = images.configImage(QStringLiteral("nav_icon_news"));
  button.selectedImage = images.configImage(QStringLiteral("nav_icon_news_selected"));
  button.hoverImage = images.configImage(QStringLiteral("nav_icon_news_hover"));
  button.hoverSelectedImage = images.configImage(QStringLiteral("nav_icon_news_selected"));
  button.size = QSize(20, 20);
  return button;
}

MainState::MainState()
    : itemList(buildItemList()),
      orderBtn(buildOrderBtn()),
      networkConnectedBtn(buildNetworkConnectedBtn()),
      networkErrorBtn(buildNetworkErrorBtn()),
      messageBtn(buildMessageBtn()),
      searchController(std::make_unique<platform::TextController>()) {
  // Set in the body because networkStatusBtn is declared before networkConnectedBtn and an
  // initialiser would copy an unbuilt one. Being a copy, it does not follow later assignments to
  // networkConnectedBtn.
  networkStatusBtn = networkConnectedBtn;
}

MainState::~MainState() = default;
