#pragma once

#include <ctime>

// The calendar fields of moment in the user's time zone, safe from any thread (std::localtime
// hands every caller one shared result); false when the system cannot tell them.
bool local_time_of(std::time_t moment, std::tm& fields) noexcept;
