#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Ludrex/Scripts/BaseManager.h"

// Puts the player, once per installation, into one sample of the current A/B test ("1-control",
// "1-big", ...) and answers questions about it.
class ABTestingManager : public BaseManager {
public:
    static constexpr std::string_view CONTROL = "control";

    // The sample of this run: the stored one (drawn on first use), or the forced one in test builds.
    std::string GetPlayerSample();
    // The trimmed name, preceded by the A/B version and "-" unless `allVersion` is set.
    std::string ConvertSample(std::string_view sample, bool allVersion = false) const;
    // Whether the player's sample is that of `name`; the answer is kept for the rest of the run.
    bool IsPlayerSample(const std::string& name);
    // Whether the player's sample belongs to the current A/B version and contains `name`.
    bool IsPlayerSampleContains(std::string_view name);

    void Awake() override;
    void Start() override;

private:
    // The control group first, then the configured samples; empty when none is configured.
    std::vector<std::string> GetABSamples() const;
    float GetABPercent() const;
    void GenerateSample();
    void SetSample(const std::string& sample);
    std::string GetSample() const;
    bool IsSample() const;

    std::map<std::string, bool> _results;
    std::optional<std::string> _sample;
};
