// The services every part of the terminal finds through the locator (the
// HTTP client, the database, the network monitor, the window frame, the URL
// launcher, the standard folders, the screen info, the shared tools' stock
// lookup, the session restored from the stored values, the socket control,
// the dialog factories, the login screen's offers). MyApp registers them at
// start; tests call it after Get::reset().
// A service already registered (a test's substitute) is kept.
#pragma once

void registerDefaultServices();
