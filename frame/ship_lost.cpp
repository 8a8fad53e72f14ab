/*
 * Stores one ship-lost handler; shipLost runs it if set, then throws GameOver whether or not it
 * returned.
 */
#include "frame/ship_lost.h"

namespace {

constinit ShipLostHandler installedHandler = nullptr;

}  // namespace

void setShipLostHandler(ShipLostHandler handler) { installedHandler = handler; }

void shipLost() {
    if (installedHandler) installedHandler();
    throw GameOver{};
}
