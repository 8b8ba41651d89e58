#pragma once

#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

// Bullet's hashed pair cache that also knows, for each proxy, the proxies it is paired with, so
// that taking a proxy out visits its own pairs rather than every pair of the world. The pair array
// is left in exactly the order the full scan would leave it in: that order decides the order of
// contacts and so what the simulation does.
class ProxyPairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

private:
    // Where the pairs of `proxy` are in the pair array, lowest first.
    std::vector<int> PairIndicesOf(btBroadphaseProxy* proxy);
    void Unlink(btBroadphaseProxy* proxy, btBroadphaseProxy* partner);

    std::unordered_map<btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
};

}  // namespace engine
