/*
 * Turns a variable's value type into a constant string literal that callers must not free.
 */
#include "simulation/records/Sim_Variable.h"

const char* Sim_Variable::type_word() const {
    switch (value_type) {
    case name_value:
        return "Name";
    case string_value:
        return "String";
    case integer_value:
        return "Integer";
    default:
        return "Real";
    }
}
