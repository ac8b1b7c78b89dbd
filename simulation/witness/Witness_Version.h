#pragma once

#include <cstdint>

// The simulator versions a generation writes for, the values of its version_code: every
// section that writes a statement the versions spell differently tests it.
namespace witness_version {

inline constexpr std::int32_t witness_6 = 0;
inline constexpr std::int32_t witness_7 = 1;
inline constexpr std::int32_t witness_9 = 2;

} // namespace witness_version
