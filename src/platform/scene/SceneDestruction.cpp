/*
 * Takes objects and components out of a scene in two stages: teardown runs their callbacks and
 * marks them Gone, and a later sweep releases the memory. EndFrame drives both, feeding delayed
 * entries that have come due into the same path before a pending load. The stage values guard
 * against tearing anything down twice when callbacks destroy more. Teardown also leaves flags and
 * lists that tell the sweep which containers need scanning.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <vector>

#include "platform/core/Time.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {

// The end of a frame: delayed and marked destruction, and the freeing of what is gone.

void Scene::EndFrame() {
    if (!delayed_.empty()) {
        const double now = time().Now();
        // Due entries are moved out first, so Destroy is called only once the edit of delayed_ is
        // over.
        std::vector<Delayed> due;
        std::erase_if(delayed_, [&](Delayed& d) {
            if (!d.target) {
                return true;
            }
            if (now >= d.dueAt) {
                due.push_back(d);
                return true;
            }
            return false;
        });
        for (Delayed& d : due) {
            if (Object* target = d.target.get()) {
                if (d.isObject) {
                    Destroy(*static_cast<GameObject*>(target));
                } else {
                    Destroy(*static_cast<Component*>(target));
                }
            }
        }
    }
    ProcessDestroyQueue();
    FreeDead();
    // Loading waits until the sweep is done, and inFrame_ is lowered only after it.
    if (loadPending_) {
        LoadNow(pendingLoad_);
    }
    inFrame_ = false;
}

void Scene::ProcessDestroyQueue() {
    // Objects stay allocated until FreeDead, so the raw pointers queued here stay valid.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<GameObject*> objects;
        // Swapping leaves the member empty to collect objects queued by callbacks, without
        // disturbing this loop.
        objects.swap(destroyObjects_);
        for (GameObject* object : objects) {
            DestroyNow(*object);
        }
        // Left in the queue while they go, so that each still reads as destroying until its turn;
        // those queued meanwhile wait for the next round, after the objects queued meanwhile.
        // (A step that loads a scene between frames empties the queue from inside: hence the
        // bound read again.)
        std::size_t done = 0;
        // With three queued and a fourth added by a callback, round stays 3; the fourth is handled
        // after the outer loop comes round again.
        for (const std::size_t round = destroyComponents_.size();
             done < round && done < destroyComponents_.size(); ++done) {
            DestroyNow(*destroyComponents_[done]);
        }
        // If the queue was emptied from inside the first call, done is 1 but the size is 0, so
        // nothing is erased.
        done = std::min(done, destroyComponents_.size());
        destroyComponents_.erase(destroyComponents_.begin(),
                                 destroyComponents_.begin() + static_cast<std::ptrdiff_t>(done));
    }
}

void Scene::DestroyNow(GameObject& object) {
    if (object.stage_ >= ObjectStage::Dying) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectPreOrder(object, subtree);
    // The whole subtree is marked before any callback, so a nested call on any object in it
    // returns at once.
    for (GameObject* g : subtree) {
        g->stage_ = ObjectStage::Dying;
    }
    // Walking the pre-order list backwards reaches children before their parents. Every
    // OnDeactivate in the subtree runs before the first OnDestroy of the second pass.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject& g = **it;
        for (std::size_t i = g.components_.size(); i-- > 0;) {
            Component& component = *g.components_[i];
            if (component.stage_ == ComponentStage::Gone) {
                continue;
            }
            if (component.active_) {
                // Cleared before the call, so a nested destroy of this component cannot run
                // OnDeactivate again.
                component.active_ = false;
                Step(component, "OnDeactivate", [&] { component.OnDeactivate(); });
            }
            routines().StopAllOf(component);
        }
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject& g = **it;
        for (std::size_t i = g.components_.size(); i-- > 0;) {
            Component& component = *g.components_[i];
            if (component.stage_ == ComponentStage::Created ||
                component.stage_ == ComponentStage::Started) {
                component.stage_ = ComponentStage::Destroying;
                Step(component, "OnDestroy", [&] { component.OnDestroy(); });
            }
        }
    }
    // Only the top of the subtree is unlinked; the links below it go with the objects.
    if (Transform* parent = object.transform_.parent_) {
        std::erase(parent->children_, &object.transform_);
        object.transform_.parent_ = nullptr;
    }
    for (GameObject* g : subtree) {
        g->stage_ = ObjectStage::Gone;
        for (auto& component : g->components_) {
            component->stage_ = ComponentStage::Gone;
            NoteGone(*component);
        }
    }
    objectsGone_ = true;
    anyDead_ = true;
}

void Scene::DestroyNow(Component& component) {
    if (component.stage_ >= ComponentStage::Destroying) {
        return;
    }
    // Read now because the stage is overwritten next. A component that was never created goes to
    // Gone without OnDestroy.
    const bool created = component.IsCreated();
    if (created) {
        component.stage_ = ComponentStage::Destroying;
    }
    if (component.active_) {
        component.active_ = false;
        Step(component, "OnDeactivate", [&] { component.OnDeactivate(); });
    }
    routines().StopAllOf(component);
    if (created) {
        Step(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    component.stage_ = ComponentStage::Gone;
    NoteGone(component);
    // An owner that loses two components is listed twice; the second sweep of it finds nothing.
    lostComponents_.push_back(component.owner_);
    anyDead_ = true;
}

void Scene::NoteGone(Component& component) {
    if ((component.steps_ & (detail::ListedForUpdate | detail::ListedForLateUpdate)) != 0) {
        listedGone_ = true;
    }
    // Lists each type once: three gone components of one type cost a single sweep of its list.
    if (!typeHasGone_[component.typeId_]) {
        typeHasGone_[component.typeId_] = true;
        goneTypes_.push_back(component.typeId_);
    }
}

void Scene::FreeDead() {
    if (!anyDead_) {
        return;
    }
    anyDead_ = false;
    const auto isGone = [](const Component* c) { return c->stage_ == ComponentStage::Gone; };
    if (listedGone_) {
        listedGone_ = false;
        std::erase_if(updaters_.components, isGone);
        std::erase_if(lateUpdaters_.components, isGone);
    }
    // The raw pointer lists are swept before anything is freed, since isGone reads the component
    // itself.
    std::erase_if(pendingStart_, isGone);
    std::erase_if(pendingCreation_, isGone);
    for (const std::uint32_t type : goneTypes_) {
        std::erase_if(byType_[type], isGone);
        typeHasGone_[type] = false;
    }
    goneTypes_.clear();
    // Only objects that lost a component of their own keep gone ones; the rest go whole.
    for (GameObject* object : lostComponents_) {
        if (object->stage_ != ObjectStage::Gone) {
            std::erase_if(object->components_,
                          [&](const std::unique_ptr<Component>& c) { return isGone(c.get()); });
        }
    }
    lostComponents_.clear();
    // Objects are released last, because the loop above still reads the stage of each listed
    // owner.
    if (objectsGone_) {
        objectsGone_ = false;
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) {
            return o->stage_ == ObjectStage::Gone;
        });
    }
}

void Scene::DestroyAll() {
    // Callbacks may add objects during a pass, so passes repeat until none are left, eight at
    // most.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        for (GameObject* root : Roots()) {
            DestroyNow(*root);
        }
        ProcessDestroyQueue();
        FreeDead();
    }
    delayed_.clear();
}

}  // namespace platform
