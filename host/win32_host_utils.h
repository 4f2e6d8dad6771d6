// The few Windows-only calls of the host program. Compiled only for Windows;
// CI cross-compiles this file with mingw-w64 so it keeps building.
#pragma once

#include <string>
#include <vector>

namespace win32_host {

// Attaches to the parent's console; when there is none and a debugger is
// present, creates one so output can be seen. Started from the desktop, the
// program opens no console.
void attachConsole();

// Single-threaded COM apartment for the window's thread.
void initComApartment();
void releaseComApartment();

// The program's arguments, without its own path, as UTF-8 texts; an argument
// that is not valid UTF-16 becomes an empty text in its place.
std::vector<std::string> commandLineArgumentsUtf8();

// UTF-8 of a zero-terminated UTF-16 text; empty for null or invalid text.
std::string utf8FromUtf16(const wchar_t* text);

}  // namespace win32_host
