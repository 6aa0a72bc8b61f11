#pragma once

#include <QRect>

class QWidget;

namespace kalmira {

// Places a top-level window so that its inner area is `inner`, then, once
// the window manager has told the frame's size, moves and if need be shrinks
// it so that the whole frame, title bar included, lies inside `work` (the
// screen less its task bars). The frame is known only after the window is up,
// so the second step may come a little later; a frame that lies inside
// already is left where it is.
void placeInside(QWidget *window, const QRect &inner, const QRect &work);

// The inner area that puts a window's frame inside work: moved in, and
// shrunk where the frame is larger than work.
QRect innerInside(const QRect &inner, const QMargins &frame, const QRect &work);

} // namespace kalmira
