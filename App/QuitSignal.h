#pragma once

// SIGINT and SIGTERM ask the run to end after its current frame instead of killing the process, so
// that the quit hooks run and the player's data is saved. A second signal kills as usual, in case
// a frame never ends.
class QuitSignal {
public:
    QuitSignal() = delete;

    static void Install();
    static bool received();
};
