// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A motion state that notes its own end, so that a test sees which bodies were released.
#include <btBulletDynamicsCommon.h>

namespace quendra::test {

class WatchedMotionState : public btDefaultMotionState {
public:
    explicit WatchedMotionState(bool* ended) : ended(ended) {}
    ~WatchedMotionState() override { *ended = true; }

private:
    bool* ended;
};

// Gives a body a watched motion state in place of its own, which ends here.
inline void watchBody(btRigidBody* body, bool* ended) {
    delete body->getMotionState();
    body->setMotionState(new WatchedMotionState(ended));
}

} // namespace quendra::test
