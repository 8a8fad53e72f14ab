// The entrances that several bosses share.
#pragma once

#include <span>

#include "bosses/boss_base.h"

namespace entrance {

// The test viruses (BlueData, YellowData): down 5 pixels a frame to y = 245;
// only the player's shots are checked; the stage music stops before theirs.
inline constexpr EntranceLeg kVirusDrop[] = {{.until = 100, .dy = 5.0f}};
inline constexpr BossEntrance kVirusDescent{
    .length = 100,
    .legs = kVirusDrop,
    .checks = EntranceChecks::Shots,
    .stopsStageMusic = true,
};

// CCC and MDIOPS: standing still, turning 22.5 degrees a frame and fading
// in; nothing touches them before the fight, which starts their clock at
// 400 and stands them upright.
inline constexpr BossEntrance kSpinningFadeIn{
    .length = 256,
    .turnPerFrame = 0.39269908169872414f,
    .checks = EntranceChecks::None,
    .kind = 0,
    .look = BodyLook::RotatedFadingIn,
    .frameCountAtFight = 400,
    .restartsPhaseTimer = true,
    .uprightAtFight = true,
};

// Susanoo and Amaterasu: standing still while their entrance effect fades
// the body in; nothing touches them before the fight.
constexpr BossEntrance fadingInThrough(EffectBase* (*effect)()) {
    return {
        .length = 256,
        .checks = EntranceChecks::None,
        .kind = 0,
        .look = BodyLook::CentredFrom256,
        .effect = effect,
        .restartsPhaseTimer = true,
    };
}

// Tukuyomi and Duzu002: dropping in along `drop` while the silhouette fades
// in, a white flash at 256, the fight at 320; the player's shots are checked
// from 257.
constexpr BossEntrance silhouetteDrop(std::span<const EntranceLeg> drop) {
    return {
        .length = 320,
        .legs = drop,
        .checks = EntranceChecks::Shots,
        .checksFrom = 257,
        .kind = 0,
        .look = BodyLook::SilhouetteThenFlash,
        .restartsPhaseTimer = true,
    };
}

}  // namespace entrance
