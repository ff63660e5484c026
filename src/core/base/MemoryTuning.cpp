#include "MemoryTuning.h"
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    // Every block comes from the heap, however large: the allocator maps a block above its
    // 32 MB ceiling fresh from the system each time, and a list of every document is larger.
    // The heap keeps up to this much free memory at its top before giving it back, room for
    // the largest reads (their recordset and their rows at once).
    constexpr int kTrimThreshold = 256 * 1024 * 1024;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
#endif
}
