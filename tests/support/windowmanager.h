#pragma once
// Window frames exist only where a window manager draws them, so a test of
// window positions runs itself again in a child process on a private X server
// (Xvfb) with a window manager (openbox):
//
//   TEST(Placement, KeepsFrames) {
//       if (!pvtest::underWindowManager()) {
//           pvtest::runUnderWindowManager(); // skips when no X server can be started
//           return;
//       }
//       ... the checks, on the xcb platform ...
//   }

#include <QPoint>
#include <QRect>

class QWidget;

namespace pvtest {

// True in the child process that runUnderWindowManager started.
bool underWindowManager();

// Starts Xvfb and openbox on a free display, runs the current test in a child
// process there and fails the test when the child fails. Skips the test when
// no X server can be started; a missing window manager is a failure.
void runUnderWindowManager();

// Waits (at most 20 s to be exposed, 20 s more to be framed) until the window
// manager has framed the shown window and its frame has stopped moving. False
// when that does not happen.
bool waitForFrame(QWidget *window);

// The same for a test of what the screen shows rather than of frames: the
// window is exposed and its frame, or its place before the toolkit has learnt
// of a frame (which a heavily loaded machine can delay), has stopped moving.
bool waitSettled(QWidget *window);

// Where the window manager has framed the window: its place with the frame the
// window manager announces (_NET_FRAME_EXTENTS), its bare place while there is
// none. The toolkit's frameGeometry() may keep a frame it guessed while the
// window manager had not yet taken the window (on a loaded machine even a 1x1
// frame around a window of 358x84 pixels) for as long as the window does not
// move, so a test of frames asks here.
QRect managedFrame(QWidget *window);

} // namespace pvtest
