#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace platform {

// The trigger contacts of a step, and their reports.

namespace {

constexpr int MaxSweepSamples = 64;

bool ByPair(const auto& x, const auto& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
}

}  // namespace

bool Physics::SweptOverlap(const Proxy& p, const Proxy& q) const {
    if (Overlap(p.shape, q.shape)) {
        return true;
    }
    const Vec3 relative = p.sweep - q.sweep;
    if (relative == VecZero) {
        return false;
    }
    // Walk back along the step's motion in steps shorter than the two shapes together.
    const float spacing = std::max(0.5f * (p.shape.MinExtent() + q.shape.MinExtent()), 0.01f);
    const int samples = std::clamp(static_cast<int>(std::ceil(glm::length(relative) / spacing)), 1,
                                   MaxSweepSamples);
    for (int k = 1; k <= samples; ++k) {
        const float back = static_cast<float>(k) / static_cast<float>(samples);
        if (Overlap(p.shape.Translated(-relative * back), q.shape)) {
            return true;
        }
    }
    return false;
}

void Physics::AddPair(const Proxy& p, const Proxy& q, int passage) {
    if (p.id < q.id) {
        pairs_.push_back({p.id, q.id, p.collider, q.collider, passage});
    } else {
        pairs_.push_back({q.id, p.id, q.collider, p.collider, passage});
    }
}

void Physics::UpdateTriggers() {
    pairs_.clear();
    // Only colliders that move with a body or a controller seek contacts: a pair needs one.
    for (int i : movers_) {
        const Proxy& p = colliders_[i];
        if (!p.live || colliders_.Owner(p) == nullptr) {
            continue;
        }
        // Every trigger it touches, and every solid if it is a trigger itself.
        stepFound_.clear();
        colliders_.Find(p.bounds, p.trigger, true, stepFound_);
        for (int j : stepFound_) {
            if (j == i) {
                continue;
            }
            const Proxy& q = colliders_[j];
            // A pair of two moving sides is taken from the side created first.
            if (colliders_.Owner(q) != nullptr && q.id < p.id) {
                continue;
            }
            if (!colliders_.MayMeet(p, q) || !SweptOverlap(p, q)) {
                continue;
            }
            AddPair(p, q, 0);
        }
        if (p.controller) {
            // What it passed on its moves since the last step, whether it still touches it or not.
            auto& controller = static_cast<CharacterController&>(*p.collider);
            if (controller.transform().position() != controller.passedTo_) {
                controller.passed_.clear();  // put elsewhere since: that was not its way
            }
            int passage = 0;
            for (const auto& [j, id] : controller.passed_) {
                ++passage;
                if (j < colliders_.SlotCount()) {
                    const Proxy& q = colliders_[j];
                    if (q.collider != nullptr && q.id == id && q.live && q.trigger &&
                        colliders_.MayMeet(p, q)) {
                        AddPair(p, q, passage);
                    }
                }
            }
            controller.passed_.clear();
        }
    }
    std::sort(pairs_.begin(), pairs_.end(), ByPair<Contact, Contact>);
    // A pair found twice (passed and still touched) is one contact, entered in its passage's turn.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < pairs_.size(); ++k) {
        if (kept > 0 && pairs_[kept - 1].first == pairs_[k].first &&
            pairs_[kept - 1].second == pairs_[k].second) {
            pairs_[kept - 1].passage = std::max(pairs_[kept - 1].passage, pairs_[k].passage);
        } else {
            pairs_[kept++] = pairs_[k];
        }
    }
    pairs_.resize(kept);

    std::vector<Report> reports;
    std::size_t o = 0;
    std::size_t n = 0;
    while (o < contacts_.size() || n < pairs_.size()) {
        if (n == pairs_.size() || (o < contacts_.size() && ByPair(contacts_[o], pairs_[n]))) {
            reports.push_back({Scene::TriggerPhase::Leave, contacts_[o].a, contacts_[o].b});
            ++o;
        } else if (o == contacts_.size() || ByPair(pairs_[n], contacts_[o])) {
            reports.push_back(
                {Scene::TriggerPhase::Enter, pairs_[n].a, pairs_[n].b, pairs_[n].passage});
            ++n;
        } else {
            reports.push_back({Scene::TriggerPhase::Stay, pairs_[n].a, pairs_[n].b});
            ++o;
            ++n;
        }
    }
    for (const Contact& c : contacts_) {
        --colliders_[c.a->proxy_].contacts;
        --colliders_[c.b->proxy_].contacts;
    }
    for (const Contact& c : pairs_) {
        ++colliders_[c.a->proxy_].contacts;
        ++colliders_[c.b->proxy_].contacts;
    }
    contacts_.swap(pairs_);
    // Volumes a controller passed are entered last, in the order it met them.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const Report& x, const Report& y) { return x.passage < y.passage; });
    Deliver(reports);
}

void Physics::Deliver(const std::vector<Report>& reports) {
    for (const Report& r : reports) {
        if (Collider* a = r.a.get(); a != nullptr && r.b) {
            DeliverSide(*a, *r.b.get(), r.phase);
        }
        if (Collider* b = r.b.get(); b != nullptr && r.a) {
            DeliverSide(*b, *r.a.get(), r.phase);
        }
    }
}

void Physics::DeliverSide(Collider& self, Collider& other, Scene::TriggerPhase phase) {
    Collider* const previous = reporting_;
    reporting_ = &self;
    Scene& scene = scene_;
    GameObject& own = self.gameObject();
    Rigidbody* body = self.proxy_ >= 0 ? colliders_.BodyOf(colliders_[self.proxy_]) : nullptr;
    // The body is looked up before the first call: a step may change the hierarchy.
    GameObject* bodyObject =
        body != nullptr && &body->gameObject() != &own ? &body->gameObject() : nullptr;
    Handle<GameObject> bodyHandle(bodyObject);
    scene.DispatchTrigger(own, phase, other);
    if (GameObject* target = bodyHandle.get()) {
        scene.DispatchTrigger(*target, phase, other);
    }
    reporting_ = previous;
}

}  // namespace platform
