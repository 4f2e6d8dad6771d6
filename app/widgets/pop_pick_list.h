// The look and behaviour every drop-down pick list of the account screens
// shares: rows of one height picked by a click (no selection, no keyboard
// focus, no frame), pixel scrolling with the pop-ups' thin scroll bar, on
// `background`.
#pragma once

#include <QColor>

class QListView;

void setUpPopPickList(QListView* list, const QColor& background);
