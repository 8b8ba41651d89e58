/*
 * Checks an event's listener list by letting listeners append to a local log and comparing that
 * log after each raise. Listeners leave by token, by owner, or when the Subscription holding them
 * ends, and the listener count confirms that nothing stays behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Objects/Event.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Heard = std::vector<std::string>;

TEST(EngineEvent, ListenersHearInSubscriptionOrderAndLeaveByTokenOrOwner) {
    Event<int> event;
    Heard heard;
    // Only the addresses matter: they serve as two distinct owner keys, and the equal values play
    // no part.
    const int ui = 0, audio = 0;
    auto listen = [&](std::string who, const void* owner = nullptr) {
        return event.AddListener([&heard, who](int value) { heard.push_back(who + std::to_string(value)); },
                                 owner);
    };
    listen("a", &ui);
    const ListenerToken b = listen("b");
    listen("c", &audio);
    listen("d", &ui);

    event.Invoke(1);
    EXPECT_THAT(heard, ElementsAre("a1", "b1", "c1", "d1"));

    heard.clear();
    event.RemoveListener(b);
    event.RemoveListeners(&ui);
    event.RemoveListeners(nullptr);  // names no owner, so removes nothing
    event.Invoke(2);
    EXPECT_THAT(heard, ElementsAre("c2"));
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST(EngineEvent, ChangesDuringARaiseApplyAtOnceForRemovalsAndNextTimeForAdditions) {
    Event<> event;
    Heard heard;
    ListenerToken second = 0;
    // The lambda refers to its own token, which is set by the time Invoke runs it. It also uses
    // its captures after removing itself, so the event has to keep a running listener alive until
    // it returns.
    const ListenerToken first = event.AddListener([&] {
        heard.push_back("first");
        event.RemoveListener(first);  // itself
        event.RemoveListener(second);
        event.AddListener([&] { heard.push_back("late"); });
    });
    second = event.AddListener([&] { heard.push_back("second"); });
    event.AddListener([&] { heard.push_back("third"); });

    event.Invoke();
    EXPECT_THAT(heard, ElementsAre("first", "third"));
    heard.clear();
    event.Invoke();
    // "late" appears once because the listener that adds it removed itself in the first raise.
    EXPECT_THAT(heard, ElementsAre("third", "late"));
}

TEST(EngineEvent, SubscriptionRemovesItsListenerOnceWhenItEnds) {
    Event<const std::string&> event;
    Heard heard;
    event.AddListener([&](const std::string& text) { heard.push_back("kept " + text); });
    {
        Subscription outer;
        {
            Subscription inner(event, [&](const std::string& text) { heard.push_back("scoped " + text); });
            event.Invoke("one");
            // The listener now lives as long as outer, which is why "two" is still heard after
            // inner is gone.
            outer = std::move(inner);
        }  // the moved-from subscription removes nothing
        event.Invoke("two");
    }
    event.Invoke("three");
    EXPECT_THAT(heard, ElementsAre("kept one", "scoped one", "kept two", "scoped two", "kept three"));

    heard.clear();
    Subscription reset(event, [&](const std::string&) { heard.push_back("reset"); });
    reset.Reset();
    reset.Reset();
    event.Invoke("four");
    EXPECT_THAT(heard, ElementsAre("kept four"));
    EXPECT_EQ(event.listenerCount(), 1u);
}

}  // namespace
}  // namespace engine
