// The one contract between the host program and the application library.
//
// The host owns the native window and the event loop; the application builds
// its widgets into the window's content widget and drives the window through
// the function table below. Nothing crosses this line that either side must
// free. The table is versioned: an application that does not know the host's
// version refuses to start, and the host then exits with code 1.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define HCWT_HOST_API_VERSION 1u

// Name of the single entry point the host resolves in data/app.so.
#define HCWT_APP_ENTRY_NAME "hcwt_app_start"

typedef struct HcwtHostApi {
  uint32_t version;     // HCWT_HOST_API_VERSION of the host
  uint32_t structSize;  // sizeof(HcwtHostApi) as the host built it
  void* window;         // opaque handle passed back to every function below
  void* contentParent;  // QWidget* that the application fills with its root widget

  void (*setMinimumSize)(void* window, int width, int height);
  void (*setSize)(void* window, int width, int height);
  void (*center)(void* window);
  void (*setTitle)(void* window, const char* utf8Title);
  void (*show)(void* window);
  void (*startDrag)(void* window);
  void (*minimize)(void* window);
  void (*toggleMaximize)(void* window);
  void (*close)(void* window);
  // Colours of the native title-bar buttons as 0xAARRGGBB; a frameless host
  // without native buttons keeps them for any frame it draws.
  void (*setTitleButtonColors)(void* window, uint32_t normal, uint32_t hovered, uint32_t pressed);
  // Registers the action run once the native window is ready (after the entry
  // returned, on the event loop). Only the last registered action runs.
  void (*onWindowReady)(void* window, void (*action)(void* context), void* context);
} HcwtHostApi;

// Return codes of the entry point.
#define HCWT_START_OK 0
#define HCWT_START_VERSION_MISMATCH 1
#define HCWT_START_FAILED 2

// argv holds the host's command-line arguments without the program's path,
// each as UTF-8. The application may ignore them.
typedef int (*HcwtAppStartFn)(const HcwtHostApi* host, int argc, const char* const* argv);

#ifdef __cplusplus
}
#endif
