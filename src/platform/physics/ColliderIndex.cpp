/*
 * Keeps a slot for each collider with its shape, bounds, body and layer as last read, and files
 * the live ones in one of two grids, solids or triggers. Marking a slot dirty only queues it;
 * Refresh reads the collider again and moves its grid entry. Searches go by the boxes as last
 * filed, so refresh what changed before searching, then let MayMeet sort out the pairs.
 */
#include "platform/physics/ColliderIndex.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

// The collider is not read here, so it enters a grid only at its first refresh. Freed slots are
// reused, last freed first: after removing 3 and then 7, the next collider gets 7. An index kept
// across a removal needs the id to tell whose it is.
int ColliderIndex::Add(Collider& collider, std::uint64_t id, bool controller) {
    int index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<int>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = (*this)[index];
    p = Proxy{};
    p.collider = &collider;
    p.id = id;
    p.controller = controller;
    MarkDirty(index);
    return index;
}

void ColliderIndex::Remove(int index) {
    // Comes before the reset, which clears the live flag that Unfile goes by.
    Unfile(index);
    (*this)[index] = Proxy{};
    freeSlots_.push_back(index);
}

void ColliderIndex::MarkDirty(int index) {
    Proxy& p = (*this)[index];
    if (!p.dirty) {
        p.dirty = true;
        dirty_.push_back(index);
    }
}

void ColliderIndex::ForgetBody(int index) {
    (*this)[index].chainLength = -1;
    MarkDirty(index);
}

// The chain holds the ancestors above the collider's own object, up to and including the body's:
// with the body on the grandparent it is parent, grandparent, length 2. Without a body it must
// still end at the root, as a new ancestor on top could bring one.
void ColliderIndex::ResolveBody(Proxy& p) {
    // The answer stands while the ancestors up to the body (or to the root, without one) do.
    const Transform& own = p.collider->transform();
    if (p.chainLength >= 0 && (!p.hasBody || p.body)) {
        if (p.bodyOnSelf) {
            return;
        }
        const Transform* t = own.parent();
        int i = 0;
        for (; i < p.chainLength; ++i) {
            if (t == nullptr || t != p.chain[static_cast<std::size_t>(i)]) {
                break;
            }
            t = t->parent();
        }
        if (i == p.chainLength && (p.hasBody || t == nullptr)) {
            return;
        }
    }
    p.body = nullptr;
    p.hasBody = false;
    p.bodyOnSelf = false;
    p.chainLength = 0;
    for (const Transform* t = &own; t != nullptr; t = t->parent()) {
        if (t != &own) {
            if (p.chainLength == MaxChain) {
                // Too deep to remember: look again every time.
                p.chainLength = -1;
            } else if (p.chainLength >= 0) {
                p.chain[static_cast<std::size_t>(p.chainLength++)] = t;
            }
        }
        if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>()) {
            p.body = body;
            p.hasBody = true;
            p.bodyOnSelf = t == &own;
            return;
        }
    }
}

void ColliderIndex::Refresh(int index, bool force) {
    Proxy& p = (*this)[index];
    if (!force && Unchanged(p)) {
        return;
    }
    p.dirty = false;
    Collider* c = p.collider;
    if (c == nullptr) {
        return;
    }
    if (p.destroyed || !c->isActiveAndEnabled()) {
        Unfile(index);
        return;
    }
    ResolveBody(p);
    const Transform& t = c->transform();
    const Vec3& position = t.position();
    const Quat& rotation = t.rotation();
    const Vec3& scale = t.lossyScale();
    p.object = &c->gameObject();
    p.placement = t.changeCount();
    if (p.live && p.layer != c->gameObject().layer()) {
        GridOf(p).Touch(index);  // what it meets changed, though not where it lies
    }
    p.layer = c->gameObject().layer();
    p.trigger = c->isTrigger();
    // Changing kind means changing grids. Unfiling clears the live flag, so the early return below
    // is passed over and the slot is inserted under its new kind.
    if (p.live && p.trigger != p.filedAsTrigger) {
        Unfile(index);
    }
    // Equal values keep the old revision, so a character controller's remembered resting move
    // stays valid.
    if (p.live && !force && position == p.position && rotation == p.rotation && scale == p.scale &&
        c->shapeVersion_ == p.shapeVersion) {
        return;
    }
    p.position = position;
    p.rotation = rotation;
    p.scale = scale;
    p.shapeVersion = c->shapeVersion_;
    p.shape = c->BuildShape(position, rotation, scale);
    p.revision = NextRevision();
    p.bounds = p.shape.Bounds();
    // Only the bounds stretch back over the sweep, not the shape: x from 4 to 5 with a sweep of 3
    // gives 1 to 5.
    if (p.sweep != VecZero) {
        p.bounds = p.bounds.Union(p.bounds.Translated(-p.sweep));
    }
    if (p.live) {
        GridOf(p).Update(index, p.bounds);
    } else {
        p.filedAsTrigger = p.trigger;
        GridOf(p).Insert(index, p.bounds);
        p.live = true;
    }
}

void ColliderIndex::RefreshDirty() {
    // Refreshing never marks anything dirty, so the list cannot grow under the loop.
    for (int index : dirty_) {
        // An index may be listed twice or already refreshed, since a direct Refresh clears the
        // flag but leaves the list alone.
        if ((*this)[index].dirty) {
            Refresh(index);
        }
    }
    dirty_.clear();
}

// Files the bounds as they stand in the slot, without reading the collider.
void ColliderIndex::Refile(int index) {
    Proxy& p = (*this)[index];
    if (p.live) {
        GridOf(p).Update(index, p.bounds);
    }
}

void ColliderIndex::Unfile(int index) {
    Proxy& p = (*this)[index];
    if (p.live) {
        GridOf(p).Remove(index);
        p.live = false;
    }
}

// Appends to `out` without clearing it.
void ColliderIndex::Find(const Aabb& area, bool solids, bool triggers, std::vector<int>& out) {
    if (solids) {
        solids_.Query(area, out);
    }
    if (triggers) {
        triggers_.Query(area, out);
    }
}

void ColliderIndex::FindAlongRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                                 float margin, bool triggers, std::vector<int>& out) {
    solids_.QueryRay(origin, direction, maxDistance, margin, out);
    if (triggers) {
        triggers_.QueryRay(origin, direction, maxDistance, margin, out);
    }
}

const void* ColliderIndex::Owner(const Proxy& p) const {
    if (Rigidbody* body = BodyOf(p)) {
        return body;
    }
    return p.controller ? p.collider : nullptr;
}

// Reads both colliders, so neither slot may be empty; Slide checks the live flag first.
bool ColliderIndex::MayMeet(const Proxy& p, const Proxy& q) const {
    const GameObject& a = p.collider->gameObject();
    const GameObject& b = q.collider->gameObject();
    if (&a == &b) {
        return false;
    }
    const void* ownerP = Owner(p);
    // No owner is not a shared owner: two colliders without one go on to the layer test.
    if (ownerP != nullptr && ownerP == Owner(q)) {
        return false;
    }
    if (p.controller && b.transform().IsChildOf(a.transform())) {
        return false;
    }
    if (q.controller && a.transform().IsChildOf(b.transform())) {
        return false;
    }
    return layers_.Collide(p.layer, q.layer);
}

}  // namespace platform
