#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

// Helpers shared by the option record tests.

// A golden block from tests/fixtures/options/<name>: a "size N" line, then lines
// "offset: hex bytes" or 'offset: "text"' (the text's bytes, no NUL); every byte not named
// is zero; '#' starts a comment. Fails the calling test when the file is malformed.
std::vector<std::uint8_t> golden_block(const std::string& name);

// A random block that follows a layout written as tokens: "i" i32, "b" flag (0 or 1), "u" any
// byte, "c" colour (3 bytes), "l" line (i32, colour, i32), "f" finite float, "d" finite
// double, "tN" text in N bytes (random printable characters, NUL, zeros to the end). A token
// followed by "*K" repeats K times; "(...)*K" repeats a group.
std::vector<std::uint8_t> random_block(const std::string& layout, std::mt19937& random);

// The number of bytes a layout describes.
std::size_t layout_size(const std::string& layout);

void put_le32(std::vector<std::uint8_t>& block, std::size_t offset, std::uint32_t value);
void put_le64(std::vector<std::uint8_t>& block, std::size_t offset, std::uint64_t value);

// Writes an options file at path holding exactly the given streams (and the store's own
// save counter).
void write_streams(const std::string& path,
                   const std::map<std::string, std::vector<std::uint8_t>>& streams);
// The whole stream of name in the options file at path; empty when it cannot be read.
std::vector<std::uint8_t> stream_bytes(const std::string& path, const std::string& name);
// Every stream name of the compound file at path, read directly by libgsf.
std::vector<std::string> streams_seen_by_gsf(const std::string& path);
