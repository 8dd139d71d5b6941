// The C runtime's path and DOS services, on DOS paths.
#pragma once

#include "kernel/types.h"

inline constexpr int _MAX_PATH = 260;
inline constexpr int _MAX_DRIVE = 3;
inline constexpr int _MAX_DIR = 256;
inline constexpr int _MAX_FNAME = 256;
inline constexpr int _MAX_EXT = 256;

// Splits a DOS path: drive (two characters when the second is a colon), directory (up to and
// including the last backslash or slash), file name, extension (from the last period on). Any
// output may be NULL; each part is cut to fit its _MAX_ buffer size.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
// Joins the parts, adding the colon, the directory's closing backslash and the extension's
// period where missing. The result is cut to fit a buffer of _MAX_PATH bytes.
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);

// 0 when the DOS path exists and allows the mode (0 exists, 2 write, 4 read, 6 read and write),
// else -1.
int _access(const char* path, int mode);
// Makes one directory level; 0 on success, else -1.
int _mkdir(const char* path);

struct diskfree_t {
  unsigned total_clusters;
  unsigned avail_clusters;
  unsigned sectors_per_cluster;
  unsigned bytes_per_sector;
};
// Free space of a drive (1 = A:, 2 = B:, 3 = C:, ...; 0 = the current drive) as DOS reports large
// drives: 512-byte sectors, clusters capped so the product stays below 2 GB. 0 on success; a
// drive without a link fails.
unsigned _dos_getdiskfree(unsigned drive, diskfree_t* diskspace);
