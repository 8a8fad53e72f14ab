// The names of the bullet pictures, by size and colour. Each name is the
// start-up picture slot of its file (the picture table in asset_lists.h lists
// every file under its name), so a shot is always given a picture by name:
// the shot constructors take a Bullet, never a bare number.
//
// The sets, as the files name them: the small round shots (敵通常弾, 16 x 16)
// and their reversed-colour forms (敵通常弾　逆…), the needle, the thorns
// (敵棘弾, drawn turned along their flight), the big shots (敵大弾) and the
// medium shots (敵中弾).
#pragma once

#include <cstdint>

enum class Bullet : std::int16_t {
    SmallJade = 17,  // 碧
    SmallYellow,     // 黄
    SmallPurple,     // 紫
    SmallBlue,       // 青
    SmallRed,        // 赤
    SmallGreen,      // 緑
    SmallAqua,       // 水
    SmallBlack,      // 黒
    SmallPink,       // 桃
    SmallWhite,      // 白
    SmallGold,       // 金
    SmallSilver,     // 銀
    SmallCopper,     // 銅
    SmallOrange,     // 橙 (30)

    Needle = 37,  // 敵弾　ニードル　弾消滅

    SmallYellowReversed = 38,  // 逆黄
    SmallGoldReversed,         // 逆金
    SmallSilverReversed,       // 逆銀
    SmallPurpleReversed,       // 逆紫
    SmallAquaReversed,         // 逆水
    SmallBlueReversed,         // 逆青
    SmallRedReversed,          // 逆赤
    SmallPinkReversed,         // 逆桃
    SmallCopperReversed,       // 逆銅
    SmallGreenReversed,        // 逆緑
    SmallOrangeReversed,       // 逆橙
    SmallWhiteReversed,        // 逆白
    SmallBlackReversed,        // 逆黒 (50)

    ThornYellow = 56,  // 黄
    ThornSky,          // 空
    ThornPurple,       // 紫
    ThornAqua,         // 水
    ThornBlue,         // 青
    ThornRed,          // 赤
    ThornPink,         // 桃
    ThornGreen,        // 緑
    ThornOrange,       // 橙 (64)

    BigYellow = 69,  // 黄
    BigSky,          // 空
    BigPurple,       // 紫
    BigBlue,         // 青
    BigRed,          // 赤
    BigGrass,        // 草
    BigPink,         // 桃
    BigGreen,        // 緑
    BigOrange,       // 橙
    BigViolet,       // 菫 (78)

    SmallSick = 81,  // 病
    SmallDeep,       // 深
    SmallDust,       // 塵
    SmallEmerald,    // 翠
    SmallChaos,      // 沌
    SmallScarlet,    // 緋
    SmallCrimson,    // 紅 (87)

    MediumCloud = 131,  // 雲
    MediumYellow,       // 黄
    MediumSea,          // 海
    MediumSky,          // 空
    MediumWithered,     // 枯
    MediumLight,        // 光
    MediumSteel,        // 鋼
    MediumNavy,         // 紺
    MediumLeaf,         // 菜
    MediumCherry,       // 桜
    MediumPurple,       // 紫
    MediumAqua,         // 水
    MediumEmerald,      // 翠
    MediumBlue,         // 青
    MediumRed,          // 赤
    MediumMud,          // 泥
    MediumPink,         // 桃
    MediumPoison,       // 毒
    MediumChaos,        // 沌
    MediumPlum,         // 梅
    MediumGreen,        // 緑
    MediumOrange,       // 橙
    MediumViolet,       // 菫 (153)
};

// The picture-table slot of a bullet picture.
constexpr int slot(Bullet b) { return static_cast<int>(b); }

// The picture `steps` places after `first` in its set, for the patterns that
// pick a colour at random (one of the neighbouring thorns, say). The sets
// lie in consecutive slots; the caller keeps within its set.
constexpr Bullet bulletAfter(Bullet first, int steps) {
    return static_cast<Bullet>(slot(first) + steps);
}
