/*
 * Fills the caller's tm through localtime_r, turning null into false.
 */
#include "platform/common/Local_Time.h"

bool local_time_of(std::time_t moment, std::tm& fields) noexcept {
    return ::localtime_r(&moment, &fields) != nullptr;
}
