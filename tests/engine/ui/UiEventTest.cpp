/*
 * Checks the order in which UiEvent calls its listeners, and that the list may change between or
 * during calls. Each listener appends to a local vector, which is compared at the end.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiEvent.h"

namespace {

TEST(UiEventTest, ListenersRunInOrderAndCanBeRemoved) {
    engine::UiEvent<int> changed;
    std::vector<int> heard;
    const int first = changed.AddListener([&heard](int v) { heard.push_back(v); });
    changed.AddListener([&heard](int v) { heard.push_back(v * 10); });
    // An empty callback gets id 0 and isn't stored, so one listener is left at the end.
    EXPECT_EQ(changed.AddListener(nullptr), 0);

    changed.Invoke(2);
    changed.RemoveListener(first);
    changed.Invoke(3);

    // The first Invoke gives 2 and 20; with the first listener gone, the second gives just 30.
    EXPECT_EQ(heard, (std::vector<int>{2, 20, 30}));
    EXPECT_EQ(changed.listenerCount(), 1u);
}

TEST(UiEventTest, ListenerChangingTheListWhileItRunsIsSafe) {
    engine::UiEvent<> clicked;
    std::vector<std::string> heard;
    int selfId = 0;
    // The id is known only after AddListener returns, so the lambda captures selfId by reference
    // and reads it when it runs.
    selfId = clicked.AddListener([&] {
        heard.push_back("once");
        clicked.RemoveListener(selfId);
        clicked.AddListener([&heard] { heard.push_back("added"); });
    });
    clicked.AddListener([&heard] { heard.push_back("second"); });

    clicked.Invoke();  // the added listener waits for the next click
    clicked.Invoke();

    // The first click gives "once" and "second", even though the first listener removed itself;
    // the second click gives "second" and "added".
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "second", "second", "added"}));
}

}  // namespace
