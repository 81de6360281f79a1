#pragma once

#include <array>
#include <cstdint>

namespace platform {

// A set of layers, one bit per layer (bit n is layer n, 0..31).
using LayerMask = std::uint32_t;

inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask NoLayers = 0u;
inline constexpr int LayerCountMax = 32;

[[nodiscard]] constexpr bool IsValidLayer(int layer) {
    return layer >= 0 && layer < LayerCountMax;
}
// The mask of one layer; an invalid layer gives the empty mask.
[[nodiscard]] constexpr LayerMask LayerBit(int layer) {
    return IsValidLayer(layer) ? (LayerMask{1} << layer) : NoLayers;
}
[[nodiscard]] constexpr bool MaskHas(LayerMask mask, int layer) {
    return (mask & LayerBit(layer)) != 0;
}

// Which pairs of layers meet: symmetric, every pair meets until told otherwise. It filters trigger
// contacts, contacts between solids and the character controller's sliding alike.
class LayerMatrix {
public:
    LayerMatrix() { rows_.fill(AllLayers); }

    // Out-of-range layers are ignored; the caller reports them.
    void Set(int a, int b, bool collide) {
        if (!IsValidLayer(a) || !IsValidLayer(b)) {
            return;
        }
        if (collide) {
            rows_[a] |= LayerBit(b);
            rows_[b] |= LayerBit(a);
        } else {
            rows_[a] &= ~LayerBit(b);
            rows_[b] &= ~LayerBit(a);
        }
    }
    [[nodiscard]] bool Collide(int a, int b) const {
        return IsValidLayer(a) && IsValidLayer(b) && (rows_[a] & LayerBit(b)) != 0;
    }
    // Every layer that `layer` meets.
    [[nodiscard]] LayerMask Row(int layer) const {
        return IsValidLayer(layer) ? rows_[layer] : NoLayers;
    }
    void Reset() { rows_.fill(AllLayers); }

private:
    std::array<LayerMask, LayerCountMax> rows_{};
};

}  // namespace platform
