#include "world/objects.h"

// The roots keep no state beyond their fields; the destructor is defined here
// so that the table of virtual operations lives in one place.
MoverBase::~MoverBase() = default;
