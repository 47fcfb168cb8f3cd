#pragma once
// When a counter left alone goes back to its start: after the chosen time with no
// input, once per idle spell, never while the window reads a catalogue. A question
// left open does not stop it: it is closed first, as its "Annulla" would. Times are milliseconds of a steady clock that the caller keeps.
#include <QtGlobal>

namespace idle {

struct IdleInput
{
    qint64 intervalMs = 0;       // 0: the option is off
    qint64 now = 0;
    qint64 lastInput = 0;        // the last key, click, wheel or touch
    qint64 lastRestore = -1;     // the last restore this rule asked for; -1: none yet
    bool waitingForAnswer = false; // a modal dialog or an open menu waits for the user
    bool loading = false;        // "Lettura" runs
};

enum class Action {
    Off,     // nothing to watch: the timer stays off
    Wait,    // look again after `after` ms
    Restore, // restore now (closing first what waits for an answer), then wait for input
    Rest,    // restored since the last input: nothing until the next input
};

struct IdleOutcome
{
    Action action = Action::Off;
    qint64 after = 0;
    // Restore: the dialogs and menus left open close first, answered as "Annulla".
    bool closeDialogs = false;
};

IdleOutcome decide(const IdleInput &in);

} // namespace idle
