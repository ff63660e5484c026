#pragma once

// Every local date and time read (a ledger's rows, a list's dates) goes through the C library's
// mktime. With TZ unset, glibc looks at /etc/localtime again on each call, a file system call
// that costs more than the conversion itself. Naming the same zone in TZ makes it read the
// zone once. Call once at start-up, before any thread starts.
void KeepLocalTimeZoneLoaded();
