// Image assets by bare name. There is one image set for the one theme.
//
// The images are compiled into the application as Qt resources under the same
// path, so a view loads one with
//   QPixmap(TdThemeImage::resourcePath(TdThemeImage::instance().configImage("nav_icon_my")))
// or, to let Qt pick the "@2x" file on high-density screens, through QIcon.
#pragma once

#include <QString>

class TdThemeImage {
 public:
  // The process-wide image service, created at its first use.
  static TdThemeImage& instance();

  // "assets/images/" + name + ".png"; `name` is a bare file name without folder
  // or extension, such as "nav_icon_quotation_selected".
  QString configImage(const QString& name) const;

  // The resource path of an asset path: ":/assets/images/x.png" for
  // "assets/images/x.png". A path that is already a resource path is returned
  // unchanged.
  static QString resourcePath(const QString& assetPath);

 private:
  TdThemeImage() = default;
};
