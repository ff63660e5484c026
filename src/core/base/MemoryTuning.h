#pragma once

// Large query results are read again and again (reports, lists). Left to its defaults the C
// allocator maps each large block fresh from the system and unmaps it on free, so every read
// pays for faulting its pages in again. Keeping freed memory for reuse removes that cost.
// Call once at start-up, before the first query.
void KeepFreedMemoryForReuse();
