/*
 * Wraps the console, COM and command-line calls the host makes on Windows. Arguments are taken
 * from the system's UTF-16 command line and converted one by one to UTF-8.
 */
#include "win32_host_utils.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace win32_host {
namespace {

void createAndAttachConsole() {
  if (!::AllocConsole()) return;
  FILE* unused = nullptr;
  if (freopen_s(&unused, "CONOUT$", "w", stdout)) _dup2(_fileno(stdout), 1);
  if (freopen_s(&unused, "CONOUT$", "w", stderr)) _dup2(_fileno(stdout), 2);
  std::ios::sync_with_stdio();
}

}  // namespace

void attachConsole() {
  if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) createAndAttachConsole();
}

void initComApartment() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

void releaseComApartment() { ::CoUninitialize(); }

std::string utf8FromUtf16(const wchar_t* text) {
  if (text == nullptr) return {};
  // The length -1 makes both calls count the terminating zero: one two-byte letter gives 3, and
  // the text is cut to 2 at the end.
  const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  if (size == 0) return {};
  std::string result(static_cast<size_t>(size), '\0');
  const int written =
      ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, result.data(), size, nullptr, nullptr);
  if (written == 0) return {};
  result.resize(static_cast<size_t>(written) - 1);  // drop the terminating zero
  return result;
}

std::vector<std::string> commandLineArgumentsUtf8() {
  std::vector<std::string> arguments;
  int count = 0;
  // The array and its strings share one block, so they are copied out before the single LocalFree.
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (argv == nullptr) return arguments;
  // Index 0 is the program's path.
  for (int i = 1; i < count; ++i) arguments.push_back(utf8FromUtf16(argv[i]));
  ::LocalFree(argv);
  return arguments;
}

}  // namespace win32_host
