/*
 * Turns the looks JSON into a CombatLooks that starts out filled with its defaults.
 * LoadCombatLooks fetches the text and hands the parsed root to ReadLooks, which passes each
 * section's fields to the small readers for colours, ranges, positive numbers and bursts. Those
 * write straight into the struct, and only once a value has passed its checks, so a partial or
 * faulty file still yields a full set of looks. Faults gather in one AssetErrors during the read
 * and are appended to the caller's list at the end.
 */
#include "game/combat/templates/CombatLooks.h"

#include <optional>

#include "engine/content/AssetJson.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace Rooftop::Combat {

using namespace Engine;

namespace {

// Has no extension: the loader takes it as it stands, and the content root and ".json" are added
// only to name the file in faults.
constexpr const char* kResource = "combat/looks";

// [r, g, b] or [r, g, b, a], each from 0 to 1.
void ReadColor(const JsonField& field, Color& color) {
    if (!field.exists()) return;
    const std::size_t n = field.size();
    if (!field.isArray() || (n != 3 && n != 4)) {
        field.FailExpected("a colour [r, g, b] or [r, g, b, a]");
        return;
    }
    // Works on a copy, so a bad third entry can't leave the colour half changed. Three numbers
    // mean alpha 1, not the default's alpha: [1, 0, 0] for the flash colour replaces its 0.75 with
    // 1.
    float c[4] = {color.r, color.g, color.b, n == 4 ? color.a : 1.0f};
    for (std::size_t i = 0; i < n; ++i) {
        const std::optional<float> v = field.At(i).CheckedNumber();
        if (!v) return;
        if (*v < 0.0f || *v > 1.0f) {
            field.At(i).FailExpected("a number from 0 to 1");
            return;
        }
        c[i] = *v;
    }
    color = {c[0], c[1], c[2], c[3]};
}

// [low, high], 0 <= low <= high.
void ReadRange(const JsonField& field, FloatRange& range) {
    if (!field.exists()) return;
    if (!field.isArray() || field.size() != 2) {
        field.FailExpected("[low, high]");
        return;
    }
    // The range is written only as a pair: [6, 2] is refused and both old ends stay, while equal
    // ends such as [3, 3] pass.
    const std::optional<float> lo = field.At(0).CheckedNumber(), hi = field.At(1).CheckedNumber();
    if (!lo || !hi) return;
    if (*lo < 0.0f || *hi < *lo) {
        field.FailExpected("0 <= low <= high");
        return;
    }
    range = {*lo, *hi};
}

// Zero is refused as well as negatives. The current value goes in as the fallback, so it should
// already be above 0 to pass the same test.
void ReadPositive(const JsonField& object, const char* key, float& value) {
    if (!object[key].exists()) return;
    const float v = object.Number(key, value);
    if (v > 0.0f) {
        value = v;
    } else {
        object[key].FailExpected("a number above 0");
    }
}

// Keys left out keep the defaults of the burst passed in, not those of BurstLook: a BarrelBurst
// without "Lifetime" stays at 0.9 seconds.
void ReadBurst(const JsonField& f, BurstLook& burst) {
    if (!f.exists() || !f.ExpectObject()) return;
    f.ExpectOnly({"Lifetime", "Speed", "Size", "Colors", "Count", "Gravity"});
    ReadPositive(f, "Lifetime", burst.lifetime);
    ReadRange(f["Speed"], burst.speed);
    ReadRange(f["Size"], burst.size);
    const JsonField colors = f["Colors"];
    if (colors.exists()) {
        if (!colors.isArray() || colors.size() != 2) {
            colors.FailExpected("[first colour, last colour]");
        } else {
            // Each end is read on its own, so a fault in one colour doesn't discard the other.
            ReadColor(colors.At(0), burst.colors.min);
            ReadColor(colors.At(1), burst.colors.max);
        }
    }
    burst.count = static_cast<int>(f.IntegerIn("Count", burst.count, 1, 10000));
    // Zero and negative shares are allowed here, which is why this doesn't go through
    // ReadPositive.
    burst.gravity = static_cast<float>(f.NumberIn("Gravity", burst.gravity, -10.0, 10.0));
}

// A new key needs both its read and its name in the matching ExpectOnly list.
void ReadLooks(const JsonField& root, CombatLooks& looks) {
    root.ExpectOnly({"Effects", "Gun", "Bullet", "Barrel", "Crate", "Flash"});
    const JsonField effects = root.OptionalObject("Effects");
    if (effects.exists()) {
        effects.ExpectOnly({"HitBurst", "BarrelBurst", "CrateBreak", "MuzzleFlash", "Confetti"});
        ReadBurst(effects["HitBurst"], looks.hitBurst);
        ReadBurst(effects["BarrelBurst"], looks.barrelBurst);
        ReadBurst(effects["CrateBreak"], looks.crateBreak);
        ReadBurst(effects["MuzzleFlash"], looks.muzzleFlash);
        ReadBurst(effects["Confetti"], looks.confetti);
    }
    if (const JsonField gun = root.OptionalObject("Gun"); gun.exists()) {
        gun.ExpectOnly({"Metal", "Dark", "Olive"});
        ReadColor(gun["Metal"], looks.gunMetal);
        ReadColor(gun["Dark"], looks.gunDark);
        ReadColor(gun["Olive"], looks.gunOlive);
    }
    if (const JsonField bullet = root.OptionalObject("Bullet"); bullet.exists()) {
        bullet.ExpectOnly({"Color", "Scale", "Mass", "TrailTime", "TrailWidth"});
        ReadColor(bullet["Color"], looks.bulletColor);
        ReadPositive(bullet, "Scale", looks.bulletScale);
        ReadPositive(bullet, "Mass", looks.bulletMass);
        ReadPositive(bullet, "TrailTime", looks.trailTime);
        ReadPositive(bullet, "TrailWidth", looks.trailWidth);
    }
    if (const JsonField barrel = root.OptionalObject("Barrel"); barrel.exists()) {
        barrel.ExpectOnly({"Color", "Radius", "Height", "BarHeight", "Shake", "ShakeTime"});
        ReadColor(barrel["Color"], looks.barrelColor);
        ReadPositive(barrel, "Radius", looks.barrelRadius);
        ReadPositive(barrel, "Height", looks.barrelHeight);
        ReadPositive(barrel, "BarHeight", looks.barrelBarHeight);
        if (barrel["Shake"].exists()) looks.barrelShake = barrel["Shake"].AsVector3(looks.barrelShake);
        ReadPositive(barrel, "ShakeTime", looks.barrelShakeTime);
        // Compared only after both reads, since either may have changed. With "Radius" 0.8 alone,
        // the default height 1.2 is below 1.6, so the height is raised to 1.6 instead of keeping
        // its default.
        if (looks.barrelHeight < 2.0f * looks.barrelRadius) {
            barrel["Height"].FailExpected("at least twice the radius (the barrel's collider is a capsule)");
            looks.barrelHeight = 2.0f * looks.barrelRadius;
        }
    }
    if (const JsonField crate = root.OptionalObject("Crate"); crate.exists()) {
        crate.ExpectOnly({"Color", "BarHeight"});
        ReadColor(crate["Color"], looks.crateColor);
        ReadPositive(crate, "BarHeight", looks.crateBarHeight);
    }
    if (const JsonField flash = root.OptionalObject("Flash"); flash.exists()) {
        flash.ExpectOnly({"Time", "Color"});
        ReadPositive(flash, "Time", looks.flashTime);
        ReadColor(flash["Color"], looks.flashColor);
    }
}

}  // namespace

CombatLooks LoadCombatLooks(std::vector<std::string>& faults) {
    CombatLooks looks;
    const std::string file = Resources::Registry().contentRoot() + "/" + kResource + ".json";
    const std::optional<std::string> text = Resources::LoadText(kResource);
    if (!text) {
        faults.push_back(file + ": (root): expected the combat looks file");
        Debug::LogError(faults.back());
        return looks;
    }
    AssetErrors errors(file);
    // The looks change only inside this callback; if it isn't run, the defaults are returned.
    ReadAssetDocument(*text, errors, [&](const JsonField& root) { ReadLooks(root, looks); });
    faults.insert(faults.end(), errors.lines().begin(), errors.lines().end());  // each logged as it was found
    return looks;
}

}  // namespace Rooftop::Combat
