#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one listener so that it can be removed again.
using ListenerToken = std::uint64_t;

// Listeners are raised in subscription order. A listener added while the event is being raised
// waits for the next raise; one removed meanwhile is skipped.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerToken AddListener(Listener listener, const void* owner = nullptr) {
        auto token = ++lastToken_;
        entries_.push_back(std::make_shared<Entry>(Entry{token, owner, std::move(listener)}));
        return token;
    }
    void RemoveListener(ListenerToken token) {
        std::erase_if(entries_, [&](const auto& e) { return Drop(e, e->token == token); });
    }
    // Removes every listener added with this owner key.
    void RemoveListeners(const void* owner) {
        std::erase_if(entries_, [&](const auto& e) { return Drop(e, owner && e->owner == owner); });
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    size_t listenerCount() const { return entries_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (!entry->removed) entry->listener(args...);
        }
    }

private:
    struct Entry {
        ListenerToken token;
        const void* owner;
        Listener listener;
        bool removed = false;
    };
    static bool Drop(const std::shared_ptr<Entry>& entry, bool matches) {
        if (matches) entry->removed = true;
        return matches;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerToken lastToken_ = 0;
};

// Removes its listener when it goes out of scope.
class Subscription {
public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...>& event, typename Event<Args...>::Listener listener)
        : remove_([&event, token = event.AddListener(std::move(listener))] { event.RemoveListener(token); }) {
    }
    Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        Reset();
        remove_ = std::exchange(other.remove_, {});
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (remove_) std::exchange(remove_, {})();
    }

private:
    std::function<void()> remove_;
};

}  // namespace engine
