#include "level/Boss.h"

#include "level/LevelLimits.h"
#include "level/LevelReading.h"

namespace level {

BossData ReadBoss(const JsonReader& reader, const Places& places) {
    Members b(reader);
    BossData boss;
    boss.health = Amount(b.At("health"), 1);
    const JsonReader idle = b.At("idlePoint");
    boss.idlePoint = ReadVec2(idle);
    places.Check(idle, boss.idlePoint);
    const JsonReader escape = b.At("escapePoint");
    boss.escapePoint = ReadVec2(escape);
    places.Check(escape, boss.escapePoint);
    boss.feelingDistance = Float(b.At("feelingDistance"), 0.0, 1000.0);
    boss.aimingTime = Float(b.At("aimingTime"), 0.0, 60.0);
    boss.preparingTime = Float(b.At("preparingTime"), 0.0, 60.0);
    boss.landingDamage = Amount(b.At("landingDamage"));
    boss.landingRadius = Float(b.At("landingRadius"), 0.0, 100.0);
    boss.damageAreaRadius = Float(b.At("damageAreaRadius"), 0.0, 100.0);
    boss.damageAreaDamage = Amount(b.At("damageAreaDamage"));
    boss.damageAreaInterval = Float(b.At("damageAreaInterval"), 0.01, 60.0);
    boss.walkSpeed = Float(b.At("walkSpeed"), 0.0, 100.0);
    boss.turnSpeed = Float(b.At("turnSpeed"), 0.0, 1000.0);
    b.Done();
    return boss;
}

}  // namespace level
