// Lets GoogleTest print QString values as readable text in failure messages.
// tests/CMakeLists.txt includes it ahead of every file of every test program;
// it sits in the global namespace, beside QString, where GoogleTest finds it
// by argument-dependent lookup.
#pragma once

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
