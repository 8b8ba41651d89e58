#pragma once

// Creates the service root from its template once per run, before the first scene loads.
class OVBootstrapper {
public:
    static void ExecuteOVManager();
};
