// A screen reader's view of the real Dravolin: the window in a fresh X
// session with its own D-Bus session bus, where the accessibility bus is
// started on demand, and the reading and pressing done through AT-SPI by
// screen_reader.py.

#include "ScreenReader.h"

namespace {

TEST(ScreenReader, ReadsTheWindowPressesABarAndChecksAnOption)
{
    XSession x;
    ExpectAScreenReaderReadsAndPresses(x.Env(), "dravolin");
}

}  // namespace
