// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace vessa::platform;

namespace {
bool handledBySystem(int signal) {
    struct sigaction current {};
    // With a null new action sigaction only reads the current one and changes nothing.
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}
} // namespace

TEST(QuitSignalsTest, EitherSignalAsksOnceThenTheSystemTakesOver) {
    for (int signal : {SIGINT, SIGTERM}) {
        // Needed in every round: the signal raised in the round before left its flag set, and
        // catching again has to clear it.
        catchQuitSignals();
        EXPECT_FALSE(quitSignalReceived());
        EXPECT_FALSE(handledBySystem(signal));
        std::raise(signal);
        EXPECT_TRUE(quitSignalReceived()) << signal;
        EXPECT_TRUE(handledBySystem(signal)) << "a second signal ends a hung shutdown";
    }
    // Here no signal arrives, so releasing alone must restore both default actions.
    catchQuitSignals();
    releaseQuitSignals();
    EXPECT_TRUE(handledBySystem(SIGINT));
    EXPECT_TRUE(handledBySystem(SIGTERM));
}
