// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <btBulletDynamicsCommon.h>

namespace vessa::app {

struct GameState;

// While it lives, Bullet reports every new contact point of the game's bodies to shipContact
// for this game. Bullet's contact callback is one function for the whole program that is given
// no context, so the game it reports to is kept in a file static for the length of a step.
class ContactsReportedTo {
public:
    explicit ContactsReportedTo(GameState& state);
    ~ContactsReportedTo();
    ContactsReportedTo(const ContactsReportedTo&) = delete;
    ContactsReportedTo& operator=(const ContactsReportedTo&) = delete;

private:
    GameState* previousState;
    ContactAddedCallback previousCallback;
};

} // namespace vessa::app
