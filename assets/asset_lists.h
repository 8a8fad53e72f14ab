// The start-up picture and sound lists: slot numbers and file names exactly as
// the game writes them (backslashes, full-width spaces, ".PNG", the trailing dot
// of number 16). Slots 12 and 13 name the bare folder and load nothing. The
// bullet pictures are listed under their names (assets/bullets.h).
#pragma once

#include <cstddef>

#include "assets/bullets.h"

// One row of a start-up list: the table index the loader stores the handle at, and the file loaded
// into it.
struct AssetEntry {
    // For pictures it must lie above 0 and below 256, which slotsAscend checks when the program is
    // built; loadImage and loadSound also refuse an index outside their table and return -1.
    int slot;
    // Passed as written to the platform loader, relative to the game's folder, with Windows
    // separators.
    const char* path;
};

// Rows stay in ascending slot order, so numbered rows and bullet rows interleave: row 16 is
// followed by SmallJade at 17, and SmallOrange at 30 by row 31. Slots 97 to 130 and 154 to 255
// have no row and stay at handle 0. Pictures load in this row order.
inline constexpr AssetEntry kStartupImages[] = {
    {1, "png\\Duzu001.png"},
    {2, "png\\コレクター.png"},
    {3, "png\\インセクトボックス.png"},
    {4, "png\\ショットボックス.png"},
    {5, "png\\バレッター.png"},
    {6, "png\\横のあれ.png"},
    {7, "png\\Duzuの弾①.png"},
    {8, "png\\Duzuの弾②.png"},
    {9, "png\\エレキシューター.png"},
    {10, "png\\UnfalseBordSystem.png"},
    {11, "png\\自機当たり判定.png"},
    {12, "png\\"},
    {13, "png\\"},
    {14, "png\\会話枠・本文.png"},
    {15, "png\\会話枠・名前.png"},
    {16, "png\\Duzu開発室.png."},
    {slot(Bullet::SmallJade), "png\\敵通常弾　碧.png"},
    {slot(Bullet::SmallYellow), "png\\敵通常弾　黄.png"},
    {slot(Bullet::SmallPurple), "png\\敵通常弾　紫.png"},
    {slot(Bullet::SmallBlue), "png\\敵通常弾　青.png"},
    {slot(Bullet::SmallRed), "png\\敵通常弾　赤.png"},
    {slot(Bullet::SmallGreen), "png\\敵通常弾　緑.png"},
    {slot(Bullet::SmallAqua), "png\\敵通常弾　水.png"},
    {slot(Bullet::SmallBlack), "png\\敵通常弾　黒.png"},
    {slot(Bullet::SmallPink), "png\\敵通常弾　桃.png"},
    {slot(Bullet::SmallWhite), "png\\敵通常弾　白.png"},
    {slot(Bullet::SmallGold), "png\\敵通常弾　金.png"},
    {slot(Bullet::SmallSilver), "png\\敵通常弾　銀.png"},
    {slot(Bullet::SmallCopper), "png\\敵通常弾　銅.png"},
    {slot(Bullet::SmallOrange), "png\\敵通常弾　橙.PNG"},
    {31, "png\\死亡.png"},
    {32, "png\\ボム.png"},
    {33, "png\\データ.png"},
    {34, "png\\データ小.png"},
    {35, "png\\背景２　装飾巨大.png"},
    {36, "png\\グレイズ.png"},
    {slot(Bullet::Needle), "png\\敵弾　ニードル　弾消滅.png"},
    {slot(Bullet::SmallYellowReversed), "png\\敵通常弾　逆黄.PNG"},
    {slot(Bullet::SmallGoldReversed), "png\\敵通常弾　逆金.PNG"},
    {slot(Bullet::SmallSilverReversed), "png\\敵通常弾　逆銀.PNG"},
    {slot(Bullet::SmallPurpleReversed), "png\\敵通常弾　逆紫.PNG"},
    {slot(Bullet::SmallAquaReversed), "png\\敵通常弾　逆水.PNG"},
    {slot(Bullet::SmallBlueReversed), "png\\敵通常弾　逆青.PNG"},
    {slot(Bullet::SmallRedReversed), "png\\敵通常弾　逆赤.PNG"},
    {slot(Bullet::SmallPinkReversed), "png\\敵通常弾　逆桃.PNG"},
    {slot(Bullet::SmallCopperReversed), "png\\敵通常弾　逆銅.PNG"},
    {slot(Bullet::SmallGreenReversed), "png\\敵通常弾　逆緑.PNG"},
    {slot(Bullet::SmallOrangeReversed), "png\\敵通常弾　逆橙.PNG"},
    {slot(Bullet::SmallWhiteReversed), "png\\敵通常弾　逆白.PNG"},
    {slot(Bullet::SmallBlackReversed), "png\\敵通常弾　逆黒.png"},
    {51, "png\\自死エフェクト.png"},
    {52, "png\\テストボールtypeA.png"},
    {53, "png\\テストボールtypeB.png"},
    {54, "png\\テストボールtypeC.png"},
    {55, "png\\テストボールtypeD.png"},
    {slot(Bullet::ThornYellow), "png\\敵棘弾　黄.PNG"},
    {slot(Bullet::ThornSky), "png\\敵棘弾　空.PNG"},
    {slot(Bullet::ThornPurple), "png\\敵棘弾　紫.PNG"},
    {slot(Bullet::ThornAqua), "png\\敵棘弾　水.PNG"},
    {slot(Bullet::ThornBlue), "png\\敵棘弾　青.PNG"},
    {slot(Bullet::ThornRed), "png\\敵棘弾　赤.PNG"},
    {slot(Bullet::ThornPink), "png\\敵棘弾　桃.PNG"},
    {slot(Bullet::ThornGreen), "png\\敵棘弾　緑.PNG"},
    {slot(Bullet::ThornOrange), "png\\敵棘弾　橙.PNG"},
    {65, "png\\上データ.png"},
    {66, "png\\上データ小.png"},
    {67, "png\\上データ大.png"},
    {68, "png\\LightningStarAttacker.png"},
    {slot(Bullet::BigYellow), "png\\敵大弾　黄.png"},
    {slot(Bullet::BigSky), "png\\敵大弾　空.png"},
    {slot(Bullet::BigPurple), "png\\敵大弾　紫.png"},
    {slot(Bullet::BigBlue), "png\\敵大弾　青.png"},
    {slot(Bullet::BigRed), "png\\敵大弾　赤.png"},
    {slot(Bullet::BigGrass), "png\\敵大弾　草.png"},
    {slot(Bullet::BigPink), "png\\敵大弾　桃.png"},
    {slot(Bullet::BigGreen), "png\\敵大弾　緑.png"},
    {slot(Bullet::BigOrange), "png\\敵大弾　橙.png"},
    {slot(Bullet::BigViolet), "png\\敵大弾　菫.png"},
    {79, "png\\ConnectCutter1.png"},
    {80, "png\\ConnectCutter2.png"},
    {slot(Bullet::SmallSick), "png\\敵通常弾　病.png"},
    {slot(Bullet::SmallDeep), "png\\敵通常弾　深.png"},
    {slot(Bullet::SmallDust), "png\\敵通常弾　塵.png"},
    {slot(Bullet::SmallEmerald), "png\\敵通常弾　翠.png"},
    {slot(Bullet::SmallChaos), "png\\敵通常弾　沌.png"},
    {slot(Bullet::SmallScarlet), "png\\敵通常弾　緋.png"},
    {slot(Bullet::SmallCrimson), "png\\敵通常弾　紅.png"},
    {88, "png\\緑色型情報収集機.png"},
    {89, "png\\青色型階層探索機.png"},
    {90, "png\\赤色型防衛突破機.png"},
    {91, "png\\情報解析型防衛機.png"},
    {92, "png\\地形探知型通信機.png"},
    {93, "png\\前線突破型砲撃機.png"},
    {94, "png\\特攻型防衛撹乱機.png"},
    {95, "png\\全翼型後方爆撃機.png"},
    {96, "png\\ゲームオーバーの星.png"},
    {slot(Bullet::MediumCloud), "png\\敵中弾　雲.png"},
    {slot(Bullet::MediumYellow), "png\\敵中弾　黄.png"},
    {slot(Bullet::MediumSea), "png\\敵中弾　海.png"},
    {slot(Bullet::MediumSky), "png\\敵中弾　空.png"},
    {slot(Bullet::MediumWithered), "png\\敵中弾　枯.png"},
    {slot(Bullet::MediumLight), "png\\敵中弾　光.png"},
    {slot(Bullet::MediumSteel), "png\\敵中弾　鋼.png"},
    {slot(Bullet::MediumNavy), "png\\敵中弾　紺.png"},
    {slot(Bullet::MediumLeaf), "png\\敵中弾　菜.png"},
    {slot(Bullet::MediumCherry), "png\\敵中弾　桜.png"},
    {slot(Bullet::MediumPurple), "png\\敵中弾　紫.png"},
    {slot(Bullet::MediumAqua), "png\\敵中弾　水.png"},
    {slot(Bullet::MediumEmerald), "png\\敵中弾　翠.png"},
    {slot(Bullet::MediumBlue), "png\\敵中弾　青.png"},
    {slot(Bullet::MediumRed), "png\\敵中弾　赤.png"},
    {slot(Bullet::MediumMud), "png\\敵中弾　泥.png"},
    {slot(Bullet::MediumPink), "png\\敵中弾　桃.png"},
    {slot(Bullet::MediumPoison), "png\\敵中弾　毒.png"},
    {slot(Bullet::MediumChaos), "png\\敵中弾　沌.png"},
    {slot(Bullet::MediumPlum), "png\\敵中弾　梅.png"},
    {slot(Bullet::MediumGreen), "png\\敵中弾　緑.png"},
    {slot(Bullet::MediumOrange), "png\\敵中弾　橙.png"},
    {slot(Bullet::MediumViolet), "png\\敵中弾　菫.png"},
};

// Slots strictly ascending and inside the table: a bullet name given the
// wrong number lands on another row's slot or out of order and fails here.
template <std::size_t N>
consteval bool slotsAscend(const AssetEntry (&rows)[N], int tableSize) {
    // Because last starts at 0, the first row must be at least 1, so slot 0 can never be listed.
    int last = 0;
    for (const AssetEntry& e : rows) {
        // If SmallOrange were numbered 31, the row for slot 31 would find 31 <= 31 and fail; a
        // bullet numbered 256 fails the upper bound.
        if (e.slot <= last || e.slot >= tableSize) return false;
        last = e.slot;
    }
    return true;
}
// The bound 256 matches kImageTableSize in assets.h. Being consteval, the check runs while
// building, and a false result stops the build with this message.
static_assert(slotsAscend(kStartupImages, 256),
              "kStartupImages: slots must ascend and stay below 256 (check the Bullet names)");

// Slots 1 to 11 of the 64-entry sound table, loaded in row order by loadSounds.
inline constexpr AssetEntry kStartupSounds[] = {
    {1, "sound\\自機弾発射.wav"},
    {2, "sound\\敵撃破.wav"},
    {3, "sound\\巨大boss撃破.wav"},
    {4, "sound\\自機被弾.wav"},
    {5, "sound\\大量削除兵器発動.wav"},
    {6, "sound\\アイテムゲット.wav"},
    {7, "sound\\グレイズ.wav"},
    {8, "sound\\雷の音.wav"},
    {9, "sound\\反射音.wav"},
    {10, "sound\\フラッシュ.wav"},
    {11, "sound\\出現.wav"},
};
