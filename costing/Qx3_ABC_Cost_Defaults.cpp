/*
 * Holds the single program-wide set of cost defaults, built at the first call.
 */
#include "costing/Qx3_ABC_Cost_Defaults.h"

Qx3_ABC_Cost_Defaults& abc_cost_defaults() {
    static Qx3_ABC_Cost_Defaults defaults;
    return defaults;
}
