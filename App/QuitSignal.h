#pragma once

// SIGINT, SIGTERM and SIGHUP ask the run to end after its current frame instead of killing the
// process, so that the quit hooks run and the player's data is saved. A second signal kills as usual,
// in case a frame never ends. SIGPIPE is ignored: a reader of the output that goes away makes writes
// fail rather than end the run.
class QuitSignal {
public:
    QuitSignal() = delete;

    // Call first thing: a quit signal that was blocked until then is taken as soon as this returns.
    static void Install();
    static bool received();
};
