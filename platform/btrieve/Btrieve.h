#pragma once

#include <cstddef>
#include <cstdint>

// The keyed record manager behind project files, with the entry points, operation codes and
// statuses the record-store back end was written against. Each file is one SQLite database:
// table btr_rec(k INTEGER PRIMARY KEY, data BLOB) holds every record under its key, the first
// four bytes of the record read as an unsigned little-endian number; an application id marks
// the file. A file has exactly one key, unique and not modifiable.
//
// Open modes (the key number of Open): btr_open_normal and btr_open_accelerated read and write
// and share the file with other normal openers; btr_open_exclusive holds it alone (an
// open-file-description lock, so it works between processes and between openers of one
// process); btr_open_read_only reads the file whoever holds it and refuses changes.
// Changes reach the file when their opener closes it or calls Commit, or on the way once those
// not yet committed pass a budget (16 MB of records). A change answered 0 stays made: a later
// refusal (a full disk) fails only its own call, even where SQLite rolls back the whole
// transaction; the changes accepted before it are then made again before the opener's next
// change or close (until then reads answer them). An accelerated or exclusive opener also
// reads inside that one transaction, from its first read to its close: the file stays readable
// for others, but another opener's changes cannot be committed meanwhile. Records read or written
// inside a transaction are kept in memory (up to a budget) and read from there until it ends.

inline constexpr std::uint16_t B_OPEN = 0;
inline constexpr std::uint16_t B_CLOSE = 1;
inline constexpr std::uint16_t B_INSERT = 2;
inline constexpr std::uint16_t B_UPDATE = 3;
inline constexpr std::uint16_t B_DELETE = 4;
inline constexpr std::uint16_t B_GET_EQUAL = 5;
inline constexpr std::uint16_t B_CREATE = 14;
inline constexpr std::uint16_t B_COMMIT = 20;

inline constexpr std::int8_t btr_open_normal = 0;
inline constexpr std::int8_t btr_open_accelerated = -1;
inline constexpr std::int8_t btr_open_read_only = -2;
inline constexpr std::int8_t btr_open_exclusive = -4;

inline constexpr std::size_t btr_position_block_size = 128;
inline constexpr std::size_t btr_creation_block_size = 32;
inline constexpr std::size_t btr_key_size = 4;

namespace btr_status {
inline constexpr int ok = 0;
inline constexpr int io_error = 2;
inline constexpr int file_not_open = 3;
inline constexpr int key_not_found = 4;
inline constexpr int duplicate_key = 5;
inline constexpr int invalid_operation = 1;
inline constexpr int invalid_positioning = 8;
inline constexpr int key_not_modifiable = 10;
inline constexpr int file_not_found = 12;
inline constexpr int disk_full = 18;
inline constexpr int unrecoverable = 19;
inline constexpr int not_active = 20;
inline constexpr int key_buffer_too_short = 21;
inline constexpr int data_buffer_too_short = 22;
inline constexpr int create_failed = 25;
inline constexpr int not_a_record_file = 30;
inline constexpr int access_denied = 46;
inline constexpr int variable_page_error = 54;
inline constexpr int record_locked = 84;
inline constexpr int file_locked = 85;
inline constexpr int data_buffer_too_small = 97;
inline constexpr int already_started = 1016;
} // namespace btr_status

// Starts the record manager for one user; answers 0, or 1016 when it was already running for
// another (also a success). Each successful start is matched by one WBTRVSTOP.
int WBTRVINIT(const char* options);
int WBTRVSTOP();

// One record-manager call. position_block is the caller's 128-byte per-file state (all zero
// before Open); data_length is read as the buffer size and set to the bytes answered; key
// holds the key (or, for Open and Create, the NUL-terminated path). Answers a btr_status.
//
// Create: data is the 32-byte creation block; an existing file is replaced.
// Get Equal: reads the record of the 4-byte key; a buffer shorter than the record answers 22
// with the buffer filled and the file positioned on the record all the same.
// Delete: deletes the record the file is positioned on (after Get Equal or Insert).
// Update: replaces the record the file is positioned on (after Get Equal, Insert or Update) by
// data, whose key must be the record's own (10 otherwise); the file stays positioned on it.
// Insert: the key is the record's first four bytes; it is also written back to key.
// Commit: commits the opener's changes made so far; the file stays open as it was, and the
// records it keeps in memory stay kept. A refused commit leaves the changes pending, as a
// refused close does.
int BTRCALL(std::uint16_t operation, void* position_block, void* data, std::uint16_t* data_length,
            void* key, std::uint8_t key_length, std::int8_t key_number);

// The name a file's companion has (its name followed by this), which holds a change on its way
// into the file while one is made; one left behind by a process that ended is of no use.
inline constexpr char btr_companion_suffix[] = "-journal";
