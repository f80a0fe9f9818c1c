#pragma once

namespace pv {
// Creates the windows that live for the whole run and runs the event loop.
int runApplication(int argc, char *argv[]);
}
