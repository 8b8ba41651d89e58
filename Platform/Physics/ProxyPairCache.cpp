#include "Physics/ProxyPairCache.h"

#include <algorithm>

namespace engine {

btBroadphasePair* ProxyPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (getNumOverlappingPairs() > before) {
        partners_[proxy0].push_back(proxy1);
        partners_[proxy1].push_back(proxy0);
    }
    return pair;
}

void* ProxyPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                            btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* userData = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (getNumOverlappingPairs() < before) {
        Unlink(proxy0, proxy1);
        Unlink(proxy1, proxy0);
    }
    return userData;
}

// The full scan walks the array upward and, after each removal, looks again at the slot the last
// pair was moved into: it always removes the matching pair with the lowest index. Removing a pair
// moves only the last one, so the lowest of the rest stays known without a search.
void ProxyPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                           btDispatcher* dispatcher) {
    const std::vector<int> indices = PairIndicesOf(proxy);
    size_t lowest = 0;
    size_t end = indices.size();
    while (lowest < end) {
        const int index = indices[lowest];
        const int last = getNumOverlappingPairs() - 1;
        const bool lastIsOurs = indices[end - 1] == last && index != last;
        const btBroadphasePair& pair = getOverlappingPairArray()[index];
        removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        if (lastIsOurs)
            --end;  // our last pair now sits at `index`: it is the lowest one
        else
            ++lowest;
    }
}

// Cleaning moves no pair; it only has to go in the scan's order, which is that of release of the
// pairs' contact manifolds.
void ProxyPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    for (int index : PairIndicesOf(proxy)) cleanOverlappingPair(getOverlappingPairArray()[index], dispatcher);
}

std::vector<int> ProxyPairCache::PairIndicesOf(btBroadphaseProxy* proxy) {
    std::vector<int> indices;
    const auto found = partners_.find(proxy);
    if (found == partners_.end()) return indices;
    const btBroadphasePair* first = &getOverlappingPairArray()[0];
    indices.reserve(found->second.size());
    for (btBroadphaseProxy* partner : found->second)
        indices.push_back(static_cast<int>(findPair(proxy, partner) - first));
    std::sort(indices.begin(), indices.end());
    return indices;
}

void ProxyPairCache::Unlink(btBroadphaseProxy* proxy, btBroadphaseProxy* partner) {
    const auto found = partners_.find(proxy);
    if (found == partners_.end()) return;
    auto& partners = found->second;
    const auto at = std::find(partners.begin(), partners.end(), partner);
    if (at != partners.end()) {
        *at = partners.back();
        partners.pop_back();
    }
    if (partners.empty()) partners_.erase(found);
}

}  // namespace engine
