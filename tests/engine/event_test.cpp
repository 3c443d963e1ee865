// Multicast events: raising, removal during a raise, connections, and the reset of static events.
#include <gtest/gtest.h>

#include <memory>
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

// What a handler may do to the list while it is raised: the list keeps what was taken off until
// the raise is over, and what is seen from outside is as if it were gone at once.
TEST(Event, HandlersTakenOffDuringARaiseAreGoneForEveryoneAfterIt) {
    engine::Event<> e;
    std::vector<int> calls;
    engine::Connection self, later;
    int key = 0;
    self = e.Subscribe([&] {
        calls.push_back(1);
        self.Disconnect();   // its own handler, while it runs
        later.Disconnect();  // one further on: it must not run
        EXPECT_FALSE(self.Connected());
        EXPECT_FALSE(later.Connected());
        EXPECT_EQ(e.SubscriberCount(), 1u);  // only the keyed one below
        e.Add(&key, [&] { calls.push_back(4); });  // joins after this raise
        e.Raise();  // a raise inside the raise runs what is connected now
    });
    later = e.Subscribe([&] { calls.push_back(2); });
    e.Add(&key, [&] { calls.push_back(3); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4, 3}));
    EXPECT_EQ(e.SubscriberCount(), 2u);
    e.Remove(&key);  // the last one added under the key
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<int>{3}));
}

TEST(Event, AHandlerMayClearTheEventOrDestroyItsOwner) {
    std::vector<int> calls;
    {
        engine::Event<> e;
        e.Add(nullptr, [&] {
            calls.push_back(1);
            e.Clear();
            e.Add(nullptr, [&] { calls.push_back(3); });
        });
        e.Add(nullptr, [&] { calls.push_back(2); });
        e.Raise();
        e.Raise();
    }
    auto owned = std::make_unique<engine::Event<>>();
    owned->Add(nullptr, [&] {
        calls.push_back(4);
        owned.reset();  // the event is gone while its raise goes on
    });
    owned->Add(nullptr, [&] { calls.push_back(5); });
    engine::Event<>* raised = owned.get();
    raised->Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4, 5}));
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
