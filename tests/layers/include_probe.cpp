// Compiled only by the layer tests, with one library's include folders: the header named must
// stop the compilation when that library does not link the header's library.
#include MIRABO_PROBE_HEADER
