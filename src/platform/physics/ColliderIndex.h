#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/Layers.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What the physics world knows of its colliders: for each, its world shape as last read from its
// transform, its body, its layer, and its place in the broad phase. Solids and triggers are filed
// in separate grids, since bodies look for solids to rest on and a solid looks only for triggers.
// Reading a collider again is cheap when nothing about it changed: a collider that stands still
// is never filed again, and one whose transform, layer and body are as they were when it was last
// read (and that was not marked since) is not even read.
class ColliderIndex {
public:
    static constexpr int MaxChain = 8;

    struct Proxy {
        // what every step looks at first, kept together
        Collider* collider = nullptr;        // empty: a free slot
        const GameObject* object = nullptr;  // the collider's, once read
        std::uint32_t placement = 0;         // its transform's change count when read
        int layer = 0;
        bool live = false;  // switched on and filed
        bool dirty = false;
        bool hasBody = false;
        bool controller = false;
        bool trigger = false;
        bool filedAsTrigger = false;  // in which grid
        bool destroyed = false;
        bool bodyOnSelf = false;
        Vec3 sweep{0.0f};      // this step's motion of its body, for thin triggers
        std::uint64_t id = 0;  // creation order
        int contacts = 0;      // trigger contacts it is part of
        Handle<Rigidbody> body;
        std::uint64_t revision = 0;  // new, never reused, whenever the shape is set again
        CollisionShape shape;        // in the world, as last read
        Aabb bounds;                 // of the shape, widened by this step's sweep
        // what the shape was read from
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
        std::uint32_t shapeVersion = 0;
        // the ancestors its body was found through
        int chainLength = -1;  // -1: to be found again
        std::array<const Transform*, MaxChain> chain{};
    };

    explicit ColliderIndex(const LayerMatrix& layers) : layers_(layers) {}

    // Returns the slot of a new collider; slots are reused once removed.
    int Add(Collider& collider, std::uint64_t id, bool controller);
    void Remove(int index);
    // Nothing it was read from changed: a refresh would read nothing again. Asked of every
    // collider every step, so kept where the step can inline it.
    [[nodiscard]] static bool Unchanged(const Proxy& p);
    // Read again at the next refresh of the dirty ones.
    void MarkDirty(int index);
    // Its body is to be found again (one was added above it).
    void ForgetBody(int index);

    [[nodiscard]] Proxy& operator[](int index) { return proxies_[static_cast<std::size_t>(index)]; }
    [[nodiscard]] const Proxy& operator[](int index) const {
        return proxies_[static_cast<std::size_t>(index)];
    }
    [[nodiscard]] int SlotCount() const { return static_cast<int>(proxies_.size()); }
    [[nodiscard]] std::size_t GridCellCount() const {
        return solids_.CellCount() + triggers_.CellCount();
    }
    [[nodiscard]] std::size_t OverflowCount() const {
        return solids_.OverflowCount() + triggers_.OverflowCount();
    }
    [[nodiscard]] int Count() const {
        return static_cast<int>(proxies_.size() - freeSlots_.size());
    }

    // Reads the collider again; `force` rebuilds its shape even if nothing seems to have changed.
    // A collider filed, not marked since, and neither moved, relayered nor parted from its body
    // since it was last read is left as it is.
    void Refresh(int index, bool force = false);
    void RefreshDirty();
    // A revision number for a proxy whose shape was just set.
    [[nodiscard]] std::uint64_t NextRevision() { return ++revisions_; }
    // Files the proxy's present bounds.
    void Refile(int index);
    void Unfile(int index);

    // Appends the live colliders whose filed bounds overlap `area`: solids, and triggers if asked.
    void Find(const Aabb& area, bool solids, bool triggers, std::vector<int>& out);
    void FindAlongRay(const Vec3& origin, const Vec3& direction, float maxDistance, float margin,
                      bool triggers, std::vector<int>& out);

    // Watches over the solids' grid (BroadPhase): touched by any change to a solid near `area`.
    [[nodiscard]] int WatchSolids(const Aabb& area) { return solids_.AddWatch(area); }
    void Unwatch(int watch) { solids_.RemoveWatch(watch); }
    [[nodiscard]] bool Touched(int watch) const { return solids_.Touched(watch); }
    void Rearm(int watch) { solids_.Rearm(watch); }

    // The body a collider moves with, if any.
    [[nodiscard]] Rigidbody* BodyOf(const Proxy& p) const {
        return p.hasBody ? p.body.get() : nullptr;
    }
    // Its body, or the collider itself for a character controller; empty for a static collider.
    [[nodiscard]] const void* Owner(const Proxy& p) const;
    // Whether two colliders may touch at all: not of one object or one owner, not a controller
    // and its own children, and on layers that meet.
    [[nodiscard]] bool MayMeet(const Proxy& p, const Proxy& q) const;

private:
    void ResolveBody(Proxy& p);
    [[nodiscard]] BroadPhase& GridOf(const Proxy& p) {
        return p.filedAsTrigger ? triggers_ : solids_;
    }

    const LayerMatrix& layers_;
    std::vector<Proxy> proxies_;
    std::vector<int> freeSlots_;
    std::vector<int> dirty_;
    std::uint64_t revisions_ = 0;
    BroadPhase solids_;
    BroadPhase triggers_;
};

}  // namespace platform

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

inline bool ColliderIndex::Unchanged(const Proxy& p) {
    return p.live && !p.dirty && p.object->transform().changeCount() == p.placement &&
           p.object->layer() == p.layer && (!p.hasBody || p.body);
}

}  // namespace platform
