// How deep the arrays and objects of a JSON text may nest to be read. A tree
// is copied, written and compared by recursion, one call per level: a text of
// a few kilobytes nested thousands deep would run any of them off the stack.
// Json::parse refuses a deeper text, and so does the HTTP client's reading of
// a reply.
#pragma once

#include <QByteArrayView>

namespace Json {

inline constexpr int kMaxDepth = 512;

// Whether the arrays and objects of `utf8` nest at most `maxDepth` deep. A
// scan of the text in one pass (strings skipped), not a parse.
bool withinDepth(QByteArrayView utf8, int maxDepth = kMaxDepth);

}  // namespace Json
