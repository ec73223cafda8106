#pragma once

namespace mireva::db {

// The page cache of a connection, in KiB. The lists scan whole tables, which a cache does not
// speed up; a list read row by row by ID (the lot list) wants the upper levels of the table's
// tree kept, which this holds for a million lots.
inline constexpr int kPageCacheKib = 512;

// The memory of each sort, in KiB. SQLite sorts in memory up to the page cache's size at the time
// a statement sets up its sorts, then writes sorted runs to a temporary file and merges them, and
// a statement keeps each sort's memory until it ends: a grouped list holds two sorts beside the
// grid that it fills. A fill's first step therefore runs with the cache at this size (see
// first_step.h).
inline constexpr int kSortKib = 256;

} // namespace mireva::db
