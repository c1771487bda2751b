// Memory that a refused huge paste takes (the clipboard's text, read whole) goes back to the
// system once the paste is over, however often it is repeated.
#pragma once

namespace tarvelo::app {

// Call at start, before anything large is allocated. glibc's malloc serves blocks of 128 KiB and
// more by mmap, which returns them on free, but each such free raises that threshold to the
// freed block's size (up to 32 MiB): the next paste of about the same size then comes from the
// heap and stays resident after it is freed. Pinning the threshold at its starting value (which
// turns that sliding off) keeps large blocks returnable. Does nothing where the C library is not
// glibc (Windows, musl), whose allocators do not slide so.
void keepLargeBlocksReturnable();

}  // namespace tarvelo::app
