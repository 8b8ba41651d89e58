/*
 * Runs ProxyPairCache side by side with Bullet's btHashedOverlappingPairCache and demands the same
 * result from both. The fixture sends each add to two Recorded wrappers, which give a new pair an
 * algorithm that logs its own destruction. ExpectSame then compares the order of the pair arrays
 * and of the frees, so a cache holding the right pairs in another order still fails. Both sides
 * share the proxies but have their own dispatchers and logs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "Physics/ProxyPairCache.h"

namespace engine {
namespace {

using Log = std::vector<std::pair<int, int>>;

// A collision algorithm that writes down, when it is freed, the pair it belonged to: the order in
// which pairs are freed is the order in which their contact manifolds go.
class RecordingAlgorithm final : public btCollisionAlgorithm {
public:
    RecordingAlgorithm(btDispatcher& dispatcher, Log& log, std::pair<int, int> pair)
        : btCollisionAlgorithm(Info(dispatcher)), log_(log), pair_(pair) {}
    // The log is held by reference, so it must outlive every algorithm that writes to it.
    ~RecordingAlgorithm() override { log_.push_back(pair_); }

    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*,
                          const btDispatcherInfo&, btManifoldResult*) override {}
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray&) override {}

private:
    static btCollisionAlgorithmConstructionInfo Info(btDispatcher& dispatcher) {
        btCollisionAlgorithmConstructionInfo info;
        info.m_dispatcher1 = &dispatcher;
        return info;
    }
    Log& log_;
    std::pair<int, int> pair_;
};

// A pair cache with a dispatcher of its own, each pair holding a recording algorithm.
template <class Cache>
struct Recorded {
    // The dispatcher keeps a pointer to the configuration, so it has to be declared after it and
    // is destroyed before it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    std::unique_ptr<Cache> cache = std::make_unique<Cache>();
    Log freed;

    void Add(btBroadphaseProxy& a, btBroadphaseProxy& b) {
        btBroadphasePair* pair = cache->addOverlappingPair(&a, &b);
        // A duplicate add returns the pair already there. Replacing its algorithm would lose the
        // old one without a log entry.
        if (pair->m_algorithm) return;
        // The memory comes from the dispatcher because the cache hands it back there after running
        // the destructor.
        void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(RecordingAlgorithm));
        // The logged ids follow the pair's own proxy order, not the argument order. Bullet puts
        // the lower id first, so adding Proxy(3) with Proxy(0) logs (1, 4).
        pair->m_algorithm = new (memory)
            RecordingAlgorithm(dispatcher, freed, {pair->m_pProxy0->m_uniqueId, pair->m_pProxy1->m_uniqueId});
    }
    void Sort() {
        btOverlappingPairCache& base = *cache;  // private in the hashed cache, reached as Bullet does
        base.sortOverlappingPairs(&dispatcher);
    }
    Log Pairs() const {
        Log pairs;
        const auto& array = cache->getOverlappingPairArray();
        for (int i = 0; i < array.size(); ++i)
            pairs.emplace_back(array[i].m_pProxy0->m_uniqueId, array[i].m_pProxy1->m_uniqueId);
        return pairs;
    }
    // Emptying the cache before the members go lets the algorithms log and return their memory
    // while the log and dispatcher still exist. Each removal shrinks the array, so index 0 stays
    // valid until the count is zero.
    ~Recorded() {
        while (cache->getNumOverlappingPairs() > 0) {
            const btBroadphasePair& pair = cache->getOverlappingPairArray()[0];
            cache->removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, &dispatcher);
        }
    }
};

// Bullet's own cache and ours, fed the same pairs of the same proxies.
class ProxyPairCacheTest : public testing::Test {
protected:
    static constexpr int kProxies = 60;

    ProxyPairCacheTest() {
        const btVector3 zero(0, 0, 0);
        for (int i = 0; i < kProxies; ++i) {
            // Group 1 with mask 1 passes Bullet's default filter for every pairing, so Add gets a
            // pair back rather than null.
            proxies_.push_back(std::make_unique<btBroadphaseProxy>(zero, zero, nullptr, 1, 1));
            // Ids are one above the index: proxy 0 in a failure message is id 1 in the pair lists.
            proxies_.back()->m_uniqueId = i + 1;
        }
    }

    btBroadphaseProxy& Proxy(int i) { return *proxies_[static_cast<size_t>(i)]; }

    void Add(int a, int b) {
        plain_.Add(Proxy(a), Proxy(b));
        ours_.Add(Proxy(a), Proxy(b));
    }

    // Random pairs, with proxy 0 (a floor) paired with every other one.
    void AddPairs(int count) {
        // Odd partners are passed second and even ones first, so both argument orders occur: (0,
        // 1), (2, 0), (0, 3).
        for (int i = 1; i < kProxies; ++i) Add(i % 2 ? 0 : i, i % 2 ? i : 0);
        std::uniform_int_distribution<int> any(0, kProxies - 1);
        // The count is a number of tries: equal draws are skipped and repeated pairs add nothing.
        for (int i = 0; i < count; ++i) {
            const int a = any(random_);
            const int b = any(random_);
            if (a != b) Add(a, b);
        }
    }

    void ExpectSame(const std::string& after) {
        ASSERT_EQ(plain_.Pairs(), ours_.Pairs()) << "pair array after " << after;
        // The logs grow for the whole test, so this compares all frees so far, not just those of
        // the last step.
        ASSERT_EQ(plain_.freed, ours_.freed) << "algorithms freed by " << after;
    }

    std::mt19937 random_{7};
    // Declared before the caches so that it is destroyed after them: ~Recorded still passes proxy
    // pointers to its cache.
    std::vector<std::unique_ptr<btBroadphaseProxy>> proxies_;
    Recorded<btHashedOverlappingPairCache> plain_;
    Recorded<ProxyPairCache> ours_;
};

TEST_F(ProxyPairCacheTest, RemovingProxiesLeavesThePairsInTheOrderOfTheFullScan) {
    AddPairs(900);
    std::vector<int> order(kProxies);
    for (int i = 0; i < kProxies; ++i) order[static_cast<size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), random_);
    order.erase(std::find(order.begin(), order.end(), 0));
    // Thirty proxies go before the floor, which then still has its pairs with the 29 that remain.
    order.insert(order.begin() + kProxies / 2, 0);  // the floor goes half-way
    for (int proxy : order) {
        plain_.cache->removeOverlappingPairsContainingProxy(&Proxy(proxy), &plain_.dispatcher);
        ours_.cache->removeOverlappingPairsContainingProxy(&Proxy(proxy), &ours_.dispatcher);
        ExpectSame("removing proxy " + std::to_string(proxy));
        // The modulo wraps at the end: removing proxy 59 adds the pair 0-1. A proxy removed
        // earlier can return to the caches this way, since the proxy objects stay alive.
        Add((proxy + 1) % kProxies, (proxy + 2) % kProxies);  // pairs keep coming meanwhile
        ExpectSame("adding a pair after removing proxy " + std::to_string(proxy));
    }
}

TEST_F(ProxyPairCacheTest, SinglePairRemovalsAndCleaningKeepBothCachesAlike) {
    AddPairs(600);
    std::uniform_int_distribution<int> any(0, kProxies - 1);
    for (int round = 0; round < 200; ++round) {
        const int a = any(random_);
        const int b = any(random_);
        if (a == b) continue;
        plain_.cache->removeOverlappingPair(&Proxy(a), &Proxy(b), &plain_.dispatcher);
        // The arguments are swapped on purpose, as a pair has no direction. The drawn pair may
        // also be absent, and the caches must agree then too.
        ours_.cache->removeOverlappingPair(&Proxy(b), &Proxy(a), &ours_.dispatcher);
        ExpectSame("removing pair " + std::to_string(a) + "-" + std::to_string(b));
        if (round % 10 == 0) {
            plain_.cache->cleanProxyFromPairs(&Proxy(a), &plain_.dispatcher);
            ours_.cache->cleanProxyFromPairs(&Proxy(a), &ours_.dispatcher);
            ExpectSame("cleaning proxy " + std::to_string(a));
            // Cleaning frees the algorithms but keeps the pairs, so Add gives them new ones for
            // later removals to log. Without the findPair check, Add would create pairs that did
            // not exist.
            for (int other = 0; other < kProxies; ++other) {
                if (other != a && plain_.cache->findPair(&Proxy(a), &Proxy(other))) Add(a, other);
            }
        }
    }
    plain_.Sort();
    ours_.Sort();
    ExpectSame("sorting");
    // Sorting moves pairs to other array positions, so removing every proxy afterwards shows
    // whether both caches still find them all in the same order.
    for (int proxy = 0; proxy < kProxies; ++proxy) {
        plain_.cache->removeOverlappingPairsContainingProxy(&Proxy(proxy), &plain_.dispatcher);
        ours_.cache->removeOverlappingPairsContainingProxy(&Proxy(proxy), &ours_.dispatcher);
        ExpectSame("removing proxy " + std::to_string(proxy) + " after sorting");
    }
}

}  // namespace
}  // namespace engine
