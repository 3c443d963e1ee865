// Multicast events: raising, removal during a raise, connections, and the reset of static events.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/event.h"

namespace {

TEST(Event, RaisingWithNobodyListeningDoesNothing) {
    engine::Event<int> e;
    EXPECT_FALSE(e.HasSubscribers());
    e.Raise(1);
}

TEST(Event, AHandlerMayRemoveItselfOrAnotherDuringARaise) {
    engine::Event<> e;
    std::vector<int> calls;
    int a = 0, b = 0, c = 0;
    e.Add(&a, [&] {
        calls.push_back(1);
        e.Remove(&a);  // itself
        e.Remove(&b);  // the next one: it must not run in this raise
    });
    e.Add(&b, [&] { calls.push_back(2); });
    e.Add(&c, [&] { calls.push_back(3); });
    e.Raise();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

TEST(Event, ConnectionsDisconnectWhenDestroyedEvenAfterTheEventIsGone) {
    engine::Connection outlived;
    int hits = 0;
    {
        engine::Event<> e;
        {
            auto c = e.Subscribe([&] { ++hits; });
            e.Raise();
        }
        e.Raise();
        outlived = e.Subscribe([&] { ++hits; });
    }
    outlived.Disconnect();  // the event is gone: nothing to do, nothing to crash
    EXPECT_EQ(hits, 1);
}

engine::StaticEvent<int> gStaticEvent;

TEST(Event, TearingDownAnEngineEmptiesStaticEvents) {
    {
        engine::Engine e;
        gStaticEvent.Add(nullptr, [](int) {});
        EXPECT_TRUE(gStaticEvent.HasSubscribers());
    }
    EXPECT_FALSE(gStaticEvent.HasSubscribers());
}

}  // namespace
