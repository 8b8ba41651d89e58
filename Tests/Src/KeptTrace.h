#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Runtime/Trace.h"

// What the trace writes while this object lives, kept for the test to read: every line, or only
// those `keep` accepts. The sink in place before comes back when this object ends.
class KeptTrace {
public:
    explicit KeptTrace(std::function<bool(const std::string&)> keep = {}) : keep_(std::move(keep)) {
        engine::Trace::Enable(true);
        previous_ = engine::Trace::SetSink([this](const std::string& line) {
            if (!keep_ || keep_(line)) lines_.push_back(line);
        });
    }
    ~KeptTrace() {
        engine::Trace::SetSink(previous_);
        engine::Trace::Enable(false);
    }
    KeptTrace(const KeptTrace&) = delete;
    KeptTrace& operator=(const KeptTrace&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    void Clear() { lines_.clear(); }

    // How many kept lines read "<category> <text>" after their time stamp.
    long Count(const std::string& line) const {
        return std::ranges::count_if(lines_, [&](const std::string& at) { return Text(at) == line; });
    }
    // The text of the last kept line of `category`, or empty.
    std::string Last(const std::string& category) const {
        for (auto at = lines_.rbegin(); at != lines_.rend(); ++at) {
            const auto text = Text(*at);
            if (text.starts_with(category + " ")) return text.substr(category.size() + 1);
        }
        return {};
    }

private:
    static std::string Text(const std::string& line) { return line.substr(line.find(' ') + 1); }

    std::function<bool(const std::string&)> keep_;
    std::vector<std::string> lines_;
    engine::Trace::Sink previous_;
};
