#pragma once
// Kit-private: whether a key is being delivered. Keys sent during its delivery
// are not routed to the key filter and the accelerators again; a modal run
// inside the delivery starts afresh.

namespace modelyard {

struct KitKeyDelivery {
    static inline bool active = false;
};

}  // namespace modelyard
