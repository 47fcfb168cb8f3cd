#include "app/core/idlerule.h"

namespace idle {

IdleOutcome decide(const IdleInput &in)
{
    if (in.intervalMs <= 0)
        return {Action::Off, 0};
    if (in.lastRestore >= in.lastInput)
        return {Action::Rest, 0};
    const qint64 quiet = in.now - in.lastInput;
    if (quiet < in.intervalMs)
        return {Action::Wait, in.intervalMs - quiet};
    // A read finishes, whatever the time: the next look comes a whole interval later.
    if (in.loading)
        return {Action::Wait, in.intervalMs};
    return {Action::Restore, 0, in.waitingForAnswer};
}

} // namespace idle
