/*
 * Settles which A/B sample the player belongs to and keeps it for the run. GetPlayerSample is the
 * way in: on its first call it draws and stores a sample if the data manager has none, reads the
 * stored one back and lets a forced sample replace the copy in memory. Exact comparisons use the
 * versioned names from ConvertSample, so a sample stored under another version matches no current
 * name.
 */
#include "Ludrex/Scripts/ABTestingManager.h"

#include "Engine/Math/Random.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"

ENGINE_COMPONENT(ABTestingManager, -15)

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(kWhiteSpace);
    // Text of white space alone ends here, because substr would throw on npos.
    if (first == std::string_view::npos) return {};
    // For "  big ", first is 2 and the last other character is at 4, so 4 - 2 + 1 = 3 characters
    // remain.
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

}  // namespace

void ABTestingManager::Awake() {
    if (auto* root = ovManager()) root->abTestingManager = this;
}

void ABTestingManager::Start() {
    const OVConfig* configuration = config();
    // With the log on, this call already draws and stores the sample.
    if (configuration && configuration->ABDebugLog) engine::Debug::Log("[AB Testing] : " + GetPlayerSample());
}

std::string ABTestingManager::GetPlayerSample() {
    if (_sample) return *_sample;
    GenerateSample();
    _sample = GetSample();
    const OVConfig* configuration = config();
    const bool testBuild = engine::Application::isDebugBuild() || engine::Application::isEditor();
    if (testBuild && configuration && !configuration->ABForcedSample.empty()) {
        // Replaces the copy in memory only; the stored sample stays and returns once no sample is
        // forced. The configured name carries no version, since ConvertSample adds it.
        _sample = ConvertSample(configuration->ABForcedSample);
    }
    return *_sample;
}

std::string ABTestingManager::ConvertSample(std::string_view sample, bool allVersion) const {
    const std::string name(Trimmed(sample));
    if (allVersion) return name;
    const OVConfig* configuration = config();
    // Without a configuration the version is the default of a fresh OVConfig.
    const auto version = configuration ? configuration->ABVersion : OVConfig().ABVersion;
    return std::to_string(version) + "-" + name;
}

bool ABTestingManager::IsPlayerSample(const std::string& name) {
    // An answer cannot go stale, since _sample does not change once it is set.
    if (auto cached = _results.find(name); cached != _results.end()) return cached->second;
    const bool answer = GetPlayerSample() == ConvertSample(name);
    _results.emplace(name, answer);
    return answer;
}

bool ABTestingManager::IsPlayerSampleContains(std::string_view name) {
    const std::string sample = GetPlayerSample();
    // ConvertSample("") gives the version and its dash, such as "1-". The dash keeps version 1
    // from accepting "10-big".
    return sample.starts_with(ConvertSample("")) && sample.find(name) != std::string::npos;
}

std::vector<std::string> ABTestingManager::GetABSamples() const {
    std::vector<std::string> samples;
    const OVConfig* configuration = config();
    if (!configuration || configuration->ABSamples.empty()) return samples;
    samples.push_back(ConvertSample(CONTROL));
    for (const auto& name : configuration->ABSamples) samples.push_back(ConvertSample(name));
    return samples;
}

float ABTestingManager::GetABPercent() const {
    // No entries: no slice to fall in (rather than a division by zero).
    const auto count = GetABSamples().size();
    // The control group counts as well: two configured samples give slices of 1/3.
    return count == 0 ? 0.0f : 1.0f / static_cast<float>(count);
}

void ABTestingManager::GenerateSample() {
    // A stored sample is kept whatever its version, so the player is not drawn again.
    if (IsSample()) return;
    const auto samples = GetABSamples();
    const float draw = engine::Random::value();
    const float percent = GetABPercent();
    std::string choice;
    // Equal slices of [0, 1); a draw of exactly 1 falls in none of them and stays empty.
    for (size_t i = 0; i < samples.size(); ++i) {
        // With three samples and a draw of 0.5, the first bound (0.333) fails and the second
        // (0.667) holds, so the second sample is chosen.
        if (draw < percent * static_cast<float>(i + 1)) {
            choice = samples[i];
            break;
        }
    }
    SetSample(choice);
}

void ABTestingManager::SetSample(const std::string& sample) {
    if (auto* store = data()) store->SetPlayerSample(sample);
}

std::string ABTestingManager::GetSample() const {
    auto* store = data();
    return store ? store->GetPlayerSample() : std::string();
}

bool ABTestingManager::IsSample() const {
    auto* store = data();
    return store && store->HasPlayerSample();
}
