/*
 * Provides the one shared MassOeffner, created on first call and returned by reference, so
 * functions set in it reach later callers.
 */
#include "addresses/forms/MassOeffner.h"

namespace vx::addresses {

MassOeffner& massOeffner() {
    static MassOeffner oeffner;
    return oeffner;
}

}  // namespace vx::addresses
